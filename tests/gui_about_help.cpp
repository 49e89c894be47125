#include "harness/gui_harness.h"

#include "app/about_panel.h"
#include "app/main_frame.h"
#include "model/program_info.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpfrm.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace testing_support;

namespace {

// The program folder: the build puts the tests beside the program, so the
// test's own folder serves when the environment does not name it.
wxString ProgramFolder()
{
    const wxString named = BinDir();
    return named.empty() ? wxPathOnly(wxStandardPaths::Get().GetExecutablePath()) : named;
}

std::vector<wxDialog*> AboutDialogs()
{
    std::vector<wxDialog*> found;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        if (dialog && !dialog->IsBeingDeleted() && dialog->GetTitle() == "About")
            found.push_back(dialog);
    }
    return found;
}

AboutPanel* PanelOf(wxDialog* dialog)
{
    for (wxWindow* child : dialog->GetChildren())
        if (auto* panel = dynamic_cast<AboutPanel*>(child))
            return panel;
    return nullptr;
}

void SendMouse(AboutPanel* panel, wxEventType type, int x, int y)
{
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(event);
}

// The panel sets no cursor but the hand; elsewhere it has the default one.
bool ShowsHand(AboutPanel* panel)
{
    return panel->GetCursor().IsOk();
}

// Points a stub "xdg-open" (which wxLaunchDefaultBrowser runs) at a log
// file, so a test sees what would be opened without starting a browser.
class OpenerStub {
public:
    OpenerStub()
    {
        m_oldPath = wxGetenv("PATH");
        m_dir.Write("xdg-open", "#!/bin/sh\necho \"$@\" >> \"" + Log().ToStdString() + "\"\n");
        wxExecute("chmod 755 " + m_dir.File("xdg-open"), wxEXEC_SYNC);
        setenv("PATH", (m_dir.Path() + ":" + m_oldPath).mb_str(), 1);
    }
    ~OpenerStub() { setenv("PATH", m_oldPath.mb_str(), 1); }
    wxString Log() const { return m_dir.File("opened.log"); }
    std::string Opened() const { return ReadBytes(Log()); }

private:
    TempDir m_dir;
    wxString m_oldPath;
};

class AboutTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        frame = CreateMainFrame();
        SendCommand(wxID_ABOUT);
        PumpEvents(50);
        std::vector<wxDialog*> dialogs = AboutDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        dialog = dialogs[0];
        panel = PanelOf(dialog);
        ASSERT_TRUE(panel);
    }

    // The middle of link k's drawn text.
    wxPoint LinkCentre(int k) const
    {
        return wxPoint(panel->m_width / 2, panel->m_linkY[k] + panel->m_linkHeight / 2);
    }

    MainFrame* frame = nullptr;
    wxDialog* dialog = nullptr;
    AboutPanel* panel = nullptr;
};

} // namespace

TEST(AboutFont, BodyNeverSmallerThanFiveSixthsOrEightPoints)
{
    const int cases[][2] = {{12, 10}, {18, 15}, {13, 11}, {10, 9}, {9, 8}, {6, 8}, {1, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(AboutBodyPointSize(c[0]), c[1]) << c[0];
}

TEST_F(AboutTest, OpensModelessAndOkEndsIt)
{
    EXPECT_TRUE(answers.Shown().empty()) << "the about box is not modal";
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX));

    auto* ok = wxDynamicCast(dialog->FindWindow(wxID_OK), wxButton);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->GetLabel(), "Ok");
    EXPECT_EQ(panel->m_width, dialog->GetClientSize().GetWidth() - 10);
    // The panel was drawn before it showed: the links have their places.
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(panel->m_linkWidth[k], 0);
        if (k > 0) {
            EXPECT_GT(panel->m_linkY[k], panel->m_linkY[k - 1] + panel->m_linkHeight);
        }
    }
    EXPECT_GT(panel->m_linkHeight, 0);
    // The last link lies inside the panel, not under the Ok button.
    EXPECT_LE(panel->m_linkY[2] + panel->m_linkHeight, panel->GetClientSize().GetHeight());

    // A second About gives a second box while the first one is open.
    SendCommand(wxID_ABOUT);
    PumpEvents(50);
    EXPECT_EQ(AboutDialogs().size(), 2u);

    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(click);
    PumpEvents(50);
    EXPECT_EQ(AboutDialogs().size(), 1u);
}

