// The main window: menus, tool bar, status bar with its clock, panes,
// geometry and file history in the store.
#include "harness/gui_harness.h"

#include "app/clock_status_bar.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/cos_notebook.h"
#include "model/ids.h"

#include <wx/checklst.h>
#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/filehistory.h>
#include <wx/image.h>
#include <wx/laywin.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <ctime>

using namespace testing_support;

namespace {

// Returns the process-wide configuration store. It lives under the temporary HOME that main sets
// up, so these tests read and write the same store the frame uses.
wxConfigBase* Config()
{
    return wxConfigBase::Get();
}

// One menu entry as the menu shows it; a separator has id wxID_SEPARATOR.
struct MenuEntry {
    int id;
    const char* label;
    bool enabled;
};

const MenuEntry SEPARATOR = {wxID_SEPARATOR, "", true};

// Compares only the first expected.size() items, in order, and ignores anything after them, such
// as history entries. Callers check the full item count separately. A separator is matched by its
// id alone; every other entry must also match its label and enabled state, and have empty help and
// no accelerator.
void ExpectMenu(wxMenu* menu, const std::vector<MenuEntry>& expected)
{
    const wxMenuItemList& items = menu->GetMenuItems();
    // Makes sure every expected entry has an item to be compared with. The loop below stops once
    // it has used the whole list.
    ASSERT_GE(items.GetCount(), expected.size());
    size_t i = 0;
    for (wxMenuItem* item : items) {
        if (i == expected.size())
            break;
        // Tags any failure with the expected label; for separators this tag is empty.
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(item->GetId(), expected[i].id);
        if (expected[i].id != wxID_SEPARATOR) {
            EXPECT_EQ(item->GetItemLabel(), expected[i].label);
            EXPECT_EQ(item->IsEnabled(), expected[i].enabled);
            EXPECT_EQ(item->GetHelp(), "");
            EXPECT_EQ(item->GetAccel(), nullptr);
        }
        ++i;
    }
}

// The stored history keys "file1".."file9" that exist, in order.
std::vector<wxString> StoredHistory()
{
    std::vector<wxString> keys;
    for (int i = 1; i <= 9; ++i) {
        // The keys are absolute, at the root of the store, not inside a group.
        wxString key = wxString::Format("/file%d", i);
        if (Config()->HasEntry(key))
            keys.push_back(Config()->Read(key, wxString()));
        else
            keys.push_back("<none>");
    }
    while (!keys.empty() && keys.back() == "<none>")
        keys.pop_back();
    return keys;
}

} // namespace

TEST_F(GuiTest, MenusHoldTheirItemsAndStartStates)
{
    MainFrame* frame = CreateMainFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    // An assertion rather than an expectation, so the GetMenu(2) calls below never index a missing
    // menu.
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Edit");
    EXPECT_EQ(bar->GetMenuLabel(2), "&?");
    EXPECT_EQ(bar->GetMenu(0), frame->m_fileMenu);
    EXPECT_EQ(bar->GetMenu(1), frame->m_editMenu);

    // At construction the three save entries start disabled, while New, Open, Preferences and Exit
    // are enabled.
    ExpectMenu(frame->m_fileMenu, {{wxID_NEW, "New...", true},
                                   {wxID_OPEN, "&Open", true},
                                   {wxID_SAVE, "&Save...", false},
                                   {wxID_SAVEAS, "Save &as", false},
                                   {ID_SAVE_COSFILE, "Save &cosfile", false},
                                   SEPARATOR,
                                   {ID_PREFERENCES, "&Preferences", true},
                                   SEPARATOR,
                                   {wxID_EXIT, "E&xit", true}});
    // No history yet: nothing follows "E&xit".
    EXPECT_EQ(frame->m_fileMenu->GetMenuItemCount(), 9u);
    // Every entry of the Edit menu is expected to be disabled at construction.
    ExpectMenu(frame->m_editMenu,
               {{ID_ADD_AGENT_OR_EGG, "&Add Agent or Egg", false},
                {ID_DELETE_AGENT_OR_EGG, "&Delete current Agent or Egg", false},
                SEPARATOR,
                {ID_ADD_FILES, "Add &mmedia or genetic files to current Agent or Egg", false},
                {ID_DELETE_FILES, "Delete &selected mmedia or genetic file(s)", false},
                SEPARATOR,
                {ID_COMPILE, "&Compile agent", false}});
    EXPECT_EQ(frame->m_editMenu->GetMenuItemCount(), 7u);
    ExpectMenu(bar->GetMenu(2), {{wxID_HELP, "Help", true}, SEPARATOR, {wxID_ABOUT, "&About", true}});
    EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 3u);
}

