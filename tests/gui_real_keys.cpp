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

#include "app/add_files_dialog.h"
#include "app/compile_process.h"
#include "app/editor_app.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/cos_notebook.h"
#include "model/creator_info_notebook.h"
#include "model/ids.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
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

// Presses and releases a key on the keyboard, with the modifiers held.
void PressKey(int key, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator keyboard;
    keyboard.Char(key, modifiers);
}

// Gives the control the keyboard focus in its focused window.
bool FocusControl(wxWindow* control)
{
    if (!FocusWindow(dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(control))))
        return false;
    control->SetFocus();
    return WaitFor([control]() { return control->HasFocus(); });
}

// The window among parent and its descendants whose widget is this one.
wxWindow* WindowOfWidget(wxWindow* parent, GtkWidget* widget)
{
    if (parent->GetHandle() == widget)
        return parent;
    for (wxWindow* child : parent->GetChildren())
        if (wxWindow* found = WindowOfWidget(child, widget))
            return found;
    return nullptr;
}

// The widget of the main window that has GTK's keyboard focus.
GtkWidget* MainWindowFocus()
{
    return gtk_window_get_focus(GTK_WINDOW(g_mainFrame->GetHandle()));
}

// The control of the main window that holds GTK's keyboard focus. A part
// of a control that has a widget of its own (the button of a combo box)
// counts as the control.
wxWindow* FocusedControl()
{
    for (GtkWidget* widget = MainWindowFocus(); widget; widget = gtk_widget_get_parent(widget))
        if (wxWindow* window = WindowOfWidget(g_mainFrame, widget))
            return window;
    return nullptr;
}

// The control that has the keyboard focus after the key, once GTK has moved
// the focus (a key that leaves it where it was is found out after a while).
wxWindow* FocusAfterKey(int key, int modifiers)
{
    GtkWidget* before = MainWindowFocus();
    PressKey(key, modifiers);
    WaitFor([before]() { return MainWindowFocus() != before; }, 2000);
    PumpEvents(20);
    return FocusedControl();
}