TEST_F(AboutTest, HandCursorExactlyOverEachLinkText)
{
    const int middle = panel->m_width / 2;
    for (int k = 0; k < 3; ++k) {
        const int top = panel->m_linkY[k], bottom = top + panel->m_linkHeight;
        const int left = middle - panel->m_linkWidth[k] / 2;
        const int right = middle + panel->m_linkWidth[k] / 2;
        struct Probe {
            int x, y;
            bool hand;
        };
        const Probe probes[] = {
            {middle, (top + bottom) / 2, true},
            {left, top, true},       // the edges belong to the link
            {right, bottom, true},
            {left - 1, top + 1, false},  // beside the text, in its row
            {right + 1, top + 1, false},
            {right + 10, top + 1, false},
            {middle, top - 1, false},  // the gap above, towards the heading
        };
        for (const Probe& probe : probes) {
            SendMouse(panel, wxEVT_MOTION, probe.x, probe.y);
            EXPECT_EQ(ShowsHand(panel), probe.hand)
                << "link " << k << " at " << probe.x << "," << probe.y;
        }
    }
    // Far from every link.
    SendMouse(panel, wxEVT_MOTION, 2, 2);
    EXPECT_FALSE(ShowsHand(panel));
}

TEST_F(AboutTest, ReleaseOverALinkOpensItsAddress)
{
    OpenerStub opener;
    const int middle = panel->m_width / 2;

    // Beside a link's text nothing opens.
    SendMouse(panel, wxEVT_LEFT_DOWN, middle + panel->m_linkWidth[0] / 2 + 10, panel->m_linkY[0]);
    SendMouse(panel, wxEVT_LEFT_UP, middle + panel->m_linkWidth[0] / 2 + 10, panel->m_linkY[0]);
    // Pressing over a link and releasing elsewhere opens nothing either.
    SendMouse(panel, wxEVT_LEFT_DOWN, LinkCentre(1).x, LinkCentre(1).y);
    SendMouse(panel, wxEVT_LEFT_UP, 2, 2);
    PumpEvents(300);
    EXPECT_EQ(opener.Opened(), "");

    // A release over the mail link opens it, wherever the press was.
    SendMouse(panel, wxEVT_LEFT_DOWN, 2, 2);
    SendMouse(panel, wxEVT_LEFT_UP, LinkCentre(2).x, LinkCentre(2).y);
    EXPECT_TRUE(WaitFor([&] { return !opener.Opened().empty(); }));
    PumpEvents(100);
    EXPECT_EQ(opener.Opened(), std::string(NESTWICK_AUTHOR_MAIL_URL) + "\n");
    EXPECT_TRUE(answers.Shown().empty());
}

class HelpTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        frame = CreateMainFrame();
    }

    wxHtmlHelpFrame* HelpFrame() const
    {
        return frame->m_helpController ? frame->m_helpController->GetFrame() : nullptr;
    }

    // Help windows on screen (closed ones may wait a moment for deletion).
    int HelpWindowCount() const
    {
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (wxDynamicCast(window, wxHtmlHelpFrame) && window->IsShown())
                ++count;
        return count;
    }

    MainFrame* frame = nullptr;
};

TEST_F(HelpTest, OpensTheBookBesideTheProgram)
{
    ASSERT_TRUE(wxFileExists(ProgramFolder() + "/en/nestwick.htb"));
    wxConfigBase::Get()->Write("/App path", ProgramFolder());
    SendCommand(wxID_HELP);
    ASSERT_TRUE(WaitFor([&] { return HelpFrame() && HelpFrame()->IsShown(); }));
    EXPECT_TRUE(answers.Shown().empty());
    EXPECT_EQ(HelpFrame()->GetTitle(), "Help: Nestwick Help");

    // Help again: still one help window.
    SendCommand(wxID_HELP);
    ASSERT_TRUE(WaitFor([&] { return HelpFrame() && HelpFrame()->IsShown(); }));
    PumpEvents(100);
    EXPECT_EQ(HelpWindowCount(), 1);
}