TEST_F(GuiTest, ToolBarHoldsItsToolsAndStartStates)
{
    MainFrame* frame = CreateMainFrame();
    wxToolBar* bar = frame->m_toolBar;
    ASSERT_TRUE(bar);
    EXPECT_EQ(frame->GetToolBar(), bar);
    EXPECT_EQ(bar->GetName(), "toolbar");
    struct Tool {
        int id;
        const char* tip;
        bool enabled;
    };
    // Listed in toolbar position order. Separators carry wxID_SEPARATOR and are only checked for
    // being separators.
    const Tool tools[] = {
        {wxID_NEW, "New Templatefile", true},
        {wxID_OPEN, "Open Templatefile", true},
        {wxID_SAVE, "Save Templatefile", false},
        {wxID_SEPARATOR, "", true},
        {ID_ADD_AGENT_OR_EGG, "Add Agent or Egg", false},
        {ID_DELETE_AGENT_OR_EGG, "Delete current Agent or Egg", false},
        {wxID_SEPARATOR, "", true},
        {ID_ADD_FILES, "Add multimedia or genetic files to current Agent or Egg", false},
        {ID_DELETE_FILES, "Delete selected multimedia or genetic file(s)", false},
        {wxID_SEPARATOR, "", true},
        {ID_COMPILE, "Compile agent", false},
        {wxID_SEPARATOR, "", true},
        {wxID_HELP, "Help", true},
    };
    // The count must match exactly. A tool added or removed anywhere fails here instead of
    // shifting every position-based check below.
    ASSERT_EQ(bar->GetToolsCount(), sizeof(tools) / sizeof(tools[0]));
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(int(i));
        SCOPED_TRACE(tools[i].tip);
        if (tools[i].id == wxID_SEPARATOR) {
            EXPECT_TRUE(tool->IsSeparator());
            continue;
        }
        EXPECT_EQ(tool->GetId(), tools[i].id);
        EXPECT_EQ(tool->GetShortHelp(), tools[i].tip);
        EXPECT_EQ(tool->GetLongHelp(), "");
        EXPECT_EQ(tool->GetLabel(), "");
        EXPECT_FALSE(tool->CanBeToggled());
        EXPECT_EQ(tool->IsEnabled(), tools[i].enabled);
        EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
        // A mask on each bitmap means a transparent colour was applied to it.
        EXPECT_TRUE(tool->GetNormalBitmap().GetMask());
    }
}

TEST_F(GuiTest, StatusBarShowsWelcomeAndARunningClock)
{
    MainFrame* frame = CreateMainFrame();
    ClockStatusBar* status = frame->m_statusBar;
    ASSERT_TRUE(status);
    EXPECT_EQ(frame->GetStatusBar(), status);
    // Field 0 stretches (width -1) to fill the bar; field 1 is a fixed 80 pixels for the clock.
    ASSERT_EQ(status->GetFieldsCount(), 2);
    EXPECT_EQ(status->GetStatusWidth(0), -1);
    EXPECT_EQ(status->GetStatusWidth(1), 80);
    EXPECT_EQ(status->GetStatusText(0), "Welcome to Nestwick 0.4.0");
    // A repeating timer with a 1000 ms interval drives the clock updates.
    EXPECT_TRUE(status->m_timer.IsRunning());
    EXPECT_EQ(status->m_timer.GetInterval(), 1000);
    EXPECT_FALSE(status->m_timer.IsOneShot());

    // The clock shows the time in the locale's format, now and once it has
    // ticked. (A loaded machine may deliver a tick late: the shown time may
    // lag a few seconds behind.)
    auto shownNow = [status]() {
        const wxString shown = status->GetStatusText(1);
        const time_t now = std::time(nullptr);
        // Accepts the shown text if it equals the locale's %X rendering of any second from now
        // back to five seconds ago, six candidates in all.
        for (time_t lag = 0; lag <= 5; ++lag)
            if (shown == wxDateTime(now - lag).Format("%X"))
                return true;
        return false;
    };
    EXPECT_TRUE(shownNow()) << status->GetStatusText(1);
    const wxString first = status->GetStatusText(1);
    // Waits up to 30000 ms for the text to change, which proves the timer fires. The next check
    // then confirms the new text is again a current time.
    EXPECT_TRUE(WaitFor([&]() { return status->GetStatusText(1) != first; }, 30000));
    EXPECT_TRUE(shownNow()) << status->GetStatusText(1);

    // Menus and tools do not write their help into field 0.
    EXPECT_EQ(frame->GetStatusBarPane(), -1);
}

