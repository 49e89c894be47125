// Validation of a template and the corrections the program makes by
// itself: trees built in code -> rows (texts and states), and ticked rows
// -> node values afterwards.
#include "harness/gui_harness.h"
#include "compile_fixture.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/ids.h"

#include <wx/config.h>
#include <wx/filefn.h>

#include <functional>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace testing_support;
using namespace compile_fixture;

namespace {

// Header rows carry a position rather than an error state, so they are told apart by their text
// alone.
bool IsHeader(const wxString& text)
{
    return text.StartsWith("Agent '") || text.StartsWith("Egg '");
}

// What stays after every ticked row was applied: the other rows, each
// with its header.
Rows Remaining(const Rows& rows)
{
    // Predicts what ApplyCorrections leaves: rows other than ERROR_CORRECT stay, and a header with
    // no rows left is dropped. E.g. {"Agent 'A2':", 1}, {ANIM_EXT, ERROR_CORRECT}: the header is
    // kept, the correct row skipped, then the trailing header is popped, leaving nothing.
    Rows kept;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (IsHeader(rows[i].first)) {
            // A header directly after another means the earlier entity kept no rows, so that
            // header is replaced.
            if (!kept.empty() && IsHeader(kept.back().first))
                kept.pop_back();
            kept.push_back(rows[i]);
        } else if (rows[i].second != ERROR_CORRECT) {
            kept.push_back(rows[i]);
        }
    }
    // The same rule for the last header, which no later header can replace.
    if (!kept.empty() && IsHeader(kept.back().first))
        kept.pop_back();
    return kept;
}

// Formats rows for failure messages, one "[text] state" per line.
std::string Show(const Rows& rows)
{
    std::string s;
    for (auto& r : rows)
        s += "  [" + r.first.ToStdString() + "] " + std::to_string(r.second) + "\n";
    return s;
}

// The exact row texts the validator produces; rows are compared to them verbatim.
const wxString ANIM_EXT = "Agent Animation File: Wrong or missing extension!!";
const wxString ANIM_NONE = "Agent Animation File: Give a image file to display on the creator screen";
const wxString ANIM_STRING = "Agent Animation String: Only figures are allowed here";
const wxString NAMES_EQUAL = "The name of the agent has to be different for C3 and DS!";
const wxString AGENT_NAME = "Give a name for the agent!";
const wxString EGG_NAME_ROW = "Give a name for the egg!";
const wxString MALE_NONE = "Egg Glyph File (male): Give a image file to display on the egglayer screen";
const wxString MALE_EXT = "Egg Glyph File (male): Wrong or missing extension!!";
const wxString FEMALE_NONE = "Egg Glyph File (female): Give a image file to display on the egglayer screen";
const wxString FEMALE_EXT = "Egg Glyph File (female): Wrong or missing extension!!";
const wxString EGG_ANIM = "Egg Animation String: Only figures are allowed here";
const wxString FATHER_EXT = "Father Genetic File: Filename has to be without extension!";
const wxString MOTHER_MISSING = "Mother Genetic File: When you give a father genetic file you also need to give one for the mother!";
const wxString MOTHER_EXT = "Mother Genetic File: Filename has to be without extension!";
const wxString GENETICS_NONE = "Genetics File: Give a genetic file (at least needed for C3 egglayer)";
const wxString GENETICS_EXT = "Genetics File: Filename has to be without extension!";

class Validation : public TemplateInFolderTest {
protected:
    // The three parallel error lists are cleared first so rows from an earlier case do not carry
    // over; then the current rows are read back.
    Rows Validate()
    {
        g_mainFrame->m_errorTexts.Clear();
        g_mainFrame->m_errorStates.Clear();
        g_mainFrame->m_errorGames.Clear();
        g_mainFrame->ValidateTemplate();
        return CurrentRows();
    }
};

