// The windows as a user sees them on a desktop with a window manager, in
// each language: every dialog shows its controls whole and comes up centred
// on its parent, the egg panel's fields stand one under the other, and
// neither a start nor a dialog makes GTK complain on standard error. These
// run in the real-key program, each on an X server of its own with a window
// manager (see tests/harness/own_display.sh).
#include "harness/allocated.h"
#include "harness/command_steps.h"
#include "harness/compile_steps.h"
#include "harness/gui_harness.h"
#include "harness/stderr_capture.h"
#include "harness/tree_builder.h"
#include "compile_fixture.h"

#include "app/about_panel.h"
#include "app/compile_progress_dialog.h"
#include "app/editor_app.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/ids.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/translation.h>

#include <gtk/gtk.h>

#include <sys/stat.h>

using namespace testing_support;
using namespace compile_fixture;

namespace {

// Waits until the window is on screen and the window manager has framed and
// placed it.
void WaitUntilShown(wxTopLevelWindow* window)
{
    EXPECT_TRUE(WaitFor([window]() { return gtk_widget_get_mapped(window->GetHandle()) != 0; }));
    PumpEvents(300);
}

std::string Lines(const std::vector<wxString>& lines)
{
    std::string text;
    for (const wxString& line : lines)
        text += line.ToStdString() + "\n";
    return text;
}

// The window's controls all show whole, and it stands centred on its
// parent's outer rectangle (a window manager's frame may shift it a little).
void ExpectWholeAndCentred(wxTopLevelWindow* window)
{
    SCOPED_TRACE(window->GetTitle().ToStdString());
    EXPECT_EQ(Lines(CutWidgets(window)), "");
    wxWindow* parent = window->GetParent();
    if (!parent)
        return;
    const wxPoint centre = window->GetScreenRect().GetPosition() + window->GetSize() / 2;
    const wxPoint parentCentre = parent->GetScreenRect().GetPosition() + parent->GetSize() / 2;
    EXPECT_LE(std::abs(centre.x - parentCentre.x), 30) << centre.x << " " << parentCentre.x;
    EXPECT_LE(std::abs(centre.y - parentCentre.y), 30) << centre.y << " " << parentCentre.y;
}

// Queues an answer that checks the dialog once it is up and cancels it.
void CheckWhenShown(DialogAnswers& answers, const std::function<void(wxDialog*)>& check)
{
    answers.AddWhileShown([check](wxDialog* dialog) {
        WaitUntilShown(dialog);
        check(dialog);
        return int(wxID_CANCEL);
    });
}

wxTopLevelWindow* TopLevelTitled(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(window))
            if (top->GetTitle() == title && top->IsShown())
                return top;
    return nullptr;
}

// Makes a script that prints a line and ends the PRAYBuilder of the store.
void UseQuickCompiler(const TempDir& folder)
{
    const wxString compiler = folder.File("praybuilder");
    WriteBytes(compiler, "#!/bin/sh\necho \"Compiling agent\"\n");
    chmod(compiler.fn_str(), 0755);
    wxConfigBase::Get()->Write("/Options/Path to PRAYBuilder", folder.Path());
}

// Compile with the quick compiler, until its progress dialog has its
// verdict; the check runs on the dialog, then Ok closes it.
void CompileAndCheck(const std::function<void(wxDialog*)>& check)
{
    CompileProgressDialog* dialog = CompileAndWait();
    ASSERT_TRUE(dialog);
    WaitUntilShown(dialog);
    check(dialog);
    PressProgressOk(dialog);
}

class DialogLayout : public GuiTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        DestroyMainFrame();
        wxTranslations::Set(nullptr);
        GuiTest::TearDown();
    }
};

} // namespace

