// The Compile command end to end: the real compiler stand-in from the
// build folder, and small shell scripts in its place where a test needs a
// compiler that behaves in a certain way.
#include "harness/compile_steps.h"
#include "harness/drawn.h"
#include "harness/gui_harness.h"
#include "compile_fixture.h"

#include "app/compile_process.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/ids.h"
#include "model/text_util.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace testing_support;
using namespace compile_fixture;

namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Makes a program "praybuilder" of the given text in folder, and that
// folder the compiler's.
void UseCompilerFile(const TempDir& folder, const std::string& text)
{
    const wxString path = folder.File("praybuilder");
    WriteBytes(path, text);
    chmod(path.fn_str(), 0755);
    wxConfigBase::Get()->Write("/Options/Path to PRAYBuilder", folder.Path());
}

mode_t ModeOf(const wxString& path)
{
    struct stat status;
    return stat(path.fn_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class Compile : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        CreateMainFrame();
        tree = g_mainFrame->m_agentTree;
        UseFolder(dir.Path());
        SetCompilerFolder(BinDir());
    }

    // A template with one C3 agent in the folder: its script, its image.
    void UseFolder(const wxString& folder) { UseOneAgentTemplate(tree, folder); }

    static void SetCompilerFolder(const wxString& folder)
    {
        wxConfigBase::Get()->Write("/Options/Path to PRAYBuilder", folder);
    }

    // A shell script as the compiler, in a folder of its own.
    void UseScriptCompiler(const std::string& body)
    {
        UseCompilerFile(scripts, "#!/bin/sh\n" + body);
    }

    std::string Log() const
    {
        return ReadBytes(JoinPath(CutAtLastSeparator(g_templatePath), "prayoutput.info"));
    }

    AgentTree* tree = nullptr;
    TempDir dir;
    TempDir scripts;
};

} // namespace

TEST_F(Compile, RealCompilerSucceedsWritesAgentFileAndLog)
{
    SetCompilerFolder(BinDir() + "/");  // a trailing separator gets no second one
    SendCommand(ID_COMPILE);
    CompileProgressDialog* dialog = LatestProgressDialog();
    ASSERT_TRUE(dialog);
    // Before the first output: dialog up, main window disabled.
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetTitle(), "Compilation Progress");
    EXPECT_EQ(dialog->m_label->GetLabel(), "Starting compilation...");
    EXPECT_FALSE(dialog->m_okButton->IsEnabled());
    EXPECT_EQ(dialog->m_gauge->GetRange(), 99);
    EXPECT_FALSE(g_mainFrame->IsEnabled());

    ASSERT_TRUE(WaitFor([dialog]() { return dialog->m_okButton->IsEnabled(); }, 20000));
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_EQ(dialog->m_gauge->GetValue(), 99);  // full
    EXPECT_FALSE(g_mainFrame->IsEnabled());

    const wxString text = tree->GetTemplateText();
    EXPECT_EQ(ReadBytes(g_templatePath), text.ToStdString());  // byte for byte, nothing added

    const std::string body = AfterLogHeader(Log());
    EXPECT_EQ(body.rfind("PRAYBuilder stand-in 1.0\r\nTemplate: " + g_templatePath.ToStdString() +
                             "\r\n",
                         0),
              0u)
        << body;
    EXPECT_TRUE(Contains(body, "\r\nCompiling group AGNT \"Bob\"\r\n")) << body;
    EXPECT_EQ(body.substr(body.size() - 8), "Done\r\n\r\n");

    const std::string agents = ReadBytes(dir.File("agent.agents"));
    ASSERT_GT(agents.size(), 4u + 144u);
    EXPECT_EQ(agents.substr(0, 8), "PRAYAGNT");
    EXPECT_EQ(agents.substr(8, 4), std::string("Bob\0", 4));
    EXPECT_TRUE(Contains(agents, std::string("FILEbob.c16\0", 12)));
    EXPECT_TRUE(Contains(agents, "inst\r\n"));  // the script's text

    // Ok gives the main window back.
    PressProgressOk(dialog);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(g_mainFrame->IsEnabled());
}

