// Reading a PRAY template back into the agent tree.
//
// The reader is forgiving: it finds the groups by their keywords and takes
// each value by the first occurrence of its tag (template_values.h). What it
// does not take over, the writer regenerates afterwards. It works on
// positions in the one text of the file, so reading stays linear in the
// file's size however many groups there are.
#include "model/agent_tree.h"

#include "app/main_frame.h"
#include "model/template_values.h"
#include "model/text_util.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <deque>
#include <string>
#include <unordered_map>

namespace {

// No real template comes near this; reading a larger file would only tie up
// memory (each character takes four bytes in the text).
const wxFileOffset MAX_TEMPLATE_BYTES = 64 * 1024 * 1024;

// The agents made by this read, by the script name of the one game they
// hold so far, to find the agent a group of the other game completes
// without walking the whole tree for every group.
class TwinIndex {
public:
    void Add(const wxTreeItemId& agent, int game, const wxString& scriptName)
    {
        m_byName[game][Key(scriptName)].push_back(Entry{m_added++, agent});
    }

    // The first agent (in the order they were added) that holds the other
    // game's part of the script of this group's game and whose own slot for
    // this game is still free; an invalid id when there is none.
    wxTreeItemId Find(const AgentTree& tree, int game, const wxString& scriptName)
    {
        const int other = game == GAME_C3 ? GAME_DS : GAME_C3;
        const Entry* best = FirstFree(tree, other, game, Key(scriptName));
        wxString variant = TwinVariant(scriptName, game);
        if (!variant.empty()) {
            const Entry* byVariant = FirstFree(tree, other, game, Key(variant));
            if (byVariant && (!best || byVariant->order < best->order))
                best = byVariant;
        }
        return best ? best->agent : wxTreeItemId();
    }

private:
    struct Entry {
        size_t order;
        wxTreeItemId agent;
    };
    typedef std::unordered_map<std::wstring, std::deque<Entry>> NameMap;

    static std::wstring Key(const wxString& name) { return AsciiLowerCase(name).ToStdWstring(); }

    // Agents whose slot for game is taken stay taken, so they are dropped
    // from the front once and for all.
    const Entry* FirstFree(const AgentTree& tree, int heldGame, int game, const std::wstring& key)
    {
        NameMap::iterator it = m_byName[heldGame].find(key);
        if (it == m_byName[heldGame].end())
            return nullptr;
        std::deque<Entry>& entries = it->second;
        while (!entries.empty() && !SlotFree(tree, entries.front().agent, game))
            entries.pop_front();
        return entries.empty() ? nullptr : &entries.front();
    }

    static bool SlotFree(const AgentTree& tree, const wxTreeItemId& agent, int game)
    {
        AgentItemData* data = tree.GetNodeData(agent);
        if (!data || data->m_record.m_kind != NODE_AGENT || data->m_record.m_flags.size() < GAME_COUNT)
            return false;
        return data->m_record.m_flags[game] == 0;
    }

    NameMap m_byName[GAME_COUNT];
    size_t m_added = 0;
};

wxArrayString TwoEmpty()
{
    wxArrayString strings;
    strings.Add(wxString());
    strings.Add(wxString());
    return strings;
}

void ShowFileError(const wxString& text)
{
    wxMessageBox(text, _("File error"), wxOK | wxICON_EXCLAMATION | wxCENTRE, MainFrameWindow());
}

// The script name as the template gives it, with a backslash (from a
// template made on Windows) taken as the folder separator.
// The script's path below the template's folder. A name that would lead out
// of that folder (an absolute path or a ".." step) keeps only its file name,
// so neither reading nor Save cosfile ever touches a file elsewhere.
wxString ScriptPathPart(wxString name)
{
    if (wxFILE_SEP_PATH != '\\')
        name.Replace("\\", wxString(wxFILE_SEP_PATH));
    const wxArrayString steps = wxSplit(name, wxFILE_SEP_PATH, 0);
    const bool leavesFolder = name.StartsWith(wxString(wxFILE_SEP_PATH)) ||
                              steps.Index("..") != wxNOT_FOUND;
    return leavesFolder ? FileNamePart(name) : name;
}

bool LinuxMode()
{
    bool linuxMode = false;
    wxConfigBase::Get()->Read("/Options/Linux mode", &linuxMode, false);
    return linuxMode;
}

void AppendCategory(AgentTree& tree, const wxTreeItemId& folder, const wxString& label, int icon,
                    int selectedIcon, const wxArrayString& files, const wxArrayInt& flags)
{
    if (files.empty())
        return;
    tree.AppendItem(folder, label, icon, selectedIcon,
                    new AgentItemData(files, flags, NODE_FILE_CATEGORY));
}

} // namespace

