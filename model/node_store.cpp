// Storing the agent panel and the creator-info pages into the nodes they
// edit, in the stored forms of the node data.
#include "model/agent_tree.h"

#include "app/main_views.h"
#include "model/creator_info_notebook.h"
#include "model/text_util.h"

#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

namespace {

wxString Trimmed(wxString text)
{
    text.Trim(false);
    text.Trim(true);
    return text;
}

// A property list for a game that was just switched on: numbers are "0"
// ("not set") so that the template never holds a number without digits.
wxArrayString NewPropertyList(size_t count)
{
    wxArrayString props;
    props.Add(wxString(), count);
    props[PROP_ANIMATION_STRING] = "0";
    props[PROP_BIOENERGY] = "0";
    props[PROP_CAMERA_X] = "0";
    props[PROP_CAMERA_Y] = "0";
    return props;
}

// The script's path below the cos folder for a name of the agent panel: a
// name the node already holds keeps the path it was read from, subfolder
// or none. This game's own script comes first; the other game's path is
// only taken when this game does not name that file (it was just switched
// on, or its name was changed to the other game's).
wxString ScriptPathOfName(const AgentItemData& cosFile, int game, const wxString& name)
{
    const int other = game == GAME_C3 ? GAME_DS : GAME_C3;
    for (int holder : {game, other}) {
        if (size_t(holder) >= cosFile.m_record.m_values.size())
            continue;
        const wxArrayString& values = cosFile.m_record.m_values[holder];
        if (values.size() > size_t(COS_FILE_NAME) && values[COS_FILE_NAME] == name)
            return CosScriptPath(values);
    }
    return name;
}

// The script name a cos file field holds, held being the name it was shown
// with. A text field cannot hold a NUL byte and shows such a name cut short
// there; left as it was shown, it keeps the name (which names no file).
wxString NameInField(const wxTextCtrl* field, const wxString& held)
{
    const wxString typed = FileNamePart(field->GetValue());
    const size_t nul = held.find(wxUniChar(0));
    return nul != wxString::npos && typed == held.substr(0, nul) ? held : typed;
}

// The cos value list of a game that is on: the script read from its path
// below the cos folder, whether it was read, its file name and, for a
// script in a subfolder, that path. A script that was read is given as
// bytes (ReadCosValues).
wxArrayString CosValues(const wxString& scriptPath, std::string& bytes)
{
    wxArrayString values;
    if (scriptPath.empty()) {
        values.Add(_("Give at least one cosfile in the agents topnode!"));
        values.Add("0");
        values.Add(wxString());
        return values;
    }
    const wxArrayString read =
        ReadCosValues(JoinPath(MainFrameViews()->GetCosFolder(), scriptPath), bytes);
    return MakeCosValues(read[COS_TEXT], read[COS_EXISTS] == "1", scriptPath);
}

// A field's text in its stored form.
wxString StoredFieldValue(const CreatorInfoNotebook& nb, const CreatorField& field)
{
    // A number is stored from the control's text, not its value: GTK clamps
    // the value into the range, and a number out of range is stored as
    // "not set".
    if (field.spin)
        return StoredFieldNumber((nb.*field.spin)->GetTextValue(), field.max);
    const wxString text = (nb.*field.text)->GetValue();
    switch (field.kind) {
    case FIELD_TRIMMED:
        return Trimmed(text);
    case FIELD_ANIMATION_STRING: {
        const wxString animation = Trimmed(text);
        return animation.empty() ? wxString("0") : animation;
    }
    case FIELD_DESCRIPTION:
        return EscapeDescription(text);
    case FIELD_REMOVE_SCRIPT:
        return StoreRemoveScript(text);
    case FIELD_AS_TYPED:
    case FIELD_NUMBER:
        break;
    }
    return text;
}

// The name (position 7) of a property list; a list without entries has none.
wxString ListName(const ArrayOfStringArrays& values, int game)
{
    if (size_t(game) >= values.size() || values[game].size() <= size_t(PROP_AGENT_NAME))
        return wxString();
    return values[game][PROP_AGENT_NAME];
}

bool FlagOn(const wxArrayInt& flags, int game)
{
    return size_t(game) < flags.size() && flags[game] != 0;
}

// The text from the last full stop to the end; empty without a full stop.
wxString DottedExtension(const wxString& name)
{
    const int pos = name.Find('.', true);
    return pos == wxNOT_FOUND ? wxString() : name.Mid(size_t(pos));
}

} // namespace

