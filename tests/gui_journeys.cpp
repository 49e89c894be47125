// Whole journeys through the main window, as a user makes them: the
// commands sent as menu clicks, tree nodes clicked, values typed into the
// real controls, every dialog answered in the order it comes, and what ends
// up on disk checked byte for byte.
#include "harness/command_steps.h"
#include "harness/compile_steps.h"
#include "harness/gui_harness.h"

#include "app/add_files_dialog.h"
#include "app/compile_process.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/cos_notebook.h"
#include "model/creator_info_notebook.h"
#include "model/ids.h"
#include "model/text_util.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/spinctrl.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

void UseStandInCompiler()
{
    wxConfigBase::Get()->Write("/Options/Path to PRAYBuilder", BinDir());
}

// Types each name into the add-files dialog and presses its Add button,
// then Ok.
void AnswerWithTypedFiles(DialogAnswers& answers, const std::vector<wxString>& names)
{
    answers.Add([names](wxDialog* dialog) {
        AddFilesDialog* files = wxDynamicCast(dialog, AddFilesDialog);
        EXPECT_TRUE(files) << "expected the add-files dialog, got "
                           << dialog->GetClassInfo()->GetClassName();
        if (!files)
            return int(wxID_CANCEL);
        for (const wxString& name : names) {
            files->m_fileNameText->SetValue(name);
            wxCommandEvent click(wxEVT_BUTTON, ID_ADDFILES_ADD);
            click.SetEventObject(files);
            files->GetEventHandler()->ProcessEvent(click);
        }
        return int(wxID_OK);
    });
}

// ---- Journey 1: a new agent from its script, compiled ----

const std::string ROBO_COS = "* Robo, a small tin robot.\r\n"
                             "inst\r\n"
                             "new: simp 2 15 2000 \"robo\" 3 0 1000\r\n"
                             "attr 199\r\n"
                             "tick 30\r\n"
                             "scrp 2 15 2000 9\r\n"
                             "    inst\r\n"
                             "    sndc \"whirr\"\r\n"
                             "endm\r\n"
                             "scrp 2 15 2000 1\r\n"
                             "    inst\r\n"
                             "    snde \"beep\"\r\n"
                             "endm\r\n"
                             "rscr\r\n"
                             "enum 2 15 2000\r\n"
                             "    kill targ\r\n"
                             "next\r\n";

// Media with bytes a text conversion would spoil.
const std::string ROBO_IMAGE("C16\0\x01\xff\x80", 7);
const std::string WHIRR_SOUND("RIFF\x04\0\0\0WAVE\r\n", 14);
const std::string BEEP_SOUND("RIFF\x02\0\0\0\xe9\n", 10);

// What the user types as the description: two lines, quotes and a tab.
const wxString TYPED_DESCRIPTION = "A tin robot.\nClick him and he says \"beep\"\tat once.";
// How the template holds it.
const std::string STORED_DESCRIPTION =
    "A tin robot.\\nClick him and he says \\\"beep\\\"\\tat once.";

} // namespace

