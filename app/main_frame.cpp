/*
 * Builds and tears down the main window and lays out its views. The constructor gives the font
 * warm-up the interface font, then builds the menus with the file history, the tool bar and the
 * status bar, and only then the two sash panes and the views; after that it restores the stored
 * geometry and registers the window with the model. Resizes and sash drags both go through
 * LayoutViews. m_constructing keeps OnSize from laying out views while the constructor is still
 * making them. The destructor stores the geometry and the history before it deletes what the frame
 * owns.
 */
#include "app/main_frame.h"

#include "app/clock_status_bar.h"
#include "app/compile_process.h"
#include "app/dialog_size.h"
#include "app/font_warm_up.h"
#include "model/agent_tree.h"
#include "model/config_keys.h"
#include "model/cos_notebook.h"
#include "model/creator_info_notebook.h"
#include "model/ids.h"
#include "resources/bitmaps.h"

#include <wx/checklst.h>
#include <wx/config.h>
#include <wx/containr.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/html/helpctrl.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/stc/stc.h>
#include <wx/toolbar.h>

namespace {

// A menu item without a help text. The library gives items with standard ids
// its own help texts (also when an empty one is set); this program's menu
// items have none.
class PlainMenuItem : public wxMenuItem {
public:
    PlainMenuItem(wxMenu* menu, int id, const wxString& label) : wxMenuItem(menu, id, label)
    {
        // The base constructor has already filled in the library's help text for a standard id
        // such as wxID_OPEN; it is cleared only after that.
        m_help.clear();
    }
};

void AppendPlain(wxMenu* menu, int id, const wxString& label)
{
    // The menu takes ownership of the item.
    menu->Append(new PlainMenuItem(menu, id, label));
}

// Position and outer size of a normal frame; of a maximized one only that it
// is, so that the last normal geometry stays stored.
void StoreGeometry(wxFrame* frame)
{
    wxConfigBase* config = wxConfigBase::Get();
    // A maximized frame's position and size are not its normal ones, so only the flag is written
    // and the keys keep the last normal geometry.
    if (frame->IsMaximized()) {
        config->Write(KEY_MAXIMIZED, true);
        return;
    }
    const wxPoint pos = frame->GetPosition();
    const wxSize size = frame->GetSize();
    config->Write(KEY_POS_X, long(pos.x));
    config->Write(KEY_POS_Y, long(pos.y));
    config->Write(KEY_WIDTH, long(size.GetWidth()));
    config->Write(KEY_HEIGHT, long(size.GetHeight()));
    config->Write(KEY_MAXIMIZED, false);
}

} // namespace

MainFrame* g_mainFrame = nullptr;
// For a template with a file this is the file's path. For a new template it is the scripts'
// folder, or empty for a new egg; GetCosFolder relies on this difference.
wxString g_templatePath;

wxIMPLEMENT_DYNAMIC_CLASS(MainFrame, wxFrame);

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(wxID_NEW, MainFrame::OnNew)
    EVT_MENU(wxID_EXIT, MainFrame::OnExit)
    EVT_MENU(wxID_OPEN, MainFrame::OnOpen)
    EVT_MENU(wxID_SAVE, MainFrame::OnSave)
    EVT_MENU(wxID_SAVEAS, MainFrame::OnSaveAs)
    EVT_MENU(ID_SAVE_COSFILE, MainFrame::OnSaveCosFile)
    EVT_MENU(ID_PREFERENCES, MainFrame::OnPreferences)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
    EVT_MENU(wxID_HELP, MainFrame::OnHelp)
    EVT_MENU(ID_ADD_FILES, MainFrame::OnAddFiles)
    EVT_MENU(ID_ADD_AGENT_OR_EGG, MainFrame::OnAddAgentOrEgg)
    EVT_MENU(ID_DELETE_FILES, MainFrame::OnDeleteFiles)
    EVT_MENU(ID_DELETE_AGENT_OR_EGG, MainFrame::OnDeleteAgentOrEgg)
    EVT_MENU(ID_COMPILE, MainFrame::OnCompile)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, MainFrame::OnFileHistory)
    EVT_SIZE(MainFrame::OnSize)
    EVT_COMBOBOX(ID_DESCRIPTION_LANGUAGE, MainFrame::OnDescriptionLanguage)
    EVT_SASH_DRAGGED_RANGE(ID_LEFT_PANE, ID_RIGHT_PANE, MainFrame::OnSashDrag)
    EVT_IDLE(MainFrame::OnIdle)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_COS_NOTEBOOK, MainFrame::OnCosPageChanged)
