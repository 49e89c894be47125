// Reading templates written by hand into the real agent tree of the main window.
#include "fixtures.h"
#include "harness/command_steps.h"
#include "harness/gui_harness.h"
#include "harness/tree_builder.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/text_util.h"

#include <wx/config.h>
#include <wx/stc/stc.h>

#include <fstream>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Builds templates as text in the same shape the writer produces, writes them into a per-test
// temporary folder and feeds them to the main window's agent tree through ReadTemplate, then
// inspects what the read left behind. AgentGroup and EggGroup assemble groups from a name, a
// script and numbered dependencies, with free text spliced in so a test can add, leave out or
// damage tags; kHeader and kSeparator join groups into a whole file. Root, Child, Record and
// Labels walk the tree, and each read replaces what the previous read put there, so tests fetch
// items again after every Read. Reads expected to fail first queue an OK answer in answers, then
// check the title and message of the dialog that was shown.
const char kNotTemplateTitle[] = "File error";
const char kNotTemplateText[] = "This doesn't seem to be a valid pray template!";

// Looked up on every call instead of cached, because tests run several reads in a row and each one
// refills the tree under this root.
wxTreeItemId Root()
{
    return Tree()->GetRootItem();
}

// Index counts direct children in the tree's sorted order, which compares labels byte by byte: for
// labels Apple, Z, _under, a and b, index 0 is Apple and index 4 is b.
wxTreeItemId Child(const wxTreeItemId& parent, size_t index)
{
    return Tree()->GetChildAt(parent, index);
}

// Turns a missing node payload into a test failure instead of a null dereference: the expectation
// records the null, and the caller gets a shared empty folder record, so chained reads like
// Record(x).m_values still have an object to read.
const AgentItemRecord& Record(const wxTreeItemId& item)
{
    AgentItemData* data = Tree()->GetNodeData(item);
    EXPECT_TRUE(data != nullptr);
    // Function-local static, built once with empty text and folder kind, so the returned reference
    // outlives the call; every failed lookup hands back this same object.
    static AgentItemRecord empty(wxString(), NODE_FOLDER);
    return data ? data->m_record : empty;
}

// Collects only direct children, in tree order, so comparing against this vector checks membership
// and sort order at once; the cookie must be the same variable across GetFirstChild and
// GetNextChild for the walk to advance.
std::vector<wxString> Labels(const wxTreeItemId& parent)
{
    std::vector<wxString> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = Tree()->GetFirstChild(parent, cookie); c.IsOk();
         c = Tree()->GetNextChild(parent, cookie))
        labels.push_back(Tree()->GetItemText(c));
    return labels;
}

// A dependency's file name and the number written as its "Dependency Category" value. The category
// folder the reader files it under follows the file's extension rather than this number: in the
// egg test n.ATT with 4 lands in Genetics, and read.me with 2 lands in no category.
struct Dep {
    std::string name;
    int code;
};

// One agent group in the format the writer makes.
std::string AgentGroup(const std::string& keyword, const std::string& name, const std::string& script,
                       const std::vector<Dep>& deps = {}, const std::string& before = "",
                       const std::string& after = "")
{
    // Fixed line order: group line, Agent Type, then before, the animation file and gallery
    // derived from name, the game line, one script and the dependency count. AGNT groups get a
    // bioenergy line and any other keyword a sprite-first-image line. Example: AgentGroup("AGNT",
    // "A", "a.cos") yields group "A" with file "A.c16", gallery "A", "Script 1" @ "a.cos" and
    // "Dependency Count" 0. The before text must carry its own CR LF line ends.
    std::string g = "group " + keyword + " \"" + name + "\"\r\n\"Agent Type\" 0\r\n\r\n" + before +
                    "\"Agent Animation File\" \"" + name + ".c16\"\r\n"
                    "\"Agent Animation Gallery\" \"" + name + "\"\r\n"
                    "\"Agent Animation String\" \"0\"\r\n" +
                    (keyword == "AGNT" ? "\"Agent Bioenergy Value\" 0" : "\"Agent Sprite First Image\" 0") +
                    "\r\n\r\n\"Script Count\" 1\r\n\"Script 1\" @ \"" + script + "\"\r\n\r\n"
                    "\"Dependency Count\" " + std::to_string(deps.size()) + "\r\n";
    // Dependencies are numbered from 1, each as a name line followed by a category line with the
    // same number, matching the count written just above.
    for (size_t i = 0; i < deps.size(); ++i) {
        std::string k = std::to_string(i + 1);
        g += "\"Dependency " + k + "\" \"" + deps[i].name + "\"\r\n\"Dependency Category " + k + "\" " +
             std::to_string(deps[i].code) + "\r\n";
    }
    // after sits between blank lines with no line end of its own, so callers pass a single line
    // such as a remove script without CR LF; inline FILE lines are appended by callers after the
    // group instead.
    g += "\r\n\r\n" + after + "\r\n\r\n";
    return g;
}

// Eggs carry no script and no animation tags; values holds the egg-layer tags, and tests pass
// their own text to leave some of the four defaults out and see them read as empty.
std::string EggGroup(const std::string& name, const std::vector<Dep>& deps = {},
                     const std::string& values = "\"Genetics File\" \"bird\"\r\n"
                                                 "\"Egg Glyph File\" \"m.c16\"\r\n"
                                                 "\"Egg Glyph File 2\" \"f.c16\"\r\n"
                                                 "\"Egg Animation String\" \"104\"\r\n")
{
    std::string g = "group EGGS \"" + name + "\"\r\n\"Agent Type\" 0\r\n\"Script Count\" 0\r\n\r\n" + values +
                    "\r\n\"Dependency Count\" " + std::to_string(deps.size()) + "\r\n";
    for (size_t i = 0; i < deps.size(); ++i) {
        std::string k = std::to_string(i + 1);
        g += "\"Dependency " + k + "\" \"" + deps[i].name + "\"\r\n\"Dependency Category " + k + "\" " +
             std::to_string(deps[i].code) + "\r\n";
    }
    // Ends with two blank lines and nothing else, so a following inline FILE line or separator is
    // appended directly after it.
    return g + "\r\n\r\n";
}

// Language line and blank line that open a template; the reader does not keep the language, since
// a template read with "de-DE" is written back with this header.
const std::string kHeader = "\"en-GB\"\r\n\r\n";
// Used between agents to mirror the writer's layout; groups concatenated without it still read, as
// the twin-group cases show.
const std::string kSeparator =
    "\r\n\r\n\r\n(- ooooooooooooooooooooo Next Agent ooooooooooooooooooooo -)\r\n\r\n";

// Every test starts from a new main frame, so the tree holds nothing from earlier tests; templates
// and the scripts beside them go into dir, whose folders are where the reader looks for scripts.
class TemplateReaderTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Made after the base setup, as every test body reaches the tree through Tree() and the
        // frame through g_mainFrame.
        CreateMainFrame();
    }

    // Writes bytes under name in dir and reads that file, returning the reader's result bits: 0
    // when it is no template, otherwise TEMPLATE_AGENTS, TEMPLATE_EGGS or both ORed, which keeps
    // the value within 0 to 3. Script names resolve against the folder of name, so
    // "inner/t/agent.txt" moves the lookup into inner/t.
    short Read(const std::string& bytes, const wxString& name = "agent.txt")
    {
        return Tree()->ReadTemplate(dir.Write(name, bytes));
    }

    // One temporary folder per test, shared by every Read in it.
    TempDir dir;
};

} // namespace

