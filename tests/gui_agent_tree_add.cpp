// The agent tree's building operations on a real tree control: merging
// file lists into an "Additional files" folder, making agents from scripts
// on disk, adding eggs and removing agents that repeat a script.
#include "fixtures.h"
#include "harness/gui_harness.h"
#include "harness/tree_builder.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/cos_notebook.h"
#include "model/text_util.h"

#include <wx/config.h>
#include <wx/stc/stc.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The labels are compared whole in EXPECT_EQ, so both their order and their count matter.
typedef std::vector<std::string> Labels;

// Collects the labels of the direct children in tree order. Grandchildren are not visited.
Labels ChildLabels(AgentTree* tree, const wxTreeItemId& item)
{
    Labels labels;
    // The cookie carries the walk's position from GetFirstChild to each GetNextChild, so one walk
    // must use the same cookie object throughout.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
         child = tree->GetNextChild(item, cookie))
        labels.push_back(tree->GetItemText(child).ToStdString());
    return labels;
}

// "name:flag name:flag" of a category node.
std::string FilesOf(AgentTree* tree, const wxTreeItemId& node)
{
    // A node without attached data gives "<no data>", so the comparison fails with a readable
    // value instead of reading through a null pointer.
    AgentItemData* data = tree->GetNodeData(node);
    if (!data)
        return "<no data>";
    const AgentItemRecord& record = data->m_record;
    std::string text;
    // Pairs each name with the flag at the same index. For example, strings {a.wav, b.wav} with
    // flags {1, 0} give "a.wav:1 b.wav:0". A name without a matching flag prints "?".
    for (size_t i = 0; i < record.m_strings.size(); ++i) {
        if (i)
            text += " ";
        text += record.m_strings[i].ToStdString() + ":" +
                (i < record.m_flags.size() ? std::to_string(record.m_flags[i]) : "?");
    }
    // Extra flags beyond the names would print nothing in the loop, so a length mismatch is
    // appended here. An expectation of plain pairs then fails whenever the two lists drift apart.
    if (record.m_flags.size() != record.m_strings.size())
        text += " <flags not parallel>";
    return text;
}

// Gives a type that EXPECT_EQ can compare against a braced vector of std::string, and that prints
// readably on failure.
std::vector<std::string> ToStrings(const wxArrayString& values)
{
    std::vector<std::string> strings;
    for (const wxString& value : values)
        strings.push_back(value.ToStdString());
    return strings;
}

// Five category lists, filled one file at a time.
struct Batch {
    // Both arrays start as CATEGORY_COUNT empty lists, one per category index, which is the shape
    // MergeFiles receives.
    ArrayOfStringArrays files = ArrayOfStringArrays(CATEGORY_COUNT);
    ArrayOfIntArrays flags = ArrayOfIntArrays(CATEGORY_COUNT);

    // Adds the name and its flag together, so each category's two lists stay the same length.
    // Returning *this lets calls chain, as in Batch().Add(...).files.
    Batch& Add(int category, const char* name, int flag = 0)
    {
        files[category].Add(name);
        flags[category].Add(flag);
        return *this;
    }
};

// Indexed by the category constants. These are the labels the tests expect on the category nodes,
// and NodeLabelled finds a node by them.
const char* const CATEGORY_NAMES[CATEGORY_COUNT] = {"Images", "Sounds", "Catalogues",
                                                    "Backgrounds", "Genetics"};
// One sample name per category, added by FolderWith with flag 1. A Sounds-only folder, for
// example, reads "s.wav:1".
const char* const SAMPLE_FILES[CATEGORY_COUNT] = {"i.c16", "s.wav", "c.catalogue", "b.blk",
                                                  "g.gen"};

// Each test gets a fresh main frame and works on that frame's agent tree.
class AgentTreeTest : public GuiTest {
protected:
    void SetUp() override
    {
        // The harness is prepared before the frame is created.
        GuiTest::SetUp();
        MainFrame* frame = CreateMainFrame();
        ASSERT_TRUE(frame);
        tree = frame->m_agentTree;
    }

    // A tree with one egg-like entry whose "Additional files" folder holds
    // one node for each of the given categories.
    wxTreeItemId FolderWith(const std::vector<int>& categories)
    {
        // These are the same first two root values that a script-made root holds in the later
        // tests, where the script's file name follows as a third.
        wxArrayString rootValues;
        rootValues.Add("");
        rootValues.Add("1");
        wxTreeItemId root = tree->ResetToRoot(rootValues);
        // The entry is a NODE_FOLDER node shown with the egg icon. The "Additional files" folder
        // under it is the node MergeFiles fills.
        wxTreeItemId entry = tree->AppendItem(root, "entry", ICON_EGG, ICON_EGG_SEL,
                                              new AgentItemData("", NODE_FOLDER));
        wxTreeItemId folder = tree->AppendItem(entry, "Additional files", ICON_FOLDER,
                                               ICON_FOLDER_SEL, new AgentItemData("", NODE_FOLDER));
        // Each listed category gets one sample file flagged 1. An empty vector leaves the folder
        // without children.
        Batch batch;
        for (int category : categories)
            batch.Add(category, SAMPLE_FILES[category], 1);
        // Each call appends a new entry and folder, so every FolderWith result starts from its own
        // contents.
        tree->MergeFiles(batch.files, batch.flags, folder);
        return folder;
    }

    // The label comparison is exact and case-sensitive. An invalid id comes back when no direct
    // child matches.
    wxTreeItemId NodeLabelled(const wxTreeItemId& folder, const char* label)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(folder, cookie); child.IsOk();
             child = tree->GetNextChild(folder, cookie))
            if (tree->GetItemText(child) == label)
                return child;
        return wxTreeItemId();
    }

    // Missing data is recorded as a test failure, yet a reference is still returned so the
    // caller's next read does not crash. The placeholder is static, so a write to it lasts across
    // calls.
    AgentItemRecord& Record(const wxTreeItemId& item)
    {
        AgentItemData* data = tree->GetNodeData(item);
        EXPECT_TRUE(data);
        static AgentItemRecord none(wxString(), NODE_FOLDER);
        return data ? data->m_record : none;
    }

    wxTreeItemId Root() { return tree->GetRootItem(); }
    wxTreeItemId Child(const wxTreeItemId& item, size_t index)
    {
        return tree->GetChildAt(item, index);
    }

    AgentTree* tree = nullptr;
};

// ---- Merging ----------------------------------------------------------------