// The controls of the main window Tab (or Shift+Tab) takes the focus to
// from the focused one, until it comes back or after at most limit presses.
// A control whose parts take the focus one after the other counts once.
std::vector<wxWindow*> TabWalk(int modifiers, size_t limit)
{
    wxWindow* start = FocusedControl();
    std::vector<wxWindow*> walk;
    for (size_t presses = 0; presses < limit; ++presses) {
        wxWindow* focused = FocusAfterKey(WXK_TAB, modifiers);
        if (walk.empty() || walk.back() != focused)
            walk.push_back(focused);
        if (focused == start)
            break;
    }
    return walk;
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

    // Escape while the compiler runs: the dialog goes and the main window
    // comes back.
    static void PressEscapeWhileTheCompilerRuns(CompileProgressDialog* dialog)
    {
        ASSERT_FALSE(dialog->m_okButton->IsEnabled());
        ASSERT_FALSE(g_mainFrame->IsEnabled());
        PressKey(WXK_ESCAPE);
        EXPECT_TRUE(WaitFor([dialog]() { return !dialog->IsShown(); }));
        EXPECT_TRUE(g_mainFrame->IsEnabled());
    }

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
    ASSERT_NO_FATAL_FAILURE(PressEscapeWhileTheCompilerRuns(dialog));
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

// The dialog of the next run takes the keys as the first one did: Return
// presses the "Ok" the verdict focused, and in the next run, while "Ok" is
// disabled again, Escape still reaches the dialog.
TEST_F(ProgressDialogKeys, TheDialogOfTheNextRunTakesTheKeys)
{
    CompileProgressDialog* dialog = StartCompile();
    ASSERT_TRUE(dialog);
    ReleaseCompiler();
    ASSERT_TRUE(WaitFor([dialog]() { return dialog->m_okButton->IsEnabled(); }, 20000));
    PressKey(WXK_RETURN);
    ASSERT_TRUE(WaitFor([dialog]() { return !dialog->IsShown(); }));
    ASSERT_TRUE(g_mainFrame->IsEnabled());

    ASSERT_TRUE(wxRemoveFile(ReleaseFile()));
    dialog = StartCompile();
    ASSERT_TRUE(dialog);
    ASSERT_NO_FATAL_FAILURE(PressEscapeWhileTheCompilerRuns(dialog));
    ReleaseCompiler();
    EXPECT_TRUE(WaitFor([dialog]() { return dialog->m_okButton->IsEnabled(); }, 20000));
    EXPECT_EQ(ReadBytes(StartsFile()), "started\nstarted\n");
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
    UseEggWithErrors(g_mainFrame->m_agentTree);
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

// A script page holds whatever is typed into it: a character above
// ISO 8859-1 stays with the script when the page is left and is shown
// again when it comes back. Save cosfile writes it as a question mark, as
// any character a script file cannot hold, and the rest byte for byte.
TEST_F(GuiTest, ACharacterAboveLatin1TypedIntoAScriptIsKeptWithIt)
{
    CreateMainFrame();
    wxConfigBase::Get()->Write("/Options/Default Agent Type", long(AGENTTYPE_C3));
    TempDir dir;
    const wxString script = dir.Write("k.cos", "caf\xE9\r\n");
    NewFromScripts(answers, {script});
    AgentTree* tree = g_mainFrame->m_agentTree;
    const wxTreeItemId cosNode = ItemAt({"k", "Cosfile"});
    ASSERT_TRUE(cosNode.IsOk());
    tree->SelectItem(cosNode);
    wxStyledTextCtrl* editor = g_mainFrame->m_cosNotebook->GetEditor(GAME_C3);
    auto shown = [editor]() {
        return std::string(editor->GetCharacterPointer(), size_t(editor->GetLength()));
    };
    ASSERT_EQ(shown(), "caf\xC3\xA9\r\n");
    ASSERT_TRUE(FocusWindow(g_mainFrame));
    editor->SetFocus();
    ASSERT_TRUE(WaitFor([editor]() { return editor->HasFocus(); }));

    TypeKeysym(0x1002013);  // U+2013, the en dash
    PressKey('x');
    const std::string typed = "\xE2\x80\x93xcaf\xC3\xA9\r\n";
    ASSERT_TRUE(WaitFor([&]() { return shown() == typed; })) << shown();

    tree->SelectItem(tree->GetRootItem());
    tree->SelectItem(cosNode);
    EXPECT_EQ(shown(), typed);
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(ReadBytes(script), "?xcaf\xE9\r\n");
    // Kept as it was typed, not as it was written.
    tree->SelectItem(tree->GetRootItem());
    tree->SelectItem(cosNode);
    EXPECT_EQ(shown(), typed);
}

namespace {

// The names of windows, for readable failures.
std::string Names(const std::vector<wxWindow*>& windows,
                  const std::vector<std::pair<wxWindow*, const char*>>& known)
{
    std::string text;
    for (wxWindow* window : windows) {
        std::string name =
            window ? wxString(window->GetClassInfo()->GetClassName()).ToStdString() : "nothing";
        for (const auto& each : known)
            if (each.first == window)
                name = each.second;
        text += name + " ";
    }
    return text;
}

} // namespace

// Tab walks from the tree through every control of the shown Creatorinfo
// page, in the order of the page, and comes back to the tree; Shift+Tab
// walks the same way back. On each page.
TEST_F(GuiTest, TabWalksTheTreeAndEveryCreatorInfoControlRoundAndBack)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {dir.Write("x.cos", "* x\r\n")});
    AgentTree* tree = g_mainFrame->m_agentTree;
    const wxTreeItemId creatorInfo = ItemAt({"x", "Creatorinfo"});
    ASSERT_TRUE(creatorInfo.IsOk());
    tree->SelectItem(creatorInfo);
    CreatorInfoNotebook* nb = g_mainFrame->m_creatorInfoNotebook;
    ASSERT_TRUE(nb && nb->IsShown());

    const std::vector<wxWindow*> pages[] = {
        {nb->m_c3Name, nb->m_c3AnimationFile, nb->m_c3AnimationString, nb->m_c3Bioenergy,
         nb->m_c3CameraX, nb->m_c3CameraY, nb->m_c3Description, nb->m_c3RemoveScript},
        {nb->m_dsName, nb->m_dsAnimationFile, nb->m_dsAnimationString, nb->m_dsSpriteFirstImage,
         nb->m_dsCameraX, nb->m_dsCameraY, nb->m_dsWebUrl, nb->m_dsWebIcon, nb->m_dsWebIconBase,
         nb->m_dsWebIconAnimationString, nb->m_dsWebLabel, nb->m_dsLanguage, nb->m_dsDescription,
         nb->m_dsRemoveScript}};
    for (size_t page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        nb->SetSelection(page);
        std::vector<std::pair<wxWindow*, const char*>> known = {{tree, "tree"}, {nb, "notebook"}};
        std::vector<wxWindow*> forward = pages[page];
        forward.push_back(tree);
        ASSERT_TRUE(FocusControl(tree));

        // The notebook's tab may take the focus on the way into the page.
        std::vector<wxWindow*> walk = TabWalk(wxMOD_NONE, 30);
        if (!walk.empty() && walk.front() == nb)
            walk.erase(walk.begin());
        EXPECT_EQ(walk, forward) << Names(walk, known);

        std::vector<wxWindow*> backward(pages[page].rbegin(), pages[page].rend());
        backward.push_back(tree);
        walk = TabWalk(wxMOD_SHIFT, 30);
        if (walk.size() >= 2 && walk[walk.size() - 2] == nb)
            walk.erase(walk.end() - 2);
        EXPECT_EQ(walk, backward) << Names(walk, known);
    }
}