TEST_F(TemplateReaderTest, FilesWithoutAGroupAreNoTemplate)
{
    // A good read first, so there is a tree, a view text and a shown kind that the failed reads
    // below must leave untouched.
    ASSERT_EQ(Read(kHeader + EggGroup("Kept")), TEMPLATE_EGGS);
    const wxString viewText = g_mainFrame->m_templateView->GetText();
    // Set by hand to a kind a successful read would replace with NODE_ROOT, so any change made by
    // a failed read becomes visible.
    Tree()->m_shownKind = NODE_EGGLAYERINFO;

    // Every input lacks a capitalised keyword with a quote somewhere after it: the keywords are
    // lower case, absent, or sit at the end with no quote following, even where quotes come before
    // them.
    const std::string inputs[] = {
        "",
        "hello world",
        "\r\n\r\n",
        // Keywords count only in capitals.
        "group agnt \"a\"\r\ngroup dsag \"b\"\r\ngroup eggs \"c\"\r\n",
        "Our hens lay Eggs; \"fresh\" every day.",
        // A capital keyword with no quote after it starts no group.
        "Our farm sells EGGS and milk.\nNothing is quoted in this note.\n",
        "\"en-GB\"\r\n\r\ngroup AGNT",
        "\"lone quote\" AGNT",
    };
    for (const std::string& input : inputs) {
        // Each failed read shows the file error dialog, so one OK answer is queued per input
        // before it.
        answers.AddCode(wxID_OK);
        EXPECT_EQ(Read(input, "note.txt"), 0) << input;
        EXPECT_EQ(answers.Last().title, kNotTemplateTitle);
        EXPECT_EQ(answers.Last().message, kNotTemplateText);
    }
    // Exactly one dialog per input: a failed read shows its message once and no more.
    EXPECT_EQ(answers.Shown().size(), sizeof inputs / sizeof inputs[0]);
    // The tree, its shown-kind state and the view are as before.
    EXPECT_EQ(Labels(Root()), std::vector<wxString>{"Kept"});
    EXPECT_EQ(Tree()->m_shownKind, NODE_EGGLAYERINFO);
    EXPECT_EQ(g_mainFrame->m_templateView->GetText(), viewText);

    // A missing file is no template either.
    answers.AddCode(wxID_OK);
    // A path in dir that was never written.
    EXPECT_EQ(Tree()->ReadTemplate(dir.File("missing.txt")), 0);
    EXPECT_EQ(Labels(Root()), std::vector<wxString>{"Kept"});
}

TEST_F(TemplateReaderTest, TooLargeFileIsRefused)
{
    // The good read gives the refusal below a state it must keep.
    ASSERT_EQ(Read(kHeader + EggGroup("Kept")), TEMPLATE_EGGS);
    // A sparse file: large on paper, nothing to write.
    wxString path = dir.File("huge.txt");
    {
        std::ofstream out(path.ToStdString(), std::ios::binary);
        out << "group EGGS \"x\"";
        // Seeking 65 * 1024 * 1024 = 68157440 bytes in and writing two more gives a file just over
        // that size without writing the bytes between; the valid group line at its start does not
        // save it, and the refusal comes with its own message under the same title.
        out.seekp(65 * 1024 * 1024);
        out << "\r\n";
    }
    answers.AddCode(wxID_OK);
    EXPECT_EQ(Tree()->ReadTemplate(path), 0);
    EXPECT_EQ(answers.Last().title, kNotTemplateTitle);
    EXPECT_EQ(answers.Last().message, "This file is too large to be a pray template!");
    EXPECT_EQ(Labels(Root()), std::vector<wxString>{"Kept"});
}

TEST_F(TemplateReaderTest, ResultBitsTellAgentsAndEggs)
{
    // A DSAG group alone sets the agent bit just as AGNT does; there is no separate bit per game.
    EXPECT_EQ(Read(kHeader + AgentGroup("DSAG", "D", "d.cos")), TEMPLATE_AGENTS);
    EXPECT_EQ(Read(kHeader + EggGroup("E")), TEMPLATE_EGGS);
    // Group order in the file does not change the bits: agent before egg and egg before agent both
    // give 3.
    EXPECT_EQ(Read(kHeader + AgentGroup("AGNT", "A", "a.cos") + kSeparator + EggGroup("E")),
              TEMPLATE_AGENTS | TEMPLATE_EGGS);
    EXPECT_EQ(Read(kHeader + EggGroup("E") + kSeparator + AgentGroup("DSAG", "D", "d.cos")),
              TEMPLATE_AGENTS | TEMPLATE_EGGS);
    // Two agent groups with unrelated scripts stay two agents and still give only the agent bit.
    EXPECT_EQ(Read(kHeader + AgentGroup("AGNT", "A", "a.cos") + kSeparator +
                   AgentGroup("DSAG", "D", "other.cos")),
              TEMPLATE_AGENTS);
    // Only the last read's agents remain; the nodes of the reads above are gone.
    EXPECT_EQ(Labels(Root()), (std::vector<wxString>{"A", "D"}));

    // One line: the word group, the keyword and a quoted name.
    EXPECT_EQ(Read("group EGGS \"Solo\""), TEMPLATE_EGGS);
    EXPECT_EQ(Labels(Root()), std::vector<wxString>{"Solo"});
    // None of these reads showed a dialog.
    EXPECT_TRUE(answers.Shown().empty());
}

TEST_F(TemplateReaderTest, TreeIsRebuiltSortedWithCapitalsFirst)
{
    // Mixed kinds and cases: eggs b and Apple, C3 agents a and _under, and a DS agent Z.
    const std::string text = kHeader + EggGroup("b") + kSeparator + AgentGroup("AGNT", "a", "a.cos") +
                             kSeparator + AgentGroup("DSAG", "Z", "z.cos") + kSeparator +
                             EggGroup("Apple") + kSeparator + AgentGroup("AGNT", "_under", "u.cos");
    ASSERT_EQ(Read(text), TEMPLATE_AGENTS | TEMPLATE_EGGS);
    wxTreeItemId root = Root();
    EXPECT_EQ(Tree()->GetItemText(root), "Agents");
    // Sorted by byte value with no case folding: A (65) and Z (90) come before _ (95), which comes
    // before a (97) and b (98); eggs and agents mix in one list.
    EXPECT_EQ(Labels(root), (std::vector<wxString>{"Apple", "Z", "_under", "a", "b"}));
    EXPECT_EQ(Record(root).m_kind, NODE_ROOT);
    EXPECT_EQ(Record(root).m_values.size(), 1u);
    // The root has distinct icons for plain, selected, expanded and selected-expanded states,
    // unlike agent and egg nodes, which reuse one pair.
    EXPECT_EQ(Tree()->GetItemImage(root), ICON_FOLDER);
    EXPECT_EQ(Tree()->GetItemImage(root, wxTreeItemIcon_Selected), ICON_FOLDER_SEL);
    EXPECT_EQ(Tree()->GetItemImage(root, wxTreeItemIcon_Expanded), ICON_FOLDER_OPEN);
    EXPECT_EQ(Tree()->GetItemImage(root, wxTreeItemIcon_SelectedExpanded), ICON_FOLDER_OPEN_SEL);
    EXPECT_TRUE(Tree()->IsExpanded(root));
    // The root is selected as part of reading, so the tree does not select
    // it (and show the whole template again) when it is next idle.
    EXPECT_EQ(Tree()->GetSelection(), root);
    // Reading leaves the shown kind at NODE_ROOT, matching the selected root.
    EXPECT_EQ(Tree()->m_shownKind, NODE_ROOT);
    // The view shows the regenerated text, read-only.
    EXPECT_TRUE(g_mainFrame->m_templateView->IsShown());
    EXPECT_TRUE(g_mainFrame->m_templateView->GetReadOnly());
    // GetTemplateText regenerates text from the tree, so the view shows the writer's output rather
    // than the file's bytes; the foreign-content test shows how much the two can differ.
    EXPECT_EQ(g_mainFrame->m_templateView->GetText(), Tree()->GetTemplateText());
}

