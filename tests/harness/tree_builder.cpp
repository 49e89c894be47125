/*
 * Builds AgentTree contents for tests node by node. MakeTestRoot resets the tree, and AddTestAgent
 * and AddTestEgg then append below GetRootItem, so a root must exist first. Each builder ends by
 * creating an Additional files folder with AddFolder and filling it through AddTestCategories. The
 * remaining functions only fill wxArrayString lists or a TestAgent at fixed index positions for
 * those builders, and CATEGORY_LOOKS, indexed by FileCategory, gives category nodes their labels
 * and icons.
 */
#include "harness/tree_builder.h"

#include "model/ids.h"

#include <wx/app.h>
#include <wx/intl.h>

namespace {

// Label and icons of one category node; the label stays untranslated here and goes through
// wxGetTranslation where it is shown.
struct CategoryLook {
    const char* label;
    int icon;
    int selectedIcon;
};

// Labels and icons by FileCategory.
const CategoryLook CATEGORY_LOOKS[CATEGORY_COUNT] = {
    {"Images", ICON_IMAGES, ICON_IMAGES_SEL},
    {"Sounds", ICON_SOUND, ICON_SOUND_SEL},
    {"Catalogues", ICON_FILE, ICON_FILE_SEL},
    {"Backgrounds", ICON_BACK, ICON_BACK_SEL},
    {"Genetics", ICON_GEN, ICON_GEN_SEL}};

// Used by both the agent and the egg builders; the two extra images make the folder show as open
// when expanded, selected or not.
wxTreeItemId AddFolder(AgentTree* tree, const wxTreeItemId& parent)
{
    wxTreeItemId folder = tree->AppendItem(parent, _("Additional files"), ICON_FOLDER,
                                           ICON_FOLDER_SEL,
                                           new AgentItemData(_("Please, choose an item"), NODE_FOLDER));
    tree->SetItemImage(folder, ICON_FOLDER_OPEN_SEL, wxTreeItemIcon_SelectedExpanded);
    tree->SetItemImage(folder, ICON_FOLDER_OPEN, wxTreeItemIcon_Expanded);
    return folder;
}

// A Cosfile list too short to reach COS_FILE_NAME, such as the empty list of a game that is off,
// gives an empty name.
wxString CosFileName(const wxArrayString& cos)
{
    return cos.size() > size_t(COS_FILE_NAME) ? cos[COS_FILE_NAME] : wxString();
}

} // namespace

TestTreeWindow::TestTreeWindow()
{
    m_frame = new wxFrame(nullptr, wxID_ANY, "Tree test");
    // The tree is a child window of the frame, so it goes when the frame is destroyed.
    m_tree = new AgentTree(m_frame, ID_AGENT_TREE, wxDefaultPosition, wxDefaultSize,
                           "None opened");
}

TestTreeWindow::~TestTreeWindow()
{
    // Destroy defers deleting a top-level window until idle time; running the idle handlers here
    // lets wx delete it before the next test starts.
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
}

wxString CategoryLabel(FileCategory category)
{
    // category indexes the table directly and must lie below CATEGORY_COUNT.
    return wxGetTranslation(CATEGORY_LOOKS[category].label);
}

// Each position given must be below count; a repeated position keeps the later value. For example
// PropList(3, {{1, "a"}}) gives ["", "a", ""].
wxArrayString PropList(int count, std::initializer_list<std::pair<int, wxString>> values)
{
    wxArrayString list;
    list.resize(size_t(count));
    for (const auto& value : values)
        list[size_t(value.first)] = value.second;
    return list;
}

wxArrayString AgentProps(int game, const wxString& name, const wxString& animation,
                         const wxString& animationString,
                         std::initializer_list<std::pair<int, wxString>> further)
{
    // GAME_C3 selects C3_PROP_COUNT entries and any other game DS_PROP_COUNT; the further values
    // are written afterwards, so they may override these six defaults.
    wxArrayString list = PropList(game == GAME_C3 ? C3_PROP_COUNT : DS_PROP_COUNT,
                                  {{PROP_ANIMATION_FILE, animation},
                                   {PROP_ANIMATION_STRING, animationString},
                                   {PROP_BIOENERGY, "0"},
                                   {PROP_CAMERA_X, "0"},
                                   {PROP_CAMERA_Y, "0"},
                                   {PROP_AGENT_NAME, name}});
    for (const auto& value : further)
        list[size_t(value.first)] = value.second;
    return list;
}

wxArrayString CosValues(const wxString& fileName, bool exists, const wxString& text)
{
    wxArrayString list;
    list.Add(text);
    list.Add(exists ? "1" : "0");
    list.Add(fileName);
    return list;
}

// A game outside the record's list gives an empty list. Only a copy is changed, and only when it
// reaches COS_TEXT; a shorter list comes back as stored.
wxArrayString CosValuesWithText(const AgentItemRecord& cosFile, int game)
{
    if (game < 0 || size_t(game) >= cosFile.m_values.size())
        return wxArrayString();
    wxArrayString list = cosFile.m_values[game];
    if (list.size() > size_t(COS_TEXT))
        list[COS_TEXT] = cosFile.CosText(game);
    return list;
}

