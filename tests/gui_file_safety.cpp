// What the commands leave of the user's files when the files are out of the
// ordinary: scripts in subfolders, scripts that cannot be read or that hold
// NUL bytes, pipes and devices, script names a template cannot hold,
// symbolic links, write-protected files, and eggs or agents of one name.
// Each test drives the commands as a user would and looks at the bytes on
// disk.
#include "harness/command_steps.h"
#include "harness/compile_steps.h"
#include "harness/gui_harness.h"

#include "app/compile_progress_dialog.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/cos_notebook.h"
#include "model/ids.h"
#include "model/text_util.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <fstream>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// A C3 agent whose script is the given path, as the writer puts it out (so
// Open and Save give the same bytes).
std::string AgentGroup(const std::string& name, const std::string& script)
{
    return "group AGNT \"" + name + "\"\r\n\"Agent Type\" 0\r\n\r\n" +
           "\"Agent Animation File\" \"a.c16\"\r\n\"Agent Animation Gallery\" \"a\"\r\n" +
           "\"Agent Animation String\" \"0\"\r\n\"Agent Bioenergy Value\" 0\r\n" +
           "\"Camera X\" 0\r\n\"Camera Y\" 0\r\n\r\n" +
           "\"Script Count\" 1\r\n\"Script 1\" @ \"" + script + "\"\r\n\r\n" +
           "\"Dependency Count\" 0\r\n\r\n\r\n";
}

std::string AgentTemplate(const std::string& name, const std::string& script)
{
    return "\"en-GB\"\r\n\r\n" + AgentGroup(name, script);
}

// An egg group as the writer puts it out, told apart by its animation string.
std::string EggGroup(const std::string& name, const std::string& animation)
{
    return "group EGGS \"" + name + "\"\r\n\"Agent Type\" 0\r\n\"Script Count\" 0\r\n\r\n" +
           "\"Egg Glyph File\" \"m.c16\"\r\n\"Egg Glyph File 2\" \"f.c16\"\r\n" +
           "\"Egg Gallery male\" \"m\"\r\n\"Egg Gallery female\" \"f\"\r\n" +
           "\"Egg Animation String\" \"" + animation + "\"\r\n\r\n\"Dependency Count\" 0\r\n\r\n\r\n";
}

wxStyledTextCtrl* Editor(int game)
{
    return g_mainFrame->m_cosNotebook->GetEditor(game);
}

const wxArrayString& CosValuesAt(const std::vector<wxString>& labels, int game)
{
    return Tree()->GetNodeData(ItemAt(labels))->m_record.m_values[game];
}

bool IsSymbolicLink(const wxString& path)
{
    struct stat status;
    return lstat(path.fn_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

mode_t ModeOf(const wxString& path)
{
    struct stat status;
    return stat(path.fn_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The names in a folder (hidden ones too), sorted.
std::vector<std::string> NamesIn(const wxString& folder)
{
    std::vector<std::string> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.push_back(name.ToStdString());
    std::sort(names.begin(), names.end());
    return names;
}

// The quoted values that follow each occurrence of tag, in the order of the text.
std::vector<std::string> ValuesInOrder(const std::string& text, const std::string& tag)
{
    std::vector<std::string> values;
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
        const size_t start = at + tag.size();
        values.push_back(text.substr(start, text.find('"', start) - start));
    }
    return values;
}

// For an agent whose script the program must not take: after Open, and
// again after a visit to the agent (which stores its panel and so reads the
// script again), its node holds the message that starts with message, its
// editor is read-only and Save cosfile does nothing. readScript gives the
// script's bytes on disk, which must stay as they were.
void ExpectScriptNotTaken(const wxString& agent, const wxString& message,
                          const std::function<std::string()>& readScript)
{
    const std::string bytes = readScript();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "after Open" : "after a visit to the agent");
        if (round == 1) {
            Tree()->SelectItem(ItemAt({agent}));
            Tree()->SelectItem(Tree()->GetRootItem());
        }
        const wxArrayString& values = CosValuesAt({agent, "Cosfile"}, GAME_C3);
        EXPECT_EQ(values[COS_EXISTS], "0");
        EXPECT_TRUE(values[COS_TEXT].StartsWith(message)) << values[COS_TEXT];
        Tree()->SelectItem(ItemAt({agent, "Cosfile"}));
        EXPECT_TRUE(Editor(GAME_C3)->GetReadOnly());
        EXPECT_FALSE(g_mainFrame->m_fileMenu->IsEnabled(ID_SAVE_COSFILE));
        SendCommand(ID_SAVE_COSFILE);
        EXPECT_EQ(readScript(), bytes);
    }
}

// "\u03A9mega.cos" in the folder, its name in UTF-8 as the file chooser
// hands it back; its path.
wxString WriteOmegaScript(const TempDir& dir)
{
    const std::string path = std::string(dir.Path().utf8_str()) + "/\xCE\xA9mega.cos";
    std::ofstream(path, std::ios::binary) << "* omega\r\n";
    return wxString::FromUTF8(path.c_str());
}

const char* const COMMIT_FAILED =
    "Couldn't delete the old file (maybe it's writeprotected?) or rename the temporary file";

} // namespace