TEST_F(TemplateReaderTest, AgentNodesAndValues)
{
    // Dragon's description holds backslash escapes and escaped quotes, whose \" must not end the
    // value; Drake has two plain descriptions and two language variants with mixed-case suffixes.
    const std::string text =
        kHeader +
        AgentGroup("AGNT", "Dragon", "dragon.cos", {},
                   "\"Agent Description\" \"A red dragon.\\nSay \\\"hi\\\".\"\r\n",
                   "\"Remove script\" \"enum 2 15 1000 kill targ next\"") +
        kSeparator +
        AgentGroup("DSAG", "Drake", "drake.cos", {},
                   "\"Agent Description\" \"en1\"\r\n\"Agent Description-de\" \"de1\"\r\n"
                   "\"Agent Description-FR\" \"fr1\"\r\n\"Agent Description\" \"en2\"\r\n");
    // Only Dragon's script exists beside the template; drake.cos is absent.
    dir.Write("dragon.cos", "inst\r\n");
    ASSERT_EQ(Read(text), TEMPLATE_AGENTS);
    ASSERT_EQ(Labels(Root()), (std::vector<wxString>{"Dragon", "Drake"}));

    wxTreeItemId dragon = Child(Root(), 0);
    // An agent node has three children in a fixed order that is not alphabetical: Creatorinfo,
    // Cosfile, then Additional files.
    EXPECT_EQ(Labels(dragon), (std::vector<wxString>{"Creatorinfo", "Cosfile", "Additional files"}));
    EXPECT_EQ(Tree()->GetItemImage(dragon), ICON_AGENTNODE);
    EXPECT_EQ(Tree()->GetItemImage(dragon, wxTreeItemIcon_Selected), ICON_AGENTNODE_SEL);
    // Agent nodes show the same icon expanded as collapsed, changing only with selection.
    EXPECT_EQ(Tree()->GetItemImage(dragon, wxTreeItemIcon_Expanded), ICON_AGENTNODE);
    EXPECT_EQ(Tree()->GetItemImage(dragon, wxTreeItemIcon_SelectedExpanded), ICON_AGENTNODE_SEL);
    EXPECT_EQ(Tree()->GetItemImage(Child(dragon, 0)), ICON_CINFO);
    EXPECT_EQ(Tree()->GetItemImage(Child(dragon, 1)), ICON_FILE);
    EXPECT_EQ(Tree()->GetItemImage(Child(dragon, 2)), ICON_FOLDER);
    EXPECT_EQ(Tree()->GetItemImage(Child(dragon, 2), wxTreeItemIcon_Expanded), ICON_FOLDER_OPEN);

    const AgentItemRecord& entry = Record(dragon);
    EXPECT_EQ(entry.m_kind, NODE_AGENT);
    // m_strings and m_flags hold one entry per game, indexed by GAME_C3 and GAME_DS, even when
    // only one game's group was read.
    ASSERT_EQ(entry.m_strings.size(), 2u);
    EXPECT_EQ(entry.m_strings[GAME_C3], "dragon.cos");
    EXPECT_EQ(entry.m_strings[GAME_DS], "");
    ASSERT_EQ(entry.m_flags.size(), 2u);
    // The flag marks which games the agent has a group for, not whether the script was found:
    // Drake's DS flag is 1 below although drake.cos is missing.
    EXPECT_EQ(entry.m_flags[GAME_C3], 1);
    EXPECT_EQ(entry.m_flags[GAME_DS], 0);

    const AgentItemRecord& info = Record(Child(dragon, 0));
    EXPECT_EQ(info.m_kind, NODE_CREATORINFO);
    ASSERT_EQ(info.m_values.size(), 2u);
    // Creatorinfo values are per game as well; a game with no group gets an empty array, a game
    // with one gets C3_PROP_COUNT or DS_PROP_COUNT entries.
    ASSERT_EQ(info.m_values[GAME_C3].size(), size_t(C3_PROP_COUNT));
    EXPECT_TRUE(info.m_values[GAME_DS].empty());
    EXPECT_EQ(info.m_values[GAME_C3][PROP_AGENT_NAME], "Dragon");
    EXPECT_EQ(info.m_values[GAME_C3][PROP_ANIMATION_FILE], "Dragon.c16");
    // Escapes are stored as written: the backslashes stay in the value instead of becoming a line
    // break or a quote.
    EXPECT_EQ(info.m_values[GAME_C3][PROP_DESCRIPTION], "A red dragon.\\nSay \\\"hi\\\".");
    EXPECT_EQ(info.m_values[GAME_C3][PROP_REMOVE_SCRIPT], "enum 2 15 1000 kill targ next");
    // Camera X is absent from this group yet reads as "0": numeric tags default to zero and text
    // tags to empty.
    EXPECT_EQ(info.m_values[GAME_C3][PROP_CAMERA_X], "0");

    const AgentItemRecord& cos = Record(Child(dragon, 1));
    EXPECT_EQ(cos.m_kind, NODE_COSFILE);
    ASSERT_EQ(cos.m_values.size(), 2u);
    // The script record for a read game has three values, with COS_EXISTS "1" because dragon.cos
    // was written beside the template.
    ASSERT_EQ(cos.m_values[GAME_C3].size(), 3u);
    EXPECT_EQ(cos.m_values[GAME_C3][COS_EXISTS], "1");
    EXPECT_EQ(cos.m_values[GAME_C3][COS_FILE_NAME], "dragon.cos");
    EXPECT_TRUE(cos.m_values[GAME_DS].empty());

    const AgentItemRecord& folder = Record(Child(dragon, 2));
    EXPECT_EQ(folder.m_kind, NODE_FOLDER);
    // The Additional files folder holds a prompt text rather than files of its own.
    EXPECT_EQ(folder.Text(), "Please, choose an item");

    // The DS agent: its script is missing, its descriptions by language.
    wxTreeItemId drake = Child(Root(), 1);
    // m_strings holds the script name per game; Drake has only the DS one.
    EXPECT_EQ(Record(drake).m_strings[GAME_DS], "drake.cos");
    EXPECT_EQ(Record(drake).m_flags[GAME_DS], 1);
    EXPECT_EQ(Record(drake).m_flags[GAME_C3], 0);
    // The folders of one read keep one text between them.
    EXPECT_EQ(Record(Child(drake, 2)).Text(), "Please, choose an item");
    // Comparing addresses rather than contents is what proves the sharing: separate but equal
    // copies would pass the line above and fail here.
    EXPECT_EQ(&Record(Child(drake, 2)).Text().Text(), &folder.Text().Text());
    const wxArrayString& ds = Record(Child(drake, 0)).m_values[GAME_DS];
    ASSERT_EQ(ds.size(), size_t(DS_PROP_COUNT));
    EXPECT_TRUE(Record(Child(drake, 0)).m_values[GAME_C3].empty());
    // Of the two plain descriptions the later one, en2, wins; the -de and -FR values fill the next
    // two slots and the slot after them stays empty.
    EXPECT_EQ(ds[PROP_DESCRIPTION], "en2");
    EXPECT_EQ(ds[PROP_DESCRIPTION + 1], "de1");
    EXPECT_EQ(ds[PROP_DESCRIPTION + 2], "fr1");
    EXPECT_EQ(ds[PROP_DESCRIPTION + 3], "");
    // drake.cos was never written, so the DS script is marked missing.
    EXPECT_EQ(Record(Child(drake, 1)).m_values[GAME_DS][COS_EXISTS], "0");
}