// Collected once per template and shared by its group readers.
struct TemplateReadContext {
    explicit TemplateReadContext(const std::string& wholeText) : inlineNames(wholeText) {}
    explicit TemplateReadContext(const wxString& wholeText) : inlineNames(wholeText) {}
    InlineNames inlineNames;
    TwinIndex twins;
};

namespace {

void AppendEgg(AgentTree& tree, const wxString& groupText, const InlineNames& inlineNames)
{
    const wxArrayString props = EggPropertiesFromGroup(groupText);
    const wxString hint = _("Please, choose an item");

    wxTreeItemId egg = tree.AppendItem(tree.GetRootItem(), props[EGG_NAME], ICON_EGG, ICON_EGG_SEL,
                                       new AgentItemData(hint, NODE_FOLDER));
    tree.SetItemImage(egg, ICON_EGG_SEL, wxTreeItemIcon_SelectedExpanded);
    tree.SetItemImage(egg, ICON_EGG, wxTreeItemIcon_Expanded);

    tree.AppendItem(egg, _("Egglayerinfo"), ICON_EINFO, ICON_EINFO_SEL,
                    new AgentItemData(props, NODE_EGGLAYERINFO, 0));

    wxTreeItemId folder = tree.AppendItem(egg, _("Additional files"), ICON_FOLDER, ICON_FOLDER_SEL,
                                          new AgentItemData(hint, NODE_FOLDER));
    tree.SetItemImage(folder, ICON_FOLDER_OPEN_SEL, wxTreeItemIcon_SelectedExpanded);
    tree.SetItemImage(folder, ICON_FOLDER_OPEN, wxTreeItemIcon_Expanded);

    // An egg has no backgrounds; every other file is kept, twice if listed twice.
    const DependencyLists deps = ReadDependencies(groupText, inlineNames, false);
    AppendCategory(tree, folder, _("Images"), ICON_IMAGES, ICON_IMAGES_SEL,
                   deps.files[CATEGORY_IMAGES], deps.inlineFlags[CATEGORY_IMAGES]);
    AppendCategory(tree, folder, _("Sounds"), ICON_SOUND, ICON_SOUND_SEL,
                   deps.files[CATEGORY_SOUNDS], deps.inlineFlags[CATEGORY_SOUNDS]);
    AppendCategory(tree, folder, _("Catalogues"), ICON_FILE, ICON_FILE_SEL,
                   deps.files[CATEGORY_CATALOGUES], deps.inlineFlags[CATEGORY_CATALOGUES]);
    AppendCategory(tree, folder, _("Genetics"), ICON_GEN, ICON_GEN_SEL,
                   deps.files[CATEGORY_GENETICS], deps.inlineFlags[CATEGORY_GENETICS]);
}

// A context for a group reader called on its own: the agents already in the
// tree can be completed just as the agents of the same read.
void IndexTreeAgents(const AgentTree& tree, TwinIndex& twins)
{
    wxTreeItemId root = tree.GetRootItem();
    if (!root.IsOk())
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(root, cookie); child.IsOk();
         child = tree.GetNextChild(root, cookie)) {
        AgentItemData* data = tree.GetNodeData(child);
        if (!tree.IsAgent(child) || !data || data->m_record.m_kind != NODE_AGENT)
            continue;
        const AgentItemRecord& record = data->m_record;
        if (record.m_flags.size() < GAME_COUNT || record.m_strings.size() < GAME_COUNT)
            continue;
        for (int game = GAME_C3; game < GAME_COUNT; ++game)
            if (record.m_flags[game] && !record.m_flags[1 - game])
                twins.Add(child, game, record.m_strings[game]);
    }
}

} // namespace