// Opens pipes and devices: its ctest time limit catches a read that waits.
class SpecialFileTest : public GuiTest {};

TEST_F(GuiTest, VisitingAnAgentKeepsTheSubfolderOfItsScript)
{
    CreateMainFrame();
    TempDir dir;
    dir.Write("scripts/sub.cos", "* in the subfolder\r\n");
    dir.Write("sub.cos", "* a script of the same name beside the template\r\n");
    const wxString path = dir.Write("t.txt", AgentTemplate("Sub", "scripts/sub.cos"));
    OpenTemplate(answers, path);
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"Sub"});
    SendCommand(wxID_SAVE);
    const std::string saved = ReadBytes(path);
    ASSERT_NE(saved.find("\"Script 1\" @ \"scripts/sub.cos\"\r\n"), std::string::npos) << saved;

    // Showing the agent and leaving it stores its panel back.
    Tree()->SelectItem(ItemAt({"Sub"}));
    Tree()->SelectItem(Tree()->GetRootItem());
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(path), saved);

    Tree()->SelectItem(ItemAt({"Sub", "Cosfile"}));
    EXPECT_EQ(Bytes(ScriptTextOf(Editor(GAME_C3))), "* in the subfolder\r\n");
}

TEST_F(GuiTest, VisitingATwinKeepsEachGameItsOwnScript)
{
    CreateMainFrame();
    TempDir dir;
    const wxString c3Script = dir.Write("x.cos", "* for C3\r\n");
    const wxString dsScript = dir.Write("ds/x.cos", "* for DS\r\n");
    // Twins by file name: C3 names the script beside the template, DS the
    // one in its subfolder.
    const wxString path = dir.Write(
        "t.txt", AgentTemplate("X", "x.cos") + AgentGroup("X", "ds/x.cos").replace(6, 4, "DSAG"));
    OpenTemplate(answers, path);
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"X"});
    SendCommand(wxID_SAVE);
    const std::string saved = ReadBytes(path);
    EXPECT_EQ(ValuesInOrder(saved, "\"Script 1\" @ \""), (std::vector<std::string>{"x.cos", "ds/x.cos"}));

    Tree()->SelectItem(ItemAt({"X"}));
    Tree()->SelectItem(Tree()->GetRootItem());
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(path), saved);

    Tree()->SelectItem(ItemAt({"X", "Cosfile"}));
    EXPECT_EQ(Bytes(ScriptTextOf(Editor(GAME_C3))), "* for C3\r\n");
    EXPECT_EQ(Bytes(ScriptTextOf(Editor(GAME_DS))), "* for DS\r\n");
    g_mainFrame->m_cosNotebook->SetSelection(size_t(GAME_C3));
    PutScriptText(Editor(GAME_C3), "* C3 changed\r\n");
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(ReadBytes(c3Script), "* C3 changed\r\n");
    EXPECT_EQ(ReadBytes(dsScript), "* for DS\r\n");
}