wxEND_EVENT_TABLE()

MainFrame::MainFrame() {}

MainFrame::MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE)
{
    // With the frame the toolkit has loaded its settings: the thread loading
    // the window's fonts (font_warm_up.h) learns the interface font now, and
    // hands its fonts over before the status bar measures the first text.
    ContinueFontWarmUp(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxConfigBase* config = wxConfigBase::Get();
    // Without stored keys the frame opens at 50,50 with an outer size of 800 by 600.
    long x = config->ReadLong(KEY_POS_X, 50);
    long y = config->ReadLong(KEY_POS_Y, 50);
    long width = config->ReadLong(KEY_WIDTH, 800);
    long height = config->ReadLong(KEY_HEIGHT, 600);

    ShowWithoutWaitingForFrame(this);
    m_newTemplate = TEMPLATE_NOTHING_OPEN;
    m_constructing = true;

    SetIcon(LoadNamedIcon("logo_icon"));
    CreateMenus();

    // Menus and tools carry no help texts, and field 0 keeps the view hints.
    SetStatusBarPane(-1);
    SetUpToolBar();
    // The thread is joined after the menus and tool bar are built, so it has had that time to load
    // the fonts.
    FinishFontWarmUp();
    // wxWidgets calls OnCreateStatusBar here, so the status bar is a ClockStatusBar with
    // m_statusBar set.
    CreateStatusBar(2, wxSTB_SIZEGRIP, 0, "status_line");

    // Every template and node command stays disabled until New or Open makes a template and calls
    // EnableTemplateCommands.
    m_toolBar->EnableTool(ID_ADD_AGENT_OR_EGG, false);
    m_toolBar->EnableTool(ID_DELETE_AGENT_OR_EGG, false);
    m_toolBar->EnableTool(ID_ADD_FILES, false);
    m_toolBar->EnableTool(ID_DELETE_FILES, false);
    m_toolBar->EnableTool(wxID_SAVE, false);
    m_toolBar->EnableTool(ID_COMPILE, false);
    m_fileMenu->Enable(wxID_SAVE, false);
    m_fileMenu->Enable(wxID_SAVEAS, false);
    m_fileMenu->Enable(ID_SAVE_COSFILE, false);
    m_editMenu->Enable(ID_ADD_AGENT_OR_EGG, false);
    m_editMenu->Enable(ID_ADD_FILES, false);
    m_editMenu->Enable(ID_DELETE_AGENT_OR_EGG, false);
    m_editMenu->Enable(ID_DELETE_FILES, false);
    m_editMenu->Enable(ID_COMPILE, false);

    CreatePanes();
    CreateViews();
    m_compileProcess = nullptr;

    bool maximized = false;
    config->Read(KEY_MAXIMIZED, &maximized, false);
    SetSize(int(x), int(y), int(width), int(height), wxSIZE_AUTO);
    // Maximizing happens after SetSize, so that restoring the window returns it to the stored
    // normal geometry.
    if (maximized)
        Maximize(true);

    m_helpController = nullptr;
    // From here on, OnSize lays out the views.
    m_constructing = false;
    m_descriptionLanguage = 0;

    // The model reaches the window through these.
    RegisterMainViews(this, this);
    SetProgramErrorReporter(ShowProgramErrorBox);
}

void MainFrame::CreateMenus()
{
    m_fileMenu = new wxMenu;
    AppendPlain(m_fileMenu, wxID_NEW, _("New..."));
    AppendPlain(m_fileMenu, wxID_OPEN, _("&Open"));
    AppendPlain(m_fileMenu, wxID_SAVE, _("&Save..."));
    AppendPlain(m_fileMenu, wxID_SAVEAS, _("Save &as"));
    AppendPlain(m_fileMenu, ID_SAVE_COSFILE, _("Save &cosfile"));
    m_fileMenu->AppendSeparator();
    AppendPlain(m_fileMenu, ID_PREFERENCES, _("&Preferences"));
    m_fileMenu->AppendSeparator();
    AppendPlain(m_fileMenu, wxID_EXIT, _("E&xit"));

    m_editMenu = new wxMenu;
    AppendPlain(m_editMenu, ID_ADD_AGENT_OR_EGG, _("&Add Agent or Egg"));
    AppendPlain(m_editMenu, ID_DELETE_AGENT_OR_EGG, _("&Delete current Agent or Egg"));
    m_editMenu->AppendSeparator();
    AppendPlain(m_editMenu, ID_ADD_FILES, _("Add &mmedia or genetic files to current Agent or Egg"));
    AppendPlain(m_editMenu, ID_DELETE_FILES, _("Delete &selected mmedia or genetic file(s)"));
    m_editMenu->AppendSeparator();
    AppendPlain(m_editMenu, ID_COMPILE, _("&Compile agent"));

    wxMenu* helpMenu = new wxMenu;
    AppendPlain(helpMenu, wxID_HELP, _("Help"));
    helpMenu->AppendSeparator();
    AppendPlain(helpMenu, wxID_ABOUT, _("&About"));

    // The history follows "E&xit", with full paths as the entries' labels.
    wxConfigBase* config = wxConfigBase::Get();
    // The history is read from the config's root, where SaveFileHistory writes its entries.
    config->SetPath("/");
    // Nine entries match the wxID_FILE1 to wxID_FILE9 range that OnFileHistory handles.
    m_fileHistory = new wxFileHistory(9);
    m_fileHistory->SetMenuPathStyle(wxFH_PATH_SHOW_ALWAYS);
    // The entries are appended to the File menu below its last item.
    m_fileHistory->UseMenu(m_fileMenu);
    m_fileHistory->Load(*config);

    wxMenuBar* menuBar = new wxMenuBar;
    menuBar->Append(m_fileMenu, _("&File"));
    menuBar->Append(m_editMenu, _("&Edit"));
    menuBar->Append(helpMenu, _("&?"));
    SetMenuBar(menuBar);
}

void MainFrame::SetUpToolBar()
{
    struct Tool {
        const char* bitmap;
        int id;
        wxString tip;
    };
    // An entry without a bitmap stands for a separator.
    const Tool tools[] = {
        {"neu", wxID_NEW, _("New Templatefile")},
        {"open", wxID_OPEN, _("Open Templatefile")},
        {"save", wxID_SAVE, _("Save Templatefile")},
        {nullptr, 0, wxString()},
        {"addagent", ID_ADD_AGENT_OR_EGG, _("Add Agent or Egg")},
        {"delagent", ID_DELETE_AGENT_OR_EGG, _("Delete current Agent or Egg")},
        {nullptr, 0, wxString()},
        {"addmm", ID_ADD_FILES, _("Add multimedia or genetic files to current Agent or Egg")},
        {"delmm", ID_DELETE_FILES, _("Delete selected multimedia or genetic file(s)")},
        {nullptr, 0, wxString()},
        {"compile", ID_COMPILE, _("Compile agent")},
        {nullptr, 0, wxString()},
        {"help", wxID_HELP, _("Help")},
    };

    m_toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_FLAT | wxNO_BORDER, "toolbar");
    m_toolBar->SetToolBitmapSize(wxSize(26, 26));
    for (const Tool& tool : tools) {
        if (!tool.bitmap) {
            m_toolBar->AddSeparator();
            continue;
        }
        wxBitmap bitmap = LoadNamedBitmap(tool.bitmap);
        // The magenta pixels of each bitmap become transparent.
        bitmap.SetMask(new wxMask(bitmap, wxColour("MAGENTA")));
        // The tool has no label. Its tip is the short help, and its empty long help leaves the
        // status bar alone.
        m_toolBar->AddTool(tool.id, wxString(), bitmap, wxNullBitmap, wxITEM_NORMAL, tool.tip,
                           wxString());
    }
    m_toolBar->Realize();
    SetToolBar(m_toolBar);
}