TEST_F(AgentTreeTest, MergePlacesEachNewCategoryAtItsPlace)
{
    // Each case gives the categories already present, the one category added, and the folder's
    // labels expected afterwards.
    struct Case {
        std::vector<int> before;
        int added;
        Labels after;
    };
    // The cases add before, between and after existing nodes. {Sounds, Genetics} plus Images puts
    // Images first. {Images, Backgrounds, Genetics} plus Catalogues lands between Images and
    // Backgrounds. Placement follows the order of the category constants, not the order of adding.
    const Case cases[] = {
        {{}, CATEGORY_IMAGES, {"Images"}},
        {{}, CATEGORY_BACKGROUNDS, {"Backgrounds"}},
        {{CATEGORY_SOUNDS, CATEGORY_GENETICS}, CATEGORY_IMAGES, {"Images", "Sounds", "Genetics"}},
        {{CATEGORY_CATALOGUES}, CATEGORY_SOUNDS, {"Sounds", "Catalogues"}},
        {{CATEGORY_IMAGES, CATEGORY_CATALOGUES}, CATEGORY_SOUNDS,
         {"Images", "Sounds", "Catalogues"}},
        {{CATEGORY_IMAGES, CATEGORY_SOUNDS, CATEGORY_GENETICS}, CATEGORY_CATALOGUES,
         {"Images", "Sounds", "Catalogues", "Genetics"}},
        {{CATEGORY_IMAGES, CATEGORY_BACKGROUNDS, CATEGORY_GENETICS}, CATEGORY_CATALOGUES,
         {"Images", "Catalogues", "Backgrounds", "Genetics"}},
        {{CATEGORY_IMAGES, CATEGORY_BACKGROUNDS}, CATEGORY_CATALOGUES,
         {"Images", "Catalogues", "Backgrounds"}},
        {{CATEGORY_IMAGES, CATEGORY_SOUNDS}, CATEGORY_CATALOGUES,
         {"Images", "Sounds", "Catalogues"}},
        {{CATEGORY_GENETICS}, CATEGORY_BACKGROUNDS, {"Backgrounds", "Genetics"}},
        {{CATEGORY_IMAGES}, CATEGORY_BACKGROUNDS, {"Images", "Backgrounds"}},
        {{CATEGORY_GENETICS}, CATEGORY_IMAGES, {"Images", "Genetics"}},
        {{CATEGORY_IMAGES, CATEGORY_SOUNDS, CATEGORY_CATALOGUES, CATEGORY_BACKGROUNDS},
         CATEGORY_GENETICS, {"Images", "Sounds", "Catalogues", "Backgrounds", "Genetics"}},
    };
    // Every case builds its own folder, so no case sees another case's nodes.
    for (const Case& c : cases) {
        wxTreeItemId folder = FolderWith(c.before);
        // The trace is built before MergeFiles runs, so it shows the labels as they were before
        // the merge.
        SCOPED_TRACE("adding " + std::string(CATEGORY_NAMES[c.added]) + " to " +
                     ::testing::PrintToString(ChildLabels(tree, folder)));
        // Two separate temporary Batches supply the names and the flags with matching contents, so
        // they line up. The temporaries live until the end of the full expression, which covers
        // the whole call.
        tree->MergeFiles(Batch().Add(c.added, "new.file", 0).files,
                         Batch().Add(c.added, "new.file", 0).flags, folder);
        EXPECT_EQ(ChildLabels(tree, folder), c.after);
        // The new node holds only the added file, with the default flag 0.
        EXPECT_EQ(FilesOf(tree, NodeLabelled(folder, CATEGORY_NAMES[c.added])), "new.file:0");
    }
}

TEST_F(AgentTreeTest, MergeIntoEmptyFolderMakesOnlyTheCategoriesThatBringFiles)
{
    // The folder starts without children, so every node here comes from this one merge.
    wxTreeItemId folder = FolderWith({});
    Batch batch;
    // Genetics is added before Sounds in the batch, yet Sounds comes first in the folder.
    batch.Add(CATEGORY_GENETICS, "mum.gen", 1).Add(CATEGORY_SOUNDS, "a.wav", 0);
    // The same name appears twice with different flags, and both stay. A batch is not checked
    // against itself for repeats.
    batch.Add(CATEGORY_SOUNDS, "a.wav", 1);  // a repeat in the batch is kept
    tree->MergeFiles(batch.files, batch.flags, folder);
    EXPECT_EQ(ChildLabels(tree, folder), (Labels{"Sounds", "Genetics"}));

    // Sounds is child 0 because no Images node exists and Sounds precedes Genetics in category
    // order.
    wxTreeItemId sounds = Child(folder, 0);
    EXPECT_EQ(FilesOf(tree, sounds), "a.wav:0 a.wav:1");
    // The category node takes its icons from its category: here the sound icons, and the genetics
    // icon for the second node.
    EXPECT_EQ(Record(sounds).m_kind, NODE_FILE_CATEGORY);
    EXPECT_EQ(tree->GetItemImage(sounds, wxTreeItemIcon_Normal), ICON_SOUND);
    EXPECT_EQ(tree->GetItemImage(sounds, wxTreeItemIcon_Selected), ICON_SOUND_SEL);
    EXPECT_EQ(tree->GetItemImage(Child(folder, 1), wxTreeItemIcon_Normal), ICON_GEN);
    EXPECT_EQ(FilesOf(tree, Child(folder, 1)), "mum.gen:1");

    // The caller's lists are its own.
    EXPECT_EQ(batch.files[CATEGORY_SOUNDS].size(), 2u);
}

TEST_F(AgentTreeTest, MergeBringsTheMissingMiddleCategoriesIntoOrder)
{
    // Both end categories exist already, so the three middle ones must be placed between them.
    wxTreeItemId folder = FolderWith({CATEGORY_IMAGES, CATEGORY_GENETICS});
    Batch batch;
    batch.Add(CATEGORY_BACKGROUNDS, "room.blk").Add(CATEGORY_SOUNDS, "a.wav");
    batch.Add(CATEGORY_CATALOGUES, "toy.catalogue");
    tree->MergeFiles(batch.files, batch.flags, folder);
    EXPECT_EQ(ChildLabels(tree, folder),
              (Labels{"Images", "Sounds", "Catalogues", "Backgrounds", "Genetics"}));
    // Catalogues gets the general file icon and Backgrounds gets its own icon.
    EXPECT_EQ(tree->GetItemImage(NodeLabelled(folder, "Catalogues")), ICON_FILE);
    EXPECT_EQ(tree->GetItemImage(NodeLabelled(folder, "Backgrounds")), ICON_BACK);
    // Batch::Add defaults the flag to 0, hence ":0" here.
    EXPECT_EQ(FilesOf(tree, NodeLabelled(folder, "Catalogues")), "toy.catalogue:0");
}