TEST_F(GuiTest, AScriptNameHoldingANulByteNamesNoFile)
{
    CreateMainFrame();
    TempDir dir;
    const wxString script = dir.Write("x.cos", "* not this one\r\n");
    const std::string text = AgentTemplate("Nul", std::string("x.cos\0", 6));
    const wxString path = dir.Write("t.txt", text);
    OpenTemplate(answers, path);
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"Nul"});
    ExpectScriptNotTaken("Nul", "The following file doesn't exist!", [&script]() { return ReadBytes(script); });
    // The name is kept as it is.
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ValuesInOrder(ReadBytes(path), "\"Script 1\" @ \""),
              std::vector<std::string>{std::string("x.cos\0", 6)});
}

TEST_F(AsUserTest, AScriptThatCannotBeReadIsNeverWrittenOver)
{
    CreateMainFrame();
    TempDir dir;
    const wxString script = dir.Write("locked.cos", "* mine\r\n");
    // The user may write the script but not read it.
    ASSERT_EQ(chmod(script.fn_str(), 0200), 0);
    struct Restore {
        wxString path;
        ~Restore() { chmod(path.fn_str(), 0600); }
    } restore{script};

    OpenTemplate(answers, dir.Write("t.txt", AgentTemplate("Locked", "locked.cos")));
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"Locked"});
    // Read with the right to read it, which is then taken back.
    const auto readScript = [&script]() {
        EXPECT_EQ(chmod(script.fn_str(), 0600), 0);
        const std::string bytes = ReadBytes(script);
        EXPECT_EQ(chmod(script.fn_str(), 0200), 0);
        return bytes;
    };
    ExpectScriptNotTaken("Locked", "The following file can't be read!", readScript);
    EXPECT_EQ(readScript(), "* mine\r\n");
}

TEST_F(GuiTest, SaveCosFileWritesBackEveryByteOfAScriptWithNulBytes)
{
    CreateMainFrame();
    TempDir dir;
    const char start[] = "* nul\0here\r\n\xE9\xFF\0\0\r\n";
    const std::string bytes = std::string(start, sizeof start - 1) +
                              std::string(100000, '\0') + "\r\nendm\r\n";
    const wxString script = dir.Write("n.cos", bytes);
    const std::string both = AgentTemplate("N", "n.cos") +
                             AgentGroup("N", "n.cos").replace(6, 4, "DSAG");
    OpenTemplate(answers, dir.Write("n.txt", both));
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"N"});
    Tree()->SelectItem(ItemAt({"N", "Cosfile"}));

    for (int game : {GAME_C3, GAME_DS}) {
        SCOPED_TRACE(game == GAME_C3 ? "C3 page" : "DS page");
        g_mainFrame->m_cosNotebook->SetSelection(size_t(game));
        EXPECT_EQ(Bytes(ScriptTextOf(Editor(game))), bytes);
        dir.Write("n.cos", "overwritten");
        SendCommand(ID_SAVE_COSFILE);
        EXPECT_EQ(ReadBytes(script), bytes);
    }
    // Leaving the node stores the editors' texts, and they come back whole.
    Tree()->SelectItem(Tree()->GetRootItem());
    Tree()->SelectItem(ItemAt({"N", "Cosfile"}));
    dir.Write("n.cos", "overwritten");
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(ReadBytes(script), bytes);
}