TEST_P(DialogLayout, EveryDialogShowsItsControlsWholeAndCentred)
{
    StartIn(GetParam());
    ASSERT_TRUE(g_mainFrame);
    WaitUntilShown(g_mainFrame);
    TempDir dir;
    UseOneAgentTemplate(g_mainFrame->m_agentTree, dir.Path());

    // Preferences, each page in turn.
    CheckWhenShown(answers, [](wxDialog* dialog) {
        wxNotebook* notebook = dynamic_cast<wxNotebook*>(dialog->FindWindow(ID_PREFERENCES_NOTEBOOK));
        ASSERT_TRUE(notebook);
        for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
            notebook->SetSelection(page);
            PumpEvents(50);
            SCOPED_TRACE(notebook->GetPageText(page).ToStdString());
            ExpectWholeAndCentred(dialog);
        }
    });
    SendCommand(ID_PREFERENCES);

    // The add-files dialog, after the question whether the files exist.
    answers.AddCode(wxID_NO);
    CheckWhenShown(answers, ExpectWholeAndCentred);
    SendCommand(ID_ADD_FILES);

    // The template errors, from a Compile of an egg with empty values.
    UseEggWithErrors(g_mainFrame->m_agentTree);
    CheckWhenShown(answers, ExpectWholeAndCentred);
    EXPECT_FALSE(g_mainFrame->RunValidationLoop());

    // The agent-kind question of New.
    CheckWhenShown(answers, ExpectWholeAndCentred);
    SendCommand(wxID_NEW);

    // The progress of Compile, which is not modal.
    TempDir compilerFolder;
    UseQuickCompiler(compilerFolder);
    UseOneAgentTemplate(g_mainFrame->m_agentTree, dir.Path());
    CompileAndCheck(ExpectWholeAndCentred);

    // About, which is not modal.
    SendCommand(wxID_ABOUT);
    wxTopLevelWindow* about = TopLevelTitled(wxGetTranslation("About"));
    ASSERT_TRUE(about);
    WaitUntilShown(about);
    ExpectWholeAndCentred(about);
    about->Destroy();
}

// The about box draws its texts itself: drawn into a picture of the panel's
// size, no text reaches the panel's left or right edge, as a text cut by
// the edge would.
TEST_P(DialogLayout, AboutBoxTextsStandInsideThePanel)
{
    StartIn(GetParam());
    ASSERT_TRUE(g_mainFrame);
    SendCommand(wxID_ABOUT);
    wxTopLevelWindow* about = TopLevelTitled(wxGetTranslation("About"));
    ASSERT_TRUE(about);
    AboutPanel* panel = nullptr;
    for (wxWindow* child : about->GetChildren())
        if (AboutPanel* each = dynamic_cast<AboutPanel*>(child))
            panel = each;
    ASSERT_TRUE(panel);
    const wxSize size = panel->GetClientSize();
    wxBitmap picture(size);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        panel->Draw(dc);
    }
    const wxImage image = picture.ConvertToImage();
    int touching = 0;
    for (int y = 0; y < size.GetHeight(); ++y)
        for (int x : {0, 1, 2, size.GetWidth() - 3, size.GetWidth() - 2, size.GetWidth() - 1})
            if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 ||
                image.GetBlue(x, y) != 255)
                ++touching;
    EXPECT_EQ(touching, 0) << "pixels drawn at the panel's edges, " << size.GetWidth() << " wide";
    about->Destroy();
}

// The egg panel: its seven fields and their labels stand one under the
// other, none over another.
TEST_P(DialogLayout, EggPanelFieldsDoNotOverlap)
{
    StartIn(GetParam());
    ASSERT_TRUE(g_mainFrame);
    WaitUntilShown(g_mainFrame);
    NewEgg(answers);
    AgentTree* tree = g_mainFrame->m_agentTree;
    const wxTreeItemId egg = tree->GetChildAt(tree->GetRootItem(), 0);
    ASSERT_TRUE(egg.IsOk());
    const wxTreeItemId eggInfo = ChildByLabel(egg, "Egglayerinfo");
    ASSERT_TRUE(eggInfo.IsOk());
    tree->SelectItem(eggInfo);
    wxPanel* panel = g_mainFrame->m_eggPanel;
    ASSERT_TRUE(panel);
    ASSERT_TRUE(WaitFor([panel]() { return gtk_widget_get_mapped(panel->GetHandle()) != 0; }));
    PumpEvents(100);
    std::vector<wxWindow*> controls;
    for (wxWindow* child : panel->GetChildren())
        controls.push_back(child);
    EXPECT_EQ(controls.size(), 14u);
    EXPECT_EQ(Lines(Overlaps(controls)), "");
    for (wxWindow* control : controls)
        EXPECT_FALSE(AllocatedRect(control).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogLayout, ::testing::Values("en", "de", "fr"));

// The language question of the first start, asked before any language is
// chosen: its controls show whole, and it is wide enough for the window
// manager to write its caption whole beside the frame's buttons (six text
// heights of room).
TEST_F(GuiTest, LanguageQuestionShowsItsCaptionWhole)
{
    answers.AddWhileShown([](wxDialog* dialog) {
        WaitUntilShown(dialog);
        ExpectWholeAndCentred(dialog);
        const wxFont bold = dialog->GetFont().Bold();
        int width = 0, height = 0;
        dialog->GetTextExtent(dialog->GetTitle(), &width, &height, nullptr, nullptr, &bold);
        EXPECT_EQ(dialog->GetTitle(), "Please choose your language");
        EXPECT_GE(AllocatedClientSize(dialog).GetWidth(), width + 6 * height);
        return int(wxID_OK);
    });
    answers.AddCode(wxID_OK);  // the welcome box
    EditorApp::RunStartUp(wxConfigBase::Get(), BinDir());
    ASSERT_TRUE(g_mainFrame);
}

namespace {

// A step a user takes, by its name.
struct Step {
    const char* name;
    std::function<void()> run;
};

// Runs each step and expects nothing on standard error while it runs.
void ExpectQuietSteps(const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        StderrCapture capture;
        step.run();
        PumpEvents(100);
        EXPECT_EQ(capture.Text(), "");
    }
}

} // namespace