TEST_F(AgentTreeTest, MergeIntoExistingNodeDropsNamesItHoldsWhateverTheirCase)
{
    // The first merge creates the Images node holding Head.c16 with flag 0.
    wxTreeItemId folder = FolderWith({});
    tree->MergeFiles(Batch().Add(CATEGORY_IMAGES, "Head.c16", 0).files,
                     Batch().Add(CATEGORY_IMAGES, "Head.c16", 0).flags, folder);
    Batch batch;
    // head.C16 differs from Head.c16 only in case, so it is dropped and the existing entry keeps
    // its flag 0. The two tail.c16 entries are both new to the node, so both are added with their
    // own flags.
    batch.Add(CATEGORY_IMAGES, "head.C16", 1).Add(CATEGORY_IMAGES, "wing.c16", 0);
    batch.Add(CATEGORY_IMAGES, "tail.c16", 1).Add(CATEGORY_IMAGES, "tail.c16", 0);
    tree->MergeFiles(batch.files, batch.flags, folder);
    // The existing file keeps its flag; a repeat within the batch is kept.
    EXPECT_EQ(FilesOf(tree, Child(folder, 0)),
              "Head.c16:0 wing.c16:0 tail.c16:1 tail.c16:0");

    // A batch of names that are all there already changes nothing.
    Batch again;
    // Each name matches an entry already held when case is ignored, so neither the node nor the
    // folder changes.
    again.Add(CATEGORY_IMAGES, "WING.C16", 1).Add(CATEGORY_IMAGES, "head.c16", 1);
    tree->MergeFiles(again.files, again.flags, folder);
    EXPECT_EQ(FilesOf(tree, Child(folder, 0)),
              "Head.c16:0 wing.c16:0 tail.c16:1 tail.c16:0");
    EXPECT_EQ(ChildLabels(tree, folder), (Labels{"Images"}));
}

TEST_F(AgentTreeTest, MergeOfEmptyListsChangesNothing)
{
    // The starting folder holds one Sounds node with s.wav flagged 1.
    wxTreeItemId folder = FolderWith({CATEGORY_SOUNDS});
    // Every category list is empty, so no node is added or changed.
    tree->MergeFiles(Batch().files, Batch().flags, folder);
    EXPECT_EQ(ChildLabels(tree, folder), (Labels{"Sounds"}));
    EXPECT_EQ(FilesOf(tree, Child(folder, 0)), "s.wav:1");

    wxTreeItemId empty = FolderWith({});
    tree->MergeFiles(Batch().files, Batch().flags, empty);
    // A folder that had no children still has none.
    EXPECT_EQ(tree->GetChildrenCount(empty, false), 0u);
}

TEST_F(AgentTreeTest, MergeKeepsNamesAndFlagsParallelWhenFlagsAreShort)
{
    wxTreeItemId folder = FolderWith({});
    Batch batch;
    // The Sounds list has two names but one flag. The merged node gets 0 for the name without a
    // flag, so names and flags stay the same length.
    batch.files[CATEGORY_SOUNDS].Add("a.wav");
    batch.files[CATEGORY_SOUNDS].Add("b.wav");
    batch.flags[CATEGORY_SOUNDS].Add(1);
    tree->MergeFiles(batch.files, batch.flags, folder);
    EXPECT_EQ(FilesOf(tree, Child(folder, 0)), "a.wav:1 b.wav:0");
}

// ---- Agents from scripts -------------------------------------------------------

// The toy script without a line end after its last line.
const std::string ATLAS_SCRIPT = fixtures::WithoutFinalLineEnd(fixtures::ATLAS_SCRIPT);

using fixtures::WithCrLf;

// This is the remove script the tree is expected to build from the atlas script. The two spaces
// between "next" and "scrx" are part of the value.
const char* const ATLAS_REMOVE_SCRIPT =
    "enum 2 15 1000 kill targ next  scrx 2 15 1000 1 scrx 2 15 1000 9";

// The files written to disk here (atlas.c16, bell.wav) appear with flag 1 in the expectations.
// Names the script refers to that are not written (atlas_parts.c16, ping.wav) appear with 0.
class AgentFromScriptTest : public AgentTreeTest {
protected:
    void SetUp() override
    {
        AgentTreeTest::SetUp();
        // Write returns the full path, which is what AddAgentFromCosFile receives.
        script = dir.Write("atlas.cos", ATLAS_SCRIPT);
        dir.Write("atlas.c16", "c16");
        dir.Write("bell.wav", "wav");
    }

    void ExpectAtlasFolder(const wxTreeItemId& agent)
    {
        // The folder is the agent's third child, after Creatorinfo and Cosfile.
        wxTreeItemId folder = Child(agent, 2);
        EXPECT_EQ(ChildLabels(tree, folder), (Labels{"Images", "Sounds"}));
        EXPECT_EQ(FilesOf(tree, Child(folder, 0)), "atlas.c16:1 atlas_parts.c16:0");
        EXPECT_EQ(FilesOf(tree, Child(folder, 1)), "bell.wav:1 ping.wav:0");
    }

    // Checks every slot of a property list by its index. The named slots have fixed values and all
    // others must be empty. The count is C3_PROP_COUNT or DS_PROP_COUNT, depending on the game.
    void ExpectAtlasProperties(const wxArrayString& properties, size_t count)
    {
        // An ASSERT failure returns only from this helper, so the calling test goes on to its next
        // check.
        ASSERT_EQ(properties.size(), count);
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE("property " + std::to_string(i));
            switch (i) {
            case PROP_ANIMATION_FILE:
                EXPECT_EQ(properties[i], "atlas.c16");
                break;
            case PROP_ANIMATION_STRING:
            // The animation string, bioenergy and both camera coordinates are all "0" in a list
            // made from this script.
            case PROP_BIOENERGY:
            case PROP_CAMERA_X:
            case PROP_CAMERA_Y:
                EXPECT_EQ(properties[i], "0");
                break;
            case PROP_AGENT_NAME:
                EXPECT_EQ(properties[i], "atlas");
                break;
            case PROP_REMOVE_SCRIPT:
                EXPECT_EQ(properties[i], ATLAS_REMOVE_SCRIPT);
                break;
            default:
                EXPECT_EQ(properties[i], "");
            }
        }
    }

    TempDir dir;
    wxString script;
};

