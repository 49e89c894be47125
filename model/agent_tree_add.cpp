// Making new top-level entries of the tree: an agent from a COS script, a
// new egg; and keeping agents unique (one agent per script).
#include "model/agent_tree.h"

#include "app/main_views.h"
#include "model/cos_notebook.h"
#include "model/cos_scanner.h"
#include "model/text_util.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/stc/stc.h>

#include <string>
#include <vector>

namespace {

bool HoldsTemplate(const AgentTree& tree)
{
    const AgentItemData* data = tree.NodeData(tree.GetRootItem());
    return data && data->m_record.m_kind == NODE_ROOT;
}

std::vector<int> GamesOf(int agentType)
{
    switch (agentType) {
    case AGENTTYPE_C3:
        return {GAME_C3};
    case AGENTTYPE_DS:
        return {GAME_DS};
    case AGENTTYPE_C3_AND_DS:
        return {GAME_C3, GAME_DS};
    default:
        return {};
    }
}

wxArrayString NewAgentProperties(int game, const wxString& agentName, const CosScanResult& scan)
{
    wxArrayString properties;
    properties.Add(wxString(), game == GAME_C3 ? C3_PROP_COUNT : DS_PROP_COUNT);
    properties[PROP_AGENT_NAME] = agentName;
    properties[PROP_ANIMATION_FILE] = scan.animationFile;
    properties[PROP_ANIMATION_STRING] = "0";
    properties[PROP_BIOENERGY] = "0";  // the sprite's first image on DS
    properties[PROP_CAMERA_X] = "0";
    properties[PROP_CAMERA_Y] = "0";
    properties[PROP_REMOVE_SCRIPT] = scan.removeScript;
    return properties;
}

// Gives an agent node its entry for one game: the cos file name and the
// game's switch at that game's place. A node without entries gets "" and 0
// at every game's place first, in lists exactly as long as the games: a
// template holds thousands of agents, and a list that grows by Add keeps
// room for 16.
void SetGameEntry(AgentItemRecord& agent, int game, const wxString& fileName)
{
    if (agent.m_strings.empty() && agent.m_flags.empty()) {
        agent.m_strings.Alloc(GAME_COUNT);
        agent.m_strings.Add(wxString(), GAME_COUNT);
        agent.m_flags.Add(0, GAME_COUNT);
        agent.m_flags.Shrink();
    }
    wxCHECK_RET(size_t(game) < agent.m_strings.size() && size_t(game) < agent.m_flags.size(),
                "no entry for this game");
    agent.m_strings[game] = fileName;
    agent.m_flags[game] = 1;
}

} // namespace

void ClearViewsForNewTree()
{
    MainViews* views = MainFrameViews();
    if (!views)
        return;
    if (wxStyledTextCtrl* view = views->m_templateView) {
        if (views->m_agentTree)
            views->m_agentTree->TakeTemplateTextBack();
        view->Show(false);
        view->SetReadOnly(false);
        view->ClearAll();
        view->EmptyUndoBuffer();
        view->SetReadOnly(true);
    }
    if (CosNotebook* notebook = views->m_cosNotebook.Made()) {
        for (int game = GAME_C3; game < GAME_COUNT; ++game) {
            wxStyledTextCtrl* editor = notebook->GetEditor(game);
            if (!editor)
                continue;
            // An editor that showed a missing script is read-only, and a
            // read-only editor cannot be cleared.
            editor->SetReadOnly(false);
            editor->ClearAll();
            editor->EmptyUndoBuffer();
        }
    }
}

AgentTree::AgentNodes AgentTree::AppendAgent(const wxTreeItemId& root, const wxString& name,
                                             int game, const wxString& fileName,
                                             wxArrayString& properties,
                                             wxArrayString& cosValues, const NodeLabels& labels)
{
    const int icon = labels.linuxMode ? ICON_TUX : ICON_AGENTNODE;
    const int selectedIcon = labels.linuxMode ? ICON_TUX_SEL : ICON_AGENTNODE_SEL;

    AgentItemData* agent = new AgentItemData(wxArrayString(), wxArrayInt(), NODE_AGENT);
    SetGameEntry(agent->m_record, game, fileName);
    AgentNodes nodes;
    nodes.agent = AppendItem(root, name, icon, selectedIcon, agent);
    SetItemImage(nodes.agent, icon, wxTreeItemIcon_Expanded);
    SetItemImage(nodes.agent, selectedIcon, wxTreeItemIcon_SelectedExpanded);

    AgentItemData* creatorInfo = new AgentItemData(wxArrayString(), NODE_CREATORINFO, game);
    creatorInfo->TakeValues(properties, game);
    nodes.creatorInfo =
        AppendItem(nodes.agent, labels.creatorInfo, ICON_CINFO, ICON_CINFO_SEL, creatorInfo);
    AgentItemData* cosFile = new AgentItemData(wxArrayString(), NODE_COSFILE, game);
    cosFile->TakeValues(cosValues, game);
    nodes.cosFile = AppendItem(nodes.agent, labels.cosFile, ICON_FILE, ICON_FILE_SEL, cosFile);
    nodes.additionalFiles =
        AppendItem(nodes.agent, labels.additionalFiles, ICON_FOLDER, ICON_FOLDER_SEL,
                   new AgentItemData(labels.chooseItem, NODE_FOLDER));
    SetItemImage(nodes.additionalFiles, ICON_FOLDER_OPEN, wxTreeItemIcon_Expanded);
    SetItemImage(nodes.additionalFiles, ICON_FOLDER_OPEN_SEL, wxTreeItemIcon_SelectedExpanded);
    return nodes;
}