TEST_F(GuiTest, JourneyNewAgentEditedSavedAsAndCompiled)
{
    CreateMainFrame();
    UseStandInCompiler();
    wxConfigBase::Get()->Write("/Options/Default Agent Type", long(AGENTTYPE_ASK));
    TempDir dir;
    dir.Write("robo.c16", ROBO_IMAGE);
    dir.Write("whirr.wav", WHIRR_SOUND);
    dir.Write("beep.wav", BEEP_SOUND);
    const wxString script = dir.Write("robo.cos", ROBO_COS);

    // File -> New -> "Agent(s)", the script, "C3 and DS".
    NewFromScripts(answers, {script}, ID_CHOICE_BUTTON3);
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"robo"});
    ASSERT_EQ(Outline(ItemAt({"robo", "Additional files"})),
              "Images robo.c16=1\nSounds whirr.wav=1 beep.wav=1\n");

    // Click the Creatorinfo node and type into both pages.
    const wxTreeItemId info = ItemAt({"robo", "Creatorinfo"});
    const wxTreeItemId cosFile = ItemAt({"robo", "Cosfile"});
    ASSERT_TRUE(info.IsOk() && cosFile.IsOk()) << Outline(Tree()->GetRootItem());
    Tree()->SelectItem(info);
    MainFrame* frame = g_mainFrame;
    CreatorInfoNotebook* page = frame->m_creatorInfoNotebook;
    ASSERT_TRUE(page && page->IsShown());
    EXPECT_EQ(page->m_c3Name->GetValue(), "robo");
    page->m_c3Name->SetValue("Robo");
    page->m_c3Description->SetValue(TYPED_DESCRIPTION);
    page->m_c3Bioenergy->SetValue("75");
    page->m_dsName->SetValue("Robo DS");
    page->m_dsDescription->SetValue(TYPED_DESCRIPTION);

    // Clicking another node stores the pages into the node, escaped.
    Tree()->SelectItem(cosFile);
    EXPECT_TRUE(frame->m_cosNotebook->IsShown());
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"Robo"});
    const ArrayOfStringArrays& stored = Tree()->GetNodeData(info)->m_record.m_values;
    EXPECT_EQ(Bytes(stored[GAME_C3][PROP_DESCRIPTION]), STORED_DESCRIPTION);
    EXPECT_EQ(stored[GAME_C3][PROP_BIOENERGY], "75");
    EXPECT_EQ(Bytes(stored[GAME_DS][PROP_DESCRIPTION]), STORED_DESCRIPTION);
    // Back on the node, the text is shown as it was typed.
    Tree()->SelectItem(info);
    EXPECT_EQ(page->m_c3Description->GetValue(), TYPED_DESCRIPTION);
    EXPECT_EQ(page->m_c3Bioenergy->GetValue(), 75);
    Tree()->SelectItem(Tree()->GetRootItem());
    const std::string text = RootText();
    EXPECT_EQ(Bytes(frame->m_templateView->GetText()), text);

    // File -> Save as, agent.txt beside the script.
    const wxString saved = dir.File("agent.txt");
    answers.AddFile(saved);
    SendCommand(wxID_SAVEAS);
    ASSERT_EQ(ReadBytes(saved), text + "\r\n");
    EXPECT_EQ(g_templatePath, saved);
    EXPECT_EQ(frame->m_newTemplate, TEMPLATE_HAS_FILE);
    EXPECT_EQ(frame->m_fileHistory->GetHistoryFile(0), saved);
    EXPECT_TRUE(Contains(text, "group AGNT \"Robo\"\r\n\"Agent Type\" 0\r\n\r\n"
                               "\"Agent Description\" \"" + STORED_DESCRIPTION + "\"\r\n"
                               "\"Agent Animation File\" \"robo.c16\"\r\n"))
        << text;
    EXPECT_TRUE(Contains(text, "\"Agent Bioenergy Value\" 75\r\n")) << text;
    EXPECT_TRUE(Contains(text, "group DSAG \"Robo DS\"\r\n\"Agent Type\" 0\r\n\r\n"
                               "\"Agent Description\" \"" + STORED_DESCRIPTION + "\"\r\n"))
        << text;
    EXPECT_TRUE(Contains(text, "\"Script 1\" @ \"robo.cos\"\r\n")) << text;
    EXPECT_TRUE(Contains(text, "\"Dependency Count\" 3\r\n\"Dependency 1\" \"robo.c16\"\r\n"
                               "\"Dependency Category 1\" 2\r\n\"Dependency 2\" \"whirr.wav\"\r\n"
                               "\"Dependency Category 2\" 1\r\n\"Dependency 3\" \"beep.wav\"\r\n"
                               "\"Dependency Category 3\" 1\r\n"))
        << text;
    const std::string inlineLines = "inline FILE \"robo.c16\" \"robo.c16\"\r\n"
                                    "inline FILE \"whirr.wav\" \"whirr.wav\"\r\n"
                                    "inline FILE \"beep.wav\" \"beep.wav\"\r\n";
    ASSERT_GT(text.size(), inlineLines.size());
    EXPECT_EQ(text.substr(text.size() - inlineLines.size()), inlineLines);

    // Edit -> Compile with the stand-in: no question on the way.
    const size_t dialogsBefore = answers.Shown().size();
    CompileProgressDialog* progress = CompileAndWait();
    ASSERT_TRUE(progress);
    EXPECT_EQ(answers.Shown().size(), dialogsBefore);
    EXPECT_EQ(progress->m_label->GetLabel(), "Compiling successful :-)");
    // The compile run writes the template again, byte for byte.
    EXPECT_EQ(ReadBytes(saved), text);

    const std::string log = ReadBytes(dir.File("prayoutput.info"));
    const std::string body = AfterLogHeader(log);
    EXPECT_EQ(body.rfind("PRAYBuilder stand-in 1.0\r\nTemplate: " + Bytes(saved) + "\r\n", 0), 0u)
        << log;
    EXPECT_TRUE(Contains(body, "\r\nCompiling group AGNT \"Robo\"\r\n")) << body;
    ASSERT_GE(body.size(), 8u);
    EXPECT_EQ(body.substr(body.size() - 8), "Done\r\n\r\n");

    const std::vector<AgentFileBlock> blocks = ReadAgentFile(ReadBytes(dir.File("agent.agents")));
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0].type + " " + blocks[0].name, "AGNT Robo");
    EXPECT_EQ(blocks[1].type + " " + blocks[1].name, "DSAG Robo DS");
    const char* typed = "A tin robot.\nClick him and he says \"beep\"\tat once.";
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(blocks[i].name);
        const GroupTags tags = ReadGroupTags(blocks[i].data);
        EXPECT_TRUE(tags.complete);
        EXPECT_EQ(tags.Text("Agent Description"), typed);
        EXPECT_EQ(tags.Text("Script 1"), ROBO_COS);
        EXPECT_EQ(tags.Text("Agent Animation File"), "robo.c16");
        EXPECT_EQ(tags.Number("Dependency Count"), 3);
    }
    EXPECT_EQ(ReadGroupTags(blocks[0].data).Number("Agent Bioenergy Value"), 75);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"robo.c16", ROBO_IMAGE}, {"whirr.wav", WHIRR_SOUND}, {"beep.wav", BEEP_SOUND}};
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(blocks[2 + i].type + " " + blocks[2 + i].name, "FILE " + files[i].first);
        EXPECT_EQ(blocks[2 + i].data, files[i].second) << files[i].first;
    }

    // Ok gives the main window back.
    PressProgressOk(progress);
    EXPECT_TRUE(frame->IsEnabled());
}