TEST_F(AgentFromScriptTest, C3AgentHasItsNodesListsAndInlineFiles)
{
    // False means no append, so the tree is built anew.
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_C3);

    // After building, no node kind is marked as shown.
    EXPECT_EQ(tree->m_shownKind, NODE_NONE);
    wxTreeItemId root = Root();
    EXPECT_EQ(tree->GetItemText(root), "Agents");
    EXPECT_EQ(Record(root).m_kind, NODE_ROOT);
    ASSERT_EQ(Record(root).m_values.size(), 1u);
    // The root holds the two values FolderWith uses, plus the script's file name as the third.
    EXPECT_EQ(ToStrings(Record(root).m_values[0]),
              (std::vector<std::string>{"", "1", "atlas.cos"}));
    EXPECT_EQ(tree->GetItemImage(root, wxTreeItemIcon_Expanded), ICON_FOLDER_OPEN);
    EXPECT_EQ(tree->GetItemImage(root, wxTreeItemIcon_SelectedExpanded), ICON_FOLDER_OPEN_SEL);

    ASSERT_EQ(ChildLabels(tree, root), (Labels{"atlas"}));
    wxTreeItemId agent = Child(root, 0);
    EXPECT_EQ(ChildLabels(tree, agent), (Labels{"Creatorinfo", "Cosfile", "Additional files"}));
    EXPECT_EQ(Record(agent).m_kind, NODE_AGENT);
    // m_strings holds one script name per game, indexed like m_flags. C3 has atlas.cos, and the DS
    // slot stays empty.
    EXPECT_EQ(ToStrings(Record(agent).m_strings), (std::vector<std::string>{"atlas.cos", ""}));
    ASSERT_EQ(Record(agent).m_flags.size(), 2u);
    EXPECT_EQ(Record(agent).m_flags[GAME_C3], 1);
    EXPECT_EQ(Record(agent).m_flags[GAME_DS], 0);
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_Normal), ICON_AGENTNODE);
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_Selected), ICON_AGENTNODE_SEL);
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_Expanded), ICON_AGENTNODE);
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_SelectedExpanded), ICON_AGENTNODE_SEL);

    const AgentItemRecord& creatorInfo = Record(Child(agent, 0));
    EXPECT_EQ(creatorInfo.m_kind, NODE_CREATORINFO);
    EXPECT_EQ(tree->GetItemImage(Child(agent, 0)), ICON_CINFO);
    // m_values holds one list per game, indexed by GAME_C3 and GAME_DS. Only the chosen game's
    // list is filled.
    ASSERT_EQ(creatorInfo.m_values.size(), 2u);
    ExpectAtlasProperties(creatorInfo.m_values[GAME_C3], C3_PROP_COUNT);
    EXPECT_TRUE(creatorInfo.m_values[GAME_DS].empty());

    const AgentItemRecord& cosFile = Record(Child(agent, 1));
    EXPECT_EQ(cosFile.m_kind, NODE_COSFILE);
    EXPECT_EQ(tree->GetItemImage(Child(agent, 1)), ICON_FILE);
    ASSERT_EQ(cosFile.m_values.size(), 2u);
    // The script was written without a final line end, yet its stored text has CRLF line ends and
    // a final CRLF. The "1" and the file name follow the text.
    EXPECT_EQ(ToStrings(CosValuesWithText(cosFile, GAME_C3)),
              (std::vector<std::string>{WithCrLf(ATLAS_SCRIPT) + "\r\n", "1", "atlas.cos"}));
    EXPECT_TRUE(cosFile.m_values[GAME_DS].empty());

    wxTreeItemId folder = Child(agent, 2);
    EXPECT_EQ(Record(folder).m_kind, NODE_FOLDER);
    // The folder record's Text() is this fixed prompt.
    EXPECT_EQ(Record(folder).Text(), "Please, choose an item");
    EXPECT_EQ(tree->GetItemImage(folder, wxTreeItemIcon_Normal), ICON_FOLDER);
    EXPECT_EQ(tree->GetItemImage(folder, wxTreeItemIcon_Expanded), ICON_FOLDER_OPEN);
    EXPECT_EQ(tree->GetItemImage(folder, wxTreeItemIcon_SelectedExpanded), ICON_FOLDER_OPEN_SEL);
    ExpectAtlasFolder(agent);

    // The scanner selects and expands nothing (the tree control itself
    // marks a new root as selected).
    EXPECT_TRUE(!tree->GetSelection().IsOk() || tree->GetSelection() == root);
    // The new agent is left collapsed.
    EXPECT_FALSE(tree->IsExpanded(agent));
}

TEST_F(AgentFromScriptTest, DSAgentFillsOnlyTheDSSlots)
{
    // AGENTTYPE_DS mirrors the C3 case, with every C3 slot left empty.
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_DS);
    wxTreeItemId agent = Child(Root(), 0);
    EXPECT_EQ(ToStrings(Record(agent).m_strings), (std::vector<std::string>{"", "atlas.cos"}));
    EXPECT_EQ(Record(agent).m_flags[GAME_C3], 0);
    EXPECT_EQ(Record(agent).m_flags[GAME_DS], 1);
    EXPECT_TRUE(Record(Child(agent, 0)).m_values[GAME_C3].empty());
    ExpectAtlasProperties(Record(Child(agent, 0)).m_values[GAME_DS], DS_PROP_COUNT);
    EXPECT_TRUE(Record(Child(agent, 1)).m_values[GAME_C3].empty());
    // The DS cos list has three values: the text, the "1" value and the file name.
    EXPECT_EQ(Record(Child(agent, 1)).m_values[GAME_DS].size(), 3u);
    ExpectAtlasFolder(agent);
}

TEST_F(AgentFromScriptTest, C3AndDSAgentHasBothGamesAlikeAndEachFileOnce)
{
    // A C3-and-DS agent is one node, not one per game.
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_C3_AND_DS);
    ASSERT_EQ(tree->GetChildrenCount(Root(), false), 1u);
    wxTreeItemId agent = Child(Root(), 0);
    EXPECT_EQ(ToStrings(Record(agent).m_strings),
              (std::vector<std::string>{"atlas.cos", "atlas.cos"}));
    EXPECT_EQ(Record(agent).m_flags[GAME_C3], 1);
    EXPECT_EQ(Record(agent).m_flags[GAME_DS], 1);
    ExpectAtlasProperties(Record(Child(agent, 0)).m_values[GAME_C3], C3_PROP_COUNT);
    ExpectAtlasProperties(Record(Child(agent, 0)).m_values[GAME_DS], DS_PROP_COUNT);
    const AgentItemRecord& cosFile = Record(Child(agent, 1));
    // Both games store identical cos values.
    EXPECT_EQ(ToStrings(CosValuesWithText(cosFile, GAME_C3)),
              ToStrings(CosValuesWithText(cosFile, GAME_DS)));
    ExpectAtlasFolder(agent);
}