wxArrayString EggProps(const wxString& name, const wxString& maleGlyph,
                       const wxString& femaleGlyph, const wxString& genetics,
                       const wxString& mother, const wxString& father)
{
    wxArrayString list;
    list.resize(EGG_PROP_COUNT);
    list[EGG_GENETICS_FILE] = genetics;
    list[EGG_MOTHER_GENETIC_FILE] = mother;
    list[EGG_FATHER_GENETIC_FILE] = father;
    list[EGG_GLYPH_FILE] = maleGlyph;
    list[EGG_GLYPH_FILE_2] = femaleGlyph;
    list[EGG_ANIMATION_STRING] = "104";
    list[EGG_NAME] = name;
    return list;
}

TestAgent OneGameAgent(const wxString& label, int game, const wxArrayString& props,
                       const wxString& script)
{
    TestAgent agent;
    agent.label = label;
    // Any game other than GAME_C3 fills the DS side.
    if (game == GAME_C3) {
        agent.c3On = true;
        agent.c3Props = props;
        // The script is recorded as existing, with CosValues' default text.
        agent.c3Cos = CosValues(script, true);
    } else {
        agent.dsOn = true;
        agent.dsProps = props;
        agent.dsCos = CosValues(script, true);
    }
    return agent;
}

wxTreeItemId MakeTestRoot(AgentTree* tree)
{
    wxArrayString rootValues;
    rootValues.Add("");
    rootValues.Add("1");
    return tree->ResetToRoot(rootValues);
}

void AddTestCategories(AgentTree* tree, const wxTreeItemId& folder,
                       const std::vector<TestCategory>& files)
{
    // One category node per entry, in the order given, holding names and INLINE flags as parallel
    // arrays with 1 for inline and 0 otherwise.
    for (const TestCategory& category : files) {
        wxArrayString names;
        wxArrayInt flags;
        for (const TestFile& file : category.files) {
            names.Add(file.name);
            flags.Add(file.isInline ? 1 : 0);
        }
        const CategoryLook& look = CATEGORY_LOOKS[category.category];
        tree->AppendItem(folder, CategoryLabel(category.category), look.icon, look.selectedIcon,
                         new AgentItemData(names, flags, NODE_FILE_CATEGORY));
    }
}

wxTreeItemId AddTestAgent(AgentTree* tree, const TestAgent& agent)
{
    // The agent node holds two entries per array, C3 first and DS second: the script's file name
    // and whether that game is on.
    wxArrayString cosNames;
    cosNames.Add(CosFileName(agent.c3Cos));
    cosNames.Add(CosFileName(agent.dsCos));
    wxArrayInt games;
    games.Add(agent.c3On ? 1 : 0);
    games.Add(agent.dsOn ? 1 : 0);

    wxTreeItemId node = tree->AppendItem(tree->GetRootItem(), agent.label, ICON_AGENTNODE,
                                         ICON_AGENTNODE_SEL,
                                         new AgentItemData(cosNames, games, NODE_AGENT));
    tree->SetItemImage(node, ICON_AGENTNODE_SEL, wxTreeItemIcon_SelectedExpanded);
    tree->SetItemImage(node, ICON_AGENTNODE, wxTreeItemIcon_Expanded);

    // A single Creatorinfo node carries both games' lists, C3 through the constructor and DS
    // through SetValues; the Cosfile node below is built the same way.
    AgentItemData* creatorInfo = new AgentItemData(agent.c3Props, NODE_CREATORINFO, GAME_C3);
    creatorInfo->SetValues(agent.dsProps, GAME_DS);
    tree->AppendItem(node, _("Creatorinfo"), ICON_CINFO, ICON_CINFO_SEL, creatorInfo);

    AgentItemData* cosFile = new AgentItemData(agent.c3Cos, NODE_COSFILE, GAME_C3);
    cosFile->SetValues(agent.dsCos, GAME_DS);
    tree->AppendItem(node, _("Cosfile"), ICON_FILE, ICON_FILE_SEL, cosFile);

    // The Additional files folder is appended after Creatorinfo and Cosfile, so it is the agent's
    // third child.
    AddTestCategories(tree, AddFolder(tree, node), agent.files);
    return node;
}

wxTreeItemId AddTestEgg(AgentTree* tree, const wxArrayString& eggProps,
                        const std::vector<TestCategory>& files)
{
    // A list too short for EGG_NAME gives an empty label instead of reading past its end.
    wxString name = eggProps.size() > size_t(EGG_NAME) ? eggProps[EGG_NAME] : wxString();
    // The egg node carries the same prompt data as a folder, not a list of its own.
    wxTreeItemId egg = tree->AppendItem(tree->GetRootItem(), name, ICON_EGG, ICON_EGG_SEL,
                                        new AgentItemData(_("Please, choose an item"), NODE_FOLDER));
    tree->SetItemImage(egg, ICON_EGG_SEL, wxTreeItemIcon_SelectedExpanded);
    tree->SetItemImage(egg, ICON_EGG, wxTreeItemIcon_Expanded);

    tree->AppendItem(egg, _("Egglayerinfo"), ICON_EINFO, ICON_EINFO_SEL,
                     new AgentItemData(eggProps, NODE_EGGLAYERINFO, 0));
    AddTestCategories(tree, AddFolder(tree, egg), files);
    return egg;
}