TEST_F(TemplateReaderTest, LinuxModeGivesTuxIcons)
{
    // Only agent nodes change with this option: the agent gets the tux icons in all four states
    // while the egg keeps ICON_EGG.
    wxConfigBase::Get()->Write("/Options/Linux mode", true);
    ASSERT_EQ(Read(kHeader + AgentGroup("AGNT", "A", "a.cos") + kSeparator + EggGroup("E")),
              TEMPLATE_AGENTS | TEMPLATE_EGGS);
    wxTreeItemId agent = Child(Root(), 0);
    EXPECT_EQ(Tree()->GetItemImage(agent), ICON_TUX);
    EXPECT_EQ(Tree()->GetItemImage(agent, wxTreeItemIcon_Selected), ICON_TUX_SEL);
    EXPECT_EQ(Tree()->GetItemImage(agent, wxTreeItemIcon_Expanded), ICON_TUX);
    EXPECT_EQ(Tree()->GetItemImage(agent, wxTreeItemIcon_SelectedExpanded), ICON_TUX_SEL);
    EXPECT_EQ(Tree()->GetItemImage(Child(Root(), 1)), ICON_EGG);
}

TEST_F(TemplateReaderTest, TwinGroupsMakeOneAgentInEitherOrder)
{
    struct Case {
        std::string text;
        const char* label;
    };
    // The scripts differ by their _c3 and _ds endings and by case, yet the two groups are twins;
    // the agent takes the label of whichever group comes first.
    const std::string c3 = AgentGroup("AGNT", "Dragon", "x_c3.cos");
    const std::string ds = AgentGroup("DSAG", "Drake", "X_DS.COS");
    const Case cases[] = {
        {kHeader + c3 + ds, "Dragon"},
        {kHeader + ds + c3, "Drake"},
        // An egg between the two groups does not stop the pairing.
        {kHeader + c3 + kSeparator + EggGroup("Egg") + kSeparator + ds, "Dragon"},
    };
    for (const Case& c : cases) {
        // The egg case also sets the egg bit, so only the agent bit is checked.
        ASSERT_EQ(Read(c.text) & TEMPLATE_AGENTS, TEMPLATE_AGENTS);
        wxTreeItemId agent;
        wxTreeItemIdValue cookie;
        int agents = 0;
        // Counts agents among the root's children with IsAgent, since the egg case adds a
        // non-agent sibling.
        for (wxTreeItemId each = Tree()->GetFirstChild(Root(), cookie); each.IsOk();
             each = Tree()->GetNextChild(Root(), cookie))
            if (Tree()->IsAgent(each)) {
                agent = each;
                ++agents;
            }
        ASSERT_EQ(agents, 1) << c.label;
        EXPECT_EQ(Tree()->GetItemText(agent), c.label);
        const AgentItemRecord& entry = Record(agent);
        EXPECT_EQ(entry.m_strings[GAME_C3], "x_c3.cos");
        EXPECT_EQ(entry.m_strings[GAME_DS], "X_DS.COS");
        EXPECT_EQ(entry.m_flags[GAME_C3], 1);
        EXPECT_EQ(entry.m_flags[GAME_DS], 1);
        const AgentItemRecord& info = Record(Child(agent, 0));
        ASSERT_EQ(info.m_values[GAME_C3].size(), size_t(C3_PROP_COUNT));
        ASSERT_EQ(info.m_values[GAME_DS].size(), size_t(DS_PROP_COUNT));
        EXPECT_EQ(info.m_values[GAME_C3][PROP_AGENT_NAME], "Dragon");
        EXPECT_EQ(info.m_values[GAME_DS][PROP_AGENT_NAME], "Drake");
        const AgentItemRecord& cos = Record(Child(agent, 1));
        EXPECT_EQ(cos.m_values[GAME_C3][COS_FILE_NAME], "x_c3.cos");
        EXPECT_EQ(cos.m_values[GAME_DS][COS_FILE_NAME], "X_DS.COS");
    }

    // The same script name for both games pairs up too.
    ASSERT_EQ(Read(kHeader + AgentGroup("DSAG", "B", "same.cos") + AgentGroup("AGNT", "A", "SAME.cos")),
              TEMPLATE_AGENTS);
    EXPECT_EQ(Labels(Root()), std::vector<wxString>{"B"});
}

TEST_F(TemplateReaderTest, GroupsThatAreNoTwinsMakeAgentsOfTheirOwn)
{
    // Two C3 groups with one script: two agents.
    ASSERT_EQ(Read(kHeader + AgentGroup("AGNT", "One", "d.cos") + kSeparator +
                   AgentGroup("AGNT", "Two", "d.cos")),
              TEMPLATE_AGENTS);
    EXPECT_EQ(Labels(Root()), (std::vector<wxString>{"One", "Two"}));

    // Unrelated script names: one agent per game.
    ASSERT_EQ(Read(kHeader + AgentGroup("AGNT", "Dragon", "dragon.cos") +
                   AgentGroup("DSAG", "Dragon", "other.cos")),
              TEMPLATE_AGENTS);
    EXPECT_EQ(Labels(Root()), (std::vector<wxString>{"Dragon", "Dragon"}));

    // An agent that already holds both games is not taken over by a later
    // group with its script; the later group is an agent of its own.
    ASSERT_EQ(Read(kHeader + AgentGroup("AGNT", "Dragon", "dragon.cos") +
                   AgentGroup("DSAG", "Dragon DS", "dragon.cos") + kSeparator +
                   AgentGroup("AGNT", "Zebra", "dragon.cos") + kSeparator +
                   AgentGroup("DSAG", "Zebra DS", "dragon.cos")),
              TEMPLATE_AGENTS);
    ASSERT_EQ(Labels(Root()), (std::vector<wxString>{"Dragon", "Zebra"}));
    const wxTreeItemId dragon = Child(Root(), 0), zebra = Child(Root(), 1);
    EXPECT_EQ(Record(Child(dragon, 0)).m_values[GAME_C3][PROP_AGENT_NAME], "Dragon");
    EXPECT_EQ(Record(Child(dragon, 0)).m_values[GAME_DS][PROP_AGENT_NAME], "Dragon DS");
    EXPECT_EQ(Record(Child(zebra, 0)).m_values[GAME_C3][PROP_AGENT_NAME], "Zebra");
    EXPECT_EQ(Record(Child(zebra, 0)).m_values[GAME_DS][PROP_AGENT_NAME], "Zebra DS");

    // A C3 group never pairs with an earlier C3 agent's "_ds" name.
    ASSERT_EQ(Read(kHeader + AgentGroup("AGNT", "P", "p_ds.cos") + AgentGroup("AGNT", "Q", "p_c3.cos")),
              TEMPLATE_AGENTS);
    EXPECT_EQ(Labels(Root()), (std::vector<wxString>{"P", "Q"}));
}