void AgentTree::AddGameToAgent(const AgentNodes& nodes, int game, const wxString& fileName,
                               wxArrayString& properties, wxArrayString& cosValues)
{
    if (AgentItemData* agent = GetNodeData(nodes.agent))
        SetGameEntry(agent->m_record, game, fileName);
    if (AgentItemData* creatorInfo = GetNodeData(nodes.creatorInfo))
        creatorInfo->TakeValues(properties, game);
    if (AgentItemData* cosFile = GetNodeData(nodes.cosFile))
        cosFile->TakeValues(cosValues, game);
}

namespace {

// The cos file name an agent's Cosfile node holds for a game; "" when the
// game is off or the agent names no script for it.
wxString CosFileNameOf(const AgentTree& tree, const wxTreeItemId& agent, int game)
{
    const AgentItemData* data = tree.NodeData(tree.GetChildAt(agent, 1));
    if (!data || size_t(game) >= data->m_record.m_values.size())
        return wxString();
    const wxArrayString& cosValues = data->m_record.m_values[game];
    return cosValues.size() > size_t(COS_FILE_NAME) ? cosValues[COS_FILE_NAME] : wxString();
}

// Two agents repeat each other when they name the same script for the same
// game. An empty name is no script, so it never makes a repeat.
bool RepeatsAgent(const AgentTree& tree, const wxTreeItemId& earlier, const wxTreeItemId& later)
{
    for (int game = GAME_C3; game < GAME_COUNT; ++game) {
        const wxString name = CosFileNameOf(tree, earlier, game);
        if (!name.empty() && CosFileNameOf(tree, later, game) == name)
            return true;
    }
    return false;
}

} // namespace

void AgentTree::AddAgentFromCosFile(wxString cosPath, bool append, int agentType)
{
    const std::vector<int> games = GamesOf(agentType);
    // AGENTTYPE_ASK means the agent-kind question was closed: no agent is
    // wanted, so nothing changes.
    if (games.empty())
        return;
    // Without a template there is nothing to add to: start one.
    if (append && !HoldsTemplate(*this))
        append = false;
    if (append)
        RestoreStoredForms();
    m_shownKind = NODE_NONE;

    const wxString fileName = FileNamePart(cosPath);
    const wxString agentName = WithoutExtension(fileName);
    const wxString scriptFolder = FolderWithSeparator(cosPath);
    // Read before the tree changes: a script too large for the memory left
    // stops the command with the tree as it was.
    std::string scriptBytes;
    wxArrayString cosValues = ReadCosValues(cosPath, scriptBytes);
    // Both passes of a C3 and DS agent scan the same text, so one scan
    // serves both; the second merge then adds nothing.
    const CosScanResult scan = scriptBytes.empty()
                                   ? ScanCosScript(cosValues[COS_TEXT], scriptFolder)
                                   : ScanCosScriptBytes(scriptBytes, scriptFolder);
    // A C3 and DS agent's two Cosfile nodes keep one copy of the bytes.
    SharedBytes sharedBytes;
    if (!scriptBytes.empty())
        sharedBytes = std::move(scriptBytes);

    wxTreeItemId root;
    if (append) {
        root = GetRootItem();
    } else {
        ClearViewsForNewTree();
        root = ResetToRoot(NewRootValues(fileName));
    }

    AgentNodes nodes;
    for (size_t pass = 0; pass < games.size(); ++pass) {
        const int game = games[pass];
        wxArrayString properties = NewAgentProperties(game, agentName, scan);
        // Each game's node holds its own; the last one takes the read values.
        wxArrayString gameCosValues;
        if (pass + 1 < games.size())
            gameCosValues = cosValues;
        else
            gameCosValues.swap(cosValues);
        if (pass == 0)
            nodes = AppendAgent(root, agentName, game, fileName, properties, gameCosValues);
        else
            AddGameToAgent(nodes, game, fileName, properties, gameCosValues);
        AgentItemData* cosFile = GetNodeData(nodes.cosFile);
        if (cosFile && !sharedBytes.empty())
            cosFile->m_record.ShareCosBytes(sharedBytes, game);
        MergeFiles(scan.files, scan.inlineFlags, nodes.additionalFiles);
    }
}