TEST_F(AgentFromScriptTest, AppendAddsBesideTheExistingAgents)
{
    // bird.cos names the atlas gallery, so its folder lists atlas.c16, found beside it with flag
    // 1.
    wxString other = dir.Write("bird.cos", "gall \"atlas\"\r\n");
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_C3);
    // Appending adds a second agent under the existing root. The DS type affects only the new
    // agent.
    tree->AddAgentFromCosFile(other, true, AGENTTYPE_DS);
    EXPECT_EQ(ChildLabels(tree, Root()), (Labels{"atlas", "bird"}));
    // The root is the one the first script made.
    EXPECT_EQ(Record(Root()).m_values[0][2], "atlas.cos");
    wxTreeItemId bird = Child(Root(), 1);
    EXPECT_EQ(FilesOf(tree, Child(Child(bird, 2), 0)), "atlas.c16:1");

    // Without append, the tree starts again.
    tree->AddAgentFromCosFile(other, false, AGENTTYPE_C3);
    // Without append, earlier agents are gone and the root's third value becomes the new script's
    // name.
    EXPECT_EQ(ChildLabels(tree, Root()), (Labels{"bird"}));
    EXPECT_EQ(Record(Root()).m_values[0][2], "bird.cos");
}

TEST_F(AgentFromScriptTest, NewTreeEmptiesTemplateViewAndScriptEditors)
{
    MainFrame* frame = g_mainFrame;
    // The template view must be made writable to set its text and is then set read-only again,
    // which is the state checked afterwards.
    frame->m_templateView->SetReadOnly(false);
    frame->m_templateView->SetText("old template");
    frame->m_templateView->SetReadOnly(true);
    frame->ShowTemplateView();
    wxStyledTextCtrl* c3 = frame->m_cosNotebook->GetEditor(GAME_C3);
    wxStyledTextCtrl* ds = frame->m_cosNotebook->GetEditor(GAME_DS);
    c3->SetText("old c3 script");
    // The DS editor is read-only with text in it, so the new tree has to empty it despite that.
    ds->SetText("missing script message");
    ds->SetReadOnly(true);

    // No append, so the views are expected to be emptied.
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_C3);

    EXPECT_FALSE(frame->m_templateView->IsShown());
    EXPECT_EQ(frame->m_templateView->GetText(), "");
    // The cleared template view stays read-only.
    EXPECT_TRUE(frame->m_templateView->GetReadOnly());
    EXPECT_EQ(c3->GetText(), "");
    EXPECT_EQ(ds->GetText(), "");
    // Undo cannot bring an old script back into an empty editor.
    EXPECT_FALSE(c3->CanUndo());
}

TEST_F(AgentFromScriptTest, AppendLeavesTheViewsAlone)
{
    // The tree exists before the views are filled, so only the appending call's effect is
    // measured.
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_C3);
    g_mainFrame->m_templateView->SetReadOnly(false);
    g_mainFrame->m_templateView->SetText("template");
    g_mainFrame->m_templateView->SetReadOnly(true);
    g_mainFrame->ShowTemplateView();
    tree->AddAgentFromCosFile(script, true, AGENTTYPE_C3);
    EXPECT_TRUE(g_mainFrame->m_templateView->IsShown());
    EXPECT_EQ(g_mainFrame->m_templateView->GetText(), "template");
}

TEST_F(AgentFromScriptTest, LinuxModeGivesAgentsTheTuxIcons)
{
    // The option is written before the agent is built, so the new agent node gets the tux icons in
    // all four states.
    wxConfigBase::Get()->Write("/Options/Linux mode", true);
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_C3);
    wxTreeItemId agent = Child(Root(), 0);
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_Normal), ICON_TUX);
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_Selected), ICON_TUX_SEL);
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_Expanded), ICON_TUX);
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_SelectedExpanded), ICON_TUX_SEL);
}

TEST_F(AgentFromScriptTest, AskTypeAddsNoAgentAndLeavesTheTreeAlone)
{
    // AGENTTYPE_ASK adds no agent. The tree keeps its "None opened" root without children.
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_ASK);
    EXPECT_EQ(tree->GetItemText(Root()), "None opened");
    EXPECT_EQ(tree->GetChildrenCount(Root()), 0u);

    tree->AddAgentFromCosFile(script, false, AGENTTYPE_C3);
    // Setting a shown kind beforehand lets the test see that the ASK calls, with or without
    // append, also leave m_shownKind alone.
    tree->m_shownKind = NODE_AGENT;
    tree->AddAgentFromCosFile(script, true, AGENTTYPE_ASK);
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_ASK);
    EXPECT_EQ(ChildLabels(tree, Root()), (Labels{"atlas"}));
    EXPECT_EQ(tree->m_shownKind, NODE_AGENT);
}

TEST_F(AgentFromScriptTest, AppendWithoutATemplateStartsOne)
{
    // Appending when no agents root exists still creates the "Agents" root.
    tree->AddAgentFromCosFile(script, true, AGENTTYPE_C3);
    EXPECT_EQ(tree->GetItemText(Root()), "Agents");
    EXPECT_EQ(Record(Root()).m_kind, NODE_ROOT);
    EXPECT_EQ(ChildLabels(tree, Root()), (Labels{"atlas"}));
}

TEST_F(AgentFromScriptTest, MediaFilesAreLookedForBesideTheScript)
{
    // A script in a subfolder finds its media there, not beside the first one.
    wxString sub = dir.Write("sub/toy.cos", "gall \"atlas\"\nsndc \"bell\"\n");
    // Only atlas.s16 is written in sub. It is found there with flag 1 and becomes the animation
    // file. bell.wav exists only beside the first script, so it gets flag 0.
    dir.Write("sub/atlas.s16", "s16");
    tree->AddAgentFromCosFile(sub, false, AGENTTYPE_C3);
    wxTreeItemId agent = Child(Root(), 0);
    // The agent's label is the script's file name without .cos.
    EXPECT_EQ(tree->GetItemText(agent), "toy");
    EXPECT_EQ(FilesOf(tree, Child(Child(agent, 2), 0)), "atlas.s16:1");
    EXPECT_EQ(FilesOf(tree, Child(Child(agent, 2), 1)), "bell.wav:0");
    EXPECT_EQ(Record(Child(agent, 0)).m_values[GAME_C3][PROP_ANIMATION_FILE], "atlas.s16");
}

TEST_F(AgentFromScriptTest, ScriptWithoutCommandsGivesAnEmptyFolder)
{
    // The file holds only a comment line, so no commands yield files. The label "plain.agent"
    // shows that only the last extension is removed.
    wxString plain = dir.Write("plain.agent.cos", "* nothing\n");
    tree->AddAgentFromCosFile(plain, false, AGENTTYPE_C3);
    wxTreeItemId agent = Child(Root(), 0);
    EXPECT_EQ(tree->GetItemText(agent), "plain.agent");
    EXPECT_EQ(tree->GetChildrenCount(Child(agent, 2), false), 0u);
    const wxArrayString& properties = Record(Child(agent, 0)).m_values[GAME_C3];
    // Without a gallery the animation file keeps its placeholder value, and the remove script
    // stays empty.
    EXPECT_EQ(properties[PROP_ANIMATION_FILE], "<filename>.c16");
    EXPECT_EQ(properties[PROP_REMOVE_SCRIPT], "");
}