short AgentTree::ReadTemplate(wxString path)
{
    wxStructStat fileStatus;
    if (wxStat(path, &fileStatus) == 0 && wxFileOffset(fileStatus.st_size) > MAX_TEMPLATE_BYTES) {
        ShowFileError(_("This file is too large to be a pray template!"));
        return 0;
    }
    // The file's lines joined with CR LF, as ReadTemplateFile gives them,
    // kept as bytes while the groups are found (see template_values.h).
    std::string text = ReadLinesJoinedBytes(path);

    // A keyword starts a group only when a quote (the one that opens the
    // group's name) follows it. Without one the reading ends there, so a
    // file whose first keyword has none holds no group and is no template.
    GroupKeywordFinder keywords(text);
    size_t keywordPos = std::string::npos;
    GroupKind kind = keywords.Next(0, &keywordPos);
    size_t nameStart = GroupNameStart(text, keywordPos);
    if (kind == GROUP_NONE || nameStart == std::string::npos) {
        ShowFileError(_("This doesn't seem to be a valid pray template!"));
        return 0;
    }

    // The root's text is written from the new tree at the end; nothing
    // reads it before, so the file's text is not copied into it first.
    wxArrayString rootValues;
    rootValues.Add(wxString());
    rootValues.Add("1");
    wxTreeItemId root = ResetToRoot(rootValues);

    TemplateReadContext context(text);
    short result = 0;
    for (;;) {
        // A group runs from its name to the next keyword anywhere in the
        // text, or to the end.
        size_t nextPos = std::string::npos;
        GroupKind nextKind = keywords.Next(nameStart, &nextPos);
        size_t end = nextKind == GROUP_NONE ? text.length() : nextPos;
        const wxString group = BytesToText(text.substr(nameStart, end - nameStart));

        if (kind == GROUP_EGGS) {
            AppendEgg(*this, group, context.inlineNames);
            result |= TEMPLATE_EGGS;
        } else {
            ReadAgentGroup(kind == GROUP_AGNT ? GAME_C3 : GAME_DS, group, path, context);
            result |= TEMPLATE_AGENTS;
        }

        if (nextKind == GROUP_NONE)
            break;
        kind = nextKind;
        nameStart = GroupNameStart(text, nextPos);
        if (nameStart == std::string::npos)
            break;
    }

    // The file's text goes before the template is generated and shown,
    // which takes as much memory again.
    std::string().swap(text);
    Expand(root);
    SortChildren(root);
    // Generated after sorting, so the view shows what a save writes.
    SelectRoot();
    return result;
}

wxString AgentTree::ReadTemplateFile(wxString path)
{
    return ReadLinesJoined(path);
}

GroupKind AgentTree::FirstGroupKind(long agntPos, long dsagPos, long eggsPos)
{
    return KindOfFirstKeyword(agntPos, dsagPos, eggsPos);
}

void AgentTree::ReadC3Group(wxString groupText, wxString templatePath, wxString wholeText)
{
    TemplateReadContext context(wholeText);
    IndexTreeAgents(*this, context.twins);
    ReadAgentGroup(GAME_C3, groupText, templatePath, context);
}

