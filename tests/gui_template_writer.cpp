// The template text that AgentTree::GenerateTemplate puts into the root,
// checked byte for byte against literal expected texts, for trees built
// node for node in a real tree control.
#include "fixtures.h"
#include "harness/gui_harness.h"
#include "harness/tree_builder.h"

#include "model/agent_tree.h"
#include "model/text_util.h"

#include <gtest/gtest-spi.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace testing_support;
using fixtures::DRAGON_TEXT;
using fixtures::DragonAgent;

namespace {

// Every template starts with these bytes, and a root with no children gets nothing else, as the
// first case checks.
const std::string HEADER = "\"en-GB\"\r\n\r\n";
// Written only between two top-level items, never before the first or after the last: two items
// give one separator and three give two. By length it is 6 + 60 + 4 = 70 bytes.
const std::string SEPARATOR =
    "\r\n\r\n\r\n(- ooooooooooooooooooooo Next Agent ooooooooooooooooooooo -)\r\n\r\n";

// The "Bluebell" egg: genetics and mother files, no father, INLINE glyphs
// and genetics, an .att file.
void AddBluebell(AgentTree* tree)
{
    // The bool beside each file is its INLINE flag. Only flagged files get an "inline FILE" line
    // after the dependencies, so bluebird.att is listed as a dependency but not inlined.
    AddTestEgg(tree, EggProps("Bluebell", "egg_m.c16", "egg_f.c16", "bluebird", "mum_bird"),
               {{CATEGORY_IMAGES, {{"egg_m.c16", true}, {"egg_f.c16", true}}},
                {CATEGORY_GENETICS, {{"bluebird.gen", true}, {"bluebird.att", false}}}});
}

// The part from the dependency count on. Dependencies are numbered from 1 in the order the
// categories and their files were added, and each one's category number is written after it.
const std::string BLUEBELL_TEXT =
    "group EGGS \"" + fixtures::BLUEBELL_GROUP_HEAD +
    "\"Dependency Count\" 4\r\n"
    "\"Dependency 1\" \"egg_m.c16\"\r\n"
    "\"Dependency Category 1\" 2\r\n"
    "\"Dependency 2\" \"egg_f.c16\"\r\n"
    "\"Dependency Category 2\" 2\r\n"
    "\"Dependency 3\" \"bluebird.gen\"\r\n"
    "\"Dependency Category 3\" 3\r\n"
    "\"Dependency 4\" \"bluebird.att\"\r\n"
    "\"Dependency Category 4\" 4\r\n"
    "\r\n"
    "\r\n"
    "inline FILE \"egg_m.c16\" \"egg_m.c16\"\r\n"
    "inline FILE \"egg_f.c16\" \"egg_f.c16\"\r\n"
    "inline FILE \"bluebird.gen\" \"bluebird.gen\"\r\n";

// Every occurrence is replaced, so a line that appears in both game groups of an agent is changed
// in both. The next search starts past the inserted text, so a replacement that begins with the
// searched text is not found again. For example, the "Script 1" line below grows a warning without
// looping forever.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

// The root's template text as the bytes a file would get.
std::string RootBytes(AgentTree* tree)
{
    // The expected texts are byte strings, so single bytes such as \xe9 in a case must come out of
    // TextToBytes unchanged.
    return TextToBytes(tree->GetTemplateText());
}

struct WriterCase {
    const char* name;
    std::function<void(AgentTree*)> build;  // adds the root's children
    std::string expected;                   // the whole template text
};

// Each case builds on its own fresh root, so the cases do not depend on one another's trees.
const WriterCase WRITER_CASES[] = {
    {"EmptyTreeGivesHeaderOnly", [](AgentTree*) {}, HEADER},

    {"GoldenAgentForBothGames", [](AgentTree* tree) { AddTestAgent(tree, DragonAgent()); },
     HEADER + DRAGON_TEXT},

    {"MissingScriptIsMarkedOnScriptLine",
     [](AgentTree* tree) {
         // The false second value marks the script as missing in each game. The warning is then
         // appended to the script line of both the C3 and the DS group.
         TestAgent agent = DragonAgent();
         agent.c3Cos = CosValues("dragon.cos", false);
         agent.dsCos = CosValues("dragon.cos", false);
         AddTestAgent(tree, agent);
     },
     HEADER + Replaced(DRAGON_TEXT, "\"Script 1\" @ \"dragon.cos\"\r\n",
                       "\"Script 1\" @ \"dragon.cos\"     (- Warning: This file is missing in "
                       "the agent's folder!!!-)\r\n")},

    {"AgentForNeitherGameIsOnlyAComment",
     [](AgentTree* tree) {
         TestAgent agent = DragonAgent();
         // With both games off, the agent's properties are not written at all: only its label
         // appears, inside a comment.
         agent.c3On = agent.dsOn = false;
         AddTestAgent(tree, agent);
     },
     HEADER +
         "\r\n\r\n\r\n(- Agent: Dragon -)\r\n"
         "(- You must specify whether it is an agent for DS or/and C3! -)\r\n\r\n\r\n"},

    {"C3AgentWithoutOptionalLines",
     [](AgentTree* tree) {
         // The gallery is the animation file with its last extension dropped, so "my.anim.c16"
         // gives "my.anim". A C3 group writes a bioenergy line but no sprite or camera lines.
         TestAgent agent =
             OneGameAgent("Ball", GAME_C3, AgentProps(GAME_C3, "Ball", "my.anim.c16"), "ball.cos");
         // DS values of a game that is off are kept but not written.
         agent.dsProps = PropList(DS_PROP_COUNT, {{PROP_AGENT_NAME, "Hidden"}});
         AddTestAgent(tree, agent);
     },
     HEADER +
         "group AGNT \"Ball\"\r\n"
         "\"Agent Type\" 0\r\n"
         "\r\n"
         "\"Agent Animation File\" \"my.anim.c16\"\r\n"
         "\"Agent Animation Gallery\" \"my.anim\"\r\n"
         "\"Agent Animation String\" \"0\"\r\n"
         "\"Agent Bioenergy Value\" 0\r\n"
         "\r\n"
         "\"Script Count\" 1\r\n"
         "\"Script 1\" @ \"ball.cos\"\r\n"
         "\r\n"
         "\"Dependency Count\" 0\r\n"
         "\r\n"
         "\r\n"
         "\r\n"
         "\r\n"
         "\r\n"},

    {"DsAgentWithDescriptionsInSeveralLanguages",
     [](AgentTree* tree) {
         // Offsets from PROP_DESCRIPTION pick the language: +1 is written as -de, +2 as -fr and +4
         // as -it. The base entry and +3 are empty and give no line. Backslash sequences are
         // written exactly as stored and are not escaped again. A file name with no extension
         // ("lamp") is its own gallery.
         const wxArrayString props =
             PropList(DS_PROP_COUNT,
                      {{PROP_ANIMATION_FILE, "lamp"},
                       {PROP_ANIMATION_STRING, "1 2"},
                       {PROP_SPRITE_FIRST_IMAGE, "12"},
                       {PROP_CAMERA_X, "250"},
                       {PROP_CAMERA_Y, "0"},
                       {PROP_AGENT_NAME, "Lamp"},
                       {PROP_WEB_ICON, "icon.c16"},  // no URL: no web lines
                       {PROP_DESCRIPTION + 1, "Nur \\\"deutsch\\\""},
                       {PROP_DESCRIPTION + 2, BytesToText("Lampe\\tbleue \xe9t\xe9")},
                       {PROP_DESCRIPTION + 4, "Riga 1\\nRiga 2 C:\\dir"}});
         AddTestAgent(tree, OneGameAgent("Lamp", GAME_DS, props, "lamp.cos"));
     },
     HEADER +
         "group DSAG \"Lamp\"\r\n"
         "\"Agent Type\" 0\r\n"
         "\r\n"
         "\"Agent Description-de\" \"Nur \\\"deutsch\\\"\"\r\n"
         "\"Agent Description-fr\" \"Lampe\\tbleue \xe9t\xe9\"\r\n"
         "\"Agent Description-it\" \"Riga 1\\nRiga 2 C:\\dir\"\r\n"
         "\"Agent Animation File\" \"lamp\"\r\n"
         "\"Agent Animation Gallery\" \"lamp\"\r\n"
         "\"Agent Animation String\" \"1 2\"\r\n"
         "\"Agent Sprite First Image\" 12\r\n"
         "\"Camera X\" 250\r\n"
         "\"Camera Y\" 0\r\n"
         "\r\n"
         "\"Script Count\" 1\r\n"
         "\"Script 1\" @ \"lamp.cos\"\r\n"
         "\r\n"
         "\"Dependency Count\" 0\r\n"
         "\r\n"
         "\r\n"
         "\r\n"
         "\r\n"
         "\r\n"},

    {"WebBlockWritesOnlyFilledFields",
     [](AgentTree* tree) {
         // The URL line comes before the label line, whatever order the extra values are given in,
         // and the web block adds one more blank line. The remove script goes near the end of the
         // group. An empty animation file gives an empty gallery.
         const wxArrayString props = AgentProps(GAME_DS, "Web", "", "0",
                                                {{PROP_REMOVE_SCRIPT, "kill ownr"},
                                                 {PROP_WEB_LABEL, "Home"},
                                                 {PROP_WEB_URL, "http://a.example/"}});
         AddTestAgent(tree, OneGameAgent("Web", GAME_DS, props, "web.cos"));
     },
     HEADER +
         "group DSAG \"Web\"\r\n"
         "\"Agent Type\" 0\r\n"
         "\r\n"
         "\"Agent Animation File\" \"\"\r\n"
         "\"Agent Animation Gallery\" \"\"\r\n"
         "\"Agent Animation String\" \"0\"\r\n"
         "\"Agent Sprite First Image\" 0\r\n"
         "\"Web URL\" \"http://a.example/\"\r\n"
         "\"Web Label\" \"Home\"\r\n"
         "\r\n"
         "\r\n"
         "\"Script Count\" 1\r\n"
         "\"Script 1\" @ \"web.cos\"\r\n"
         "\r\n"
         "\"Dependency Count\" 0\r\n"
         "\r\n"
         "\r\n"
         "\"Remove script\" \"kill ownr\"\r\n"
         "\r\n"
         "\r\n"},

    {"GoldenEgg", [](AgentTree* tree) { AddBluebell(tree); }, HEADER + BLUEBELL_TEXT},

    {"EggWithEveryCategory",
     [](AgentTree* tree) {
         // "egg" has no extension and stays "egg" as the male gallery, while "egg.f.c16" loses
         // only ".c16". x.ATT and the bare name "att" get the same category number as bluebird.att
         // in the Bluebell text, and x.gen gets that of bluebird.gen. Only a.c16, room.blk and
         // x.gen are INLINE.
         AddTestEgg(tree, EggProps("Bird egg", "egg", "egg.f.c16"),
                    {{CATEGORY_IMAGES, {{"a.c16", true}, {"b.s16", false}}},
                     {CATEGORY_SOUNDS, {{"c.wav", false}}},
                     {CATEGORY_CATALOGUES, {{"d.catalogue", false}}},
                     {CATEGORY_BACKGROUNDS, {{"room.blk", true}}},
                     {CATEGORY_GENETICS, {{"x.ATT", false}, {"x.gen", true}, {"att", false}}}});
     },
     HEADER +
         "group EGGS \"Bird egg\"\r\n"
         "\"Agent Type\" 0\r\n"
         "\"Script Count\" 0\r\n"
         "\r\n"
         "\"Egg Glyph File\" \"egg\"\r\n"
         "\"Egg Glyph File 2\" \"egg.f.c16\"\r\n"
         "\"Egg Gallery male\" \"egg\"\r\n"
         "\"Egg Gallery female\" \"egg.f\"\r\n"
         "\"Egg Animation String\" \"104\"\r\n"
         "\r\n"
         "\"Dependency Count\" 8\r\n"
         "\"Dependency 1\" \"a.c16\"\r\n"
         "\"Dependency Category 1\" 2\r\n"
         "\"Dependency 2\" \"b.s16\"\r\n"
         "\"Dependency Category 2\" 2\r\n"
         "\"Dependency 3\" \"c.wav\"\r\n"
         "\"Dependency Category 3\" 1\r\n"
         "\"Dependency 4\" \"d.catalogue\"\r\n"
         "\"Dependency Category 4\" 7\r\n"
         "\"Dependency 5\" \"room.blk\"\r\n"
         "\"Dependency Category 5\" 6\r\n"
         "\"Dependency 6\" \"x.ATT\"\r\n"
         "\"Dependency Category 6\" 4\r\n"
         "\"Dependency 7\" \"x.gen\"\r\n"
         "\"Dependency Category 7\" 3\r\n"
         "\"Dependency 8\" \"att\"\r\n"
         "\"Dependency Category 8\" 4\r\n"
         "\r\n"
         "\r\n"
         "inline FILE \"a.c16\" \"a.c16\"\r\n"
         "inline FILE \"room.blk\" \"room.blk\"\r\n"
         "inline FILE \"x.gen\" \"x.gen\"\r\n"},

    {"EggThenAgentWithOneSeparator",
     [](AgentTree* tree) {
         // Egg first and agent second: exactly one separator between them and none at the end.
         AddBluebell(tree);
         AddTestAgent(tree, DragonAgent());
     },
     HEADER + BLUEBELL_TEXT + SEPARATOR + DRAGON_TEXT},

    {"AgentEggAgentWithTwoSeparators",
     [](AgentTree* tree) {
         // The comment-only agent is also fenced by a separator, and it shows its label "Lost"
         // rather than the dragon's name.
         AddTestAgent(tree, DragonAgent());
         AddBluebell(tree);
         TestAgent lost = DragonAgent();
         lost.label = "Lost";
         lost.c3On = lost.dsOn = false;
         AddTestAgent(tree, lost);
     },
     HEADER + DRAGON_TEXT + SEPARATOR + BLUEBELL_TEXT + SEPARATOR +
         "\r\n\r\n\r\n(- Agent: Lost -)\r\n"
         "(- You must specify whether it is an agent for DS or/and C3! -)\r\n\r\n\r\n"},

    {"InlineFileIsWrittenOncePerAgent",
     [](AgentTree* tree) {
         // The agent is on for both games, so its files are listed as dependencies in each group.
         // Its inline lines come only once, after the DS group.
         TestAgent agent;
         agent.label = "Twice";
         agent.c3On = agent.dsOn = true;
         agent.c3Props = AgentProps(GAME_C3, "Twice", "t.c16");
         agent.dsProps = AgentProps(GAME_DS, "Twice", "t.c16");
         agent.c3Cos = CosValues("t.cos", true);
         agent.dsCos = CosValues("t.cos", true);
         // The same name in two categories and twice in one; another case
         // is another file.
         agent.files = {{CATEGORY_IMAGES, {{"t.c16", true}, {"t.c16", true}, {"T.c16", true}}},
                        {CATEGORY_BACKGROUNDS, {{"t.c16", true}}}};
         AddTestAgent(tree, agent);
     },
     [] {
         // The parts shared by the C3 and DS groups. The lambda is called at once to build the
         // expected text.
         const std::string group =
             "\"Agent Type\" 0\r\n"
             "\r\n"
             "\"Agent Animation File\" \"t.c16\"\r\n"
             "\"Agent Animation Gallery\" \"t\"\r\n"
             "\"Agent Animation String\" \"0\"\r\n";
         const std::string rest =
             "\r\n"
             "\"Script Count\" 1\r\n"
             "\"Script 1\" @ \"t.cos\"\r\n"
             "\r\n"
             "\"Dependency Count\" 4\r\n"
             "\"Dependency 1\" \"t.c16\"\r\n"
             "\"Dependency Category 1\" 2\r\n"
             "\"Dependency 2\" \"t.c16\"\r\n"
             "\"Dependency Category 2\" 2\r\n"
             "\"Dependency 3\" \"T.c16\"\r\n"
             "\"Dependency Category 3\" 2\r\n"
             "\"Dependency 4\" \"t.c16\"\r\n"
             "\"Dependency Category 4\" 6\r\n"
             "\r\n"
             "\r\n"
             "\r\n"
             "\r\n"
             "\r\n";
         // Only the game-specific line differs between the groups: bioenergy for C3, sprite first
         // image for DS.
         return HEADER + "group AGNT \"Twice\"\r\n" + group + "\"Agent Bioenergy Value\" 0\r\n" +
                rest + "group DSAG \"Twice\"\r\n" + group + "\"Agent Sprite First Image\" 0\r\n" +
                rest + "inline FILE \"t.c16\" \"t.c16\"\r\n" +
                "inline FILE \"T.c16\" \"T.c16\"\r\n";
     }()},
};

// Lets test listings show the case's name instead of its bytes.
void PrintTo(const WriterCase& writerCase, std::ostream* out)
{
    *out << writerCase.name;
}

// Each instance runs with one WriterCase from GetParam() on top of the GUI fixture.
class TemplateWriterCase : public GuiTest, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(TemplateWriterCase, WritesExactBytes)
{
    // The tree lives in a real window. The root has to exist before build appends children under
    // it, and GenerateTemplate stores the text in the root, where RootBytes reads it back.
    TestTreeWindow window;
    AgentTree* tree = window.Tree();
    MakeTestRoot(tree);
    GetParam().build(tree);
    tree->GenerateTemplate();
    EXPECT_EQ(RootBytes(tree), GetParam().expected);
}

// Test names come from the cases' names, so each name must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(Trees, TemplateWriterCase, ::testing::ValuesIn(WRITER_CASES),
                         [](const ::testing::TestParamInfo<WriterCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

TEST_F(GuiTest, GoldenTemplateLengths)
{
    // Sizes of the reference templates, so that a slip in the expected
    // texts above cannot go unnoticed.
    EXPECT_EQ((HEADER + DRAGON_TEXT).size(), 1448u);
    // The third length is the first two minus one header (11 bytes) plus one separator (70 bytes):
    // 1448 + 653 − 11 + 70 = 2160.
    EXPECT_EQ((HEADER + BLUEBELL_TEXT).size(), 653u);
    EXPECT_EQ((HEADER + BLUEBELL_TEXT + SEPARATOR + DRAGON_TEXT).size(), 2160u);
}

TEST_F(GuiTest, RegeneratingReplacesOnlyTheTemplateText)
{
    TestTreeWindow window;
    AgentTree* tree = window.Tree();
    wxArrayString rootValues;
    rootValues.Add("text read from a file");
    rootValues.Add("1");
    rootValues.Add("first.cos");
    // Entry 0 of the root values holds text as if read from a file. The two other entries must
    // survive generation untouched.
    wxTreeItemId root = tree->ResetToRoot(rootValues);
    AddBluebell(tree);

    // Generating twice must replace the text, not append to it, so the result is still a single
    // template.
    tree->GenerateTemplate();
    tree->GenerateTemplate();

    // The text is kept beside the list, whose entry for it stands empty.
    const wxArrayString& values = tree->GetNodeData(root)->m_record.m_values[0];
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(TextToBytes(tree->GetTemplateText()), HEADER + BLUEBELL_TEXT);
    EXPECT_EQ(values[ROOT_TEMPLATE_TEXT], "");
    EXPECT_EQ(values[1], "1");
    EXPECT_EQ(values[2], "first.cos");
}

TEST_F(GuiTest, AChangeThatWasNotCountedFailsTheKeptTemplateCheck)
{
    TestTreeWindow window;
    AgentTree* tree = window.Tree();
    MakeTestRoot(tree);
    AddBluebell(tree);
    tree->GenerateTemplate();

    // The control's own access, reached past the tree, hands the data out
    // without counting a change.
    const wxTreeItemId eggInfo = tree->GetChildAt(tree->GetChildAt(tree->GetRootItem(), 0), 0);
    // Casting down to wxTreeCtrl reaches the item data without going through the tree's own
    // accessor, so the tree never learns of the edit.
    auto* data = static_cast<AgentItemData*>(static_cast<wxTreeCtrl*>(tree)->GetItemData(eggInfo));
    data->m_record.m_values[0][EGG_NAME] = "Renamed";
    // Both calls must report this message as a non-fatal gtest failure. The kept text no longer
    // matches the nodes, and the count shows no change.
    EXPECT_NONFATAL_FAILURE(tree->UpdateTemplate(), "a change of a node was not counted");
    EXPECT_NONFATAL_FAILURE(tree->GenerateTemplate(), "a change of a node was not counted");

    // Handed out by the tree, the same change counts and is written.
    data->m_record.m_values[0][EGG_NAME] = "Again";
    // The change is counted even though GetNodeData is called after the edit. Counting goes by
    // handing the data out, so this UpdateTemplate writes "Again".
    tree->GetNodeData(eggInfo);
    tree->UpdateTemplate();
    EXPECT_NE(RootBytes(tree).find("group EGGS \"Again\""), std::string::npos);
}

// After a change of some agents or eggs, UpdateTemplate makes only their
// parts of the text again. Whatever changed (a value, so that a part grows
// or shrinks, the first or the last item, a label, files added or taken
// away, several items at once), the text is the whole template generated
// anew.
TEST_F(GuiTest, UpdatingAfterAChangeGivesTheWholeTemplate)
{
    TestTreeWindow window;
    AgentTree* tree = window.Tree();
    MakeTestRoot(tree);
    std::vector<wxTreeItemId> items;
    // Even indices become C3 agents and odd ones DS. items[6] is the egg.
    for (int i = 0; i < 6; ++i) {
        const wxString name = wxString::Format("agent%d", i);
        const int game = i % 2 ? GAME_DS : GAME_C3;
        TestAgent agent = OneGameAgent(name, game, AgentProps(game, name, name + ".c16"), name + ".cos");
        agent.files = {{CATEGORY_IMAGES, {{name + ".c16", true}}}, {CATEGORY_SOUNDS, {{"s.wav", false}}}};
        items.push_back(AddTestAgent(tree, agent));
    }
    items.push_back(AddTestEgg(tree, EggProps("Bluebell"), {{CATEGORY_GENETICS, {{"b.gen", true}}}}));
    tree->GenerateTemplate();

    // An agent's first child holds one property list per game. folder takes an item's last child.
    auto properties = [tree](const wxTreeItemId& agent, int game) -> wxArrayString& {
        return tree->GetNodeData(tree->GetChildAt(agent, 0))->m_record.m_values[game];
    };
    auto folder = [tree](const wxTreeItemId& item) {
        return tree->GetChildAt(item, tree->GetChildrenCount(item, false) - 1);
    };
    const std::vector<std::function<void()>> changes = {
        [&] { properties(items[2], GAME_C3)[PROP_DESCRIPTION] = "A much longer description."; },
        [&] { properties(items[2], GAME_C3)[PROP_DESCRIPTION] = "Short."; },
        [&] { properties(items[0], GAME_C3)[PROP_AGENT_NAME] = "The first"; },
        [&] {
            // Renames the egg, the last item in the template.
            tree->GetNodeData(tree->GetChildAt(items[6], 0))->m_record.m_values[0][EGG_NAME] =
                "Last egg";
        },
        [&] {
            // An agent for neither game is written as a comment with its label.
            tree->GetNodeData(items[3])->m_record.m_flags[GAME_DS] = 0;
            // items[3] is a DS agent, so clearing its DS flag turns it into a comment. The new
            // label must then appear in that comment.
            tree->SetItemText(items[3], "Renamed");
        },
        [&] { tree->Delete(tree->GetChildAt(folder(items[4]), 1)); },
        [&] {
            AddTestCategories(tree, folder(items[5]), {{CATEGORY_CATALOGUES, {{"c.catalogue", true}}}});
        },
        [&] {
            // Two items change at once, and one part grows while the other loses its remove script
            // line.
            properties(items[1], GAME_DS)[PROP_ANIMATION_STRING] = "1 2 3 4 5 6";
            properties(items[5], GAME_DS)[PROP_REMOVE_SCRIPT] = "";
        },
    };
    // Each change must alter the text, and the partial update must match a full regeneration byte
    // for byte. The regenerated state is then the start for the next change.
    for (size_t i = 0; i < changes.size(); ++i) {
        const wxString before = tree->GetTemplateText();
        changes[i]();
        tree->UpdateTemplate();
        const wxString updated = tree->GetTemplateText();
        EXPECT_NE(updated, before) << "change " << i;
        tree->GenerateTemplate();
        EXPECT_EQ(TextToBytes(updated), TextToBytes(tree->GetTemplateText())) << "change " << i;
    }
}

TEST_F(GuiTest, PlaceholderRootIsLeftAlone)
{
    TestTreeWindow window;
    AgentTree* tree = window.Tree();
    // No MakeTestRoot call: the placeholder root keeps its label and gets no text.
    tree->GenerateTemplate();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "None opened");
    EXPECT_EQ(tree->GetTemplateText(), "");
}

TEST_F(GuiTest, DamagedNodesReadAsEmptyValues)
{
    // A game switched on with no lists behind it, and an egg node without
    // children: the writer must not read past the lists.
    TestTreeWindow window;
    AgentTree* tree = window.Tree();
    MakeTestRoot(tree);
    TestAgent agent;
    agent.label = "Bare";
    // C3 is switched on but no property or script lists are set. Each value is read as empty,
    // leaving keys with nothing after them and a script line with an empty name.
    agent.c3On = true;
    AddTestAgent(tree, agent);
    // A bare folder node with no children stands in for the egg. All its fields come out empty,
    // with zero dependencies.
    tree->AppendItem(tree->GetRootItem(), "Empty egg", ICON_EGG, ICON_EGG_SEL,
                     new AgentItemData(wxString(), NODE_FOLDER));

    tree->GenerateTemplate();

    EXPECT_EQ(RootBytes(tree), HEADER +
                                   "group AGNT \"\"\r\n"
                                   "\"Agent Type\" 0\r\n"
                                   "\r\n"
                                   "\"Agent Animation File\" \"\"\r\n"
                                   "\"Agent Animation Gallery\" \"\"\r\n"
                                   "\"Agent Animation String\" \"\"\r\n"
                                   "\"Agent Bioenergy Value\" \r\n"
                                   "\"Camera X\" \r\n"
                                   "\"Camera Y\" \r\n"
                                   "\r\n"
                                   "\"Script Count\" 1\r\n"
                                   "\"Script 1\" @ \"\"\r\n"
                                   "\r\n"
                                   "\"Dependency Count\" 0\r\n"
                                   "\r\n"
                                   "\r\n"
                                   "\r\n"
                                   "\r\n"
                                   "\r\n" +
                                   SEPARATOR +
                                   "group EGGS \"\"\r\n"
                                   "\"Agent Type\" 0\r\n"
                                   "\"Script Count\" 0\r\n"
                                   "\r\n"
                                   "\"Egg Glyph File\" \"\"\r\n"
                                   "\"Egg Glyph File 2\" \"\"\r\n"
                                   "\"Egg Gallery male\" \"\"\r\n"
                                   "\"Egg Gallery female\" \"\"\r\n"
                                   "\"Egg Animation String\" \"\"\r\n"
                                   "\r\n"
                                   "\"Dependency Count\" 0\r\n"
                                   "\r\n"
                                   "\r\n");
}

// A template of many agents and eggs is written on several threads, each
// taking a run of them: the text, and the parts of it UpdateTemplate later
// replaces, are the same as written on one thread.
TEST_F(GuiTest, WritingOnSeveralThreadsGivesTheSameText)
{
    TestTreeWindow window;
    AgentTree* tree = window.Tree();
    MakeTestRoot(tree);
    std::vector<wxTreeItemId> items;
    // i % 7 == 3 makes an egg, 86 of them in all. The rest alternate between C3 (even) and DS
    // (odd). The description holds a non-ASCII character, so the UTF-8 output is exercised.
    for (int i = 0; i < 600; ++i) {
        const wxString name = wxString::Format("agent%d", i);
        if (i % 7 == 3) {
            items.push_back(AddTestEgg(tree, EggProps(name), {{CATEGORY_GENETICS, {{name + ".gen", true}}}}));
            continue;
        }
        const int game = i % 2 ? GAME_DS : GAME_C3;
        const wxString description = wxString::FromUTF8("caf\xC3\xA9 ") + name;
        TestAgent agent = OneGameAgent(name, game,
                                       AgentProps(game, name, name + ".c16", "0",
                                                  {{PROP_DESCRIPTION, description}}),
                                       name + ".cos");
        agent.files = {{CATEGORY_IMAGES, {{name + ".c16", true}}}, {CATEGORY_SOUNDS, {{"s.wav", i % 3 == 0}}}};
        items.push_back(AddTestAgent(tree, agent));
        // Now and then an agent for neither game: a comment with its label.
        if (i % 11 == 5)
            tree->GetNodeData(items.back())->m_record.m_flags[game] = 0;
    }
    std::string one;
    // A single thread gives the reference text.
    tree->WriteTemplate(one, 1);
    ASSERT_EQ(one.compare(0, HEADER.size(), HEADER), 0);
    EXPECT_NE(one.find("(- Agent: agent5 -)"), std::string::npos);
    // 597 % 7 = 2 and 597 % 11 = 3, so agent597 is a DS agent written in full. Its description
    // must appear in the last thread's run.
    EXPECT_NE(one.find("\"Agent Description\" \"caf\xC3\xA9 agent597\""), std::string::npos);
    // 600 gives one item per thread, and 1000 asks for more threads than there are items; both
    // must still give identical text.
    for (unsigned threads : {2u, 3u, 7u, 600u, 1000u}) {
        std::string several;
        tree->WriteTemplate(several, threads);
        EXPECT_TRUE(several == one) << threads << " threads";
    }

    tree->GenerateTemplate();
    // The stored template, as UTF-8, must equal the one-thread reference.
    EXPECT_TRUE(tree->TemplateUtf8() == one);
    // Agents at the ends of the runs of two threads, one longer, one shorter.
    for (size_t changed : {size_t(0), size_t(299), size_t(300), size_t(596)}) {
        // All four indices are agents for one game. Indices not divisible by 3 (299, 596) get a
        // longer description, so their part grows. 0 and 300 get an empty one, which drops that
        // line.
        const int game = changed % 2 ? GAME_DS : GAME_C3;
        tree->GetNodeData(tree->GetChildAt(items[changed], 0))
            ->m_record.m_values[game][PROP_DESCRIPTION] = changed % 3 ? "much longer than it was" : "";
        tree->UpdateTemplate();
        std::string fresh;
        tree->WriteTemplate(fresh, 1);
        EXPECT_TRUE(tree->TemplateUtf8() == fresh) << changed;
        // The text must really change, and the fresh write becomes the reference for the next
        // index, so the changes pile up.
        EXPECT_TRUE(tree->TemplateUtf8() != one) << changed;
        one = fresh;
    }
}