TEST_F(SpecialFileTest, PipesAndDevicesAreRefusedAtOnce)
{
    CreateMainFrame();
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("pipe.txt").fn_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.File("zero.txt").fn_str()), 0);
    for (const char* name : {"pipe.txt", "zero.txt"}) {
        SCOPED_TRACE(name);
        OpenRefusedFile(answers, dir.File(name));
        EXPECT_EQ(answers.Last().title, "File error");
        EXPECT_EQ(answers.Last().message,
                  "This is no regular file (but a folder, a pipe or a device), so it can't be a pray template!");
        EXPECT_EQ(g_templatePath, "");
        EXPECT_EQ(g_mainFrame->m_newTemplate, 3);
    }

    // A script that is a pipe or a device counts as missing, read by New
    // and by Open alike.
    ASSERT_EQ(mkfifo(dir.File("pipe.cos").fn_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.File("zero.cos").fn_str()), 0);
    NewFromScripts(answers, {dir.File("pipe.cos"), dir.File("zero.cos")});
    ASSERT_EQ(TopLabels(), (std::vector<std::string>{"pipe", "zero"}));
    OpenTemplate(answers, dir.Write("t.txt", AgentTemplate("P", "pipe.cos") +
                                                 AgentGroup("Z", "zero.cos")));
    ASSERT_EQ(TopLabels(), (std::vector<std::string>{"P", "Z"}));
    for (const char* agent : {"P", "Z"}) {
        const wxArrayString& values = CosValuesAt({agent, "Cosfile"}, GAME_C3);
        EXPECT_EQ(values[COS_EXISTS], "0") << agent;
        EXPECT_TRUE(values[COS_TEXT].StartsWith("The following file doesn't exist!")) << agent;
    }
}

TEST_F(GuiTest, AnExceptionOutOfACommandEndsInABoxAndTheProgramGoesOn)
{
    CreateMainFrame();
    const int id = wxWindow::NewControlId();
    g_mainFrame->Bind(wxEVT_MENU, [](wxCommandEvent&) { throw std::bad_alloc(); }, id);
    answers.AddCode(wxID_OK);
    // Delivered as a click on a menu entry is.
    wxCommandEvent click(wxEVT_MENU, id);
    click.SetEventObject(g_mainFrame);
    g_mainFrame->HandleWindowEvent(click);
    EXPECT_EQ(answers.Last().title, "Programm error");
    EXPECT_EQ(answers.Last().message, "The command was stopped: there is not enough memory for it.");

    NewEgg(answers);
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"New Egg"});
}

TEST_F(GuiTest, NewAndAddAgentLeaveOutScriptsATemplateCannotName)
{
    CreateMainFrame();
    TempDir dir;
    const wxString good = dir.Write("good.cos", "* good\r\n");
    const wxString quote = dir.Write("q\"uote.cos", "* q\r\n");
    const wxString lineBreak = dir.Write("line\nbreak.cos", "* l\r\n");
    const wxString backslash = dir.Write("back\\slash.cos", "* b\r\n");
    // The name on disk is UTF-8; a template could only hold it as "?mega.cos".
    const wxString omega = WriteOmegaScript(dir);
    const char* const refusal =
        "A pray template can't name a script with a double quote, a backslash, a line break or a "
        "character outside ISO 8859-1 (Latin-1) in its name. These scripts are left out:\n";

    // Only refused scripts: nothing changes.
    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddFiles({quote});
    answers.AddCode(wxID_OK);
    SendCommand(wxID_NEW);
    EXPECT_EQ(answers.Last().title, "Caution");
    EXPECT_EQ(answers.Last().message, wxString(refusal) + "\n    q\"uote.cos");
    EXPECT_EQ(g_mainFrame->m_newTemplate, 3);

    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddFiles({quote, good, lineBreak, omega, backslash});
    answers.AddCode(wxID_OK);
    SendCommand(wxID_NEW);
    EXPECT_EQ(answers.Last().title, "Caution");
    EXPECT_EQ(std::string(answers.Last().message.utf8_str()),
              std::string(refusal) +
                  "\n    back\\slash.cos\n    line\nbreak.cos\n    q\"uote.cos\n    \xCE\xA9mega.cos");
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"good"});
    answers.AddFile(dir.File("t.txt"));
    SendCommand(wxID_SAVEAS);
    EXPECT_EQ(ReadBytes(dir.File("t.txt")),
              "\"en-GB\"\r\n\r\ngroup AGNT \"good\"\r\n\"Agent Type\" 0\r\n\r\n"
              "\"Agent Animation File\" \"<filename>.c16\"\r\n\"Agent Animation Gallery\" \"<filename>\"\r\n"
              "\"Agent Animation String\" \"0\"\r\n\"Agent Bioenergy Value\" 0\r\n\r\n"
              "\"Script Count\" 1\r\n\"Script 1\" @ \"good.cos\"\r\n\r\n"
              "\"Dependency Count\" 0\r\n\r\n\r\n\r\n\r\n\r\n\r\n");

    // Add agent leaves them out the same way.
    TempDir second;
    NewFromScripts(answers, {second.Write("a.cos", "* a\r\n")});
    const wxString secondOmega = WriteOmegaScript(second);
    const wxString other = second.Write("other.cos", "* other\r\n");
    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddFiles({secondOmega, other});
    answers.AddCode(wxID_OK);
    SendCommand(ID_ADD_AGENT_OR_EGG);
    EXPECT_EQ(answers.Last().title, "Caution");
    EXPECT_EQ(std::string(answers.Last().message.utf8_str()), std::string(refusal) + "\n    \xCE\xA9mega.cos");
    EXPECT_EQ(TopLabels(), (std::vector<std::string>{"a", "other"}));
    answers.AddFile(second.File("t.txt"));
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ValuesInOrder(ReadBytes(second.File("t.txt")), "\"Script 1\" @ \""),
              (std::vector<std::string>{"a.cos", "other.cos"}));
}