TEST_F(AgentFromScriptTest, MissingScriptIsMarkedMissing)
{
    // The file is never written.
    wxString missing = dir.File("gone.cos");
    tree->AddAgentFromCosFile(missing, false, AGENTTYPE_C3);
    const wxArrayString cosValues = CosValuesWithText(Record(Child(Child(Root(), 0), 1)), GAME_C3);
    // The stored text equals the message ReadCosFile gives for an absent file.
    EXPECT_EQ(cosValues[COS_TEXT], tree->ReadCosFile(missing));
    // Marked missing, so the message is never saved over a script file.
    EXPECT_EQ(cosValues[COS_EXISTS], "0");
    // The stored file name has no folder part.
    EXPECT_EQ(cosValues[COS_FILE_NAME], "gone.cos");
}

// ---- Reading scripts -------------------------------------------------------------

TEST_F(AgentFromScriptTest, ReadCosFileEndsEveryLineWithCrLf)
{
    // Every line ends in CRLF whatever the input used: LF, CRLF or a lone CR. A last line without
    // a terminator gets one.
    EXPECT_EQ(tree->ReadCosFile(dir.Write("lf.cos", "a\nb")), "a\r\nb\r\n");
    EXPECT_EQ(tree->ReadCosFile(dir.Write("crlf.cos", "a\r\nb\r\n")), "a\r\nb\r\n");
    EXPECT_EQ(tree->ReadCosFile(dir.Write("cr.cos", "a\rb\r")), "a\r\nb\r\n");
    // Blank lines are kept, each becoming its own CRLF.
    EXPECT_EQ(tree->ReadCosFile(dir.Write("blank.cos", "a\n\n\nb\n")), "a\r\n\r\n\r\nb\r\n");
    // An empty file still gives a single CRLF.
    EXPECT_EQ(tree->ReadCosFile(dir.Write("empty.cos", "")), "\r\n");
    // Every byte is kept: the script is read as ISO 8859-1.
    const wxString latin = tree->ReadCosFile(dir.Write("latin.cos", "caf\xe9 \xff\n"));
    // Bytes 0xE9 and 0xFF come back as the code points U+00E9 and U+00FF, one character per byte.
    EXPECT_EQ(latin, wxString("caf") + wxUniChar(0xE9) + " " + wxUniChar(0xFF) + "\r\n");
}

TEST_F(AgentFromScriptTest, ReadCosFileOfAMissingFileGivesTheMessage)
{
    const wxString path = dir.File("nowhere.cos");
    // The message uses plain \n inside and ends with one CRLF. It contains the full path,
    // tab-indented.
    EXPECT_EQ(tree->ReadCosFile(path),
              "The following file doesn't exist!\n\n\t  " + path +
                  "\n\nPlease copy the file in the project directory of this agent!!!\r\n");
}

// ---- Eggs ------------------------------------------------------------------------

TEST_F(AgentTreeTest, AddEggTwiceGivesTwoEggsWithTheirOwnChildren)
{
    // The root gets three values, one more than FolderWith uses.
    wxArrayString rootValues;
    rootValues.Add("");
    rootValues.Add("1");
    rootValues.Add("");
    tree->ResetToRoot(rootValues);
    // Each AddEgg appends one egg at the end of the root's children.
    tree->AddEgg();
    tree->AddEgg();

    ASSERT_EQ(ChildLabels(tree, Root()), (Labels{"New Egg", "New Egg"}));
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("egg " + std::to_string(i));
        wxTreeItemId egg = Child(Root(), i);
        // An egg is not an agent for IsAgent, and its record kind is NODE_FOLDER.
        EXPECT_FALSE(tree->IsAgent(egg));
        EXPECT_EQ(Record(egg).m_kind, NODE_FOLDER);
        EXPECT_EQ(Record(egg).Text(), "Please, choose an item");
        EXPECT_EQ(tree->GetItemImage(egg, wxTreeItemIcon_Normal), ICON_EGG);
        EXPECT_EQ(tree->GetItemImage(egg, wxTreeItemIcon_Selected), ICON_EGG_SEL);
        EXPECT_EQ(tree->GetItemImage(egg, wxTreeItemIcon_Expanded), ICON_EGG);
        EXPECT_EQ(tree->GetItemImage(egg, wxTreeItemIcon_SelectedExpanded), ICON_EGG_SEL);
        ASSERT_EQ(ChildLabels(tree, egg), (Labels{"Egglayerinfo", "Additional files"}));

        wxTreeItemId info = Child(egg, 0);
        EXPECT_EQ(Record(info).m_kind, NODE_EGGLAYERINFO);
        EXPECT_EQ(tree->GetItemImage(info), ICON_EINFO);
        ASSERT_EQ(Record(info).m_values.size(), 1u);
        // The egg-layer list has seven values, and the last one is the egg's name "New Egg".
        EXPECT_EQ(ToStrings(Record(info).m_values[0]),
                  (std::vector<std::string>{"<filename w/o extension>*", "", "",
                                            "<filename>.c16", "<filename>.c16", "104",
                                            "New Egg"}));

        wxTreeItemId folder = Child(egg, 1);
        EXPECT_EQ(Record(folder).m_kind, NODE_FOLDER);
        EXPECT_EQ(tree->GetItemImage(folder, wxTreeItemIcon_Normal), ICON_FOLDER);
        EXPECT_EQ(tree->GetItemImage(folder, wxTreeItemIcon_Selected), ICON_FOLDER_SEL);
        // An egg's folder has no expanded icon (-1), unlike an agent's folder, which shows
        // ICON_FOLDER_OPEN when expanded.
        EXPECT_EQ(tree->GetItemImage(folder, wxTreeItemIcon_Expanded), -1);
        EXPECT_EQ(tree->GetChildrenCount(folder, false), 0u);
    }
    // The two eggs hold their own property lists.
    Record(Child(Child(Root(), 0), 0)).m_values[0][EGG_NAME] = "changed";
    // Changing the first egg's name leaves the second's as it was, so each egg holds its own list.
    EXPECT_EQ(Record(Child(Child(Root(), 1), 0)).m_values[0][EGG_NAME], "New Egg");
    EXPECT_TRUE(!tree->GetSelection().IsOk() || tree->GetSelection() == Root());
}

// ---- Leaving a shown Creatorinfo node ---------------------------------------------