// ---- Journey 2: an opened template changed and saved ----

namespace {

const std::string SEPARATOR =
    "\r\n\r\n\r\n(- ooooooooooooooooooooo Next Agent ooooooooooooooooooooo -)\r\n\r\n";

const std::string ALPHA_HEAD =
    "group AGNT \"Alpha\"\r\n\"Agent Type\" 0\r\n\r\n"
    "\"Agent Description\" \"The first one.\\nIt says \\\"hi\\\".\"\r\n"
    "\"Agent Animation File\" \"alpha.c16\"\r\n\"Agent Animation Gallery\" \"alpha\"\r\n"
    "\"Agent Animation String\" \"0 1 2\"\r\n\"Agent Bioenergy Value\" 10\r\n\r\n"
    "\"Script Count\" 1\r\n\"Script 1\" @ \"alpha.cos\"\r\n\r\n";
const std::string ALPHA_TAIL =
    "\r\n\r\n\"Remove script\" \"enum 2 15 3000 kill targ next \"\r\n\r\n\r\n"
    "inline FILE \"alpha.c16\" \"alpha.c16\"\r\n";

const std::string BETA =
    "group DSAG \"Beta\"\r\n\"Agent Type\" 0\r\n\r\n"
    "\"Agent Description\" \"The second one.\"\r\n"
    "\"Agent Animation File\" \"beta.c16\"\r\n\"Agent Animation Gallery\" \"beta\"\r\n"
    "\"Agent Animation String\" \"0\"\r\n\"Agent Sprite First Image\" 0\r\n\r\n"
    "\"Script Count\" 1\r\n\"Script 1\" @ \"beta.cos\"\r\n\r\n"
    "\"Dependency Count\" 2\r\n\"Dependency 1\" \"beta.c16\"\r\n\"Dependency Category 1\" 2\r\n"
    "\"Dependency 2\" \"buzz.wav\"\r\n\"Dependency Category 2\" 1\r\n\r\n\r\n"
    "\"Remove script\" \"enum 2 15 3001 kill targ next \"\r\n\r\n\r\n"
    "inline FILE \"beta.c16\" \"beta.c16\"\r\n";

const std::string GAMMA =
    "group EGGS \"Gamma\"\r\n\"Agent Type\" 0\r\n\"Script Count\" 0\r\n\r\n"
    "\"Genetics File\" \"gamma*\"\r\n"
    "\"Egg Glyph File\" \"gamma_m.c16\"\r\n\"Egg Glyph File 2\" \"gamma_f.c16\"\r\n"
    "\"Egg Gallery male\" \"gamma_m\"\r\n\"Egg Gallery female\" \"gamma_f\"\r\n"
    "\"Egg Animation String\" \"104\"\r\n\r\n"
    "\"Dependency Count\" 2\r\n\"Dependency 1\" \"gamma_m.c16\"\r\n\"Dependency Category 1\" 2\r\n"
    "\"Dependency 2\" \"gamma.gen\"\r\n\"Dependency Category 2\" 3\r\n\r\n\r\n"
    "inline FILE \"gamma_m.c16\" \"gamma_m.c16\"\r\n";

// Two agents and an egg, as the program writes them.
const std::string THREE_ENTRIES =
    "\"en-GB\"\r\n\r\n" + ALPHA_HEAD +
    "\"Dependency Count\" 1\r\n\"Dependency 1\" \"alpha.c16\"\r\n\"Dependency Category 1\" 2\r\n" +
    ALPHA_TAIL + SEPARATOR + BETA + SEPARATOR + GAMMA;

// After typed files were added to Alpha and Beta was deleted: the new
// names follow Alpha's image in their categories' order, not INLINE.
const std::string ALPHA_AND_GAMMA =
    "\"en-GB\"\r\n\r\n" + ALPHA_HEAD +
    "\"Dependency Count\" 4\r\n"
    "\"Dependency 1\" \"alpha.c16\"\r\n\"Dependency Category 1\" 2\r\n"
    "\"Dependency 2\" \"alpha_walk.c16\"\r\n\"Dependency Category 2\" 2\r\n"
    "\"Dependency 3\" \"chime.wav\"\r\n\"Dependency Category 3\" 1\r\n"
    "\"Dependency 4\" \"alpha.catalogue\"\r\n\"Dependency Category 4\" 7\r\n" +
    ALPHA_TAIL + SEPARATOR + GAMMA;

} // namespace

