// Showing the selected node in the right pane, and storing the view that is
// being left back into its node.
#include "model/agent_tree.h"

#include "app/main_views.h"
#include "model/cos_notebook.h"
#include "model/creator_info_notebook.h"
#include "model/ids.h"
#include "model/text_util.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <climits>

namespace {

// A property list read from a damaged template may be short; the views
// address every position, so missing entries are added empty.
void EnsureSize(wxArrayString& list, size_t count)
{
    while (list.size() < count)
        list.Add(wxString());
}

// The description language the DS page shows, 0..5.
short LanguageIndex(long index)
{
    return (index >= 0 && index < DESCRIPTION_LANGUAGE_COUNT) ? short(index) : 0;
}

// A spin control shows the stored text as it is. GTK keeps only numbers
// within the control's range, so a stored number outside it widens the range
// while it is shown; it is stored back as "not set" all the same. A text
// that is no number is shown as text.
void ShowStoredNumber(wxSpinCtrl* spin, const wxString& stored)
{
    long value = 0;
    if (!stored.ToLong(&value, 10)) {
        spin->SetValue(stored);
        return;
    }
    if (value < INT_MIN || value > INT_MAX) {
        spin->SetValue(0);
        return;
    }
    if (value < spin->GetMin() || value > spin->GetMax())
        spin->SetRange(std::min(int(value), spin->GetMin()), std::max(int(value), spin->GetMax()));
    spin->SetValue(int(value));
}

void EmptyCreatorInfoFields(CreatorInfoNotebook* nb)
{
    for (int game : {GAME_C3, GAME_DS}) {
        for (const CreatorField& field : CreatorFields(game)) {
            if (field.spin) {
                wxSpinCtrl* spin = nb->*field.spin;
                spin->SetRange(0, field.max);
                spin->SetValue(0);
            } else {
                (nb->*field.text)->Clear();
            }
        }
    }
}

// Shows the game's properties in its page; language is the DS description
// shown (0 on the C3 page). The node keeps the shown (plain) forms of its
// description and remove script until the page is stored back, which
// escapes them again.
void FillPage(CreatorInfoNotebook* nb, int game, wxArrayString& props, short language)
{
    EnsureSize(props, game == GAME_DS ? DS_PROP_COUNT : C3_PROP_COUNT);
    for (const CreatorField& field : CreatorFields(game)) {
        wxString& value = props[PropertyPosition(field, language)];
        if (field.kind == FIELD_DESCRIPTION)
            value = UnescapeDescription(value);
        else if (field.kind == FIELD_REMOVE_SCRIPT)
            value = ShowRemoveScript(value);
        if (field.spin)
            ShowStoredNumber(nb->*field.spin, value);
        else
            (nb->*field.text)->SetValue(value);
    }
}

void SetEditorColours(wxStyledTextCtrl* editor, bool missing)
{
    editor->StyleSetSpec(0, missing ? "fore:#000000,back:#ff0000" : "fore:#000000,back:#ffffff");
    editor->StyleSetBackground(wxSTC_STYLE_DEFAULT, wxColour(missing ? "RED" : "WHITE"));
}

// Puts one game's script into its editor. Returns true when the page was
// filled. The game's state is 1 (file exists), 0 (missing) or 2 (off).
bool ShowCosPage(int game, long state, bool gameOn, const AgentItemRecord& cosFile)
{
    MainViews* frame = MainFrameViews();
    wxStyledTextCtrl* editor = frame->m_cosNotebook->GetEditor(game);
    if (gameOn && (state == 1 || state == 0)) {
        const bool missing = state == 0;
        frame->m_fileMenu->Enable(ID_SAVE_COSFILE, !missing);
        SetEditorColours(editor, missing);
        if (const std::string* bytes = cosFile.CosBytes(game))
            PutScriptBytes(editor, *bytes);
        else
            PutScriptText(editor, cosFile.CosText(game));
        // Undo must not bring back the script of the node shown before.
        editor->EmptyUndoBuffer();
        if (missing)
            editor->SetReadOnly(true);
        // A missing C3 file leaves the page that the DS script selected.
        if (!missing || game == GAME_DS)
            frame->m_cosNotebook->SetSelection(game);
        return true;
    }
    SetEditorColours(editor, false);
    return false;
}

long CosState(const ArrayOfStringArrays& values, int game)
{
    if (size_t(game) >= values.size() || values[game].size() < size_t(COS_VALUE_COUNT))
        return 2;
    long state = 2;
    if (!values[game][COS_EXISTS].ToLong(&state, 10))
        state = 2;
    return state;
}

void DisplayCosFile(AgentItemData* data)
{
    MainViews* frame = MainFrameViews();
    AgentTree* tree = frame->m_agentTree;
    for (int game : {GAME_C3, GAME_DS}) {
        wxStyledTextCtrl* editor = frame->m_cosNotebook->GetEditor(game);
        editor->SetReadOnly(false);
        editor->ClearAll();
        editor->EmptyUndoBuffer();
    }

    const long c3State = CosState(data->m_record.m_values, GAME_C3);
    const long dsState = CosState(data->m_record.m_values, GAME_DS);
    const AgentItemData* agent = tree->NodeData(tree->GetItemParent(data->GetId()));
    auto gameOn = [agent](int game) {
        return agent && size_t(game) < agent->m_record.m_flags.size() &&
               agent->m_record.m_flags[game] != 0;
    };

    bool filled = false;
    if (ShowCosPage(GAME_DS, dsState, gameOn(GAME_DS), data->m_record))
        filled = true;
    if (ShowCosPage(GAME_C3, c3State, gameOn(GAME_C3), data->m_record))
        filled = true;

    if (filled) {
        frame->ShowCosNotebook();
    } else {
        frame->m_fileMenu->Enable(ID_SAVE_COSFILE, false);
        frame->m_infoText->SetBackgroundColour(wxColour("ORANGE"));
        frame->m_infoText->SetValue(_("You must specify whether it is an agent for DS or/and C3!"));
        frame->ShowInfoText();
    }
}

void DisplayCreatorInfo(AgentItemData* data)
{
    MainFrameViews()->MakeAgentViews();
    CreatorInfoNotebook* nb = MainFrameViews()->m_creatorInfoNotebook;
    if (!nb)
        return;
    EmptyCreatorInfoFields(nb);
    ArrayOfStringArrays& values = data->m_record.m_values;
    if (values.size() > size_t(GAME_C3) && !values[GAME_C3].empty())
        FillPage(nb, GAME_C3, values[GAME_C3], 0);
    if (values.size() > size_t(GAME_DS) && !values[GAME_DS].empty()) {
        const short language = LanguageIndex(nb->m_dsLanguage->GetSelection());
        FillPage(nb, GAME_DS, values[GAME_DS], language);
        MainFrameViews()->m_descriptionLanguage = language;
    }
    MainFrameViews()->ShowCreatorInfoNotebook();
}

void DisplayFileCategory(AgentItemData* data)
{
    MainViews* frame = MainFrameViews();
    wxCheckListBox* list = frame->m_fileCheckList;
    list->Clear();
    frame->m_editMenu->Enable(ID_DELETE_FILES, true);
    frame->m_toolBar->EnableTool(ID_DELETE_FILES, true);
    // The rows stay plain: the GTK check-list cannot shade single rows.
    const wxArrayString& names = data->m_record.m_strings;
    const wxArrayInt& flags = data->m_record.m_flags;
    for (size_t i = 0; i < names.size(); ++i) {
        list->Append(names[i]);
        if (i < flags.size() && flags[i] != 0)
            list->Check(unsigned(i), true);
    }
    frame->ShowFileCheckList();
}

void DisplayAgent(AgentItemData* data)
{
    MainViews* frame = MainFrameViews();
    frame->MakeAgentViews();
    if (frame->m_agentPanel) {
        const wxArrayInt& flags = data->m_record.m_flags;
        const wxArrayString& names = data->m_record.m_strings;
        frame->m_c3CheckBox->SetValue(flags.size() > size_t(GAME_C3) && flags[GAME_C3] != 0);
        frame->m_dsCheckBox->SetValue(flags.size() > size_t(GAME_DS) && flags[GAME_DS] != 0);
        frame->m_c3CosFileText->SetValue(names.size() > size_t(GAME_C3) ? names[GAME_C3] : wxString());
        frame->m_dsCosFileText->SetValue(names.size() > size_t(GAME_DS) ? names[GAME_DS] : wxString());
    }
    frame->ShowAgentPanel();
}

void DisplayEggInfo(AgentItemData* data)
{
    MainViews* frame = MainFrameViews();
    if (frame->m_eggPanel && !data->m_record.m_values.empty()) {
        wxArrayString& egg = data->m_record.m_values[0];
        EnsureSize(egg, EGG_PROP_COUNT);
        frame->m_eggNameText->SetValue(egg[EGG_NAME]);
        frame->m_geneticsFileText->SetValue(egg[EGG_GENETICS_FILE]);
        frame->m_motherGeneticFileText->SetValue(egg[EGG_MOTHER_GENETIC_FILE]);
        frame->m_fatherGeneticFileText->SetValue(egg[EGG_FATHER_GENETIC_FILE]);
        frame->m_eggGlyphMaleText->SetValue(egg[EGG_GLYPH_FILE]);
        frame->m_eggGlyphFemaleText->SetValue(egg[EGG_GLYPH_FILE_2]);
        frame->m_eggAnimationText->SetValue(egg[EGG_ANIMATION_STRING]);
    }
    frame->ShowEggPanel();
}

} // namespace