TEST_F(GuiTest, PanesHoldTheTreeAndNoViewAtStart)
{
    MainFrame* frame = CreateMainFrame();
    // The pane geometry below is read only after pumping events.
    PumpEvents(100);
    ASSERT_TRUE(frame->m_leftPane && frame->m_rightPane);
    EXPECT_EQ(frame->m_leftPane->GetId(), ID_LEFT_PANE);
    EXPECT_EQ(frame->m_rightPane->GetId(), ID_RIGHT_PANE);
    EXPECT_EQ(frame->m_leftPane->GetName(), "layoutWindow");
    EXPECT_TRUE(frame->m_leftPane->GetSashVisible(wxSASH_RIGHT));
    // Only the left pane shows a sash, on its right edge, which is the one a drag resizes.
    EXPECT_FALSE(frame->m_rightPane->GetSashVisible(wxSASH_RIGHT));
    EXPECT_EQ(frame->m_leftPane->GetMinimumSizeX(), 100);

    // The left pane is 200 wide at the left edge, the right pane the rest.
    const wxSize client = frame->GetClientSize();
    EXPECT_EQ(frame->m_leftPane->GetPosition().x, 0);
    EXPECT_EQ(frame->m_leftPane->GetSize().x, 200);
    EXPECT_EQ(frame->m_rightPane->GetPosition().x, 200);
    // The right pane takes the remaining width; for example, a client area 800 wide leaves it 600
    // wide, starting at x 200.
    EXPECT_EQ(frame->m_rightPane->GetSize().x, client.x - 200);

    AgentTree* tree = frame->m_agentTree;
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->GetParent(), frame->m_leftPane);
    EXPECT_EQ(tree->GetId(), ID_AGENT_TREE);
    // At start the tree holds just its root item, labelled "None opened".
    EXPECT_EQ(tree->GetCount(), 1u);
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "None opened");

    for (wxWindow* view : frame->m_rightPane->GetChildren())
        EXPECT_FALSE(view->IsShown()) << view->GetName();
    EXPECT_EQ(frame->m_newTemplate, TEMPLATE_NOTHING_OPEN);
    EXPECT_FALSE(frame->m_constructing);
    EXPECT_EQ(frame->m_descriptionLanguage, 0);
    EXPECT_EQ(frame->m_compileProcess, nullptr);
    EXPECT_EQ(frame->m_helpController, nullptr);
}

TEST_F(GuiTest, SashDragSetsTheLeftPaneWidthUnlessOutOfRange)
{
    MainFrame* frame = CreateMainFrame();
    PumpEvents(50);
    // Builds a sash event as if the left pane's right sash were dragged to the given width, and
    // processes it synchronously on the frame's handler.
    auto drag = [frame](int width, wxSashDragStatus status) {
        wxSashEvent event(ID_LEFT_PANE, wxSASH_RIGHT);
        event.SetEventObject(frame->m_leftPane);
        event.SetDragRect(wxRect(0, 0, width, 300));
        event.SetDragStatus(status);
        frame->GetEventHandler()->ProcessEvent(event);
    };
    // An OK drag to 300 makes the left pane 300 wide and moves the right pane to start at 300. The
    // info text is then refitted to the right pane's new client area.
    drag(300, wxSASH_STATUS_OK);
    EXPECT_EQ(frame->m_leftPane->GetSize().x, 300);
    EXPECT_EQ(frame->m_rightPane->GetPosition().x, 300);
    EXPECT_EQ(frame->m_infoText->GetSize(), frame->m_rightPane->GetClientSize());
    // A drag reported as out of range is ignored: the width stays 300, not 500.
    drag(500, wxSASH_STATUS_OUT_OF_RANGE);
    EXPECT_EQ(frame->m_leftPane->GetSize().x, 300);
}