TEST_F(TemplateReaderTest, EggsWithEveryCategory)
{
    // Full lists nine dependencies: two copies of m.c16, a sound, a background, a catalogue,
    // n.gen, n.ATT with code 4, f.S16 with an upper-case extension and read.me with an image code.
    // Its values leave out the Genetics File, the first glyph and the animation string. The
    // agent's trailing inline lines name files of Full and Pair.
    const std::string text =
        kHeader +
        EggGroup("Full",
                 {{"m.c16", 2}, {"roar.wav", 1}, {"room.blk", 6}, {"m.c16", 2}, {"x.catalogue", 7},
                  {"n.gen", 3}, {"n.ATT", 4}, {"f.S16", 2}, {"read.me", 2}},
                 "\"Mother Genetic File\" \"mum\"\r\n\"Egg Glyph File 2\" \"f.c16\"\r\n") +
        "inline FILE \"m.c16\" \"m.c16\"\r\n" + kSeparator + EggGroup("Empty") + kSeparator +
        EggGroup("Pair", {{"a.wav", 1}, {"b.gen", 3}}) + kSeparator +
        AgentGroup("AGNT", "Agent", "a.cos", {{"b.gen", 3}}, "", "") +
        // Under the agent, naming a file of the egg: the egg's file is INLINE too.
        "inline FILE \"whatever\" \"n.ATT\"\r\ninline FILE \"B.GEN\" \"B.GEN\"\r\n";
    ASSERT_EQ(Read(text), TEMPLATE_AGENTS | TEMPLATE_EGGS);
    // Eggs and agents sort together by label: Agent, Empty, Full, Pair.
    ASSERT_EQ(Labels(Root()), (std::vector<wxString>{"Agent", "Empty", "Full", "Pair"}));

    wxTreeItemId full = Child(Root(), 2);
    // An egg node is a folder record told apart by its egg icon, which stays the same when
    // expanded.
    EXPECT_EQ(Record(full).m_kind, NODE_FOLDER);
    EXPECT_EQ(Tree()->GetItemImage(full), ICON_EGG);
    EXPECT_EQ(Tree()->GetItemImage(full, wxTreeItemIcon_Selected), ICON_EGG_SEL);
    EXPECT_EQ(Tree()->GetItemImage(full, wxTreeItemIcon_Expanded), ICON_EGG);
    EXPECT_EQ(Tree()->GetItemImage(full, wxTreeItemIcon_SelectedExpanded), ICON_EGG_SEL);
    ASSERT_EQ(Labels(full), (std::vector<wxString>{"Egglayerinfo", "Additional files"}));
    EXPECT_EQ(Tree()->GetItemImage(Child(full, 0)), ICON_EINFO);
    EXPECT_EQ(Tree()->GetItemImage(Child(full, 1)), ICON_FOLDER);
    EXPECT_EQ(Tree()->GetItemImage(Child(full, 1), wxTreeItemIcon_SelectedExpanded), ICON_FOLDER_OPEN_SEL);

    const AgentItemRecord& info = Record(Child(full, 0));
    EXPECT_EQ(info.m_kind, NODE_EGGLAYERINFO);
    // Egg-layer info is a single value array at index 0, not one per game.
    ASSERT_EQ(info.m_values.size(), 1u);
    const wxArrayString& props = info.m_values[0];
    ASSERT_EQ(props.size(), size_t(EGG_PROP_COUNT));
    // Tags the group lacks stay empty: no new-egg defaults.
    EXPECT_EQ(props[EGG_GENETICS_FILE], "");
    EXPECT_EQ(props[EGG_MOTHER_GENETIC_FILE], "mum");
    EXPECT_EQ(props[EGG_GLYPH_FILE], "");
    EXPECT_EQ(props[EGG_GLYPH_FILE_2], "f.c16");
    EXPECT_EQ(props[EGG_ANIMATION_STRING], "");
    EXPECT_EQ(props[EGG_NAME], "Full");

    // Backgrounds are dropped, duplicates kept, files of no category skipped.
    wxTreeItemId folder = Child(full, 1);
    // Egg folders have no Backgrounds category, so room.blk is dropped, while the catalogue gets
    // one; categories appear in a fixed order and only when they hold a file.
    ASSERT_EQ(Labels(folder), (std::vector<wxString>{"Images", "Sounds", "Catalogues", "Genetics"}));
    const AgentItemRecord& images = Record(ChildByLabel(folder, "Images"));
    EXPECT_EQ(images.m_kind, NODE_FILE_CATEGORY);
    ASSERT_EQ(images.m_strings.size(), 3u);
    EXPECT_EQ(images.m_strings[0], "m.c16");
    EXPECT_EQ(images.m_strings[1], "m.c16");
    // f.S16 counts as an image although its extension is upper case; read.me, despite its image
    // code, appears in no category.
    EXPECT_EQ(images.m_strings[2], "f.S16");
    ASSERT_EQ(images.m_flags.size(), 3u);
    // Both copies of m.c16 are marked INLINE by the single inline line naming m.c16.
    EXPECT_EQ(images.m_flags[0], 1);
    EXPECT_EQ(images.m_flags[1], 1);
    EXPECT_EQ(images.m_flags[2], 0);
    EXPECT_EQ(Tree()->GetItemImage(ChildByLabel(folder, "Images")), ICON_IMAGES);
    EXPECT_EQ(Tree()->GetItemImage(ChildByLabel(folder, "Sounds")), ICON_SOUND);
    EXPECT_EQ(Tree()->GetItemImage(ChildByLabel(folder, "Catalogues")), ICON_FILE);
    EXPECT_EQ(Tree()->GetItemImage(ChildByLabel(folder, "Genetics")), ICON_GEN);
    const AgentItemRecord& genetics = Record(ChildByLabel(folder, "Genetics"));
    // Genetics holds n.gen and n.ATT in dependency order; n.ATT is INLINE because the agent's
    // inline line names it as its second quoted name, even though that line follows the agent
    // group, not the egg.
    ASSERT_EQ(genetics.m_strings.size(), 2u);
    EXPECT_EQ(genetics.m_strings[1], "n.ATT");
    EXPECT_EQ(genetics.m_flags[0], 0);
    EXPECT_EQ(genetics.m_flags[1], 1);

    // No dependencies: an empty Additional files folder.
    EXPECT_EQ(Tree()->GetChildrenCount(Child(Child(Root(), 1), 1), false), 0u);
    // Sounds and genetics only: exactly those two, Sounds first; the INLINE
    // match is byte for byte, so "B.GEN" does not mark "b.gen".
    wxTreeItemId pair = Child(Child(Root(), 3), 1);
    EXPECT_EQ(Labels(pair), (std::vector<wxString>{"Sounds", "Genetics"}));
    EXPECT_EQ(Record(ChildByLabel(pair, "Genetics")).m_flags[0], 0);
}