TEST_F(Compile, AnOlderTemplateOfTheSameLengthIsReplacedBeforeTheCompilerReadsIt)
{
    std::string older = tree->GetTemplateText().ToStdString();
    const size_t name = older.find("\"Bob\"");
    ASSERT_NE(name, std::string::npos);
    older.replace(name, 5, "\"Rob\"");
    WriteBytes(g_templatePath, older);

    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_EQ(ReadBytes(g_templatePath), tree->GetTemplateText().ToStdString());
    EXPECT_EQ(ReadBytes(dir.File("agent.agents")).substr(8, 4), std::string("Bob\0", 4));
}

TEST_F(Compile, FailingTemplateShowsTheErrorLineAndLogsIt)
{
    wxRemoveFile(dir.File("bob.cos"));  // the template names a script that is not there
    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    wxString label = dialog->m_label->GetLabel();
    ASSERT_TRUE(label.StartsWith("Ooh, something went wrong:\n")) << label;
    label = label.Mid(27);
    label.Replace("\n", " ");
    EXPECT_TRUE(label.StartsWith("Error: line ")) << label;
    EXPECT_TRUE(label.EndsWith("cannot read the file \"bob.cos\"")) << label;

    const std::string log = Log();
    EXPECT_TRUE(Contains(log, "\r\n\r\nError output:  praybuilder: line ")) << log;
    EXPECT_TRUE(Contains(log, "\r\nError: line ")) << log;
    EXPECT_FALSE(wxFileExists(dir.File("agent.agents")));
}

TEST_F(Compile, MissingCompilerShowsNotFoundAfterWritingTheTemplate)
{
    TempDir empty;
    SetCompilerFolder(empty.Path());
    answers.AddCode(wxID_OK);
    SendCommand(ID_COMPILE);
    PumpEvents(100);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Last().title, "PRAYBuilder not found");
    EXPECT_EQ(answers.Last().message, "Give the full path where PRAYBuilder is!");
    EXPECT_EQ(ReadBytes(g_templatePath), tree->GetTemplateText().ToStdString());
    EXPECT_FALSE(LatestProgressDialog());
    EXPECT_FALSE(wxFileExists(dir.File("prayoutput.info")));
    EXPECT_TRUE(g_mainFrame->IsEnabled());
}

TEST_F(Compile, ACompilerThatCannotBeStartedIsReportedAndNothingRuns)
{
    UseScriptCompiler("echo Done\n");
    const wxString program = scripts.File("praybuilder");
    chmod(program.fn_str(), 0644);  // there, but no program
    answers.AddCode(wxID_OK);
    SendCommand(ID_COMPILE);
    PumpEvents(100);
    wxLog::FlushActive();  // no box of the library's besides
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Last().title, "PRAYBuilder error");
    EXPECT_TRUE(answers.Last().message.StartsWith("Couldn't start PRAYBuilder '" + program + "' ("))
        << answers.Last().message;
    EXPECT_FALSE(LatestProgressDialog());
    EXPECT_TRUE(g_mainFrame->IsEnabled());
    EXPECT_EQ(ReadBytes(g_templatePath), tree->GetTemplateText().ToStdString());
    EXPECT_FALSE(wxFileExists(dir.File("prayoutput.info")));
}

TEST_F(Compile, TemplateThatCannotBeWrittenIsNotCompiled)
{
    // The folder is gone: the template cannot be written, and PRAYBuilder
    // must not compile whatever an older file held.
    // (Its INLINE image is then missing too: that row is corrected first.)
    g_templatePath = dir.File("gone/agent.txt");
    answers.AddCode(wxID_OK);
    answers.AddCode(wxID_OK);
    SendCommand(ID_COMPILE);
    PumpEvents(100);
    ASSERT_EQ(answers.Shown().size(), 2u);
    EXPECT_EQ(answers.Shown()[0].title, "Pray errors");
    EXPECT_EQ(answers.Last().title, "File error");
    EXPECT_FALSE(LatestProgressDialog());
    EXPECT_TRUE(g_mainFrame->IsEnabled());
}

TEST_F(Compile, TemplatePathWithBlanksAndQuotesReachesTheCompilerWhole)
{
    const wxString folder = dir.Path() + "/a b \"q\" 'x' $HOME; `ls` \\n";
    UseFolder(folder);
    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_TRUE(Contains(Log(), "\r\nTemplate: " + g_templatePath.ToStdString() + "\r\n"));
    EXPECT_TRUE(wxFileExists(folder + "/agent.agents"));
}