TEST_F(GuiTest, TheCompilerFindsAScriptWithANonAsciiNameAsTheProgramDoes)
{
    CreateMainFrame();
    wxConfigBase::Get()->Write("/Options/Path to PRAYBuilder", BinDir());
    TempDir dir;
    // The template names "Größe.cos" in its ISO 8859-1 bytes; on disk the
    // name is UTF-8.
    const std::string script = "* Gr\xF6\xDF" "e\r\ninst\r\nendm\r\n";
    std::ofstream(std::string(dir.Path().utf8_str()) + "/Gr\xC3\xB6\xC3\x9F" "e.cos", std::ios::binary)
        << script;
    dir.Write("a.c16", "image");
    const std::string text = AgentTemplate("Gr\xF6\xDF" "e", "Gr\xF6\xDF" "e.cos");
    const wxString path = dir.Write("t.txt", text);
    OpenTemplate(answers, path);
    const wxString agent = wxString::From8BitData("Gr\xF6\xDF" "e");
    ASSERT_TRUE(ItemAt({agent}).IsOk());
    EXPECT_EQ(CosValuesAt({agent, "Cosfile"}, GAME_C3)[COS_EXISTS], "1");

    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_EQ(ValuesInOrder(ReadBytes(path), "\"Script 1\" @ \""),
              std::vector<std::string>{"Gr\xF6\xDF" "e.cos"});
    const std::vector<AgentFileBlock> blocks = ReadAgentFile(ReadBytes(dir.File("t.agents")));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_NE(blocks[0].data.find(script), std::string::npos) << blocks[0].data;
    PressProgressOk(dialog);
}