TEST_F(AgentFromScriptTest, AddingPutsAShownCreatorInfoBackIntoItsStoredForm)
{
    // Both games' lists are filled, so conversions in either game can be checked.
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_C3_AND_DS);
    wxTreeItemId creatorInfo = Child(Child(Root(), 0), 0);
    // Pumping events lets the selection handlers run before the values are changed by hand.
    tree->SelectItem(creatorInfo);
    PumpEvents(20);
    // As the Creatorinfo view leaves its node while it is shown: plain forms.
    AgentItemRecord& record = Record(creatorInfo);
    // These are plain forms with real quotes, newlines and tabs.
    record.m_values[GAME_C3][PROP_REMOVE_SCRIPT] = "scrx 1 2 3 4 * \"x\"";
    record.m_values[GAME_C3][PROP_DESCRIPTION] = "A \"toy\"\nwith\ttabs";
    record.m_values[GAME_DS][PROP_DESCRIPTION + 2] = "deux\nlignes";
    record.m_values[GAME_DS][PROP_DESCRIPTION + 3] = "already\\nstored";
    // Marks a Creatorinfo node as shown, which the next adding call acts on.
    tree->m_shownKind = NODE_CREATORINFO;

    // Appending resets the shown kind to NODE_NONE and stores the values escaped: a quote becomes
    // backslash-quote, a newline becomes backslash-n and a tab becomes backslash-t.
    tree->AddAgentFromCosFile(script, true, AGENTTYPE_C3);
    EXPECT_EQ(tree->m_shownKind, NODE_NONE);
    EXPECT_EQ(record.m_values[GAME_C3][PROP_REMOVE_SCRIPT], "scrx 1 2 3 4 * \\\"x\\\"");
    EXPECT_EQ(record.m_values[GAME_C3][PROP_DESCRIPTION], "A \\\"toy\\\"\\nwith\\ttabs");
    EXPECT_EQ(record.m_values[GAME_DS][PROP_DESCRIPTION + 2], "deux\\nlignes");
    // A value already holding backslash-n is left as it is, not escaped a second time.
    EXPECT_EQ(record.m_values[GAME_DS][PROP_DESCRIPTION + 3], "already\\nstored");
    // The DS remove script, untouched here, still equals the generated one.
    EXPECT_EQ(record.m_values[GAME_DS][PROP_REMOVE_SCRIPT], ATLAS_REMOVE_SCRIPT);

    // The same when an egg is added while the node is shown.
    record.m_values[GAME_C3][PROP_DESCRIPTION] = "two\nlines";
    tree->m_shownKind = NODE_CREATORINFO;
    // AddEgg also escapes the shown values, but it leaves m_shownKind at NODE_CREATORINFO.
    tree->AddEgg();
    EXPECT_EQ(record.m_values[GAME_C3][PROP_DESCRIPTION], "two\\nlines");
    EXPECT_EQ(tree->m_shownKind, NODE_CREATORINFO);
}

// ---- From script to template text ----------------------------------------------

TEST_F(AgentFromScriptTest, C3AgentGivesTheExactTemplateText)
{
    // GenerateTemplate runs before GetTemplateText reads the result.
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_C3);
    tree->GenerateTemplate();
    // The dependency list holds every folder file, including the flag-0 ones, each with a category
    // number (2 for images, 1 for sounds here). Only the files flagged 1, atlas.c16 and bell.wav,
    // get inline FILE lines.
    EXPECT_EQ(tree->GetTemplateText().ToStdString(),
              "\"en-GB\"\r\n\r\n"
              "group AGNT \"atlas\"\r\n"
              "\"Agent Type\" 0\r\n"
              "\r\n"
              "\"Agent Animation File\" \"atlas.c16\"\r\n"
              "\"Agent Animation Gallery\" \"atlas\"\r\n"
              "\"Agent Animation String\" \"0\"\r\n"
              "\"Agent Bioenergy Value\" 0\r\n"
              "\r\n"
              "\"Script Count\" 1\r\n"
              "\"Script 1\" @ \"atlas.cos\"\r\n"
              "\r\n"
              "\"Dependency Count\" 4\r\n"
              "\"Dependency 1\" \"atlas.c16\"\r\n"
              "\"Dependency Category 1\" 2\r\n"
              "\"Dependency 2\" \"atlas_parts.c16\"\r\n"
              "\"Dependency Category 2\" 2\r\n"
              "\"Dependency 3\" \"bell.wav\"\r\n"
              "\"Dependency Category 3\" 1\r\n"
              "\"Dependency 4\" \"ping.wav\"\r\n"
              "\"Dependency Category 4\" 1\r\n"
              "\r\n"
              "\r\n"
              "\"Remove script\" \"enum 2 15 1000 kill targ next  scrx 2 15 1000 1 scrx 2 15 1000 9\"\r\n"
              "\r\n"
              "\r\n"
              "inline FILE \"atlas.c16\" \"atlas.c16\"\r\n"
              "inline FILE \"bell.wav\" \"bell.wav\"\r\n");
}

TEST_F(AgentFromScriptTest, C3AndDSAgentGivesTheExactTemplateText)
{
    // Of the names in the expected output, only Bird.s16, room.blk and mum.gen are written. They
    // are the only ones inlined at the end.
    wxString bird = dir.Write("bird.cos", fixtures::WithoutFinalLineEnd(fixtures::BIRD_SCRIPT));
    dir.Write("Bird.s16", "s16");
    dir.Write("room.blk", "blk");
    dir.Write("mum.gen", "gen");
    tree->AddAgentFromCosFile(bird, false, AGENTTYPE_C3_AND_DS);
    tree->GenerateTemplate();

    // Six dependencies. The same block, with the remove script after it, appears in both game
    // groups.
    const std::string dependencies =
        "\"Dependency Count\" 6\r\n"
        "\"Dependency 1\" \"x.c16\"\r\n"
        "\"Dependency Category 1\" 2\r\n"
        "\"Dependency 2\" \"Bird.s16\"\r\n"
        "\"Dependency Category 2\" 2\r\n"
        "\"Dependency 3\" \"car.c16\"\r\n"
        "\"Dependency Category 3\" 2\r\n"
        "\"Dependency 4\" \"room.blk\"\r\n"
        "\"Dependency Category 4\" 6\r\n"
        "\"Dependency 5\" \"mum.gen\"\r\n"
        "\"Dependency Category 5\" 3\r\n"
        "\"Dependency 6\" \"Dad.gen\"\r\n"
        "\"Dependency Category 6\" 3\r\n"
        "\r\n"
        "\r\n";
    // The signed numbers +1 and -2 are kept as written in the remove script.
    const std::string removeScript =
        "\"Remove script\" \"enum 3 1 5001 kill targ next  scrx 3 1 5001 +1 scrx 3 1 5001 -2\""
        "\r\n\r\n\r\n";
    // The C3 group, AGNT, comes first, then DSAG, which has Sprite First Image where C3 has
    // Bioenergy. The inline files appear once, after both groups.
    EXPECT_EQ(tree->GetTemplateText().ToStdString(),
              "\"en-GB\"\r\n\r\n"
              "group AGNT \"bird\"\r\n"
              "\"Agent Type\" 0\r\n"
              "\r\n"
              "\"Agent Animation File\" \"x.c16\"\r\n"
              "\"Agent Animation Gallery\" \"x\"\r\n"
              "\"Agent Animation String\" \"0\"\r\n"
              "\"Agent Bioenergy Value\" 0\r\n"
              "\r\n"
              "\"Script Count\" 1\r\n"
              "\"Script 1\" @ \"bird.cos\"\r\n"
              "\r\n" +
                  dependencies + removeScript +
                  "group DSAG \"bird\"\r\n"
                  "\"Agent Type\" 0\r\n"
                  "\r\n"
                  "\"Agent Animation File\" \"x.c16\"\r\n"
                  "\"Agent Animation Gallery\" \"x\"\r\n"
                  "\"Agent Animation String\" \"0\"\r\n"
                  "\"Agent Sprite First Image\" 0\r\n"
                  "\r\n"
                  "\"Script Count\" 1\r\n"
                  "\"Script 1\" @ \"bird.cos\"\r\n"
                  "\r\n" +
                  dependencies + removeScript +
                  "inline FILE \"Bird.s16\" \"Bird.s16\"\r\n"
                  "inline FILE \"room.blk\" \"room.blk\"\r\n"
                  "inline FILE \"mum.gen\" \"mum.gen\"\r\n");
}