UnreadableScriptTexts::UnreadableScriptTexts()
    : missing(_("The following file doesn't exist!\n\n\t  ")),
      copyIt(_("\n\nPlease copy the file in the project directory of this agent!!!")),
      tooLarge(_("The following file is too large to be a cos file!\n\n\t  ")),
      unreadable(_("The following file can't be read!\n\n\t  "))
{
}

wxString ReadScriptText(const wxString& path, bool& read)
{
    return ReadScriptText(path, read, UnreadableScriptTexts());
}

namespace {

// The message that stands for the script at path when reading it ended in
// result (not READ_OK).
wxString UnreadScriptMessage(const wxString& path, ReadResult result,
                             const UnreadableScriptTexts& texts)
{
    switch (result) {
    case READ_OK:
        break;
    case READ_NO_FILE:
    case READ_NOT_REGULAR:
        return texts.missing + path + texts.copyIt;
    case READ_TOO_LARGE:
        return texts.tooLarge + path;
    case READ_FAILED:
        break;
    }
    return texts.unreadable + path;
}

} // namespace

wxString UnreadScriptText(const wxString& path, ReadResult result,
                          const UnreadableScriptTexts& texts)
{
    return UnreadScriptMessage(path, result, texts) + wxS("\r\n");
}

wxString ReadScriptText(const wxString& path, bool& read, const UnreadableScriptTexts& texts)
{
    ReadResult result = READ_FAILED;
    wxString text = ReadLinesJoined(path, &result);
    read = result == READ_OK;
    if (!read)
        return UnreadScriptText(path, result, texts);
    text += wxS("\r\n");
    return text;
}

wxArrayString ReadCosValues(const wxString& path, std::string& bytes)
{
    ReadResult result = READ_FAILED;
    bytes = ReadLinesCrLfBytes(path, &result);
    const bool read = result == READ_OK;
    const wxString message =
        read ? wxString() : UnreadScriptText(path, result, UnreadableScriptTexts());
    return MakeCosValues(message, read, FileNamePart(path));
}

wxString AgentTree::ReadCosFile(wxString path)
{
    bool read = false;
    return ReadScriptText(path, read);
}

AgentTree::EggNodes AgentTree::AppendEgg(const wxTreeItemId& root,
                                         const wxArrayString& eggProperties,
                                         const NodeLabels& labels)
{
    EggNodes nodes;
    nodes.egg = AppendItem(root, eggProperties[EGG_NAME], ICON_EGG, ICON_EGG_SEL,
                           new AgentItemData(labels.chooseItem, NODE_FOLDER));
    SetItemImage(nodes.egg, ICON_EGG, wxTreeItemIcon_Expanded);
    SetItemImage(nodes.egg, ICON_EGG_SEL, wxTreeItemIcon_SelectedExpanded);
    nodes.eggLayerInfo = AppendItem(nodes.egg, labels.eggLayerInfo, ICON_EINFO, ICON_EINFO_SEL,
                                    new AgentItemData(eggProperties, NODE_EGGLAYERINFO, 0));
    nodes.additionalFiles = AppendItem(nodes.egg, labels.additionalFiles, ICON_FOLDER,
                                       ICON_FOLDER_SEL,
                                       new AgentItemData(labels.chooseItem, NODE_FOLDER));
    return nodes;
}

void AgentTree::AddEgg()
{
    wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    RestoreStoredForms();

    wxArrayString eggProperties;
    eggProperties.Add(wxString(), EGG_PROP_COUNT);
    eggProperties[EGG_GENETICS_FILE] = _("<filename w/o extension>*");
    eggProperties[EGG_GLYPH_FILE] = _("<filename>.c16");
    eggProperties[EGG_GLYPH_FILE_2] = _("<filename>.c16");
    eggProperties[EGG_ANIMATION_STRING] = "104";
    eggProperties[EGG_NAME] = _("New Egg");
    // A new egg's Additional files folder keeps its closed icons when it
    // is expanded.
    AppendEgg(root, eggProperties);
}

void AgentTree::RemoveDuplicateAgents()
{
    wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId earlier = GetFirstChild(root, cookie); earlier.IsOk();
         earlier = GetNextSibling(earlier)) {
        if (!IsAgent(earlier))
            continue;
        wxTreeItemId later = GetNextSibling(earlier);
        while (later.IsOk()) {
            // Take the next one first: the generic tree's child cookie is a
            // position, and deleting moves the positions of the rest.
            wxTreeItemId next = GetNextSibling(later);
            if (IsAgent(later) && RepeatsAgent(*this, earlier, later))
                Delete(later);
            later = next;
        }
    }
    Expand(root);
    SortChildren(root);
    GenerateTemplate();
}