void AgentItemData::Display()
{
    MainViews* frame = MainFrameViews();
    // Save cosfile and Delete files act on the Cosfile node and the file
    // category that are shown; every other view turns them off.
    frame->DisableNodeCommands();
    frame->m_agentTree->m_shownKind = short(m_record.m_kind);

    switch (m_record.m_kind) {
    case NODE_FOLDER:
        frame->m_infoText->SetBackgroundColour(wxColour("LIGHT BLUE"));
        frame->m_infoText->SetValue(m_record.Text());
        frame->ShowInfoText();
        break;
    case NODE_COSFILE:
        DisplayCosFile(this);
        break;
    case NODE_CREATORINFO:
        DisplayCreatorInfo(this);
        break;
    case NODE_FILE_CATEGORY:
        DisplayFileCategory(this);
        break;
    case NODE_ROOT:
        frame->m_agentTree->UpdateTemplate();
        frame->PutTemplateText();
        frame->ShowTemplateView();
        break;
    case NODE_AGENT:
        DisplayAgent(this);
        break;
    case NODE_EGGLAYERINFO:
        DisplayEggInfo(this);
        break;
    default:
        ShowProgramError(_("Something went wrong:\nDisplay data\nPlease send an email with this message to\n") + " ");
        break;
    }
}