TEST_F(HelpTest, FindsTheBookInTheDocFolderToo)
{
    TempDir app;
    wxFileName::Mkdir(app.Path() + "/doc/en", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(wxCopyFile(ProgramFolder() + "/en/nestwick.htb", app.Path() + "/doc/en/nestwick.htb"));
    wxConfigBase::Get()->Write("/App path", app.Path());
    SendCommand(wxID_HELP);
    EXPECT_TRUE(WaitFor([&] { return HelpFrame() && HelpFrame()->IsShown(); }));
    EXPECT_TRUE(answers.Shown().empty());
}

TEST_F(HelpTest, WithoutTheAppPathTheBookBesideTheProgramIsOpened)
{
    // Start-up stores the program's folder as "/App path"; a store that lost
    // the key reads it as that folder too, wherever the working folder is.
    ASSERT_TRUE(wxFileExists(wxPathOnly(wxStandardPaths::Get().GetExecutablePath()) +
                             "/en/nestwick.htb"));
    wxConfigBase::Get()->DeleteEntry("/App path");
    TempDir elsewhere;
    const wxString workingFolder = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(elsewhere.Path()));
    SendCommand(wxID_HELP);
    wxSetWorkingDirectory(workingFolder);
    EXPECT_TRUE(WaitFor([&] { return HelpFrame() && HelpFrame()->IsShown(); }));
    EXPECT_TRUE(answers.Shown().empty());
}

TEST_F(HelpTest, MissingBookGivesTheHelpErrorBox)
{
    TempDir empty;
    wxConfigBase::Get()->Write("/App path", empty.Path());
    answers.Add([](wxDialog* dialog) {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        EXPECT_TRUE(box);
        if (box) {
            const long style = box->GetMessageDialogStyle();
            EXPECT_TRUE(style & wxOK);
            EXPECT_TRUE(style & wxICON_EXCLAMATION);
        }
        return int(wxID_OK);
    });
    SendCommand(wxID_HELP);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Last().title, "Help error");
    EXPECT_EQ(answers.Last().message, "Sorry, no helpfiles found!");
    EXPECT_EQ(HelpWindowCount(), 0);
}

TEST(HelpBook, HasTitleContentsIndexAndEveryPage)
{
    const wxString book = ProgramFolder() + "/en/nestwick.htb";
    ASSERT_TRUE(wxFileExists(book));
    if (!wxFileSystem::HasHandlerForPath("x.zip#zip:a"))
        wxFileSystem::AddHandler(new wxZipFSHandler);

    wxHtmlHelpData data;
    ASSERT_TRUE(data.AddBook(wxFileSystem::FileNameToURL(wxFileName(book))));
    ASSERT_EQ(data.GetBookRecArray().size(), 1u);
    EXPECT_EQ(data.GetBookRecArray()[0].GetTitle(), "Nestwick Help");
    EXPECT_EQ(data.GetBookRecArray()[0].GetStart(), "index.html");
    EXPECT_GE(data.GetContentsArray().size(), 9u);
    EXPECT_GE(data.GetIndexArray().size(), 20u);

    // Every page the contents and the index name is in the book.
    wxFileSystem fs;
    const wxString root = data.GetBookRecArray()[0].GetBasePath();
    for (const wxHtmlHelpDataItems* items : {&data.GetContentsArray(), &data.GetIndexArray()}) {
        for (size_t i = 0; i < items->size(); ++i) {
            const wxString page = (*items)[i].page;
            std::unique_ptr<wxFSFile> file(fs.OpenFile(root + page));
            EXPECT_TRUE(file) << page;
        }
    }
}
