// Keys a user presses, pressed for real: wxUIActionSimulator sends them
// through the X server to the window that has the keyboard focus, just as a
// keyboard does. These tests run in a program of their own, each on an X
// server of its own (see tests/CMakeLists.txt), so no other test's window
// can take their keys.
#include "harness/command_steps.h"
#include "harness/compile_steps.h"
#include "harness/gui_harness.h"
#include "harness/tree_builder.h"
#include "compile_fixture.h"

#include "app/compile_process.h"
#include "app/editor_app.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/creator_info_notebook.h"
#include "model/ids.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <algorithm>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <sys/stat.h>

#include <gtk/gtk.h>

using namespace testing_support;
using namespace compile_fixture;

namespace {

// Gives the window the keyboard focus, as a window manager gives it to a
// window that comes up, and waits until GTK has it.
bool FocusWindow(wxTopLevelWindow* window)
{
    window->Raise();
    return WaitFor([window]() { return gtk_window_is_active(GTK_WINDOW(window->GetHandle())) != 0; });
}

// Presses and releases a key on the keyboard.
void PressKey(int key)
{
    wxUIActionSimulator keyboard;
    keyboard.Char(key);
}

// Types the character of a keysym that no key of the keyboard has: a spare
// key gets the keysym, as a keyboard layout with that character has it, and
// is pressed and released through the X server.
void TypeKeysym(KeySym keysym)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    int spare = 0;
    for (int code = maxCode; code >= minCode && !spare; --code) {
        const KeySym* syms = map + (code - minCode) * perCode;
        if (std::all_of(syms, syms + perCode, [](KeySym sym) { return sym == NoSymbol; }))
            spare = code;
    }
    XFree(map);
    ASSERT_NE(spare, 0);
    KeySym syms[] = {keysym, keysym};
    XChangeKeyboardMapping(display, spare, 2, syms, 1);
    XSync(display, False);
    // GTK takes the new mapping from the notice the server sends.
    PumpEvents(300);
    XTestFakeKeyEvent(display, unsigned(spare), True, CurrentTime);
    XTestFakeKeyEvent(display, unsigned(spare), False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

// A main window with a one-agent template in a temporary folder, and as
// PRAYBuilder a script that notes each start, prints a line and then waits
// until the test lets it finish.
class ProgressDialogKeys : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        CreateMainFrame();
        UseOneAgentTemplate(g_mainFrame->m_agentTree, dir.Path());

        const wxString compiler = compilerDir.File("praybuilder");
        WriteBytes(compiler, "#!/bin/sh\necho started >> '" + StartsFile().ToStdString() +
                                 "'\necho \"Compiling agent\"\nwhile [ ! -e '" +
                                 ReleaseFile().ToStdString() + "' ]; do sleep 0.02; done\necho Done\n");
        chmod(compiler.fn_str(), 0755);
        wxConfigBase::Get()->Write("/Options/Path to PRAYBuilder", compilerDir.Path());
    }

    // The compiler notes each of its starts in this file.
    wxString StartsFile() const { return compilerDir.File("starts"); }
    // The compiler ends once this file exists.
    wxString ReleaseFile() const { return compilerDir.File("release"); }
    void ReleaseCompiler() const { WriteBytes(ReleaseFile(), ""); }

    // Starts Compile and gives its dialog the focus once the compiler has
    // printed its first line.
    CompileProgressDialog* StartCompile()
    {
        CompileProgressDialog* dialog = testing_support::StartCompile();
        if (!dialog)
            return nullptr;
        EXPECT_TRUE(WaitFor([dialog]() { return dialog->m_label->GetLabel() == "Compiling agent"; }));
        EXPECT_TRUE(FocusWindow(dialog));
        return dialog;
    }

    TempDir dir;
    TempDir compilerDir;
};

} // namespace