TEST_F(TemplateReaderTest, MissingTagsGiveEmptyValuesAndZeroNumbers)
{
    // Three group lines with names and nothing else: no scripts, values or dependencies.
    ASSERT_EQ(Read("group AGNT \"Bare\"\r\ngroup DSAG \"Bare DS\"\r\ngroup EGGS \"Bare egg\""),
              TEMPLATE_AGENTS | TEMPLATE_EGGS);
    // No script name in either agent group: their empty names pair them up.
    ASSERT_EQ(Labels(Root()), (std::vector<wxString>{"Bare", "Bare egg"}));
    wxTreeItemId agent = Child(Root(), 0);
    ASSERT_TRUE(Tree()->IsAgent(agent));
    const AgentItemRecord& info = Record(Child(agent, 0));
    // For both games every property except the name reads as empty, bar bioenergy and the two
    // camera values, which read as "0".
    for (int game = GAME_C3; game <= GAME_DS; ++game) {
        const wxArrayString& p = info.m_values[game];
        ASSERT_EQ(p.size(), size_t(game == GAME_C3 ? C3_PROP_COUNT : DS_PROP_COUNT));
        for (size_t i = 0; i < p.size(); ++i) {
            if (i == PROP_BIOENERGY || i == PROP_CAMERA_X || i == PROP_CAMERA_Y) {
                EXPECT_EQ(p[i], "0") << game << " " << i;
            } else if (i != PROP_AGENT_NAME) {
                EXPECT_EQ(p[i], "") << game << " " << i;
            }
        }
    }
    EXPECT_EQ(Record(agent).m_strings[GAME_C3], "");
    // An empty script name gives no script file, so the script is marked missing.
    EXPECT_EQ(Record(Child(agent, 1)).m_values[GAME_C3][COS_EXISTS], "0");
    EXPECT_EQ(info.m_values[GAME_DS][PROP_AGENT_NAME], "Bare DS");
    const wxArrayString& egg = Record(Child(Child(Root(), 1), 0)).m_values[0];
    // Every egg value before EGG_NAME is empty, since the group names no egg tags.
    for (int i = 0; i < EGG_NAME; ++i)
        EXPECT_EQ(egg[i], "") << i;
}

TEST_F(TemplateReaderTest, LineEndsOfAnyKindReadAlike)
{
    // Reference template with CR LF line ends; its values are the ones the LF and CR versions must
    // reproduce.
    const std::string crlf =
        kHeader +
        AgentGroup("DSAG", "Drake", "drake.cos", {{"a.c16", 2}},
                   "\"Agent Description\" \"line one\\nline two\"\r\n\"Agent Description-de\" \"zwei\"\r\n",
                   "\"Remove script\" \"kill targ\"") +
        "inline FILE \"a.c16\" \"a.c16\"\r\n" + kSeparator + EggGroup("Egg", {{"e.c16", 2}});
    ASSERT_EQ(Read(crlf), TEMPLATE_AGENTS | TEMPLATE_EGGS);
    // Copied rather than referenced, because each Read in the loop below replaces the tree that
    // holds these records.
    const wxArrayString expected = Record(Child(Child(Root(), 0), 0)).m_values[GAME_DS];
    const wxArrayString expectedEgg = Record(Child(Child(Root(), 1), 0)).m_values[0];
    EXPECT_EQ(expected[PROP_DESCRIPTION], "line one\\nline two");
    EXPECT_EQ(expected[PROP_DESCRIPTION + 1], "zwei");
    EXPECT_EQ(expected[PROP_REMOVE_SCRIPT], "kill targ");
    // Lone LF and lone CR endings are each tried as a separate file, other.txt.
    for (const std::string end : {"\n", "\r"}) {
        ASSERT_EQ(Read(fixtures::WithLineEnds(crlf, end), "other.txt"),
                  TEMPLATE_AGENTS | TEMPLATE_EGGS);
        // The file's lines joined with CR LF, no line end after the last.
        EXPECT_EQ(TextToBytes(Tree()->ReadTemplateFile(dir.File("other.txt"))),
                  crlf.substr(0, crlf.size() - 2));
        // The same property arrays come back whatever the line ends were, language variant and
        // remove script included.
        EXPECT_EQ(Record(Child(Child(Root(), 0), 0)).m_values[GAME_DS], expected);
        EXPECT_EQ(Record(Child(Child(Root(), 1), 0)).m_values[0], expectedEgg);
    }
}

TEST_F(TemplateReaderTest, KeywordWithoutQuoteEndsTheReading)
{
    // The last line names a group but no quote follows: reading stops there.
    ASSERT_EQ(Read(kHeader + EggGroup("First") + kSeparator + "group AGNT"), TEMPLATE_EGGS);
    EXPECT_EQ(Labels(Root()), std::vector<wxString>{"First"});
    // Bare keywords right after the last group add nothing, whichever keyword they are.
    ASSERT_EQ(Read(kHeader + EggGroup("A") + kSeparator + EggGroup("B") + "DSAG\r\nEGGS"), TEMPLATE_EGGS);
    EXPECT_EQ(Labels(Root()), (std::vector<wxString>{"A", "B"}));
}

TEST_F(TemplateReaderTest, TrailingBareInlineLineEndsTheInlineSearch)
{
    // The last line is a bare "inline FILE" with no names: the earlier inline line still marks
    // m.c16, while f.c16 stays not INLINE.
    ASSERT_EQ(Read(kHeader + EggGroup("Egg", {{"m.c16", 2}, {"f.c16", 2}}) +
                   "inline FILE \"m.c16\" \"m.c16\"\r\ninline FILE"),
              TEMPLATE_EGGS);
    const AgentItemRecord& images = Record(ChildByLabel(Child(Child(Root(), 0), 1), "Images"));
    ASSERT_EQ(images.m_flags.size(), 2u);
    EXPECT_EQ(images.m_flags[0], 1);
    EXPECT_EQ(images.m_flags[1], 0);
}

TEST_F(TemplateReaderTest, KeywordInsideAValueSplitsTheGroup)
{
    // "EGGS" in the description ends the agent's group there and starts an
    // egg whose name is the text between the next two quotes.
    ASSERT_EQ(Read(kHeader + AgentGroup("AGNT", "Hen", "hen.cos", {},
                                        "\"Agent Description\" \"Lays EGGS daily.\"\r\n")),
              TEMPLATE_AGENTS | TEMPLATE_EGGS);
    // A line end sorts before any letter.
    ASSERT_EQ(Labels(Root()), (std::vector<wxString>{"\r\n", "Hen"}));
    // The egg named by the line end sorts first, so Hen is at index 1, and its description is cut
    // right where the keyword began.
    EXPECT_EQ(Record(Child(Child(Root(), 1), 0)).m_values[GAME_C3][PROP_DESCRIPTION], "Lays ");
}

TEST_F(TemplateReaderTest, WebIconIsNotTakenFromLongerWebTags)
{
    // The group has Web Icon Base and Web Icon Animation String but no plain Web Icon; tags are
    // matched as whole names, so the longer tags fill only their own slots.
    const std::string web =
        "\"Web URL\" \"http://www.example.org/x\"\r\n"
        "\"Web Icon Base\" \"3\"\r\n"
        "\"Web Icon Animation String\" \"0 1 2\"\r\n"
        "\"Web Label\" \"Home\"\r\n";
    ASSERT_EQ(Read(kHeader + AgentGroup("DSAG", "W", "w.cos", {}, web)), TEMPLATE_AGENTS);
    const wxArrayString& p = Record(Child(Child(Root(), 0), 0)).m_values[GAME_DS];
    EXPECT_EQ(p[PROP_WEB_URL], "http://www.example.org/x");
    EXPECT_EQ(p[PROP_WEB_ICON], "");
    EXPECT_EQ(p[PROP_WEB_ICON_BASE], "3");
    EXPECT_EQ(p[PROP_WEB_ICON_ANIMATION_STRING], "0 1 2");
    EXPECT_EQ(p[PROP_WEB_LABEL], "Home");
}

