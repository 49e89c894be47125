// Write, read, write: a template that the program wrote reads back into a
// tree that writes exactly the same bytes, whatever line ends the file got
// on the way.
#include "fixtures.h"
#include "harness/gui_harness.h"
#include "harness/tree_builder.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/text_util.h"

#include <wx/stc/stc.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

const std::string REMOVE_SCRIPT = "enum 2 15 1000 kill targ next  scrx 2 15 1000 1 \\\"x\\\"";

TestAgent Dragon(bool scriptThere = true)
{
    // Every Dragon in this file gets the same remove script, so any case that adds one writes
    // identical remove-script bytes; scriptThere false is used only by MissingScript, whose case
    // lists no script file to put beside the template.
    return fixtures::DragonAgent(REMOVE_SCRIPT, scriptThere);
}

void AddBluebell(AgentTree* tree)
{
    // Files are grouped by category, each with a flag; the genetics pair carries one true and one
    // false, so both flag values have to read back to the same bytes.
    AddTestEgg(tree, EggProps("Bluebell", "egg_m.c16", "egg_f.c16", "bluebird", "mum_bird"),
               {{CATEGORY_IMAGES, {{"egg_m.c16", true}, {"egg_f.c16", true}}},
                {CATEGORY_GENETICS, {{"bluebird.gen", true}, {"bluebird.att", false}}}});
}

// An agent for one game with the usual numbers.
TestAgent OneGame(const wxString& name, int game, const wxString& script,
                  std::initializer_list<std::pair<int, wxString>> extra = {})
{
    // The animation file is named after the agent; extra carries further property values by index,
    // as Zed and apple use below.
    return OneGameAgent(name, game, AgentProps(game, name, name + ".c16", "0", extra), script);
}

// One parameter of the suite: a test name, a builder for the root's children, and the script files
// written beside the template before each read.
struct RoundTripCase {
    const char* name;
    std::function<void(AgentTree*)> build;  // the root's children, in label order
    std::vector<std::string> scripts;       // script files beside the template
};

const RoundTripCase CASES[] = {
    {"AgentForBothGames", [](AgentTree* tree) { AddTestAgent(tree, Dragon()); }, {"dragon.cos"}},
    {"MissingScript", [](AgentTree* tree) { AddTestAgent(tree, Dragon(false)); }, {}},
    {"Egg", [](AgentTree* tree) { AddBluebell(tree); }, {}},
    {"EggAndAgent",
     [](AgentTree* tree) {
         AddBluebell(tree);
         AddTestAgent(tree, Dragon());
     },
     {"dragon.cos"}},
    {"ScriptPairNamedForEachGame",
     [](AgentTree* tree) {
         TestAgent pair = OneGame("Pair", GAME_C3, "pair_c3.cos");
         TestAgent ds = OneGame("Pair DS", GAME_DS, "PAIR_DS.COS");
         // Pair takes the DS half of a second agent, so one node holds a script for each game
         // under differently cased file names.
         pair.dsOn = true;
         pair.dsProps = ds.dsProps;
         pair.dsCos = ds.dsCos;
         pair.files = {{CATEGORY_SOUNDS, {{"hiss.wav", false}}},
                       {CATEGORY_BACKGROUNDS, {{"room.blk", true}}},
                       {CATEGORY_GENETICS, {{"x.gno", false}}}};
         AddTestAgent(tree, pair);
     },
     {"pair_c3.cos", "PAIR_DS.COS"}},
    {"SeveralAgentsAndEggsCapitalsFirst",
     [](AgentTree* tree) {
         // Apple lists a.c16 twice; whatever the writer makes of the duplicate must read back to
         // the same bytes.
         AddTestEgg(tree, EggProps("Apple", "a.c16", "b.c16", "", "", "dad"),
                    {{CATEGORY_IMAGES, {{"a.c16", false}, {"a.c16", false}, {"b.s16", true}}},
                     {CATEGORY_SOUNDS, {{"pop.wav", false}}},
                     {CATEGORY_CATALOGUES, {{"apple.catalogue", true}}},
                     {CATEGORY_GENETICS, {{"g.gen", false}, {"g.att", false}}}});
         // Zed's extra values hold escaped quotes and a trailing backslash, and each must survive
         // writing and reading without change.
         AddTestAgent(tree, OneGame("Zed", GAME_DS, "zed.cos",
                                    {{PROP_CAMERA_X, "250"},
                                     {PROP_CAMERA_Y, "10"},
                                     {PROP_WEB_URL, "http://zed.example/"},
                                     {PROP_WEB_ICON_BASE, "4"},
                                     {PROP_WEB_LABEL, "Zed's page"},
                                     {PROP_DESCRIPTION + 2, BytesToText("\xe9t\xe9 \\\"chaud\\\"\\t!")},
                                     {PROP_DESCRIPTION + 3, "C:\\dir\\"}}));
         AddTestAgent(tree, OneGame("apple", GAME_C3, "apple.cos",
                                    {{PROP_BIOENERGY, "500"},
                                     {PROP_REMOVE_SCRIPT, "kill ownr"},
                                     {PROP_DESCRIPTION, "An apple."}}));
         // An egg with every prop empty and no files at all.
         AddTestEgg(tree, EggProps("egg", "", "", "", "", ""), {});
     },
     {"zed.cos", "apple.cos"}},
};