TEST_F(ProgressDialogKeys, EscapeClosesTheDialogWhileTheCompilerRuns)
{
    WriteBytes(dir.File("prayoutput.info"), "the log of an earlier run");
    CompileProgressDialog* dialog = StartCompile();
    ASSERT_TRUE(dialog);
    ASSERT_FALSE(dialog->m_okButton->IsEnabled());
    ASSERT_FALSE(g_mainFrame->IsEnabled());

    PressKey(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([dialog]() { return !dialog->IsShown(); }));
    EXPECT_TRUE(g_mainFrame->IsEnabled());
    // The compiler still runs; when it ends, the run ends as ever and its
    // log replaces the old one.
    EXPECT_FALSE(dialog->m_okButton->IsEnabled());
    ReleaseCompiler();
    EXPECT_TRUE(WaitFor([dialog]() { return dialog->m_okButton->IsEnabled(); }, 20000));
    EXPECT_EQ(dialog->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_EQ(AfterLogHeader(ReadBytes(dir.File("prayoutput.info"))),
              "Compiling agent\r\nDone\r\n\r\n");
}

TEST_F(ProgressDialogKeys, EscapeClosesTheDialogAfterTheCompilerEnded)
{
    CompileProgressDialog* dialog = StartCompile();
    ASSERT_TRUE(dialog);
    ReleaseCompiler();
    ASSERT_TRUE(WaitFor([dialog]() { return dialog->m_okButton->IsEnabled(); }, 20000));
    ASSERT_TRUE(dialog->IsShown());
    ASSERT_FALSE(g_mainFrame->IsEnabled());

    PressKey(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([dialog]() { return !dialog->IsShown(); }));
    EXPECT_TRUE(g_mainFrame->IsEnabled());
}

// Escape gives the main window back while the compiler runs; Compile then
// starts no second compiler on the same template and log, but says why.
// The run goes on, looked after now and then.
TEST_F(ProgressDialogKeys, CompileWhileTheCompilerRunsStartsNoSecondOne)
{
    CompileProgressDialog* dialog = StartCompile();
    ASSERT_TRUE(dialog);
    PressKey(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor([dialog]() { return !dialog->IsShown(); }));
    ASSERT_TRUE(g_mainFrame->IsEnabled());
    CompileProcess* run = g_mainFrame->m_compileProcess;
    ASSERT_TRUE(run);
    EXPECT_TRUE(WaitFor([run]() { return run->PollInterval() >= 100; }))
        << "polls every " << run->PollInterval() << " ms";

    answers.AddCode(wxID_OK);
    SendCommand(ID_COMPILE);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Last().title, "Compilation Progress");
    EXPECT_EQ(answers.Last().message,
              "PRAYBuilder is still compiling. Compile again when it has finished.");
    EXPECT_EQ(LatestProgressDialog(), dialog);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(g_mainFrame->IsEnabled());

    ReleaseCompiler();
    ASSERT_TRUE(WaitFor([dialog]() { return dialog->m_okButton->IsEnabled(); }, 20000));
    EXPECT_EQ(ReadBytes(StartsFile()), "started\n");
    EXPECT_EQ(AfterLogHeader(ReadBytes(dir.File("prayoutput.info"))),
              "Compiling agent\r\nDone\r\n\r\n");

    // Once it has ended, Compile runs the compiler again.
    CompileProgressDialog* next = CompileAndWait();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->m_label->GetLabel(), "Compiling successful :-)");
    EXPECT_EQ(ReadBytes(StartsFile()), "started\nstarted\n");
}

// The first start's language dialog: the user moves to "Deutsch" and
// leaves with Escape, which is no OK, so the program starts in English.
TEST_F(GuiTest, EscapeInTheLanguageDialogStartsInEnglish)
{
    answers.Add([](wxDialog* dialog) {
        wxTheApp->CallAfter([dialog]() {
            EXPECT_TRUE(FocusWindow(dialog));
            wxListBox* list = FindListBox(dialog);
            EXPECT_TRUE(list);
            if (!list)
                return;
            PressKey(WXK_DOWN);
            EXPECT_TRUE(WaitFor([list]() { return list->GetSelection() == 1; }));
            PressKey(WXK_ESCAPE);
        });
        return int(wxID_NONE);  // the dialog runs
    });
    answers.AddCode(wxID_OK);  // the welcome box
    EditorApp::RunStartUp(wxConfigBase::Get(), BinDir());
    EXPECT_EQ(wxConfigBase::Get()->Read("locid", wxString()), "en");
    EXPECT_EQ(wxConfigBase::Get()->Read("Language", wxString()), "English");
    ASSERT_TRUE(g_mainFrame);
    EXPECT_EQ(g_mainFrame->GetMenuBar()->GetMenuLabel(0), "&File");
}

// The template errors dialog: Escape answers as Cancel does, and the
// Compile that asked goes no further.
TEST_F(GuiTest, EscapeCancelsTheTemplateErrorsDialog)
{
    CreateMainFrame();
    AgentTree* tree = g_mainFrame->m_agentTree;
    NewTree(tree);
    AddEgg(tree, EggValues("Eggy", "", "", ""));
    tree->GenerateTemplate();
    answers.AddWhileShown([](wxDialog* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Pray errors");
        EXPECT_TRUE(FocusWindow(dialog));
        PressKey(WXK_ESCAPE);
        EXPECT_TRUE(WaitFor([dialog]() { return !dialog->IsShown(); }));
        return int(wxID_NONE);  // Escape ended it
    });
    EXPECT_FALSE(g_mainFrame->RunValidationLoop());
    EXPECT_EQ(answers.Shown().size(), 1u);
}