void AgentTree::ReadDSGroup(wxString groupText, wxString templatePath, wxString wholeText)
{
    TemplateReadContext context(wholeText);
    IndexTreeAgents(*this, context.twins);
    ReadAgentGroup(GAME_DS, groupText, templatePath, context);
}

void AgentTree::ReadEggGroup(wxString groupText, wxString wholeText)
{
    AppendEgg(*this, groupText, InlineNames(wholeText));
}

void AgentTree::ReadAgentGroup(int game, const wxString& groupText, const wxString& templatePath,
                               TemplateReadContext& context)
{
    const wxArrayString props = AgentPropertiesFromGroup(groupText, game);

    // The script is loaded from beside the template (a subfolder kept);
    // the agent keeps only its file name.
    const wxString scriptPath = ScriptPathPart(ScriptName(groupText));
    const wxString cosPath = FolderWithSeparator(templatePath) + scriptPath;
    const wxString cosName = FileNamePart(cosPath);
    wxArrayString cosValues;
    cosValues.Add(ReadCosFile(cosPath));
    cosValues.Add(wxString::Format("%i", wxFileExists(cosPath) ? 1 : 0));
    cosValues.Add(cosName);
    if (scriptPath != cosName)
        cosValues.Add(scriptPath);

    wxArrayString entryNames = TwoEmpty();
    entryNames[game] = cosName;
    wxArrayInt entryFlags;
    entryFlags.Add(0, GAME_COUNT);
    entryFlags[game] = 1;

    const DependencyLists deps = ReadDependencies(groupText, context.inlineNames, true);

    wxTreeItemId folder;
    wxTreeItemId twin = context.twins.Find(*this, game, cosName);
    if (twin.IsOk()) {
        // The other game's group of this agent came first: fill this game's slot.
        GetNodeData(twin)->SetEntry(entryNames, entryFlags, game);
        AgentItemData* info = GetNodeData(GetChildAt(twin, 0));
        AgentItemData* cos = GetNodeData(GetChildAt(twin, 1));
        if (info)
            info->SetValues(props, game);
        if (cos)
            cos->SetValues(cosValues, game);
        folder = GetChildAt(twin, 2);
        SetItemImage(folder, ICON_FOLDER_OPEN_SEL, wxTreeItemIcon_SelectedExpanded);
        SetItemImage(folder, ICON_FOLDER_OPEN, wxTreeItemIcon_Expanded);
    } else {
        const bool linuxMode = LinuxMode();
        const int icon = linuxMode ? ICON_TUX : ICON_AGENTNODE;
        const int selectedIcon = linuxMode ? ICON_TUX_SEL : ICON_AGENTNODE_SEL;
        wxTreeItemId agent = AppendItem(GetRootItem(), props[PROP_AGENT_NAME], icon, selectedIcon,
                                        new AgentItemData(entryNames, entryFlags, NODE_AGENT));
        SetItemImage(agent, selectedIcon, wxTreeItemIcon_SelectedExpanded);
        SetItemImage(agent, icon, wxTreeItemIcon_Expanded);

        AppendItem(agent, _("Creatorinfo"), ICON_CINFO, ICON_CINFO_SEL,
                   new AgentItemData(props, NODE_CREATORINFO, game));
        AppendItem(agent, _("Cosfile"), ICON_FILE, ICON_FILE_SEL,
                   new AgentItemData(cosValues, NODE_COSFILE, game));
        folder = AppendItem(agent, _("Additional files"), ICON_FOLDER, ICON_FOLDER_SEL,
                            new AgentItemData(_("Please, choose an item"), NODE_FOLDER));
        SetItemImage(folder, ICON_FOLDER_OPEN_SEL, wxTreeItemIcon_SelectedExpanded);
        SetItemImage(folder, ICON_FOLDER_OPEN, wxTreeItemIcon_Expanded);

        context.twins.Add(agent, game, cosName);
    }

    MergeFiles(deps.files, deps.inlineFlags, folder);
}