TEST_F(Compile, ArgumentsAndWorkingFolder)
{
    UseScriptCompiler("{ echo \"$#\"; echo \"$1\"; pwd -P; } > \"$(dirname \"$0\")/record\"\n"
                      "echo Done\n");
    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ReadBytes(scripts.File("record")),
              "1\n" + g_templatePath.ToStdString() + "\n" + dir.Path().ToStdString() + "\n");
    EXPECT_EQ(AfterLogHeader(Log()), "Done\r\n\r\n");
}

TEST_F(Compile, OutputBeyondThePipeCapacityDoesNotBlock)
{
    // It starts writing only after a pause, when the window has long found
    // nothing waiting; then it writes far more than a pipe holds, even one
    // widened to a megabyte.
    UseScriptCompiler(
        "sleep 0.5\n"
        "i=0\n"
        "while [ $i -lt 25000 ]; do\n"
        "  echo \"line $i of a compiler that has a lot to say about the agent\"\n"
        "  echo \"warning $i ............................................\" >&2\n"
        "  i=$((i+1))\n"
        "done\n"
        "echo Done\n");
    CompileProgressDialog* dialog = CompileAndWait(60000);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    const std::string log = Log();
    EXPECT_GT(log.size(), 2500000u);
    EXPECT_TRUE(Contains(log, "line 24999 of a compiler"));
    EXPECT_TRUE(Contains(log, "\r\n\r\nError output:  warning 24999 "));
    EXPECT_TRUE(Contains(log, "\r\nDone\r\n"));
}

TEST_F(Compile, TheCompilerGetsAnEmptyInputAndEveryLineItWritesBeforeItEndsIsLogged)
{
    // It reads its input first: that must not wait. Then it writes many
    // short CR LF lines at once, so that reads end anywhere, even between a
    // CR and its LF, and a last line without a line end, and ends at once:
    // most of it is read after its end.
    std::string output, expected;
    for (int i = 0; i < 30000; ++i) {
        output += "line " + std::to_string(i) + "\r\n";
        expected += "line " + std::to_string(i) + "\r\n";
    }
    output += "Done";
    expected += "Done\r\n\r\n";
    WriteBytes(scripts.File("out"), output);
    UseScriptCompiler("wc -c > \"$(dirname \"$0\")/input\"\n"
                      "cat \"$(dirname \"$0\")/out\"\n");
    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_EQ(ReadBytes(scripts.File("input")), "0\n");
    const std::string body = AfterLogHeader(Log());
    EXPECT_EQ(body.size(), expected.size());
    EXPECT_TRUE(body == expected) << "the log differs from the output";
}

TEST_F(Compile, VerdictFollowsTheLastStandardOutputLine)
{
    UseScriptCompiler("cat \"$(dirname \"$0\")/out\"\ncat \"$(dirname \"$0\")/err\" >&2\n");
    struct Case {
        std::string out, err;
        wxString label;
    };
    const wxString failed = "Ooh, something went wrong:\n";
    const std::vector<Case> cases = {
        {"Done\n", "", "Compiling successful :-)"},
        {"Done.\n", "", "Compiling successful :-)"},
        {"a\nDone with 3 files", "", "Compiling successful :-)"},
        {"a\r\nDone\r\n", "", "Compiling successful :-)"},
        {"a\rDone\r", "", "Compiling successful :-)"},
        {"Done\n", "warning: x\n", "Compiling successful :-)"},
        {"done\n", "", failed + "done"},
        {" Done\n", "", failed + " Done"},
        {"xDone\n", "", failed + "xDone"},
        {"Done\n\n", "", failed},
        {"", "", failed},
        {"Error\n", "Done\n", failed + "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        WriteBytes(scripts.File("out"), c.out);
        WriteBytes(scripts.File("err"), c.err);
        CompileProgressDialog* dialog = CompileAndWait();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->m_label->GetLabel(), c.label);
        if (!c.err.empty()) {
            EXPECT_TRUE(Contains(Log(), "\r\n\r\nError output:  " +
                                            c.err.substr(0, c.err.size() - 1) + "\r\n"));
        }
        // The main window comes back for the next run.
        PressProgressOk(dialog);
        ASSERT_TRUE(g_mainFrame->IsEnabled());
    }

    // The log holds the output byte for byte, 8-bit text included.
    WriteBytes(scripts.File("out"), "A\nCaf\xE9\nDone\n");
    WriteBytes(scripts.File("err"), "");
    ASSERT_TRUE(CompileAndWait());
    EXPECT_EQ(AfterLogHeader(Log()), "A\r\nCaf\xE9\r\nDone\r\n\r\n");
}