void AgentTree::SelectRoot()
{
    const wxTreeItemId root = GetRootItem();
    AgentItemData* data = GetNodeData(root);
    MainViews* views = MainFrameViews();
    if (!views || views->m_agentTree != this || !data) {
        GenerateTemplate();
        return;
    }
    if (GetSelection() == root)
        data->Display();
    else
        SelectItem(root);
}

void AgentTree::OnSelChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    const wxTreeItemId oldItem = event.GetOldItem();
    AgentItemData* data = GetNodeData(item);
    if (!data) {
        event.Skip();
        return;
    }

    AgentItemData* oldData = GetNodeData(oldItem);
    // The view shows the node that is being left; a node of another kind
    // never takes the view's values.
    if (oldData && oldData->m_record.m_kind == m_shownKind) {
        MainViews* frame = MainFrameViews();
        ArrayOfStringArrays& values = oldData->m_record.m_values;
        switch (m_shownKind) {
        case NODE_COSFILE: {
            const AgentItemData* agent = NodeData(GetItemParent(oldItem));
            for (int game : {GAME_DS, GAME_C3}) {
                // Only an editor that was filled with the node's script is
                // stored: not a missing file's text, not the empty editor of
                // a game that is off.
                const bool on = agent && size_t(game) < agent->m_record.m_flags.size() &&
                                agent->m_record.m_flags[game] != 0;
                if (on && CosState(values, game) == 1)
                    oldData->m_record.SetCosText(
                        game, ScriptTextOf(frame->m_cosNotebook->GetEditor(game)));
            }
            break;
        }
        case NODE_CREATORINFO:
            if (frame->m_creatorInfoNotebook) {
                if (!values[GAME_C3].empty())
                    SaveCreatorInfoPage(GAME_C3, oldItem, oldData);
                if (!values[GAME_DS].empty())
                    SaveCreatorInfoPage(GAME_DS, oldItem, oldData);
            }
            break;
        case NODE_FILE_CATEGORY:
            StoreFileChecks(oldData);
            frame->m_editMenu->Enable(ID_DELETE_FILES, false);
            frame->m_toolBar->EnableTool(ID_DELETE_FILES, false);
            break;
        case NODE_AGENT:
            SaveAgentPanel(oldItem);
            break;
        case NODE_EGGLAYERINFO:
            StoreEggPanel(oldItem, oldData);
            break;
        default:
            break;
        }
    }

    data->Display();
    event.Skip();
}