TEST_F(GuiTest, SavesWriteThroughSymbolicLinksToTheirTargets)
{
    CreateMainFrame();
    TempDir dir;
    const std::string old = AgentTemplate("Linked", "s.cos") + "\r\n";
    const wxString realTemplate = dir.Write("real/t.txt", old);
    const wxString realScript = dir.Write("real/s.cos", "* old\r\n");
    const wxString realOther = dir.Write("real/o.txt", "old other");
    ASSERT_EQ(symlink("real/t.txt", dir.File("link.txt").fn_str()), 0);
    ASSERT_EQ(symlink("real/s.cos", dir.File("s.cos").fn_str()), 0);
    ASSERT_EQ(symlink("real/o.txt", dir.File("other.txt").fn_str()), 0);
    OpenTemplate(answers, dir.File("link.txt"));
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"Linked"});

    Tree()->SelectItem(ItemAt({"Linked", "Cosfile"}));
    PutScriptText(Editor(GAME_C3), "* new\r\n");
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(ReadBytes(realScript), "* new\r\n");

    SendCommand(wxID_SAVE);
    const std::string written = RootText();
    ASSERT_NE(written + "\r\n", old);
    EXPECT_EQ(ReadBytes(realTemplate), written);

    answers.AddFile(dir.File("other.txt"));
    SendCommand(wxID_SAVEAS);
    EXPECT_EQ(ReadBytes(realOther), written + "\r\n");

    for (const char* link : {"link.txt", "s.cos", "other.txt"})
        EXPECT_TRUE(IsSymbolicLink(dir.File(link))) << link;
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"link.txt", "other.txt", "real", "s.cos"}));
    EXPECT_EQ(NamesIn(dir.File("real")), (std::vector<std::string>{"o.txt", "s.cos", "t.txt"}));
}

TEST_F(AsUserTest, AWriteProtectedFileIsNeverReplaced)
{
    CreateMainFrame();
    TempDir dir;
    const std::string text = AgentTemplate("Kept", "s.cos");
    const wxString path = dir.Write("t.txt", text);
    const wxString script = dir.Write("s.cos", "* kept\r\n");
    const wxString other = dir.Write("o.txt", "other");
    for (const wxString& file : {path, script, other})
        ASSERT_EQ(chmod(file.fn_str(), 0444), 0);
    OpenTemplate(answers, path);
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"Kept"});
    const size_t history = g_mainFrame->m_fileHistory->GetCount();

    answers.AddCode(wxID_OK);
    SendCommand(wxID_SAVE);
    EXPECT_EQ(answers.Last().title, "File error");
    EXPECT_EQ(answers.Last().message, COMMIT_FAILED);

    answers.AddFile(other);
    answers.AddCode(wxID_OK);
    SendCommand(wxID_SAVEAS);
    EXPECT_EQ(answers.Last().message, COMMIT_FAILED);
    EXPECT_EQ(g_templatePath, path);
    EXPECT_EQ(g_mainFrame->m_fileHistory->GetCount(), history);

    Tree()->SelectItem(ItemAt({"Kept", "Cosfile"}));
    PutScriptText(Editor(GAME_C3), "* changed\r\n");
    answers.AddCode(wxID_OK);
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(answers.Last().message, COMMIT_FAILED);

    EXPECT_EQ(ReadBytes(path), text);
    EXPECT_EQ(ReadBytes(script), "* kept\r\n");
    EXPECT_EQ(ReadBytes(other), "other");
    for (const wxString& file : {path, script, other})
        EXPECT_EQ(ModeOf(file), mode_t(0444)) << file;
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"o.txt", "s.cos", "t.txt"}));
}

TEST_F(AsUserTest, ATemplateThatCannotBeReadIsReportedSo)
{
    CreateMainFrame();
    TempDir dir;
    const wxString path = dir.Write("t.txt", AgentTemplate("A", "a.cos"));
    ASSERT_EQ(chmod(path.fn_str(), 0), 0);
    OpenRefusedFile(answers, path);
    EXPECT_EQ(answers.Last().title, "File error");
    EXPECT_EQ(answers.Last().message, "This file can't be read (maybe you have no right to read it)!");
    EXPECT_EQ(g_mainFrame->m_newTemplate, 3);
}