// The icons of the expanded states: the tree keeps them aside until an item
// is expanded. When the user expands an agent with the Right key, the
// control itself (which draws the item from its own images) holds them, and
// the agent's Additional files folder, not yet expanded, still draws closed.
TEST_F(GuiTest, RightKeyExpandsAnAgentWithItsExpandedIcons)
{
    CreateMainFrame();
    TempDir dir;
    AgentTree* tree = g_mainFrame->m_agentTree;
    UseOneAgentTemplate(tree, dir.Path());
    tree->Expand(tree->GetRootItem());
    const wxTreeItemId agent = tree->GetChildAt(tree->GetRootItem(), 0);
    const wxTreeItemId folder = tree->GetChildAt(agent, 2);
    ASSERT_TRUE(agent.IsOk());
    ASSERT_TRUE(folder.IsOk());
    const wxTreeCtrl* control = tree;  // the control's own images
    EXPECT_EQ(control->wxTreeCtrl::GetItemImage(agent, wxTreeItemIcon_Expanded), -1);

    tree->SelectItem(agent);
    tree->SetFocus();
    ASSERT_TRUE(FocusWindow(g_mainFrame));
    ASSERT_TRUE(WaitFor([tree]() { return tree->HasFocus(); }));
    PressKey(WXK_RIGHT);
    ASSERT_TRUE(WaitFor([tree, agent]() { return tree->IsExpanded(agent); }));

    EXPECT_EQ(control->wxTreeCtrl::GetItemImage(agent, wxTreeItemIcon_Expanded), ICON_AGENTNODE);
    EXPECT_EQ(control->wxTreeCtrl::GetItemImage(agent, wxTreeItemIcon_SelectedExpanded),
              ICON_AGENTNODE_SEL);
    EXPECT_EQ(control->wxTreeCtrl::GetItemImage(folder, wxTreeItemIcon_Expanded), -1);
    EXPECT_EQ(tree->GetItemImage(folder, wxTreeItemIcon_Expanded), ICON_FOLDER_OPEN);

    // Icons given to an expanded item go to the control at once.
    tree->SetAgentIcons(true);
    EXPECT_EQ(control->wxTreeCtrl::GetItemImage(agent, wxTreeItemIcon_SelectedExpanded),
              ICON_TUX_SEL);
}

// A template holds ISO 8859-1 only: a character outside it, typed into a
// field whose text goes into the template, is refused there with a box,
// and the template gets what the field shows.
TEST_F(GuiTest, ACharacterATemplateCannotHoldIsRefusedWhereItIsTyped)
{
    CreateMainFrame();
    TempDir dir;
    dir.Write("k.cos", "* k\r\n");
    const wxString path =
        dir.Write("k.txt", "\"en-GB\"\r\n\r\ngroup AGNT \"K\"\r\n\"Agent Type\" 0\r\n"
                           "\"Script Count\" 1\r\n\"Script 1\" @ \"k.cos\"\r\n\"Dependency Count\" 0\r\n");
    OpenTemplate(answers, path);
    AgentTree* tree = g_mainFrame->m_agentTree;
    tree->SelectItem(ItemAt({"K", "Creatorinfo"}));
    wxTextCtrl* field = g_mainFrame->m_creatorInfoNotebook->m_c3Description;
    ASSERT_EQ(field->GetValue(), "");
    ASSERT_TRUE(FocusWindow(g_mainFrame));
    field->SetFocus();
    ASSERT_TRUE(WaitFor([field]() { return field->HasFocus(); }));

    PressKey('a');
    ASSERT_TRUE(WaitFor([field]() { return field->GetValue() == "a"; }));
    answers.AddCode(wxID_OK);
    TypeKeysym(0x1002013);  // U+2013, the en dash
    ASSERT_TRUE(WaitFor([this]() { return answers.Pending() == 0; }));
    EXPECT_EQ(answers.Last().title, "Caution");
    EXPECT_EQ(std::string(answers.Last().message.utf8_str()),
              "A pray template can only hold the characters of ISO 8859-1 (Latin-1). These characters "
              "can't be written into it and were not taken:\n\n    \xE2\x80\x93");
    PressKey('b');
    ASSERT_TRUE(WaitFor([field]() { return field->GetValue() == "ab"; }));

    tree->SelectItem(tree->GetRootItem());
    SendCommand(wxID_SAVE);
    EXPECT_NE(ReadBytes(path).find("\"Agent Description\" \"ab\"\r\n"), std::string::npos)
        << ReadBytes(path);
}
