// The choice of the DS description language on the creator-info notebook:
// one text box edits six descriptions, one per language.
#include "app/main_frame.h"

#include "model/agent_tree.h"
#include "model/creator_info_notebook.h"
#include "model/text_util.h"

void MainFrame::OnDescriptionLanguage(wxCommandEvent&)
{
    CreatorInfoNotebook* nb = m_creatorInfoNotebook;
    if (!nb)
        return;
    int chosen = nb->m_dsLanguage->GetSelection();
    if (chosen < 0 || chosen >= DESCRIPTION_LANGUAGE_COUNT)
        chosen = 0;
    const short language = short(chosen);

    // The notebook shows only for a Creatorinfo node, the selected one.
    AgentItemData* data = GetSelectedData();
    if (data && data->m_record.m_kind == NODE_CREATORINFO &&
        !data->m_record.m_values[GAME_DS].empty()) {
        wxArrayString& props = data->m_record.m_values[GAME_DS];
        while (props.size() < size_t(DS_PROP_COUNT))
            props.Add(wxString());
        short shown = m_descriptionLanguage;
        if (shown < 0 || shown >= DESCRIPTION_LANGUAGE_COUNT)
            shown = 0;
        // The language left goes back into its stored form; the one chosen
        // stays plain in the node until the page is stored.
        props[PROP_DESCRIPTION + shown] = EscapeDescription(nb->m_dsDescription->GetValue());
        props[PROP_DESCRIPTION + language] = UnescapeDescription(props[PROP_DESCRIPTION + language]);
        nb->m_dsDescription->SetValue(props[PROP_DESCRIPTION + language]);
    }
    m_descriptionLanguage = language;
}