TEST_F(GuiTest, OpenAndSaveKeepEggsAndAgentsOfOneNameInTheirOrder)
{
    CreateMainFrame();
    TempDir dir;
    std::string text = "\"en-GB\"\r\n\r\n";
    for (int egg = 1; egg <= 17; ++egg)
        text += EggGroup("New Egg", std::to_string(egg));
    for (const char* script : {"b.cos", "a.cos", "c.cos"}) {
        dir.Write(script, "* twin\r\n");
        text += AgentGroup("Twin", script);
    }
    const wxString path = dir.Write("t.txt", text);
    OpenTemplate(answers, path);
    SendCommand(wxID_SAVE);
    const std::string saved = ReadBytes(path);
    EXPECT_EQ(ValuesInOrder(saved, "\"Egg Animation String\" \""),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                        "13", "14", "15", "16", "17"}));
    EXPECT_EQ(ValuesInOrder(saved, "\"Script 1\" @ \""),
              (std::vector<std::string>{"b.cos", "a.cos", "c.cos"}));

    // The saved template is in order: Open and Save give its bytes back.
    OpenTemplate(answers, path);
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(path), saved);
}

// ---- Out of memory half-way through a command ----
//
// The memory runs out the way it does for a user: the process may take only
// so much more address space, and a script is larger than what is left.
// The sanitizers' allocator ends the process where the library would throw
// std::bad_alloc, so these tests are part of the plain build only.
#if defined(__SANITIZE_ADDRESS__)
#define NESTWICK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NESTWICK_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef NESTWICK_ADDRESS_SANITIZER

namespace {

// A command delivered as a click on a menu entry is: an exception out of
// it ends in the program's box.
void ClickCommand(int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    click.SetEventObject(g_mainFrame);
    g_mainFrame->HandleWindowEvent(click);
}

const char* const NO_MEMORY = "The command was stopped: there is not enough memory for it.";

size_t AddressSpaceInUse()
{
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return size_t(pages) * size_t(sysconf(_SC_PAGESIZE));
}

// While it lives, the process may take only headroom bytes of address space
// more than it has.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(size_t headroom)
    {
        getrlimit(RLIMIT_AS, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = AddressSpaceInUse() + headroom;
        EXPECT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_saved); }

private:
    rlimit m_saved;
};

// A script as large as a script may be (MAX_READ_BYTES). Open, New, Add
// agent and storing the agent panel keep a script's bytes: they run out of
// memory when less is left than the script's size. (The C library keeps a
// block this large out of the room it holds for its threads, so only new
// room can take it.)
const size_t SCRIPT_BYTES_HEADROOM = size_t(40) << 20;

std::string LargeScript()
{
    const std::string line = "* " + std::string(1020, 'x') + "\r\n";
    const size_t lines = MAX_READ_BYTES / line.size();
    std::string script;
    script.reserve(line.size() * lines);
    for (size_t i = 0; i < lines; ++i)
        script += line;
    return script;
}

// A folder with a small agent template (opened and saved, so its file holds
// what Save writes), its script, and a large script beside them.
struct OpenSmallTemplate {
    TempDir dir;
    wxString path;
    std::string saved;
    wxString largeScript;

    explicit OpenSmallTemplate(DialogAnswers& answers)
    {
        dir.Write("a.cos", "* a\r\n");
        path = dir.Write("a.txt", AgentTemplate("A", "a.cos"));
        largeScript = dir.Write("large.cos", LargeScript());
        OpenTemplate(answers, path);
        SendCommand(wxID_SAVE);
        saved = ReadBytes(path);
    }
};

void ExpectNoMemoryBox(const DialogAnswers& answers)
{
    EXPECT_EQ(answers.Last().title, "Programm error");
    EXPECT_EQ(answers.Last().message, NO_MEMORY);
}

// New or Add agent or egg (command) -> "Agent(s)" with the scripts, run
// with the memory left by SCRIPT_BYTES_HEADROOM: it ends in the box about
// memory.
void ChooseScriptsWithLittleMemory(DialogAnswers& answers, int command,
                                   const std::vector<wxString>& scripts)
{
    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddFiles(scripts);
    answers.AddCode(wxID_OK);
    {
        const AddressSpaceLimit limit(SCRIPT_BYTES_HEADROOM);
        ClickCommand(command);
    }
    ExpectNoMemoryBox(answers);
}