TEST_F(TemplateReaderTest, ScriptInASubfolderIsLoadedFromThere)
{
    // Only sub/x.cos exists; no x.cos sits directly beside the template.
    dir.Write("sub/x.cos", "inst\n");
    ASSERT_EQ(Read(kHeader + AgentGroup("AGNT", "X", "sub/x.cos") + kSeparator +
                   AgentGroup("AGNT", "Y", "sub\\x.cos")),
              TEMPLATE_AGENTS);
    // Forward and backslash separators both leave x.cos as the stored name, and in both cases the
    // script is found in sub.
    for (size_t i = 0; i < 2; ++i) {
        wxTreeItemId agent = Child(Root(), i);
        EXPECT_EQ(Record(agent).m_strings[GAME_C3], "x.cos") << i;
        const wxArrayString& cos = Record(Child(agent, 1)).m_values[GAME_C3];
        EXPECT_EQ(cos[COS_EXISTS], "1") << i;
        EXPECT_EQ(cos[COS_FILE_NAME], "x.cos") << i;
    }
}

// How fast reading is, is the benchmark's business; this reads a template of
// thousands of groups whole (on several threads), every third script beside
// it and the others missing.
TEST_F(TemplateReaderTest, LargeTemplateIsReadWhole)
{
    // 2000 agents, each an AGNT and DSAG pair sharing one script, so they merge into 2000 nodes;
    // scripts exist for i divisible by 3, and every tenth agent is followed by an egg, giving 200
    // eggs.
    const int count = 2000;
    std::string text = kHeader;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "agent%05d", i);
        if (i % 3 == 0)
            dir.Write(std::string(name) + ".cos", "* " + std::string(name) + "\n");
        if (i)
            text += kSeparator;
        text += AgentGroup("AGNT", name, std::string(name) + ".cos",
                           {{std::string(name) + ".c16", 2}, {"shared.wav", 1}}) +
                AgentGroup("DSAG", name, std::string(name) + ".cos") + "inline FILE \"" + name +
                ".c16\" \"" + name + ".c16\"\r\n";
        if (i % 10 == 0)
            text += kSeparator + EggGroup(std::string("egg") + name, {{"e.c16", 2}});
    }
    ASSERT_GT(text.size(), 32767u * 20);
    ASSERT_EQ(Read(text), TEMPLATE_AGENTS | TEMPLATE_EGGS);
    // 2000 agents plus 2000 / 10 = 200 eggs, 2200 children in all.
    EXPECT_EQ(Tree()->GetChildrenCount(Root(), false), size_t(count + count / 10));
    // Agents sort before the eggs, as 'a' precedes 'e', so index 1999 is the last agent,
    // agent01999.
    wxTreeItemId last = Child(Root(), count - 1);
    EXPECT_EQ(Tree()->GetItemText(last), "agent01999");
    EXPECT_EQ(Record(last).m_flags[GAME_C3], 1);
    EXPECT_EQ(Record(last).m_flags[GAME_DS], 1);
    // 0 and 1998 are divisible by 3 and have scripts; 1 and 1999 do not.
    for (int i : {0, 1, 1998, 1999}) {
        const wxTreeItemId agent = ChildByLabel(Root(), wxString::Format("agent%05d", i));
        const wxString script = dir.File(wxString::Format("agent%05d.cos", i));
        for (int game = GAME_C3; game < GAME_COUNT; ++game) {
            // Both games of a pair share one script file, so each gives the same text.
            const wxArrayString cos = CosValuesWithText(Record(Child(agent, 1)), game);
            if (i % 3 == 0) {
                // The script's LF line end comes back as CR LF.
                EXPECT_EQ(cos[COS_TEXT], wxString::Format("* agent%05d\r\n", i)) << i;
                EXPECT_EQ(cos[COS_EXISTS], "1") << i;
            } else {
                // A missing script is replaced by a warning text naming its full path in dir.
                EXPECT_EQ(cos[COS_TEXT], "The following file doesn't exist!\n\n\t  " + script +
                                             "\n\nPlease copy the file in the project directory "
                                             "of this agent!!!\r\n")
                    << i;
                EXPECT_EQ(cos[COS_EXISTS], "0") << i;
            }
        }
    }
}

TEST_F(TemplateReaderTest, AgentFilesGoToTheirCategoriesAndTwinsShareThem)
{
    // The C3 group lists an image, a sound, a background and notes.txt with an image code; the DS
    // group lists PIC.c16, new.c16 and a genetics file. The inline lines name pic.C16, SND.WAV and
    // new.c16 as their second names.
    const std::string text =
        kHeader +
        AgentGroup("AGNT", "Dragon", "x_c3.cos",
                   {{"pic.C16", 2}, {"snd.WAV", 1}, {"back.blk", 6}, {"notes.txt", 2}}) +
        AgentGroup("DSAG", "Dragon DS", "x_ds.cos", {{"PIC.c16", 2}, {"new.c16", 2}, {"g.gen", 3}}) +
        "inline FILE \"x\" \"pic.C16\"\r\ninline FILE \"a\" \"SND.WAV\"\r\ninline FILE \"new.c16\" \"new.c16\"\r\n";
    ASSERT_EQ(Read(text), TEMPLATE_AGENTS);
    // The _c3 and _ds scripts make the groups twins, so one agent holds a single Additional files
    // folder for both.
    ASSERT_EQ(Labels(Root()), std::vector<wxString>{"Dragon"});
    wxTreeItemId folder = Child(Child(Root(), 0), 2);
    // Agents keep Backgrounds, unlike eggs; notes.txt gets no category.
    EXPECT_EQ(Labels(folder), (std::vector<wxString>{"Images", "Sounds", "Backgrounds", "Genetics"}));

    // The DS group's PIC.c16 is the C3 group's pic.C16 (names compared
    // without case), so it is not added again.
    const AgentItemRecord& images = Record(ChildByLabel(folder, "Images"));
    ASSERT_EQ(images.m_strings.size(), 2u);
    EXPECT_EQ(images.m_strings[0], "pic.C16");
    EXPECT_EQ(images.m_strings[1], "new.c16");
    // pic.C16 is INLINE through an inline line whose first name is just x: the second name
    // decides.
    EXPECT_EQ(images.m_flags[0], 1);
    EXPECT_EQ(images.m_flags[1], 1);
    // INLINE only when an inline line names the file with the same case.
    const AgentItemRecord& sounds = Record(ChildByLabel(folder, "Sounds"));
    ASSERT_EQ(sounds.m_strings.size(), 1u);
    EXPECT_EQ(sounds.m_strings[0], "snd.WAV");
    // SND.WAV differs in case from snd.WAV, so the sound is not INLINE.
    EXPECT_EQ(sounds.m_flags[0], 0);
    EXPECT_EQ(Record(ChildByLabel(folder, "Backgrounds")).m_strings[0], "back.blk");
    EXPECT_EQ(Record(ChildByLabel(folder, "Genetics")).m_strings[0], "g.gen");
    EXPECT_EQ(Tree()->GetItemImage(folder, wxTreeItemIcon_Expanded), ICON_FOLDER_OPEN);
}