TEST_F(GuiTest, FirstConstructionUsesDefaultGeometryAndStoresItOnDestruction)
{
    MainFrame* frame = CreateMainFrame();
    EXPECT_EQ(frame->GetTitle(), "Nestwick 0.4.0");
    // With no stored geometry, the frame opens at 50,50 with size 800x600 and not maximized.
    EXPECT_EQ(frame->GetPosition(), wxPoint(50, 50));
    EXPECT_EQ(frame->GetSize(), wxSize(800, 600));
    EXPECT_FALSE(frame->IsMaximized());
    DestroyMainFrame();
    EXPECT_EQ(Config()->ReadLong("/posX", -1), 50);
    EXPECT_EQ(Config()->ReadLong("/posY", -1), 50);
    EXPECT_EQ(Config()->ReadLong("/width", -1), 800);
    EXPECT_EQ(Config()->ReadLong("/height", -1), 600);
    // Starts as true so that a Read which fails to set it would be noticed. Read returns true only
    // when the key exists.
    bool maximized = true;
    EXPECT_TRUE(Config()->Read("/maximized", &maximized));
    EXPECT_FALSE(maximized);
}

TEST_F(GuiTest, GeometryIsRestoredAndStoredAgain)
{
    // Geometry written to the store before construction is what the new frame uses.
    Config()->Write("/posX", 10L);
    Config()->Write("/posY", 20L);
    Config()->Write("/width", 640L);
    Config()->Write("/height", 480L);
    MainFrame* frame = CreateMainFrame();
    EXPECT_EQ(frame->GetPosition(), wxPoint(10, 20));
    EXPECT_EQ(frame->GetSize(), wxSize(640, 480));

    // The moved and resized geometry is stored when this frame is destroyed, then used by the next
    // frame created.
    frame->SetSize(30, 40, 700, 500);
    PumpEvents(50);
    DestroyMainFrame();
    frame = CreateMainFrame();
    EXPECT_EQ(frame->GetPosition(), wxPoint(30, 40));
    EXPECT_EQ(frame->GetSize(), wxSize(700, 500));
}

// The views a node first needs are made then: after the window was resized,
// each still comes up hidden in the right pane and fills it, as a view made
// with the window and laid out at each resize does.
TEST_F(GuiTest, ViewsMadeWhenFirstUsedFillTheRightPaneAsResized)
{
    MainFrame* frame = CreateMainFrame();
    PumpEvents(50);
    frame->SetSize(700, 560);
    PumpEvents(50);
    const wxSize pane = frame->m_rightPane->GetClientSize();
    // Guards that the resize really took effect; otherwise matching the pane size would prove
    // little.
    ASSERT_GT(pane.x, 300);
    wxWindow* const views[] = {frame->m_infoText, frame->m_fileCheckList, frame->m_cosNotebook,
                               frame->m_templateView};
    // Each view must be a hidden child of the right pane, sitting at its origin and exactly
    // filling its current client area.
    for (wxWindow* view : views) {
        SCOPED_TRACE(view->GetName());
        EXPECT_EQ(view->GetParent(), frame->m_rightPane);
        EXPECT_FALSE(view->IsShown());
        EXPECT_EQ(view->GetPosition(), wxPoint(0, 0));
        EXPECT_EQ(view->GetSize(), pane);
    }
}