// A verdict whose second line is wider than the dialog: the dialog grows to
// show it whole, its gauge and "Ok" along with it.
TEST_F(Compile, DialogGrowsToAVerdictWiderThanItself)
{
    const std::string path = "/" + std::string(40, 'p') + "/" + std::string(60, 'q') + ".cos";
    UseScriptCompiler("echo 'Error: line 3: cannot read the file " + path + "'\n");
    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    const wxString label = dialog->m_label->GetLabel();
    ASSERT_TRUE(label.EndsWith("\n" + path)) << label;
    const int width = dialog->GetClientSize().GetWidth();
    const wxRect text = dialog->m_label->GetRect();
    EXPECT_GE(text.GetLeft(), 10);
    EXPECT_LE(text.GetRight() + 10, width);
    EXPECT_GE(text.GetWidth(), dialog->GetTextExtent(path).GetWidth());
    const wxRect gauge = dialog->m_gauge->GetRect();
    EXPECT_EQ(gauge.GetLeft(), width - 1 - gauge.GetRight());
    const wxRect ok = dialog->m_okButton->GetRect();
    EXPECT_LE(std::abs(ok.GetLeft() - (width - 1 - ok.GetRight())), 1);
    EXPECT_LE(ok.GetBottom(), dialog->GetClientSize().GetHeight());
}

namespace {

// What a progress dialog shows right after Compile, and where: its place
// is taken from the main window's.
struct DialogAtStart {
    bool shown, mainWindowEnabled, okEnabled;
    wxString title, label, drawnLabel;
    int gauge;
    wxSize client;
    wxPoint fromMainWindow;
};

DialogAtStart StateAtStart(CompileProgressDialog* dialog)
{
    EXPECT_TRUE(WaitFor([dialog]() { return !DrawnLabel(dialog->m_label).empty(); }));
    return {dialog->IsShown(),
            g_mainFrame->IsEnabled(),
            dialog->m_okButton->IsEnabled(),
            dialog->GetTitle(),
            dialog->m_label->GetLabel(),
            DrawnLabel(dialog->m_label),
            dialog->m_gauge->GetValue(),
            dialog->GetClientSize(),
            dialog->GetScreenPosition() - g_mainFrame->GetScreenPosition()};
}

} // namespace