void AgentTree::SaveCurrentPanel()
{
    const wxTreeItemId root = GetRootItem();
    const wxTreeItemId selected = GetSelection();
    // Read first: only a view that is stored changes the tree.
    const AgentItemData* shown = NodeData(selected);
    const wxTreeItemId parent = selected.IsOk() ? GetItemParent(selected) : wxTreeItemId();

    if (shown && parent.IsOk()) {
        const wxTreeItemId grandParent = GetItemParent(parent);
        const int kind = shown->m_record.m_kind;
        if (parent == root && GetChildrenCount(selected, false) == 3) {
            if (kind == NODE_AGENT)
                SaveAgentPanel(selected);
        } else if (grandParent.IsOk() && grandParent == root && GetChildAt(parent, 0) == selected) {
            if (GetChildrenCount(parent, false) == 3) {
                if (kind == NODE_CREATORINFO && MainFrameViews()->m_creatorInfoNotebook) {
                    AgentItemData* data = GetNodeData(selected);
                    if (!data->m_record.m_values[GAME_C3].empty())
                        SaveCreatorInfoPage(GAME_C3, selected, data);
                    if (!data->m_record.m_values[GAME_DS].empty())
                        SaveCreatorInfoPage(GAME_DS, selected, data);
                }
            } else if (kind == NODE_EGGLAYERINFO) {
                StoreEggPanel(selected, GetNodeData(selected));
            }
        } else if (GetItemText(parent) == _("Additional files") && kind == NODE_FILE_CATEGORY) {
            StoreFileChecks(GetNodeData(selected));
        }
    }
    UpdateTemplate();
}

void AgentTree::StoreEggPanel(const wxTreeItemId& eggInfo, AgentItemData* data)
{
    MainViews* frame = MainFrameViews();
    if (!frame->m_eggPanel || data->m_record.m_values.empty())
        return;
    wxArrayString& egg = data->m_record.m_values[0];
    EnsureSize(egg, EGG_PROP_COUNT);
    egg[EGG_GENETICS_FILE] = frame->m_geneticsFileText->GetValue();
    egg[EGG_MOTHER_GENETIC_FILE] = frame->m_motherGeneticFileText->GetValue();
    egg[EGG_FATHER_GENETIC_FILE] = frame->m_fatherGeneticFileText->GetValue();
    egg[EGG_GLYPH_FILE] = frame->m_eggGlyphMaleText->GetValue();
    egg[EGG_GLYPH_FILE_2] = frame->m_eggGlyphFemaleText->GetValue();
    wxString animation = frame->m_eggAnimationText->GetValue();
    animation.Trim(false);
    animation.Trim(true);
    egg[EGG_ANIMATION_STRING] = animation.empty() ? wxString("104") : animation;
    egg[EGG_NAME] = frame->m_eggNameText->GetValue();
    SetItemText(GetItemParent(eggInfo), egg[EGG_NAME]);
}

void AgentTree::StoreFileChecks(AgentItemData* data)
{
    wxCheckListBox* list = MainFrameViews()->m_fileCheckList;
    wxArrayInt& flags = data->m_record.m_flags;
    const size_t rows = std::min(flags.size(), size_t(list->GetCount()));
    for (size_t i = 0; i < rows; ++i)
        flags[i] = list->IsChecked(unsigned(i)) ? 1 : 0;
}

void AgentTree::RestoreStoredForms()
{
    if (m_shownKind != NODE_CREATORINFO)
        return;
    AgentItemData* data = GetNodeData(GetSelection());
    if (!data || data->m_record.m_kind != NODE_CREATORINFO)
        return;
    // Every description is escaped, not only the shown one: the escape keeps
    // stored forms as they are, so this is safe whatever the view showed.
    for (wxArrayString& properties : data->m_record.m_values) {
        if (properties.empty())
            continue;
        EnsureSize(properties, properties.size() > size_t(C3_PROP_COUNT) ? DS_PROP_COUNT : C3_PROP_COUNT);
        properties[PROP_REMOVE_SCRIPT] = StoreRemoveScript(properties[PROP_REMOVE_SCRIPT]);
        for (size_t i = PROP_DESCRIPTION; i < properties.size(); ++i)
            properties[i] = EscapeDescription(properties[i]);
    }
}