TEST_F(TemplateReaderTest, ScriptNamesNeverLeadOutOfTheTemplatesFolder)
{
    // The template sits in inner/t; x.cos exists both there and one folder up, with different
    // texts.
    dir.Write("inner/t/x.cos", "inside");
    dir.Write("inner/x.cos", "outside");
    ASSERT_EQ(Read(kHeader + AgentGroup("AGNT", "X", "../x.cos") + kSeparator +
                       AgentGroup("AGNT", "Y", "/etc/y.cos"),
                   "inner/t/agent.txt"),
              TEMPLATE_AGENTS);
    const wxArrayString x = CosValuesWithText(Record(Child(Child(Root(), 0), 1)), GAME_C3);
    // ../x.cos reads the copy beside the template, not the one a folder up, so a leading ../ does
    // not climb out of the template's folder.
    EXPECT_EQ(x[COS_TEXT], "inside\r\n");
    EXPECT_EQ(x.size(), size_t(COS_VALUE_COUNT));
    const wxArrayString y = CosValuesWithText(Record(Child(Child(Root(), 1), 1)), GAME_C3);
    // /etc/y.cos is looked up beside the template, where no y.cos exists.
    EXPECT_EQ(y[COS_EXISTS], "0");
    EXPECT_EQ(y.size(), size_t(COS_VALUE_COUNT));
    // The written template names the script as x.cos, with the ../ dropped.
    EXPECT_NE(Tree()->GetTemplateText().Find("\"Script 1\" @ \"x.cos\"\r\n"), wxNOT_FOUND);
}

TEST_F(TemplateReaderTest, ScriptTextsAreLoadedFromBesideTheTemplate)
{
    // sub/x.cos has LF line ends and no final line end; here.cos is empty; gone.cos is not
    // written.
    dir.Write("sub/x.cos", "inst\nendm");
    dir.Write("here.cos", "");
    ASSERT_EQ(Read(kHeader + AgentGroup("AGNT", "X", "sub/x.cos") + kSeparator +
                   AgentGroup("AGNT", "Y", "here.cos") + kSeparator + AgentGroup("AGNT", "Z", "gone.cos")),
              TEMPLATE_AGENTS);
    const wxArrayString x = CosValuesWithText(Record(Child(Child(Root(), 0), 1)), GAME_C3);
    // Each line comes back ending in CR LF, including the last one, which had none in the file.
    EXPECT_EQ(x[COS_TEXT], "inst\r\nendm\r\n");
    EXPECT_EQ(x[COS_FILE_NAME], "x.cos");
    const wxArrayString y = CosValuesWithText(Record(Child(Child(Root(), 1), 1)), GAME_C3);
    // An empty existing script reads as a single CR LF and counts as existing.
    EXPECT_EQ(y[COS_TEXT], "\r\n");
    EXPECT_EQ(y[COS_EXISTS], "1");
    const wxArrayString z = CosValuesWithText(Record(Child(Child(Root(), 2), 1)), GAME_C3);
    EXPECT_EQ(z[COS_EXISTS], "0");
    EXPECT_TRUE(z[COS_TEXT].StartsWith("The following file doesn't exist!")) << z[COS_TEXT];
    // The missing-script text names the full path it was looked for at.
    EXPECT_NE(z[COS_TEXT].Find(dir.File("gone.cos")), wxNOT_FOUND);
    // The written template marks the missing script.
    EXPECT_NE(Tree()->GetTemplateText().Find("\"Script 1\" @ \"gone.cos\"     (- Warning"), wxNOT_FOUND);
    // The template keeps naming the script with its subfolder, so saving it
    // does not lose the script.
    EXPECT_NE(Tree()->GetTemplateText().Find("\"Script 1\" @ \"sub/x.cos\"\r\n"), wxNOT_FOUND);
}

TEST_F(TemplateReaderTest, ForeignContentIsReplacedByWhatTheWriterMakes)
{
    // The file differs from writer output in its language, Agent Type, an unknown Foo tag, a
    // gallery that does not match, a second script and missing blank lines.
    dir.Write("a.cos", "inst\r\n");
    const std::string text =
        "\"de-DE\"\r\n\r\n"
        "group AGNT \"A\"\r\n"
        "\"Agent Type\" 1\r\n"
        "\"Foo\" \"bar\"\r\n"
        "\"Agent Animation File\" \"a.c16\"\r\n"
        "\"Agent Animation Gallery\" \"xyz\"\r\n"
        "\"Agent Animation String\" \"0\"\r\n"
        "\"Agent Bioenergy Value\" 7\r\n"
        "\"Script Count\" 2\r\n"
        "\"Script 1\" @ \"a.cos\"\r\n"
        "\"Script 2\" @ \"b.cos\"\r\n"
        "\"Dependency Count\" 0\r\n";
    ASSERT_EQ(Read(text), TEMPLATE_AGENTS);
    // The regenerated text keeps the name, animation file, animation string, bioenergy 7 and the
    // first script; it resets the language to en-GB and the type to 0, drops Foo and Script 2, and
    // takes the gallery a from the animation file a.c16.
    EXPECT_EQ(TextToBytes(Tree()->GetTemplateText()),
              "\"en-GB\"\r\n\r\n"
              "group AGNT \"A\"\r\n"
              "\"Agent Type\" 0\r\n"
              "\r\n"
              "\"Agent Animation File\" \"a.c16\"\r\n"
              "\"Agent Animation Gallery\" \"a\"\r\n"
              "\"Agent Animation String\" \"0\"\r\n"
              "\"Agent Bioenergy Value\" 7\r\n"
              "\r\n"
              "\"Script Count\" 1\r\n"
              "\"Script 1\" @ \"a.cos\"\r\n"
              "\r\n"
              "\"Dependency Count\" 0\r\n"
              "\r\n\r\n\r\n\r\n\r\n");
}

// Cut off anywhere, or with any one quote missing, a template never makes
// the reader hang, crash or read outside the text: it reads what it can or
// says that the file is no template.
TEST_F(TemplateReaderTest, DamagedTemplatesAreReadSafely)
{
    // A full template with both game groups, dependencies, language variants, web tags and inline
    // lines for an agent and an egg, so damage can land in every kind of line.
    const std::string full =
        kHeader + AgentGroup("AGNT", "Dragon", "d_c3.cos", {{"a.c16", 2}, {"b.wav", 1}},
                             "\"Agent Description\" \"x\"\r\n\"Camera X\" 5\r\n", "\"Remove script\" \"kill\"") +
        AgentGroup("DSAG", "Drake", "d_ds.cos", {{"a.c16", 2}},
                   "\"Agent Description-de\" \"y\"\r\n\"Web URL\" \"u\"\r\n\"Web Icon\" \"i\"\r\n") +
        "inline FILE \"a.c16\" \"a.c16\"\r\n" + kSeparator +
        EggGroup("Egg", {{"e.c16", 2}, {"e.gen", 3}}) + "inline FILE \"e.gen\" \"e.gen\"\r\n";
    std::vector<std::string> damaged;
    // Every prefix whose length is a multiple of 5, starting with the empty string.
    for (size_t n = 0; n < full.size(); n += 5)
        damaged.push_back(full.substr(0, n));
    // One copy per quote, each with that single quote removed and the rest intact.
    for (size_t pos = full.find('"'); pos != std::string::npos; pos = full.find('"', pos + 1))
        damaged.push_back(full.substr(0, pos) + full.substr(pos + 1));
    // Any damaged text may be refused with a dialog, so one answer is queued per text; those left
    // unused are cleared at the end.
    for (size_t i = 0; i < damaged.size(); ++i)
        answers.AddCode(wxID_OK);

    int templates = 0;
    for (const std::string& text : damaged) {
        short result = Read(text);
        // Whatever the damage, the result stays one of the four bit combinations.
        EXPECT_TRUE(result >= 0 && result <= 3) << text;
        if (result != 0) {
            ++templates;
            // A nonzero result always comes with at least one node under the root.
            EXPECT_GT(Tree()->GetChildrenCount(Root(), false), 0u) << text;
        }
    }
    // More than 100 damaged texts still read as templates, so the reader keeps what it can instead
    // of refusing at the first flaw.
    EXPECT_GT(templates, 100);
    answers.Clear();
}