// Each run after one that widened the dialog and filled its gauge starts
// with the dialog as the first run did (its keys: ProgressDialogKeys), centred on the main
// window: after the main window moved, after the user moved the dialog,
// and with nothing moved. The dialogs of earlier runs do not pile up.
TEST_F(Compile, EachRunStartsWithTheDialogOfAFirstRun)
{
    const std::string path = "/" + std::string(40, 'p') + "/" + std::string(60, 'q') + ".cos";
    UseScriptCompiler("while [ ! -e \"$(dirname \"$0\")/release\" ]; do sleep 0.02; done\n"
                      "rm \"$(dirname \"$0\")/release\"\n"
                      "echo 'Compiling agent'\necho 'Error: line 3: cannot read the file " +
                      path + "'\n");
    // What moves after each run, before the next.
    enum Moved { MAIN_WINDOW, DIALOG, NOTHING };
    const Moved moves[] = {MAIN_WINDOW, DIALOG, NOTHING, NOTHING};
    std::vector<DialogAtStart> starts;
    for (Moved moved : moves) {
        SCOPED_TRACE(starts.size());
        CompileProgressDialog* dialog = StartCompile();
        ASSERT_TRUE(dialog);
        starts.push_back(StateAtStart(dialog));
        WriteBytes(scripts.File("release"), "");
        ASSERT_TRUE(WaitFor([dialog]() { return dialog->m_okButton->IsEnabled(); }, 20000));
        PumpEvents(20);
        EXPECT_TRUE(dialog->m_label->GetLabel().EndsWith("\n" + path));
        EXPECT_GT(dialog->GetClientSize().GetWidth(), starts[0].client.GetWidth());
        EXPECT_GT(dialog->m_gauge->GetValue(), 0);
        if (moved == DIALOG) {
            dialog->Move(dialog->GetPosition() + wxPoint(25, 35));
            PumpEvents(20);
        }
        PressProgressOk(dialog);
        ASSERT_TRUE(g_mainFrame->IsEnabled());
        if (moved == MAIN_WINDOW) {
            g_mainFrame->Move(g_mainFrame->GetPosition() + wxPoint(40, 30));
            PumpEvents(20);
        }
    }
    const DialogAtStart& first = starts[0];
    for (size_t run = 1; run < starts.size(); ++run) {
        SCOPED_TRACE(run);
        const DialogAtStart& next = starts[run];
        EXPECT_TRUE(next.shown);
        EXPECT_FALSE(next.mainWindowEnabled);
        EXPECT_FALSE(next.okEnabled);
        EXPECT_EQ(next.title, "Compilation Progress");
        EXPECT_EQ(next.label, "Starting compilation...");
        EXPECT_EQ(next.drawnLabel, "Starting compilation...");
        EXPECT_EQ(next.gauge, 0);
        EXPECT_EQ(next.client, first.client);
        EXPECT_EQ(next.fromMainWindow, first.fromMainWindow);
    }

    int dialogs = 0;
    for (wxWindow* window : wxTopLevelWindows)
        dialogs += dynamic_cast<CompileProgressDialog*>(window) != nullptr;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(Compile, NewTemplateIsSavedFirstWhereTheUserChooses)
{
    g_mainFrame->m_newTemplate = TEMPLATE_NEW;
    g_templatePath = dir.Path();  // a new template's path is its cos folder
    answers.AddCode(wxID_CANCEL);
    SendCommand(ID_COMPILE);
    PumpEvents(50);
    EXPECT_TRUE(answers.Last().className.Contains("FileDialog")) << answers.Last().className;
    EXPECT_EQ(g_mainFrame->m_newTemplate, TEMPLATE_NEW);
    EXPECT_EQ(g_templatePath, dir.Path());
    EXPECT_FALSE(wxFileExists(dir.File("agent.txt")));

    const wxString chosen = dir.File("chosen.txt");
    answers.AddFile(chosen);
    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_EQ(g_mainFrame->m_newTemplate, TEMPLATE_HAS_FILE);
    EXPECT_EQ(g_templatePath, chosen);
    // Written again after validation: the text exactly, no extra line end.
    EXPECT_EQ(ReadBytes(chosen), tree->GetTemplateText().ToStdString());
    EXPECT_TRUE(wxFileExists(dir.File("chosen.agents")));
    EXPECT_EQ(g_mainFrame->m_fileHistory->GetCount(), 0u);
}

TEST_F(Compile, OverWideFailureLineIsBrokenOnce)
{
    CompileProgressDialog* dialog = new CompileProgressDialog(g_mainFrame, 300, 150);
    g_mainFrame->Enable();
    const int limit = dialog->GetClientSize().GetWidth() - 40;
    auto width = [dialog](const wxString& s) { return dialog->GetTextExtent(s).GetWidth(); };
    const wxString failed = "Ooh, something went wrong:\n";

    EXPECT_EQ(CompileProcess::VerdictText("short one", dialog, limit), failed + "short one");
    EXPECT_EQ(CompileProcess::VerdictText("Done but long", dialog, 1), "Compiling successful :-)");

    wxString words;
    for (int i = 0; i < 30; ++i)
        words += wxString::Format("word%d ", i);
    words.Trim();
    ASSERT_GT(width(words), limit);
    const wxString text = CompileProcess::VerdictText(words, dialog, limit);
    ASSERT_TRUE(text.StartsWith(failed));
    const wxString first = text.Mid(failed.length()).BeforeFirst('\n');
    const wxString rest = text.Mid(failed.length()).AfterFirst('\n');
    EXPECT_EQ(first + " " + rest, words);
    EXPECT_LE(width(first + " "), limit);
    EXPECT_GT(width(first + " " + rest.BeforeFirst(' ') + " "), limit);

    // Not even the first word fits: the break comes after it.
    const wxString wide = wxString('x', 400) + " tail end";
    EXPECT_EQ(CompileProcess::VerdictText(wide, dialog, limit),
              failed + wxString('x', 400) + "\ntail end");
    // No blank at all: shown whole.
    EXPECT_EQ(CompileProcess::VerdictText(wxString('y', 400), dialog, limit),
              failed + wxString('y', 400));
}

TEST_F(Compile, NewTemplateFromScriptsCompilesOnAFreshInstall)
{
    // The sample project's script and media, in a project folder.
    const wxString sample = BinDir() + "/project/tux";
    for (const char* name : {"tux.cos", "tux.c16", "tux_hi.wav", "tux_step.wav"})
        ASSERT_TRUE(wxCopyFile(sample + "/" + name, dir.File(name))) << name;
    tree->AddAgentFromCosFile(dir.File("tux.cos"), false, AGENTTYPE_C3_AND_DS);
    g_mainFrame->m_newTemplate = TEMPLATE_NEW;
    g_templatePath = dir.Path();
    AgentList(tree, 0, GAME_C3)[PROP_AGENT_NAME] = "Tux";
    AgentList(tree, 0, GAME_DS)[PROP_AGENT_NAME] = "Tux DS";

    answers.AddFile(dir.File("tux.txt"));
    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_EQ(AfterLogHeader(Log()).substr(0, 26), "PRAYBuilder stand-in 1.0\r\n");

    const std::vector<AgentFileBlock> blocks = ReadAgentFile(ReadBytes(dir.File("tux.agents")));
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0].type + blocks[0].name, "AGNTTux");
    EXPECT_EQ(blocks[1].type + blocks[1].name, "DSAGTux DS");
    const std::string script = ReadBytes(dir.File("tux.cos"));
    EXPECT_TRUE(Contains(blocks[0].data, "Script 1")) << blocks[0].data;
    EXPECT_TRUE(Contains(blocks[0].data, script));
    EXPECT_TRUE(Contains(blocks[1].data, script));
    const char* files[] = {"tux.c16", "tux_hi.wav", "tux_step.wav"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(blocks[2 + i].type + blocks[2 + i].name, std::string("FILE") + files[i]);
        EXPECT_EQ(blocks[2 + i].data, ReadBytes(dir.File(files[i])));
    }
}