// The field count, style and name that CreateStatusBar passes are not used here; ClockStatusBar
// gets only the frame.
wxStatusBar* MainFrame::OnCreateStatusBar(int, long, wxWindowID, const wxString&)
{
    m_statusBar = new ClockStatusBar(this);
    return m_statusBar;
}

namespace {

// A pane that passes the keyboard focus on to its controls: Tab and
// Shift+Tab walk through them and on to the other pane, instead of stopping
// at the pane itself.
class PaneWindow : public wxNavigationEnabled<wxSashLayoutWindow> {
public:
    PaneWindow(wxWindow* parent, wxWindowID id)
    {
        Create(parent, id, wxDefaultPosition, wxSize(-1, -1), wxSW_3D | wxCLIP_CHILDREN,
               "layoutWindow");
    }
};

} // namespace

void MainFrame::CreatePanes()
{
    // The left pane holds the tree. It starts 200 pixels wide, never gets narrower than 100, and
    // has its sash on the right edge for resizing.
    m_leftPane = new PaneWindow(this, ID_LEFT_PANE);
    m_leftPane->SetDefaultSize(wxSize(200, 100));
    m_leftPane->SetOrientation(wxLAYOUT_VERTICAL);
    m_leftPane->SetAlignment(wxLAYOUT_LEFT);
    m_leftPane->SetSashVisible(wxSASH_RIGHT, true);
    m_leftPane->SetMinimumSizeX(100);

    m_agentTree = new AgentTree(m_leftPane, ID_AGENT_TREE, wxPoint(-1, -1), wxSize(200, 400),
                                _("None opened"));

    // The right pane has no visible sash, and the views are laid out inside it.
    m_rightPane = new PaneWindow(this, ID_RIGHT_PANE);
    m_rightPane->SetDefaultSize(wxSize(400, 100));
    m_rightPane->SetOrientation(wxLAYOUT_VERTICAL);
    m_rightPane->SetAlignment(wxLAYOUT_LEFT);
    m_rightPane->SetMinimumSizeX(100);
}