// gtest finds PrintTo by argument lookup and uses it for the parameter in failure messages, so
// only the case name is printed.
void PrintTo(const RoundTripCase& roundTrip, std::ostream* out)
{
    *out << roundTrip.name;
}

class TemplateRoundTrip : public GuiTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(TemplateRoundTrip, WriteReadWriteGivesTheSameBytes)
{
    CreateMainFrame();
    AgentTree* tree = g_mainFrame->m_agentTree;
    MakeTestRoot(tree);
    GetParam().build(tree);
    tree->GenerateTemplate();
    // Taken as bytes once; each variant below is built from these bytes and must come back to
    // exactly them.
    const std::string written = TextToBytes(tree->GetTemplateText());
    // Counted before any read, so each read is checked to add no child and drop none.
    const size_t children = tree->GetChildrenCount(tree->GetRootItem(), false);

    TempDir dir;
    for (const std::string& script : GetParam().scripts)
        dir.Write(script, "* script\r\n");
    // As Save writes it, as Save as writes it (one more line end), and with
    // the line ends another system may give the file.
    const std::string files[] = {written, written + "\r\n", fixtures::WithLineEnds(written, "\n"),
                                 fixtures::WithLineEnds(written, "\r")};
    // All four reads go into the same tree, so each must replace what the previous read built;
    // otherwise the child count would grow.
    for (const std::string& file : files) {
        // Zero means the read failed, and the remaining checks would then compare a stale tree, so
        // the case stops here.
        ASSERT_NE(tree->ReadTemplate(dir.Write("template.txt", file)), 0);
        EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), children);
        EXPECT_EQ(TextToBytes(tree->GetTemplateText()), written);
        // The view must show the tree's text after every read, not only after GenerateTemplate.
        EXPECT_EQ(g_mainFrame->m_templateView->GetText(), tree->GetTemplateText());
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, TemplateRoundTrip, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                             // gtest accepts only letters, digits and underscores in test names,
                             // which every name in CASES keeps to.
                             return std::string(info.param.name);
                         });

} // namespace

// Read in any order, the template is written sorted, and the view shows
// what Save writes.
TEST_F(GuiTest, ReadingSortsBeforeTheTextIsWritten)
{
    CreateMainFrame();
    AgentTree* tree = g_mainFrame->m_agentTree;
    MakeTestRoot(tree);
    AddTestAgent(tree, Dragon());
    AddBluebell(tree);
    tree->GenerateTemplate();
    const std::string unsorted = TextToBytes(tree->GetTemplateText());

    // The second build starts again from a fresh root, with the same two children added in the
    // other order.
    MakeTestRoot(tree);
    AddBluebell(tree);
    AddTestAgent(tree, Dragon());
    tree->GenerateTemplate();
    const std::string sorted = TextToBytes(tree->GetTemplateText());
    // Without a difference between the two orders, the comparison below would prove nothing about
    // sorting.
    ASSERT_NE(unsorted, sorted);

    TempDir dir;
    dir.Write("dragon.cos", "* script\r\n");
    // The file holds an agent and an egg, so both flags are expected.
    ASSERT_EQ(tree->ReadTemplate(dir.Write("t.txt", unsorted)), TEMPLATE_AGENTS | TEMPLATE_EGGS);
    EXPECT_EQ(TextToBytes(tree->GetTemplateText()), sorted);
    EXPECT_EQ(TextToBytes(g_mainFrame->m_templateView->GetText()), sorted);
}

// The sample project that comes with the program reads back to its own bytes.
TEST_F(GuiTest, SampleProjectReadsBackToItsOwnBytes)
{
    const wxString sample = SourceDir() + "/resources/sample/tux/";
    const std::string bytes = ReadBytes(sample + "tux_sample.txt");
    ASSERT_FALSE(bytes.empty());
    TempDir dir;
    // Only the script is copied; the template is written beside it in the same directory so its
    // script reference is found there.
    dir.Write("tux.cos", ReadBytes(sample + "tux.cos"));
    CreateMainFrame();
    AgentTree* tree = g_mainFrame->m_agentTree;
    // The sample holds agents only, so no egg flag is expected.
    ASSERT_EQ(tree->ReadTemplate(dir.Write("tux_sample.txt", bytes)), TEMPLATE_AGENTS);
    EXPECT_EQ(TextToBytes(tree->GetTemplateText()), bytes);
    wxTreeItemId tux = tree->GetChildAt(tree->GetRootItem(), 0);
    ASSERT_TRUE(tree->IsAgent(tux));
    const wxArrayString cos =
        CosValuesWithText(tree->GetNodeData(tree->GetChildAt(tux, 1))->m_record, GAME_C3);
    EXPECT_EQ(cos[COS_EXISTS], "1");
    // The record keeps the script file's lines joined, plus one trailing CRLF.
    EXPECT_EQ(TextToBytes(cos[COS_TEXT]), TextToBytes(ReadLinesJoined(sample + "tux.cos")) + "\r\n");
}