// A compiler script without a "#!" line runs, as a shell runs it: by the
// shell, with the template as its argument.
TEST_F(Compile, AScriptWithoutInterpreterLineIsRunByTheShell)
{
    UseCompilerFile(scripts, "echo \"$1\" > \"$(dirname \"$0\")/record\"\necho Done\n");
    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_EQ(ReadBytes(scripts.File("record")), g_templatePath.ToStdString() + "\n");
    EXPECT_EQ(AfterLogHeader(Log()), "Done\r\n\r\n");
}

// A script whose "#!" names a program that is not there: the box names that
// program, not the compiler, which is there.
TEST_F(Compile, AMissingInterpreterIsReportedAsSuch)
{
    const wxString interpreter = scripts.File("no-such-shell");
    UseCompilerFile(scripts, "#! " + interpreter.ToStdString() + " -e\necho Done\n");
    answers.AddCode(wxID_OK);
    SendCommand(ID_COMPILE);
    PumpEvents(100);
    wxLog::FlushActive();
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Last().title, "PRAYBuilder error");
    EXPECT_EQ(answers.Last().message, "Couldn't start PRAYBuilder '" + scripts.File("praybuilder") +
                                          "': the program '" + interpreter +
                                          "' that its first line names to run it is missing.");
    EXPECT_FALSE(LatestProgressDialog());
    EXPECT_TRUE(g_mainFrame->IsEnabled());
    EXPECT_EQ(ReadBytes(g_templatePath), tree->GetTemplateText().ToStdString());
    EXPECT_FALSE(wxFileExists(dir.File("prayoutput.info")));
}