TEST_F(AgentFromScriptTest, QuotesOfScrpLinesStayInsideTheRemoveScriptValue)
{
    // The scrp line carries a quoted word. Its quotes end up backslash-escaped, so the template's
    // remove-script value stays one quoted string.
    wxString ticker = dir.Write("ticker.cos", "scrp 1 2 3 4 * \"tick\"\nendm\n");
    tree->AddAgentFromCosFile(ticker, false, AGENTTYPE_C3);
    tree->GenerateTemplate();
    const std::string text = tree->GetTemplateText().ToStdString();
    EXPECT_NE(text.find("\"Remove script\" \"enum 1 2 3 4 * \\\"tick\\\" kill targ next  "
                        "scrx 1 2 3 4 * \\\"tick\\\"\"\r\n"),
              std::string::npos)
        << text;
}

// ---- Duplicate agents ----------------------------------------------------------

TEST_F(AgentFromScriptTest, ThreeAgentsFromOneScriptBecomeOne)
{
    // The first agent's description is changed next, so the test can tell which copy survives.
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_C3);
    wxTreeItemId first = Child(Root(), 0);
    Record(Child(first, 0)).m_values[GAME_C3][PROP_DESCRIPTION] = "the original";
    tree->AddAgentFromCosFile(script, true, AGENTTYPE_C3);
    tree->AddAgentFromCosFile(script, true, AGENTTYPE_C3_AND_DS);
    // The egg among the agents must survive the removal.
    tree->AddEgg();
    // Deleting a selected repeat must not upset the tree.
    tree->SelectItem(Child(Root(), 2));
    PumpEvents(20);
    // Before removal there are four children: three atlas agents and the egg.
    ASSERT_EQ(tree->GetChildrenCount(Root(), false), 4u);

    // One atlas agent is left, the first one, with its marked description. "New Egg" sorts before
    // "atlas" because the uppercase 'N' (0x4E) comes before 'a' (0x61).
    tree->RemoveDuplicateAgents();
    PumpEvents(20);
    EXPECT_EQ(ChildLabels(tree, Root()), (Labels{"New Egg", "atlas"}));
    EXPECT_EQ(Record(Child(Child(Root(), 1), 0)).m_values[GAME_C3][PROP_DESCRIPTION],
              "the original");
    // The root is left expanded after the removal.
    EXPECT_TRUE(tree->IsExpanded(Root()));
    // The template text is made anew: one egg group, then one agent group.
    const std::string text = tree->GetTemplateText().ToStdString();
    // The egg group starts right after the language header. The header's length is taken from the
    // header string itself.
    EXPECT_EQ(text.find("group EGGS \"New Egg\""), std::string("\"en-GB\"\r\n\r\n").size());
    EXPECT_NE(text.find("group AGNT \"atlas\""), std::string::npos);
    // No second AGNT group follows the first.
    EXPECT_EQ(text.find("group AGNT", text.find("group AGNT") + 1), std::string::npos);
}

TEST_F(AgentFromScriptTest, AgentsForDifferentGamesOrNamesAreNoDuplicates)
{
    // Atlas.cos differs from atlas.cos only in case.
    wxString upper = dir.Write("Atlas.cos", "* upper\n");
    wxString zeta = dir.Write("zeta.cos", "* z\n");
    // zeta is added first but ends last, because the children are sorted.
    tree->AddAgentFromCosFile(zeta, false, AGENTTYPE_C3);
    tree->AddAgentFromCosFile(script, true, AGENTTYPE_C3);
    tree->AddAgentFromCosFile(script, true, AGENTTYPE_DS);
    tree->AddAgentFromCosFile(upper, true, AGENTTYPE_C3);
    // The result is sorted "Atlas" < "atlas" < "zeta" because uppercase sorts first. Both atlas
    // agents stay because one is C3-only and the other DS-only.
    tree->RemoveDuplicateAgents();
    // C3-only and DS-only agents of one script both stay; names compare
    // with case; the children end up sorted by label, with case.
    EXPECT_EQ(ChildLabels(tree, Root()), (Labels{"Atlas", "atlas", "atlas", "zeta"}));
}

TEST_F(AgentFromScriptTest, AgentsWithoutScriptNamesAreNoDuplicates)
{
    wxString b = dir.Write("b.cos", "* b\n");
    tree->AddAgentFromCosFile(script, false, AGENTTYPE_C3_AND_DS);
    tree->AddAgentFromCosFile(b, true, AGENTTYPE_C3_AND_DS);
    // Both agents name no script any more, as after clearing both names.
    wxArrayString noScript;
    // Both agents get the same values in both games: the prompt text, "0" and an empty file name.
    noScript.Add("Give at least one cosfile in the agents topnode!");
    noScript.Add("0");
    noScript.Add("");
    for (size_t i = 0; i < 2; ++i) {
        AgentItemData* cosFile = tree->GetNodeData(Child(Child(Root(), i), 1));
        // SetValues replaces one game's cos values at a time, so each agent is set for both games.
        cosFile->SetValues(noScript, GAME_C3);
        cosFile->SetValues(noScript, GAME_DS);
    }
    // Both agents stay, so empty script names do not make agents duplicates.
    tree->RemoveDuplicateAgents();
    EXPECT_EQ(ChildLabels(tree, Root()), (Labels{"atlas", "b"}));
}

} // namespace