// A first start, with the language question and the welcome box, as the
// process's first windows: nothing of it writes to standard error.
TEST_F(GuiTest, FirstStartPrintsNothing)
{
    ExpectQuietSteps({{"first start", [this]() {
                           for (int box = 0; box < 2; ++box)
                               answers.AddWhileShown([](wxDialog* dialog) {
                                   WaitUntilShown(dialog);
                                   return int(wxID_OK);
                               });
                           wxConfigBase::Get()->Write("/App path", BinDir());
                           EditorApp::RunStartUp(wxConfigBase::Get(), BinDir());
                           ASSERT_TRUE(g_mainFrame);
                           WaitUntilShown(g_mainFrame);
                       }}});
}

// A start, the main window the process's first window, then Help, About
// and every dialog of the program, each as a user brings it up: nothing of
// it writes to standard error.
TEST_F(GuiTest, StartAndEveryDialogPrintNothing)
{
    TempDir dir, compilerFolder;
    const auto upAndAway = [this]() {
        answers.AddWhileShown([](wxDialog* dialog) {
            WaitUntilShown(dialog);
            return int(wxID_CANCEL);
        });
    };
    ExpectQuietSteps({
        {"start",
         [&]() {
             StartIn("en");
             ASSERT_TRUE(g_mainFrame);
             WaitUntilShown(g_mainFrame);
             UseOneAgentTemplate(g_mainFrame->m_agentTree, dir.Path());
         }},
        {"Help",
         []() {
             SendCommand(wxID_HELP);
             wxTopLevelWindow* help = nullptr;
             EXPECT_TRUE(WaitFor([&help]() {
                 for (wxWindow* window : wxTopLevelWindows)
                     if (window != g_mainFrame && window->IsShown())
                         help = dynamic_cast<wxTopLevelWindow*>(window);
                 return help != nullptr;
             }));
             if (help) {
                 WaitUntilShown(help);
                 help->Close();
                 PumpEvents(100);
             }
         }},
        {"About",
         []() {
             SendCommand(wxID_ABOUT);
             wxTopLevelWindow* about = TopLevelTitled("About");
             ASSERT_TRUE(about);
             WaitUntilShown(about);
             about->Destroy();
             PumpEvents(100);
         }},
        {"Preferences",
         [&]() {
             upAndAway();
             SendCommand(ID_PREFERENCES);
         }},
        {"Add files",
         [&]() {
             answers.AddCode(wxID_NO);
             upAndAway();
             SendCommand(ID_ADD_FILES);
         }},
        {"Pray errors",
         [&]() {
             UseEggWithErrors(g_mainFrame->m_agentTree);
             upAndAway();
             EXPECT_FALSE(g_mainFrame->RunValidationLoop());
         }},
        {"Compile",
         [&]() {
             UseQuickCompiler(compilerFolder);
             UseOneAgentTemplate(g_mainFrame->m_agentTree, dir.Path());
             CompileAndCheck([](wxDialog*) {});
         }},
        {"New",
         [&]() {
             upAndAway();
             SendCommand(wxID_NEW);
         }},
    });
}