// The compiler runs in the template's folder; the program stays in its own,
// so a template folder removed later does not trouble the next file chooser.
TEST_F(Compile, TheCompilerRunsInTheTemplatesFolderAndTheProgramStaysInItsOwn)
{
    const wxString before = wxGetCwd();
    const wxString folder = dir.Path() + "/project";
    UseFolder(folder);
    UseScriptCompiler("pwd -P > \"$(dirname \"$0\")/folder\"\necho Done\n");
    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_EQ(ReadBytes(scripts.File("folder")), folder.ToStdString() + "\n");
    EXPECT_EQ(wxGetCwd(), before);

    PressProgressOk(dialog);
    ASSERT_TRUE(wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE));
    answers.AddCode(wxID_CANCEL);
    SendCommand(wxID_OPEN);
    PumpEvents(50);
    wxLog::FlushActive();
    ASSERT_EQ(answers.Shown().size(), 1u);  // the file chooser, and no error
    EXPECT_TRUE(answers.Last().className.Contains("FileDialog")) << answers.Last().className;
}

// A line of megabytes: the progress label and the verdict show its
// beginning, the log holds it byte for byte.
TEST_F(Compile, ALongOutputLineIsShownByItsBeginningAndLoggedWhole)
{
    std::string line = "Error:";
    for (int i = 0; line.size() < 2000000; ++i)
        line += " word" + std::to_string(i);
    WriteBytes(scripts.File("out"), line + "\n");
    UseScriptCompiler("cat \"$(dirname \"$0\")/out\"\n"
                      "while [ ! -e \"$(dirname \"$0\")/release\" ]; do sleep 0.02; done\n"
                      "cat \"$(dirname \"$0\")/out\"\n");
    const wxString shown = wxString(line.substr(0, 300)) + wxUniChar(0x2026);
    CompileProgressDialog* dialog = StartCompile();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(WaitFor([dialog, &shown]() { return DrawnLabel(dialog->m_label) == shown; }))
        << DrawnLabel(dialog->m_label).length() << " characters drawn";

    WriteBytes(scripts.File("release"), "");
    ASSERT_TRUE(WaitFor([dialog]() { return dialog->m_okButton->IsEnabled(); }));
    PumpEvents(20);
    const wxString failed = "Ooh, something went wrong:\n";
    wxString verdict = DrawnLabel(dialog->m_label);
    ASSERT_TRUE(verdict.StartsWith(failed)) << verdict.Left(100);
    verdict = verdict.Mid(failed.length());
    EXPECT_EQ(verdict.Freq('\n'), 1);  // broken once, at a blank
    verdict.Replace("\n", " ");
    EXPECT_EQ(verdict, shown);

    const std::string expected = line + "\r\n" + line + "\r\n\r\n";
    const std::string body = AfterLogHeader(Log());
    EXPECT_EQ(body.size(), expected.size());
    EXPECT_TRUE(body == expected) << "the log differs from the output";
}

// A write-protected log stays as it is, and a box in the program's own
// words says that this run has no log. (Root may write any file, so this
// runs as an ordinary user.)
TEST_F(AsUserTest, AWriteProtectedCompilerLogIsKeptAndTheUserIsTold)
{
    CreateMainFrame();
    TempDir dir, scripts;
    UseOneAgentTemplate(g_mainFrame->m_agentTree, dir.Path());
    UseCompilerFile(scripts, "#!/bin/sh\necho Done\n");
    const wxString log = dir.Write("prayoutput.info", "the log of an earlier run\r\n");
    ASSERT_EQ(chmod(log.fn_str(), 0444), 0);

    answers.AddCode(wxID_OK);
    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    wxLog::FlushActive();
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Last().title, "File error");
    EXPECT_EQ(answers.Last().message,
              "Couldn't write the compiler log '" + log +
                  "'.\nThe file there was left as it was: it does not hold this run's output.");
    EXPECT_EQ(ReadBytes(log), "the log of an earlier run\r\n");
    EXPECT_EQ(ModeOf(log), mode_t(0444));
    // No temporary file is left beside it.
    wxArrayString names;
    wxDir::GetAllFiles(dir.Path(), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    names.Sort();
    EXPECT_EQ(names, wxArrayString(4, std::vector<wxString>{dir.File("agent.txt"), dir.File("bob.c16"),
                                                            dir.File("bob.cos"), log}
                                          .data()));
}