// The small template is still the one open, and Save writes it where it was.
void ExpectSmallTemplateKept(const OpenSmallTemplate& small)
{
    EXPECT_EQ(g_templatePath, small.path);
    EXPECT_EQ(g_mainFrame->m_newTemplate, TEMPLATE_HAS_FILE);
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"A"});
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(small.path), small.saved);
}

} // namespace

TEST_F(GuiTest, AnOpenThatRunsOutOfMemoryLeavesTheOpenTemplateAsItWas)
{
    CreateMainFrame();
    const OpenSmallTemplate small(answers);
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"A"});
    const std::string largeText = AgentTemplate("Large", "large.cos");
    const wxString large = small.dir.Write("large.txt", largeText);

    answers.AddFile(large);
    answers.AddCode(wxID_OK);
    {
        const AddressSpaceLimit limit(SCRIPT_BYTES_HEADROOM);
        ClickCommand(wxID_OPEN);
    }
    ExpectNoMemoryBox(answers);
    ExpectSmallTemplateKept(small);
    EXPECT_EQ(ReadBytes(large), largeText);
}

TEST_F(GuiTest, ANewThatRunsOutOfMemoryLeavesNoTemplateUnderAnotherName)
{
    CreateMainFrame();
    const OpenSmallTemplate small(answers);

    // The large script alone: nothing changed yet, the old template stays.
    ChooseScriptsWithLittleMemory(answers, wxID_NEW, {small.largeScript});
    ExpectSmallTemplateKept(small);

    // After a small script: the old tree is gone already, so nothing is
    // open and Save has nothing to write.
    const wxString other = small.dir.Write("b.cos", "* b\r\n");
    ChooseScriptsWithLittleMemory(answers, wxID_NEW, {other, small.largeScript});
    EXPECT_EQ(g_templatePath, "");
    EXPECT_EQ(g_mainFrame->m_newTemplate, TEMPLATE_NOTHING_OPEN);
    EXPECT_EQ(TopLabels(), std::vector<std::string>{});
    EXPECT_FALSE(g_mainFrame->m_fileMenu->IsEnabled(wxID_SAVE));
    EXPECT_FALSE(g_mainFrame->m_fileMenu->IsEnabled(wxID_SAVEAS));
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(small.path), small.saved);
    EXPECT_EQ(NamesIn(small.dir.Path()),
              (std::vector<std::string>{"a.cos", "a.txt", "b.cos", "large.cos"}));
}

TEST_F(GuiTest, AnAddAgentThatRunsOutOfMemoryTakesOutTheAgentsItAdded)
{
    CreateMainFrame();
    const OpenSmallTemplate small(answers);
    const wxString other = small.dir.Write("b.cos", "* b\r\n");

    ChooseScriptsWithLittleMemory(answers, ID_ADD_AGENT_OR_EGG, {other, small.largeScript});
    ExpectSmallTemplateKept(small);
}

TEST_F(GuiTest, StoringTheAgentPanelWithoutMemoryForItsScriptEndsInABox)
{
    CreateMainFrame();
    const OpenSmallTemplate small(answers);
    Tree()->SelectItem(ItemAt({"A"}));
    // The script grew on disk; storing the panel reads it again.
    small.dir.Write("a.cos", LargeScript());

    answers.AddCode(wxID_OK);
    {
        const AddressSpaceLimit limit(SCRIPT_BYTES_HEADROOM);
        ClickCommand(wxID_SAVE);
    }
    ExpectNoMemoryBox(answers);
    EXPECT_EQ(ReadBytes(small.path), small.saved);

    // With memory enough the same Save goes through.
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(small.path), small.saved);
    Tree()->SelectItem(ItemAt({"A", "Cosfile"}));
    EXPECT_EQ(Editor(GAME_C3)->GetLength(), int(LargeScript().size()));
}

#endif // NESTWICK_ADDRESS_SANITIZER