void AgentTree::SaveAgentPanel(wxTreeItemId agent)
{
    MainViews* frame = MainFrameViews();
    AgentItemData* data = GetNodeData(agent);
    if (!data || !frame->m_agentPanel)
        return;
    wxArrayInt& flags = data->m_record.m_flags;
    wxArrayString& names = data->m_record.m_strings;
    while (flags.size() < size_t(GAME_COUNT))
        flags.Add(0);
    while (names.size() < size_t(GAME_COUNT))
        names.Add(wxString());

    flags[GAME_DS] = frame->m_dsCheckBox->GetValue() ? 1 : 0;
    flags[GAME_C3] = frame->m_c3CheckBox->GetValue() ? 1 : 0;
    // Only the file name is kept: the script lies in the cos folder.
    names[GAME_DS] = NameInField(frame->m_dsCosFileText, names[GAME_DS]);
    names[GAME_C3] = NameInField(frame->m_c3CosFileText, names[GAME_C3]);

    AgentItemData* creatorInfo = GetNodeData(GetChildAt(agent, 0));
    if (creatorInfo && creatorInfo->m_record.m_kind == NODE_CREATORINFO) {
        ArrayOfStringArrays& props = creatorInfo->m_record.m_values;
        if (flags[GAME_C3] && props[GAME_C3].empty())
            props[GAME_C3] = NewPropertyList(C3_PROP_COUNT);
        if (flags[GAME_DS] && props[GAME_DS].empty())
            props[GAME_DS] = NewPropertyList(DS_PROP_COUNT);
    }

    AgentItemData* cosFile = GetNodeData(GetChildAt(agent, 1));
    if (!cosFile || cosFile->m_record.m_kind != NODE_COSFILE)
        return;
    for (int game : {GAME_C3, GAME_DS}) {
        if (!flags[game]) {
            cosFile->SetValues(wxArrayString(), game);
            continue;
        }
        const int other = game == GAME_C3 ? GAME_DS : GAME_C3;
        const wxString name = names[game].empty() ? names[other] : names[game];
        std::string bytes;
        cosFile->SetValues(CosValues(ScriptPathOfName(*cosFile, game, name), bytes), game);
        if (!bytes.empty())
            cosFile->m_record.TakeCosBytes(bytes, game);
    }
}

void AgentTree::SaveCreatorInfoPage(short game, wxTreeItemId item, AgentItemData* data)
{
    MainViews* frame = MainFrameViews();
    CreatorInfoNotebook* nb = frame->m_creatorInfoNotebook;
    if (!nb || !data || (game != GAME_C3 && game != GAME_DS) ||
        size_t(game) >= data->m_record.m_values.size())
        return;
    wxArrayString& props = data->m_record.m_values[game];
    while (props.size() < size_t(game == GAME_C3 ? C3_PROP_COUNT : DS_PROP_COUNT))
        props.Add(wxString());

    short language = 0;
    if (game == GAME_DS) {
        language = frame->m_descriptionLanguage;
        if (language < 0 || language >= DESCRIPTION_LANGUAGE_COUNT)
            language = 0;
    }
    for (const CreatorField& field : CreatorFields(game))
        props[PropertyPosition(field, language)] = StoredFieldValue(*nb, field);

    // The agent is labelled with the name of the game it is made for, C3 first.
    const wxTreeItemId agent = GetItemParent(item);
    const AgentItemData* agentData = NodeData(agent);
    if (!agentData)
        return;
    const wxArrayInt& flags = agentData->m_record.m_flags;
    const wxString c3Name = ListName(data->m_record.m_values, GAME_C3);
    const wxString dsName = ListName(data->m_record.m_values, GAME_DS);
    if (FlagOn(flags, GAME_C3))
        SetItemText(agent, c3Name);
    else if (FlagOn(flags, GAME_DS))
        SetItemText(agent, dsName);
    else if (dsName.empty())
        SetItemText(agent, c3Name);
    else if (c3Name.empty())
        SetItemText(agent, dsName);

    // A sprite file named as the animation file is a dependency of the agent.
    const wxString file = props[PROP_ANIMATION_FILE];
    const wxString extension = DottedExtension(file).Lower();
    if (file.CmpNoCase(_("<filename>.c16")) == 0 || (extension != ".c16" && extension != ".s16"))
        return;
    const wxTreeItemId folder = GetLastChild(agent);
    if (!folder.IsOk())
        return;
    const int inlineFlag = wxFileExists(JoinPath(frame->GetCosFolder(), file)) ? 1 : 0;
    auto newImages = [&]() {
        wxArrayString names;
        names.Add(file);
        wxArrayInt inlineFlags;
        inlineFlags.Add(inlineFlag);
        return new AgentItemData(names, inlineFlags, NODE_FILE_CATEGORY);
    };
    if (!ItemHasChildren(folder)) {
        AppendItem(folder, _("Images"), ICON_IMAGES, ICON_IMAGES_SEL, newImages());
        return;
    }
    const wxTreeItemId first = GetChildAt(folder, 0);
    AgentItemData* images = GetNodeData(first);
    if (first.IsOk() && GetItemText(first) == _("Images") && images) {
        wxArrayString& names = images->m_record.m_strings;
        for (const wxString& name : names)
            if (name.CmpNoCase(file) == 0)
                return;
        names.Add(file);
        images->m_record.m_flags.Add(inlineFlag);
        return;
    }
    // Images stays the first category of the folder.
    PrependItem(folder, _("Images"), ICON_IMAGES, ICON_IMAGES_SEL, newImages());
}
