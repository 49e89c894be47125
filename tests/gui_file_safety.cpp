// What the commands leave of the user's files when the files are out of the
// ordinary: scripts in subfolders, scripts that cannot be read or that hold
// NUL bytes, pipes and devices, script names a template cannot hold,
// symbolic links, write-protected files, and eggs or agents of one name.
// Each test drives the commands as a user would and looks at the bytes on
// disk.
#include "harness/command_steps.h"
#include "harness/gui_harness.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/cos_notebook.h"
#include "model/ids.h"

#include <wx/dir.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <new>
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

    // Read by Open, and again when the agent's panel is stored.
    OpenTemplate(answers, dir.Write("t.txt", AgentTemplate("Locked", "locked.cos")));
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"Locked"});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "after Open" : "after a visit to the agent");
        if (round == 1) {
            Tree()->SelectItem(ItemAt({"Locked"}));
            Tree()->SelectItem(Tree()->GetRootItem());
        }
        const wxArrayString& values = CosValuesAt({"Locked", "Cosfile"}, GAME_C3);
        EXPECT_EQ(values[COS_EXISTS], "0");
        EXPECT_TRUE(values[COS_TEXT].StartsWith("The following file can't be read!"));
        Tree()->SelectItem(ItemAt({"Locked", "Cosfile"}));
        EXPECT_TRUE(Editor(GAME_C3)->GetReadOnly());
        EXPECT_FALSE(g_mainFrame->m_fileMenu->IsEnabled(ID_SAVE_COSFILE));
        SendCommand(ID_SAVE_COSFILE);
        ASSERT_EQ(chmod(script.fn_str(), 0600), 0);
        EXPECT_EQ(ReadBytes(script), "* mine\r\n");
        ASSERT_EQ(chmod(script.fn_str(), 0200), 0);
    }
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

TEST_F(GuiTest, NewLeavesOutScriptsATemplateCannotName)
{
    CreateMainFrame();
    TempDir dir;
    const wxString good = dir.Write("good.cos", "* good\r\n");
    const wxString quote = dir.Write("q\"uote.cos", "* q\r\n");
    const wxString lineBreak = dir.Write("line\nbreak.cos", "* l\r\n");
    const wxString backslash = dir.Write("back\\slash.cos", "* b\r\n");
    const char* const refusal =
        "A pray template can't name a script with a double quote, a backslash or a line break in its name. "
        "These scripts are left out:\n";

    // Only refused scripts: nothing changes.
    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddFiles({quote});
    answers.AddCode(wxID_OK);
    SendCommand(wxID_NEW);
    EXPECT_EQ(answers.Last().title, "Caution");
    EXPECT_EQ(answers.Last().message, wxString(refusal) + "\n    q\"uote.cos");
    EXPECT_EQ(g_mainFrame->m_newTemplate, 3);

    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddFiles({quote, good, lineBreak, backslash});
    answers.AddCode(wxID_OK);
    SendCommand(wxID_NEW);
    EXPECT_EQ(answers.Last().message.ToStdString(),
              std::string(refusal) + "\n    back\\slash.cos\n    line\nbreak.cos\n    q\"uote.cos");
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"good"});
    answers.AddFile(dir.File("t.txt"));
    SendCommand(wxID_SAVEAS);
    EXPECT_EQ(ReadBytes(dir.File("t.txt")),
              "\"en-GB\"\r\n\r\ngroup AGNT \"good\"\r\n\"Agent Type\" 0\r\n\r\n"
              "\"Agent Animation File\" \"<filename>.c16\"\r\n\"Agent Animation Gallery\" \"<filename>\"\r\n"
              "\"Agent Animation String\" \"0\"\r\n\"Agent Bioenergy Value\" 0\r\n\r\n"
              "\"Script Count\" 1\r\n\"Script 1\" @ \"good.cos\"\r\n\r\n"
              "\"Dependency Count\" 0\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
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