TEST_F(GuiTest, HistoryIsReadUpToTheFirstGapAndStoredWithoutStaleKeys)
{
    Config()->Write("/file1", "/d/a.txt");
    Config()->Write("/file2", "/d/b.txt");
    Config()->Write("/file3", "/d/c.txt");
    Config()->Write("/file7", "/d/stale.txt");  // after a gap: not an entry
    MainFrame* frame = CreateMainFrame();
    // Only file1 to file3 are read; reading stops at the gap at file4.
    ASSERT_EQ(frame->m_fileHistory->GetCount(), 3u);
    EXPECT_EQ(frame->m_fileHistory->GetHistoryFile(2), "/d/c.txt");

    // The entries follow "E&xit" and a separator, full paths shown.
    wxMenu* file = frame->m_fileMenu;
    // Nine fixed items, plus one separator, plus three history entries, makes 13.
    ASSERT_EQ(file->GetMenuItemCount(), 13u);
    // Position 9 is just after "E&xit", which is at position 8.
    EXPECT_TRUE(file->FindItemByPosition(9)->IsSeparator());
    for (int i = 0; i < 3; ++i) {
        wxMenuItem* item = file->FindItemByPosition(size_t(10 + i));
        EXPECT_EQ(item->GetId(), wxID_FILE1 + i);
        EXPECT_TRUE(item->IsEnabled());
        // Only the end of the label is checked against the full path, since text such as a number
        // may come before it.
        EXPECT_TRUE(item->GetItemLabelText().EndsWith(frame->m_fileHistory->GetHistoryFile(size_t(i))))
            << item->GetItemLabelText();
    }

    frame->m_fileHistory->RemoveFileFromHistory(2);
    DestroyMainFrame();
    EXPECT_EQ(StoredHistory(), (std::vector<wxString>{"/d/a.txt", "/d/b.txt"}));

    // An empty history leaves no key at all.
    frame = CreateMainFrame();
    // The new frame reads the two stored entries back; removing index 0 twice empties the history.
    frame->m_fileHistory->RemoveFileFromHistory(0);
    frame->m_fileHistory->RemoveFileFromHistory(0);
    DestroyMainFrame();
    EXPECT_TRUE(StoredHistory().empty());
}

TEST_F(GuiTest, HistoryStoresEveryEntryItHolds)
{
    MainFrame* frame = CreateMainFrame();
    for (int i = 0; i < 11; ++i)
        frame->m_fileHistory->AddFileToHistory(wxString::Format("/d/t%d.txt", i));
    // Nine at most, the newest first.
    ASSERT_EQ(frame->m_fileHistory->GetCount(), 9u);
    DestroyMainFrame();
    std::vector<wxString> stored = StoredHistory();
    ASSERT_EQ(stored.size(), 9u);
    // Adding t0 to t10 keeps the nine newest: t10 is first and t2 is last, since t0 and t1 fell
    // off.
    EXPECT_EQ(stored.front(), "/d/t10.txt");
    EXPECT_EQ(stored.back(), "/d/t2.txt");
}

TEST_F(GuiTest, ExitCommandClosesTheWindowAndStoresItsState)
{
    CreateMainFrame();
    g_mainFrame->m_fileHistory->AddFileToHistory("/d/x.txt");
    SendCommand(wxID_EXIT);
    // g_mainFrame becomes null once the frame has gone through its close path. By then the history
    // and the geometry have been stored.
    EXPECT_TRUE(WaitFor([]() { return g_mainFrame == nullptr; }));
    EXPECT_EQ(StoredHistory(), (std::vector<wxString>{"/d/x.txt"}));
    EXPECT_TRUE(Config()->HasEntry("/posX"));
}

TEST_F(GuiTest, WindowIconIsTheLogoWithMagentaTransparent)
{
    MainFrame* frame = CreateMainFrame();
    wxIcon icon = frame->GetIcon();
    ASSERT_TRUE(icon.IsOk());
    // The icon is 32 pixels wide.
    EXPECT_EQ(icon.GetWidth(), 32);
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    wxImage image = bitmap.ConvertToImage();
    // The corner is magenta in the picture, so it must not show.
    EXPECT_TRUE(image.IsTransparent(0, 0));
    // A point inside the picture must stay opaque, so that the whole icon does not count as
    // transparent.
    EXPECT_FALSE(image.IsTransparent(16, 12));
}