// One validation scenario: build fills the tree and the case folder, rows are the expected output,
// and a null corrected means ApplyCorrections is not run for it.
struct Case {
    const char* name;
    std::function<void(AgentTree*, const TempDir&)> build;
    Rows rows;
    // Checks the node values after every ticked row was applied.
    std::function<void(AgentTree*)> corrected;
};

} // namespace

TEST_F(Validation, TreesGiveRowsAndTickedRowsCorrectTheNodes)
{
    // Valid property lists reused by several cases; the DS name "Aa DS" differs from the C3 name,
    // so the equal-names rule does not fire.
    const wxArrayString okC3 = AgentProps(GAME_C3, "Aa", "a.c16");
    const wxArrayString okDs = AgentProps(GAME_DS, "Aa DS", "a.s16", "1 2 3");
    const std::vector<Case> cases = {
        {"all correct",
         [&](AgentTree* t, const TempDir& d) {
             // in.wav is written so the ticked sound exists; gone.c16 is listed with false and is
             // not reported although it is absent.
             d.Write("in.wav", "x");
             AddAgent(t, "Aa", &okC3, &okDs,
                      {{CATEGORY_SOUNDS, "in.wav", true}, {CATEGORY_IMAGES, "gone.c16", false}});
             AddEgg(t, EggValues("Eggy", "g", "m", "f"));
         },
         {},
         nullptr},
        {"both games, only DS wrong: the C3 header goes",
         [&](AgentTree* t, const TempDir&) {
             // Only the DS animation file lacks an extension, so only the DS header "A2" appears;
             // the C3 game produced no rows and gets no header.
             const wxArrayString ds = AgentProps(GAME_DS, "A2", "d");
             AddAgent(t, "Aa", &okC3, &ds);
         },
         {{"Agent 'A2':", 1}, {ANIM_EXT, ERROR_CORRECT}},
         [](AgentTree* t) {
             // The correction appends ".c16" to the DS file only: "d" becomes "d.c16".
             EXPECT_EQ(AgentList(t, 0, GAME_DS)[PROP_ANIMATION_FILE], "d.c16");
             EXPECT_EQ(AgentList(t, 0, GAME_C3)[PROP_ANIMATION_FILE], "a.c16");
         }},
        {"equal names for C3 and DS",
         [&](AgentTree* t, const TempDir&) {
             const wxArrayString c3 = AgentProps(GAME_C3, "Bob", "b.c16");
             const wxArrayString ds = AgentProps(GAME_DS, "Bob", "b.c16");
             AddAgent(t, "Bob", &c3, &ds);
         },
         {{"Agent 'Bob':", 1}, {NAMES_EQUAL, ERROR_CORRECT}},
         [](AgentTree* t) {
             EXPECT_EQ(AgentList(t, 0, GAME_C3)[PROP_AGENT_NAME], "Bob");
             // Only the DS name changes: "Bob" becomes "Bob DS".
             EXPECT_EQ(AgentList(t, 0, GAME_DS)[PROP_AGENT_NAME], "Bob DS");
         }},
        {"animation file and string",
         [&](AgentTree* t, const TempDir&) {
             // Agent A has a wrong extension and a stray letter; agent B has no extension and
             // letters, so every row is ticked (1) and each header's state is its position, 1 then
             // 2.
             const wxArrayString c3 = AgentProps(GAME_C3, "A", "anim.bmp", "1 2 x3");
             const wxArrayString c3b = AgentProps(GAME_C3, "B", "anim", "12 ab");
             AddAgent(t, "A", &c3, nullptr);
             AddAgent(t, "B", &c3b, nullptr);
         },
         {{"Agent 'A':", 1}, {ANIM_EXT, 1}, {ANIM_STRING, 1},
          {"Agent 'B':", 2}, {ANIM_EXT, 1}, {ANIM_STRING, 1}},
         [](AgentTree* t) {
             // ".bmp" is replaced: "anim.bmp" becomes "anim.c16".
             EXPECT_EQ(AgentList(t, 0, GAME_C3)[PROP_ANIMATION_FILE], "anim.c16");
             // Non-digits are dropped and spaces kept: "1 2 x3" becomes "1 2 3", "12 ab" becomes
             // "12 ".
             EXPECT_EQ(AgentList(t, 0, GAME_C3)[PROP_ANIMATION_STRING], "1 2 3");
             EXPECT_EQ(AgentList(t, 1, GAME_C3)[PROP_ANIMATION_FILE], "anim.c16");
             EXPECT_EQ(AgentList(t, 1, GAME_C3)[PROP_ANIMATION_STRING], "12 ");
         }},
        {"missing names, placeholder image, missing cos file",
         [&](AgentTree* t, const TempDir&) {
             // An empty name and the "<FILENAME>.C16" placeholder give manual rows only, and x.cos
             // is absent, so each game's header gets its own missing-cos row; nothing here is
             // applied.
             const wxArrayString c3 = AgentProps(GAME_C3, "", "<FILENAME>.C16", "0");
             const wxArrayString ds = AgentProps(GAME_DS, "D", "", "0");
             AddAgent(t, "x", &c3, &ds, {}, "x.cos", false);
         },
         {{"Agent '':", 1}, {AGENT_NAME, ERROR_MANUAL}, {ANIM_NONE, ERROR_MANUAL},
          {".cos file: x.cos is missing", ERROR_MANUAL},
          {"Agent 'D':", 1}, {ANIM_NONE, ERROR_MANUAL},
          {".cos file: x.cos is missing", ERROR_MANUAL}},
         nullptr},
        {"egg with only a father genetic file: the chain",
         [&](AgentTree* t, const TempDir&) {
             // Corrections chain: the father loses ".gen", then the missing mother and the missing
             // genetics file are both filled from the father, giving "dad" three times.
             AddEgg(t, EggValues("Eggy", "", "", "dad.gen"));
         },
         {{"Egg 'Eggy':", 1}, {FATHER_EXT, 1}, {MOTHER_MISSING, 1}, {GENETICS_NONE, 1}},
         [](AgentTree* t) {
             const wxArrayString& e = EggList(t, 0);
             EXPECT_EQ(e[EGG_FATHER_GENETIC_FILE], "dad");
             EXPECT_EQ(e[EGG_MOTHER_GENETIC_FILE], "dad");
             EXPECT_EQ(e[EGG_GENETICS_FILE], "dad");
         }},
        {"egg: every other rule",
         [&](AgentTree* t, const TempDir&) {
             // Name "New Egg" and the placeholder glyph names give state-2 rows; "1x04" gives a
             // ticked row; with no father to copy from, the missing genetics file can only be
             // fixed by hand.
             AddEgg(t, EggValues("New Egg", "<filename w/o extension>*", "", "", "<filename>.c16",
                                "", "1x04"));
             // Extensions are stripped regardless of case: "g.GEN" becomes "g"; the glyphs get
             // ".c16" added.
             AddEgg(t, EggValues("E2", "g.GEN", "mum.gen", "gen", "m.bmp", "f", "104"));
         },
         {{"Egg 'New Egg':", 1}, {EGG_NAME_ROW, 2}, {MALE_NONE, 2}, {FEMALE_NONE, 2},
          {EGG_ANIM, 1}, {GENETICS_NONE, ERROR_MANUAL},
          {"Egg 'E2':", 2}, {MALE_EXT, 1}, {FEMALE_EXT, 1}, {FATHER_EXT, 1}, {MOTHER_EXT, 1},
          {GENETICS_EXT, 1}},
         [](AgentTree* t) {
             EXPECT_EQ(EggList(t, 0)[EGG_ANIMATION_STRING], "104");
             const wxArrayString& e = EggList(t, 1);
             EXPECT_EQ(e[EGG_GLYPH_FILE], "m.c16");
             EXPECT_EQ(e[EGG_GLYPH_FILE_2], "f.c16");
             EXPECT_EQ(e[EGG_FATHER_GENETIC_FILE], "gen");  // a name without '.' stays whole
             EXPECT_EQ(e[EGG_MOTHER_GENETIC_FILE], "mum");
             EXPECT_EQ(e[EGG_GENETICS_FILE], "g");
         }},
        {"missing INLINE files, third child's position",
         [&](AgentTree* t, const TempDir& d) {
             // here.c16 exists and is not reported; each other ticked file is reported, dup.gen
             // once per entry, and off.catalogue not at all. The header state 3 is the egg's
             // position among the root's children.
             d.Write("here.c16", "x");
             AddEgg(t, EggValues("E1", "g", "m", "f"));
             AddAgent(t, "Aa", &okC3, &okDs);
             AddEgg(t, EggValues("E3", "g", "m", "f"),
                    {{CATEGORY_IMAGES, "here.c16", true},
                     {CATEGORY_SOUNDS, "Images_click.wav", true},
                     {CATEGORY_CATALOGUES, "x.catalogue", true},
                     {CATEGORY_CATALOGUES, "off.catalogue", false},
                     {CATEGORY_GENETICS, "dup.gen", true},
                     {CATEGORY_GENETICS, "dup.gen", true}});
         },
         {{"Egg 'E3':", 3}, {"Sounds: Images_click.wav is missing", 1},
          {"Catalogues: x.catalogue is missing", 1}, {"Genetics: dup.gen is missing", 1},
          {"Genetics: dup.gen is missing", 1}},
         [](AgentTree* t) {
             // Applying clears the flag of each missing file but keeps it listed; the file that
             // exists keeps flag 1.
             EXPECT_EQ(Category(t, 2, CATEGORY_IMAGES)->m_flags[0], 1);
             EXPECT_EQ(Category(t, 2, CATEGORY_SOUNDS)->m_flags[0], 0);
             AgentItemRecord* catalogues = Category(t, 2, CATEGORY_CATALOGUES);
             ASSERT_EQ(catalogues->m_strings.size(), 2u);  // the file stays listed
             EXPECT_EQ(catalogues->m_strings[0], "x.catalogue");
             EXPECT_EQ(catalogues->m_flags[0], 0);
             AgentItemRecord* genetics = Category(t, 2, CATEGORY_GENETICS);
             EXPECT_EQ(genetics->m_flags[0], 0);
             EXPECT_EQ(genetics->m_flags[1], 0);
         }},
        {"many INLINE files: only those that are not there as files",
         [&](AgentTree* t, const TempDir& d) {
             // Files f00.c16 to f39.c16 are all ticked but f07 and f35 are never written, so only
             // those two are reported among them.
             std::vector<File> files;
             for (int i = 0; i < 40; ++i) {
                 const wxString name = wxString::Format("f%02d.c16", i);
                 if (i != 7 && i != 35)
                     d.Write(name, "x");
                 files.push_back({CATEGORY_IMAGES, name, true});
             }
             // F00.c16 differs from the written f00.c16 only in case and is still reported
             // missing, so the lookup is case-sensitive here.
             files.push_back({CATEGORY_IMAGES, "F00.c16", true});  // another spelling
             wxMkdir(d.File("sub"));
             d.Write("sub/in.wav", "x");
             const std::string real = d.File("f00.c16").ToStdString();
             // A link to an existing file counts as present, a dangling link as missing, a
             // directory as missing, and a file in a subfolder as present.
             ASSERT_EQ(symlink(real.c_str(), d.File("link.wav").fn_str()), 0);
             ASSERT_EQ(symlink("nowhere", d.File("dangling.wav").fn_str()), 0);
             for (const char* name : {"link.wav", "dangling.wav", "sub", "sub/in.wav"})
                 files.push_back({CATEGORY_SOUNDS, name, true});
             AddAgent(t, "Aa", &okC3, nullptr, files);
         },
         {{"Agent 'Aa':", 1}, {"Images: f07.c16 is missing", 1},
          {"Images: f35.c16 is missing", 1}, {"Images: F00.c16 is missing", 1},
          {"Sounds: dangling.wav is missing", 1}, {"Sounds: sub is missing", 1}},
         nullptr},
        {"file rows of an agent for both games follow its DS header",
         [&](AgentTree* t, const TempDir&) {
             // For an agent of both games, its file rows come after the DS header, named "Aa DS".
             AddAgent(t, "Aa", &okC3, &okDs, {{CATEGORY_BACKGROUNDS, "b.blk", true}});
         },
         {{"Agent 'Aa DS':", 1}, {"Backgrounds: b.blk is missing", 1}},
         [](AgentTree* t) { EXPECT_EQ(Category(t, 0, CATEGORY_BACKGROUNDS)->m_flags[0], 0); }},
        {"an agent for neither game is not examined",
         [&](AgentTree* t, const TempDir&) {
             // Invalid C3 values plus a missing ticked image would give rows, but with the C3 game
             // off and no DS list, nothing about this agent is examined.
             const wxArrayString bad = AgentProps(GAME_C3, "", "x.bmp", "x");
             AddEgg(t, EggValues("E1", "g", "m", "f"));
             AddAgent(t, "None", &bad, nullptr, {{CATEGORY_IMAGES, "gone.c16", true}});
             // The C3 list stays, but the game is off.
             t->GetNodeData(t->GetChildAt(t->GetRootItem(), 1))->m_record.m_flags[GAME_C3] = 0;
         },
         {},
         nullptr},
        {"two eggs of one name: the second one is corrected",
         [&](AgentTree* t, const TempDir&) {
             // A repeated egg name is not reported itself; only the second egg's "two.bmp" is,
             // under a header at position 2.
             AddEgg(t, EggValues("Twin", "g", "m", "f"));
             AddEgg(t, EggValues("Twin", "g", "m", "f", "two.bmp"));
         },
         {{"Egg 'Twin':", 2}, {MALE_EXT, 1}},
         [](AgentTree* t) {
             EXPECT_EQ(EggList(t, 0)[EGG_GLYPH_FILE], "m.c16");
             EXPECT_EQ(EggList(t, 1)[EGG_GLYPH_FILE], "two.c16");
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh tree and a fresh folder; the template path points into
        // that folder, where the case's relative file names are looked up.
        NewTree(tree);
        TempDir caseDir;
        g_templatePath = caseDir.File("agent.txt");
        c.build(tree, caseDir);
        const Rows rows = Validate();
        EXPECT_EQ(rows, c.rows) << Show(rows);
        // Corrections are applied only when the case checks them; the rows left must equal
        // Remaining of the expected rows.
        if (c.corrected) {
            g_mainFrame->ApplyCorrections();
            EXPECT_EQ(CurrentRows(), Remaining(c.rows)) << Show(CurrentRows());
            c.corrected(tree);
        }
    }
}

TEST_F(Validation, UntickedAndCrossedRowsStayWithTheirHeaders)
{
    // Aa gets a state-2 row that stays, Bb a ticked row that is applied, Cc two ticked rows.
    const wxArrayString aa = AgentProps(GAME_C3, "Aa", "");          // crossed row only
    const wxArrayString bb = AgentProps(GAME_C3, "Bb", "b.bmp");     // ticked row only
    const wxArrayString cc = AgentProps(GAME_C3, "Cc", "c.x", "7y");  // two ticked rows
    AddAgent(tree, "Aa", &aa, nullptr);
    AddAgent(tree, "Bb", &bb, nullptr);
    AddAgent(tree, "Cc", &cc, nullptr);
    ASSERT_EQ(Validate(), (Rows{{"Agent 'Aa':", 1}, {ANIM_NONE, 2}, {"Agent 'Bb':", 2},
                                {ANIM_EXT, 1}, {"Agent 'Cc':", 3}, {ANIM_EXT, 1},
                                {ANIM_STRING, 1}}));
    // Row indices: 0 Aa header, 1 ANIM_NONE, 2 Bb header, 3 ANIM_EXT, 4 Cc header, 5 ANIM_EXT, 6
    // ANIM_STRING.
    g_mainFrame->m_errorStates[6] = ERROR_SKIP;  // the user unticks Cc's string row

    g_mainFrame->ApplyCorrections();
    // The header states 1 and 2 are positions, not "ticked" or "crossed".
    EXPECT_EQ(CurrentRows(), (Rows{{"Agent 'Aa':", 1}, {ANIM_NONE, 2}, {"Agent 'Cc':", 3},
                                   {ANIM_STRING, ERROR_SKIP}}));
    // Bb's only row was applied, so its header is gone; Cc's file is fixed but its unticked string
    // stays "7y".
    EXPECT_EQ(AgentList(tree, 1, GAME_C3)[PROP_ANIMATION_FILE], "b.c16");
    EXPECT_EQ(AgentList(tree, 2, GAME_C3)[PROP_ANIMATION_FILE], "c.c16");
    EXPECT_EQ(AgentList(tree, 2, GAME_C3)[PROP_ANIMATION_STRING], "7y");

    // Nothing ticked: the rows stay as they are.
    g_mainFrame->ApplyCorrections();
    // A second apply with nothing ticked leaves all four rows.
    EXPECT_EQ(CurrentRows().size(), 4u);
}

TEST_F(Validation, EqualNamesWithTheNameRowUntickedCorrectOnlyTheDsGame)
{
    // "x.s16" raises no C3 row; the DS file "y" raises the extension row, so the header shows one
    // name and two rows.
    const wxArrayString c3 = AgentProps(GAME_C3, "Same", "x.s16");
    const wxArrayString ds = AgentProps(GAME_DS, "Same", "y");
    AddAgent(tree, "Same", &c3, &ds);
    ASSERT_EQ(Validate(),
              (Rows{{"Agent 'Same':", 1}, {NAMES_EQUAL, 1}, {ANIM_EXT, 1}}));
    // Unticking the names row leaves both names "Same", while the ticked DS extension row is still
    // applied.
    g_mainFrame->m_errorStates[1] = ERROR_SKIP;
    g_mainFrame->ApplyCorrections();
    EXPECT_EQ(CurrentRows(), (Rows{{"Agent 'Same':", 1}, {NAMES_EQUAL, ERROR_SKIP}}));
    EXPECT_EQ(AgentList(tree, 0, GAME_C3)[PROP_ANIMATION_FILE], "x.s16");
    EXPECT_EQ(AgentList(tree, 0, GAME_DS)[PROP_ANIMATION_FILE], "y.c16");
    EXPECT_EQ(AgentList(tree, 0, GAME_DS)[PROP_AGENT_NAME], "Same");
}

TEST_F(Validation, ApplyingSelectsTheRoot)
{
    const wxArrayString c3 = AgentProps(GAME_C3, "A", "a.bmp");
    wxTreeItemId agent = AddAgent(tree, "A", &c3, nullptr);
    // Selecting a child first shows that applying moves the selection to the root.
    tree->SelectItem(tree->GetChildAt(agent, 0));
    Validate();
    g_mainFrame->ApplyCorrections();
    EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
}

TEST_F(Validation, CorrectedTemplateIsWrittenByteForByte)
{
    struct Case {
        const char* name;
        std::function<void(AgentTree*)> build;
        std::function<void(const std::string&)> check;
    };
    const std::vector<Case> cases = {
        {"egg genetics chain",
         [](AgentTree* t) { AddEgg(t, EggValues("Eggy", "", "", "dad.gen")); },
         [](const std::string& bytes) {
             // The corrected genetics chain appears in the written file with "dad" for all three
             // files, and the glyph files written as "m.c16" and "f.c16".
             EXPECT_EQ(bytes,
                       "\"en-GB\"\r\n\r\ngroup EGGS \"Eggy\"\r\n\"Agent Type\" 0\r\n"
                       "\"Script Count\" 0\r\n\r\n\"Genetics File\" \"dad\"\r\n"
                       "\"Mother Genetic File\" \"dad\"\r\n\"Father Genetic File\" \"dad\"\r\n"
                       "\"Egg Glyph File\" \"m.c16\"\r\n\"Egg Glyph File 2\" \"f.c16\"\r\n"
                       "\"Egg Gallery male\" \"m\"\r\n\"Egg Gallery female\" \"f\"\r\n"
                       "\"Egg Animation String\" \"104\"\r\n\r\n\"Dependency Count\" 0\r\n"
                       "\r\n\r\n");
         }},
        {"agent animation file and string",
         [](AgentTree* t) {
             const wxArrayString c3 = AgentProps(GAME_C3, "A", "anim.bmp", "1 2 x3");
             AddAgent(t, "A", &c3, nullptr);
         },
         [](const std::string& bytes) {
             EXPECT_NE(bytes.find("\"Agent Animation File\" \"anim.c16\"\r\n"
                                  "\"Agent Animation Gallery\" \"anim\"\r\n"
                                  "\"Agent Animation String\" \"1 2 3\"\r\n"),
                       std::string::npos)
                 << bytes;
         }},
        {"equal names",
         [](AgentTree* t) {
             const wxArrayString c3 = AgentProps(GAME_C3, "Bob", "b.c16");
             const wxArrayString ds = AgentProps(GAME_DS, "Bob", "b.c16");
             AddAgent(t, "Bob", &c3, &ds);
         },
         [](const std::string& bytes) {
             EXPECT_NE(bytes.find("group AGNT \"Bob\"\r\n"), std::string::npos) << bytes;
             EXPECT_NE(bytes.find("group DSAG \"Bob DS\"\r\n"), std::string::npos) << bytes;
         }},
        {"missing INLINE file",
         [](AgentTree* t) {
             AddEgg(t, EggValues("Eggy", "g", "m", "f"),
                    {{CATEGORY_CATALOGUES, "x.catalogue", true}});
         },
         [](const std::string& bytes) {
             EXPECT_NE(bytes.find("\"Dependency 1\" \"x.catalogue\"\r\n"
                                  "\"Dependency Category 1\" 7\r\n"),
                       std::string::npos)
                 << bytes;
             // A missing inline file is written only as a dependency, with no "inline FILE" line
             // anywhere.
             EXPECT_EQ(bytes.find("inline FILE"), std::string::npos) << bytes;
         }},
    };
    TempDir noCompiler;
    // The PRAYBuilder path points at an empty folder, so compiling stops at "not found" after the
    // template is written.
    wxConfigBase::Get()->Write("/Options/Path to PRAYBuilder", noCompiler.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewTree(tree);
        TempDir caseDir;
        g_templatePath = caseDir.File("agent.txt");
        c.build(tree);
        // Queued answers are used in order: OK on the errors dialog applies the ticked rows, then
        // OK dismisses the not-found message.
        answers.AddCode(wxID_OK);  // "Pray errors": apply the ticked rows
        answers.AddCode(wxID_OK);  // "PRAYBuilder not found"
        SendCommand(ID_COMPILE);
        PumpEvents(50);
        EXPECT_EQ(answers.Last().title, "PRAYBuilder not found");
        const std::string bytes = ReadBytes(g_templatePath);
        // The file on disk must match the tree's in-memory template text exactly, CRLF line ends
        // included.
        EXPECT_EQ(bytes, tree->GetTemplateText().ToStdString());
        c.check(bytes);
    }
}