MainFrame::~MainFrame()
{
    // This runs first, while the frame still has its geometry and the history is not yet deleted.
    StoreWindowState();
    // Quit closes the help window before its controller is deleted.
    if (m_helpController)
        m_helpController->Quit();
    delete m_helpController;
    delete m_fileHistory;
    delete m_eggSizer;
    DropDocumentLoadedAside();
    // The model stops reaching this window through the views RegisterMainViews gave it.
    UnregisterMainViews(this);
    // The global is cleared only when it points at this frame.
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

void MainFrame::StoreWindowState()
{
    // A frame made by the class-info creator never had a window to store.
    if (m_fileHistory) {
        StoreGeometry(this);
        SaveFileHistory();
    }
}

void MainFrame::SaveFileHistory()
{
    // The entries are written before the keys beyond them are deleted: the
    // file store of wxWidgets 3.2 aborts when the last entry of its root is
    // deleted and a new one is written after it.
    wxConfigBase* config = wxConfigBase::Get();
    const size_t count = m_fileHistory->GetCount();
    for (size_t i = 0; i < count; ++i)
        config->Write(wxString::Format(KEY_HISTORY_ENTRY_FORMAT, int(i + 1)), m_fileHistory->GetHistoryFile(i));
    const int capacity = m_fileHistory->GetMaxFiles();
    // These are keys left over from a longer history, such as one that an entry removed in
    // OnFileHistory used to fill.
    for (int i = int(count) + 1; i <= capacity; ++i) {
        wxString key = wxString::Format(KEY_HISTORY_ENTRY_FORMAT, i);
        if (config->HasGroup(key) || config->HasEntry(key))
            config->DeleteEntry(key);
    }
    config->Flush();
}

void MainFrame::OnExit(wxCommandEvent&)
{
    Close(true);
}

void MainFrame::LayoutViews(bool resetCreatorInfoScroll)
{
    // The frame's panes are laid out first, so the right pane has its size before the views are
    // fitted into it.
    m_layout.LayoutWindow(this, m_rightPane);
    wxWindow* const views[] = {m_cosNotebook.Made(), m_agentPanel, m_templateView,
                               m_infoText.Made(), m_fileCheckList.Made()};
    // A view that has not been made yet is null and gets skipped.
    for (wxWindow* view : views)
        if (view)
            m_layout.LayoutWindow(m_rightPane, view);
    if (m_creatorInfoNotebook) {
        // A sash drag passes true and resets the creator info pages' scroll. A resize passes false
        // and keeps it.
        if (resetCreatorInfoScroll) {
            LayoutCreatorInfoNotebook();
        } else {
            m_layout.LayoutWindow(m_rightPane, m_creatorInfoNotebook);
            // Lay the grids out at the scrolled origin, so that the pages keep
            // their scroll position with the controls where they belong.
            for (auto [page, sizer] : {std::make_pair(m_creatorInfoNotebook->m_c3Page,
                                                      m_creatorInfoNotebook->m_c3Sizer),
                                       std::make_pair(m_creatorInfoNotebook->m_dsPage,
                                                      m_creatorInfoNotebook->m_dsSizer)}) {
                // While scrolled, the origin lies above or left of the visible area: a page
                // scrolled down 120 pixels gives (0, -120), so the grid is placed at -120.
                wxPoint origin = page->CalcScrolledPosition(wxPoint(0, 0));
                sizer->SetDimension(origin, sizer->GetMinSize());
            }
        }
    }
    if (m_eggPanel) {
        // The egg grid is laid out anew only on a resize, before its panel is fitted.
        if (!resetCreatorInfoScroll)
            LayoutEggGrid();
        m_layout.LayoutWindow(m_rightPane, m_eggPanel);
    }
}

void MainFrame::OnSize(wxSizeEvent& event)
{
    if (!m_constructing)
        LayoutViews(false);
    event.Skip();
}

void MainFrame::OnSashDrag(wxSashEvent& event)
{
    // An out-of-range drag leaves the pane widths as they were.
    if (event.GetDragStatus() == wxSASH_STATUS_OUT_OF_RANGE)
        return;
    if (event.GetId() == ID_LEFT_PANE) {
        // The new width of the left pane comes from the dragged rectangle. The right pane is
        // repainted because its left edge moves.
        m_leftPane->SetDefaultSize(wxSize(event.GetDragRect().width, 400));
        m_rightPane->Refresh(true);
    }
    LayoutViews(true);
}

AgentItemData* MainFrame::GetSelectedData() const
{
    // Callers check for null before using the result, as OnSaveCosFile does.
    return m_agentTree->GetNodeData(m_agentTree->GetSelection());
}

wxString MainFrame::GetCosFolder() const
{
    // For example, /a/b/agent.txt gives /a/b. A template without a file already holds its folder
    // in g_templatePath, or nothing for a new egg, which SaveUnderNewName treats as having no
    // folder to check.
    return m_newTemplate != TEMPLATE_HAS_FILE ? g_templatePath : wxPathOnly(g_templatePath);
}