TEST_F(GuiTest, JourneyOpenedTemplateGetsFilesLosesAnAgentAndIsSaved)
{
    CreateMainFrame();
    TempDir dir;
    dir.Write("alpha.cos", "* alpha\r\n");
    dir.Write("beta.cos", "* beta\r\n");
    const wxString path = dir.Write("three.txt", THREE_ENTRIES);

    // File -> Open: the tree shows the template as the file has it.
    OpenTemplate(answers, path);
    ASSERT_EQ(TopLabels(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    ASSERT_EQ(RootText(), THREE_ENTRIES);

    // Edit -> Add files for Alpha, typed in: they are not in the folder yet.
    // A name Alpha has already (in other letter case) is not added twice.
    Tree()->SelectItem(ItemAt({"Alpha", "Cosfile"}));
    answers.AddCode(wxID_NO);
    AnswerWithTypedFiles(answers, {"alpha_walk.c16", "chime.wav", "ALPHA.C16", "alpha.catalogue"});
    SendCommand(ID_ADD_FILES);
    ASSERT_GE(answers.Shown().size(), 2u);
    const ShownDialog choose = answers.Shown()[answers.Shown().size() - 2];
    EXPECT_EQ(choose.title, "Choose");
    EXPECT_EQ(choose.message, "Do those files exist on your project path?");
    EXPECT_EQ(answers.Last().className, "AddFilesDialog");
    EXPECT_EQ(Outline(ItemAt({"Alpha", "Additional files"})),
              "Images alpha.c16=1 alpha_walk.c16=0\nSounds chime.wav=0\n"
              "Catalogues alpha.catalogue=0\n");
    EXPECT_EQ(Tree()->GetSelection(), ItemAt({"Alpha", "Additional files"}));

    // Edit -> Delete agent, with Beta's files selected, confirmed.
    Tree()->SelectItem(ItemAt({"Beta", "Additional files", "Sounds"}));
    answers.AddCode(wxID_YES);
    SendCommand(ID_DELETE_AGENT_OR_EGG);
    EXPECT_EQ(answers.Last().title, "Caution");
    EXPECT_EQ(answers.Last().message, "Do you really want to delete this agent:\n\n    Beta");
    EXPECT_EQ(TopLabels(), (std::vector<std::string>{"Alpha", "Gamma"}));

    // A click on the root shows the template as it now is.
    Tree()->SelectItem(Tree()->GetRootItem());
    EXPECT_EQ(Bytes(g_mainFrame->m_templateView->GetText()), ALPHA_AND_GAMMA);

    // File -> Save writes the changed template exactly, nothing added.
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(path), ALPHA_AND_GAMMA);
    EXPECT_EQ(RootText(), ALPHA_AND_GAMMA);
    EXPECT_EQ(g_templatePath, path);

    // And the saved file opens into the same tree.
    const std::string outline = Outline(Tree()->GetRootItem());
    OpenTemplate(answers, path);
    EXPECT_EQ(Outline(Tree()->GetRootItem()), outline);
    EXPECT_EQ(RootText(), ALPHA_AND_GAMMA);
}

// ---- Journey 3: the sample project ----

TEST_F(GuiTest, JourneySampleProjectOpensSavesUnchangedAndCompiles)
{
    // The sample is copied: the journey writes, and the build's copy is
    // shared by every test that runs at the same time.
    TempDir dir;
    const wxString sample = BinDir() + "/project/tux";
    for (const char* name : {"tux_sample.txt", "tux.cos", "tux.c16", "tux_hi.wav", "tux_step.wav"})
        ASSERT_TRUE(wxCopyFile(sample + "/" + name, dir.File(name))) << name;
    const wxString path = dir.File("tux_sample.txt");
    const std::string original = ReadBytes(path);
    ASSERT_FALSE(original.empty());

    CreateMainFrame();
    UseStandInCompiler();
    OpenTemplate(answers, path);
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"Tux"});
    EXPECT_EQ(RootText(), original);

    // Looking at every node stores each view back as it was shown.
    const std::vector<std::vector<wxString>> clicks = {
        {"Tux"},
        {"Tux", "Creatorinfo"},
        {"Tux", "Cosfile"},
        {"Tux", "Additional files"},
        {"Tux", "Additional files", "Images"},
        {"Tux", "Additional files", "Sounds"},
        {"Tux", "Creatorinfo"},
        {}};
    for (const auto& labels : clicks) {
        const wxTreeItemId item = ItemAt(labels);
        ASSERT_TRUE(item.IsOk()) << (labels.empty() ? "root" : labels.back());
        Tree()->SelectItem(item);
    }

    // File -> Save of an unchanged template writes the very same bytes.
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_TRUE(answers.Shown().size() == 1u) << "only the file dialog of Open";

    CompileProgressDialog* progress = CompileAndWait();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_EQ(ReadBytes(path), original);
    const std::string body = AfterLogHeader(ReadBytes(dir.File("prayoutput.info")));
    EXPECT_EQ(body.rfind("PRAYBuilder stand-in 1.0\r\n", 0), 0u) << body;

    const std::vector<AgentFileBlock> blocks =
        ReadAgentFile(ReadBytes(dir.File("tux_sample.agents")));
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0].type + " " + blocks[0].name, "AGNT Tux");
    EXPECT_EQ(blocks[1].type + " " + blocks[1].name, "DSAG Tux DS");
    const GroupTags ds = ReadGroupTags(blocks[1].data);
    EXPECT_TRUE(ds.complete);
    EXPECT_EQ(ds.Text("Agent Description-de"),
              "Ein kleiner Pinguin, der herumwatschelt und Hallo sagt, wenn man ihn anklickt.");
    EXPECT_EQ(ds.Text("Remove script"),
              "enum 2 15 5000 kill targ next  scrx 2 15 5000 9 scrx 2 15 5000 1");
    const char* files[] = {"tux.c16", "tux_hi.wav", "tux_step.wav"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(blocks[2 + i].type + " " + blocks[2 + i].name, std::string("FILE ") + files[i]);
        EXPECT_EQ(blocks[2 + i].data, ReadBytes(dir.File(files[i])));
    }
    PressProgressOk(progress);
    EXPECT_TRUE(g_mainFrame->IsEnabled());
}