// Clicks the text of the list's first row, as a user selects a file, and
// waits until the row is selected.
void ClickRowText(wxCheckListBox* list)
{
    // A click on a selected row would take it out of the selection.
    list->DeselectAll();
    wxUIActionSimulator mouse;
    const wxPoint row = list->ClientToScreen(wxPoint(list->GetClientSize().GetWidth() / 2,
                                                     list->GetCharHeight() / 2 + 4));
    mouse.MouseMove(row);
    PumpEvents(50);
    mouse.MouseClick();
    // Far enough in time from a next click not to make a double click.
    PumpEvents(500);
    EXPECT_TRUE(WaitFor([list]() { return list->IsSelected(0) && list->HasFocus(); }));
}

// Space ticks the selected row of the file list, and ticks it off again,
// as a click on its box does: the file is stored as INLINE.
TEST_F(GuiTest, SpaceTogglesTheInlineTickOfTheSelectedFile)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {dir.Write("x.cos", "* x\r\n")});
    dir.Write("pic.c16", "C16");
    dir.Write("snd.wav", "s");
    answers.AddCode(wxID_YES);
    answers.AddFiles({dir.File("pic.c16")});
    SendCommand(ID_ADD_FILES);
    AgentTree* tree = g_mainFrame->m_agentTree;
    const wxTreeItemId images = ItemAt({"x", "Additional files", "Images"});
    ASSERT_TRUE(images.IsOk());
    EXPECT_EQ(Outline(ItemAt({"x", "Additional files"})), "Images pic.c16=1\n");
    tree->SelectItem(images);
    wxCheckListBox* list = g_mainFrame->m_fileCheckList;
    ASSERT_TRUE(list->IsShown());
    ASSERT_EQ(list->GetCount(), 1u);
    ASSERT_TRUE(list->IsChecked(0));
    ASSERT_TRUE(FocusWindow(g_mainFrame));
    ClickRowText(list);

    int checkEvents = 0;
    list->Bind(wxEVT_CHECKLISTBOX, [&checkEvents](wxCommandEvent& event) {
        ++checkEvents;
        event.Skip();
    });
    PressKey(WXK_SPACE);
    EXPECT_TRUE(WaitFor([list]() { return !list->IsChecked(0); }));
    EXPECT_EQ(checkEvents, 1);
    // Stored as the view is left.
    tree->SelectItem(tree->GetRootItem());
    EXPECT_EQ(Outline(ItemAt({"x", "Additional files"})), "Images pic.c16=0\n");

    tree->SelectItem(images);
    ClickRowText(list);
    PressKey(WXK_SPACE);
    EXPECT_TRUE(WaitFor([list]() { return list->IsChecked(0); }));
    tree->SelectItem(tree->GetRootItem());
    EXPECT_EQ(Outline(ItemAt({"x", "Additional files"})), "Images pic.c16=1\n");
}

// Return in the add-files dialog's name field adds the name to the list, as
// the Add button does, and leaves the dialog open for the next name.
TEST_F(GuiTest, ReturnInTheAddFilesFieldAddsTheName)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {dir.Write("x.cos", "* x\r\n")});
    answers.AddCode(wxID_NO);
    answers.AddWhileShown([](wxDialog* dialog) {
        AddFilesDialog* files = dynamic_cast<AddFilesDialog*>(dialog);
        EXPECT_TRUE(files);
        if (!files)
            return int(wxID_CANCEL);
        EXPECT_TRUE(FocusControl(files->m_fileNameText));
        files->m_fileNameText->SetValue("pic.c16");
        PressKey(WXK_RETURN);
        EXPECT_TRUE(WaitFor([files]() { return files->m_fileList->GetCount() == 1; }));
        EXPECT_EQ(files->m_fileList->GetString(0), "pic.c16");
        EXPECT_EQ(files->m_fileNameText->GetValue(), "");
        EXPECT_TRUE(dialog->IsShown());
        return int(wxID_OK);
    });
    SendCommand(ID_ADD_FILES);
    EXPECT_EQ(Outline(ItemAt({"x", "Additional files"})), "Images pic.c16=0\n");
}

// Return answers the template errors dialog with its default button, Ok,
// also while the list of errors has the focus: the check runs again.
TEST_F(GuiTest, ReturnAnswersTheTemplateErrorsDialogWithOk)
{
    CreateMainFrame();
    UseEggWithErrors(g_mainFrame->m_agentTree);
    answers.AddWhileShown([](wxDialog* dialog) {
        EXPECT_TRUE(FocusWindow(dialog));
        wxWindow* list = nullptr;
        for (wxWindow* child : dialog->GetChildren())
            if (dynamic_cast<wxScrolledWindow*>(child))
                list = child;
        EXPECT_TRUE(list && FocusControl(list));
        PressKey(WXK_RETURN);
        EXPECT_TRUE(WaitFor([dialog]() { return !dialog->IsShown(); }));
        return int(wxID_NONE);  // Return ended it
    });
    // Ok checks again and shows what is left; this time Cancel.
    answers.AddWhileShown([](wxDialog*) { return int(wxID_CANCEL); });
    EXPECT_FALSE(g_mainFrame->RunValidationLoop());
    EXPECT_EQ(answers.Shown().size(), 2u);
}
