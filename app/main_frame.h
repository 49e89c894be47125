// The program's only top-level window: menus, tool bar, file history, the
// clock status bar, the agent tree on the left and a stack of views on the
// right. It also owns the state both halves of the program share.
#pragma once

#include "app/main_views.h"
#include "model/text_util.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/frame.h>
#include <wx/laywin.h>
#include <wx/notebook.h>
#include <wx/string.h>

class AgentItemData;
class ClockStatusBar;
class CompileProcess;
class ILoader;
class wxFileHistory;
class wxFlexGridSizer;
class wxHtmlHelpController;

// What the current template is; it decides what g_templatePath holds.
enum TemplateState {
    // The template has a file: g_templatePath is the file's full path.
    TEMPLATE_HAS_FILE = 0,
    // A new template that was never written: g_templatePath is the folder of
    // its chosen cos files, without a trailing separator ("" for a new egg).
    TEMPLATE_NEW = 1,
    // Nothing opened or made yet: g_templatePath is "".
    TEMPLATE_NOTHING_OPEN = 3
};

class MainFrame : public wxFrame, public MainViews {
public:
    MainFrame();
    MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
    ~MainFrame() override;

    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id,
                                   const wxString& name) override;

    // ---- Commands (event handlers) ----
    void OnNew(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnSaveCosFile(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAddFiles(wxCommandEvent& event);
    void OnAddAgentOrEgg(wxCommandEvent& event);
    void OnDeleteFiles(wxCommandEvent& event);
    void OnDeleteAgentOrEgg(wxCommandEvent& event);
    void OnCompile(wxCommandEvent& event);
    void OnFileHistory(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnDescriptionLanguage(wxCommandEvent& event);
    void OnSashDrag(wxSashEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnCosPageChanged(wxNotebookEvent& event);

    // ---- Right-pane views ----
    void ShowTemplateView() override;
    void ShowAgentPanel() override;
    void ShowCosNotebook() override;
    void ShowCreatorInfoNotebook() override;
    void ShowInfoText() override;
    void ShowEggPanel() override;
    void ShowFileCheckList() override;
    bool CreateAgentViews();
    void CreateEggPanel();
    void LayoutCreatorInfoNotebook();

    // ---- Validation ----
    void ValidateTemplate();
    void ApplyCorrections();
    // How checking the template before a compile ended.
    struct TemplateCheck {
        bool corrected = false;  // corrections were applied to the tree
        bool cancelled = false;  // the user cancelled the compile
    };
    // Validates and shows the "Pray errors" dialog until no row is left or
    // the user cancels. Called with the template generated from the tree;
    // the corrections are then in the tree, the view still shows the text
    // from before them.
    TemplateCheck CheckTemplate();
    // Shows the template at the root, as it is after the check.
    void ShowCheckedTemplate(TemplateCheck check);
    // The two in a row: false when the user cancelled.
    bool RunValidationLoop();

    // ---- Helpers shared by the commands ----
    wxString GetCosFolder() const override;
    void MakeAgentViews() override;
    // Makes the egg panel the first time it is needed, and lays it out.
    void MakeEggPanel();
    // Places the egg panel's grid at the panel's top-left corner.
    void LayoutEggGrid();
    // Space in the file check-list: ticks or clears the selected rows.
    void OnFileCheckListKey(wxKeyEvent& event);
    // Enables (or disables) Save, Save as, Add, Delete, Add files and Compile.
    void EnableTemplateCommands(bool enable = true);
    // Back to the state before anything was opened: no template, no path,
    // an empty tree and the template commands disabled.
    void CloseTemplate();
    void DisableNodeCommands() override;
    void PutTemplateText() override;
    std::function<bool(std::string&)> LoadTemplateTextAside(size_t expectedLength) override;
    // Writes text byte for byte through a temporary file; shows the
    // "File error" box on failure. True when written.
    bool WriteThroughTempFile(const wxString& path, const wxString& text);
    // The same for the tree's template text.
    bool WriteTemplateThroughTempFile(const wxString& path);
    // Writes the tree's template text unless the file holds it already.
    // True when the file holds it.
    bool WriteTemplateIfChanged(const wxString& path);
    // Shows the "File error" box for a failed write; true when it succeeded.
    bool ReportWrite(WriteResult result);
    // Writes a new template: the tree's text followed by one "\r\n". True when
    // written.
    bool WriteNewTemplateFile(const wxString& path);
    // Stores the history under "file1".."fileN" only, N its entry count.
    void SaveFileHistory();
    // Stores what the window keeps from one run to the next: its geometry
    // and the list of recent files.
    void StoreWindowState();
    // Lays every existing view out to fill the right pane.
    void LayoutViews(bool resetCreatorInfoScroll);
    // The data of the tree's selected item, or nullptr.
    AgentItemData* GetSelectedData() const;

    wxArrayString m_errorTexts;
    wxArrayInt m_errorStates;
    // Parallel to m_errorTexts: the game (GAME_C3, GAME_DS) an agent's row
    // was found for, -1 for an egg's rows. Corrections find their target by
    // the header's position and this game, never by a name.
    wxArrayInt m_errorGames;
    CompileProcess* m_compileProcess = nullptr;
    ClockStatusBar* m_statusBar = nullptr;
    wxHtmlHelpController* m_helpController = nullptr;
    TemplateState m_newTemplate = TEMPLATE_NOTHING_OPEN;
    wxSashLayoutWindow* m_leftPane = nullptr;
    wxSashLayoutWindow* m_rightPane = nullptr;
    wxLayoutAlgorithm m_layout;
    wxFileHistory* m_fileHistory = nullptr;
    bool m_constructing = false;
    wxFlexGridSizer* m_eggSizer = nullptr;

private:
    void CreateMenus();
    void SetUpToolBar();
    void CreatePanes();
    // Creates the template view, hidden, and sets up the making of the
    // information text, the file check-list and the COS editor notebook.
    void CreateViews();
    // A view just made: hidden and laid out to fill the right pane.
    template <class View>
    View* HiddenAndLaidOut(View* view);
    // Shows one view and hides the others, then writes the hint.
    void ShowOnly(wxWindow* view, const wxString& hint);
    // Gives the empty template view the document loaded aside when it holds
    // a text of length bytes; drops it otherwise.
    void ShowDocumentLoadedAside(size_t length);
    void DropDocumentLoadedAside();
    // Sets up the template view's document as the view keeps it: UTF-8, DOS
    // line ends, no undo history, read-only.
    void SetUpTemplateDocument();

    // The text control's loader of a document aside (LoadTemplateTextAside)
    // until it is shown or dropped, and what it holds once filled.
    ILoader* m_asideLoader = nullptr;
    bool m_asideFilled = false;
    size_t m_asideLength = 0;

    wxDECLARE_DYNAMIC_CLASS(MainFrame);
    wxDECLARE_EVENT_TABLE();
};

extern MainFrame* g_mainFrame;
// The current template's file or folder, by m_newTemplate (TemplateState).
extern wxString g_templatePath;
