// The program's only top-level window: menus, tool bar, file history, the
// clock status bar, the agent tree on the left and a stack of views on the
// right. It also owns the state both halves of the program share.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/frame.h>
#include <wx/laywin.h>
#include <wx/notebook.h>
#include <wx/string.h>

class AgentTree;
class AgentItemData;
class ClockStatusBar;
class CompileProcess;
class CosNotebook;
class CreatorInfoNotebook;
class wxCheckBox;
class wxCheckListBox;
class wxFileHistory;
class wxFlexGridSizer;
class wxHtmlHelpController;
class wxMenu;
class wxPanel;
class wxStyledTextCtrl;
class wxTextCtrl;
class wxToolBar;

class MainFrame : public wxFrame {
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
    void ShowTemplateView();
    void ShowAgentPanel();
    void ShowCosNotebook();
    void ShowCreatorInfoNotebook();
    void ShowInfoText();
    void ShowEggPanel();
    void ShowFileCheckList();
    bool CreateAgentViews();
    void CreateEggPanel();
    void LayoutCreatorInfoNotebook();

    // ---- Validation ----
    void ValidateTemplate();
    void ApplyCorrections();
    // Validates and shows the "Pray errors" dialog until no row is left;
    // false when the user cancelled. Called with the template generated
    // from the tree; afterwards the root shows it, corrections included.
    bool RunValidationLoop();

    // ---- Helpers shared by the commands ----
    // The folder of the template's cos files, additional files and template.
    wxString GetCosFolder() const;
    // Makes the agent views the first time they are needed, and lays them out.
    void MakeAgentViews();
    // Makes the egg panel the first time it is needed, and lays it out.
    void MakeEggPanel();
    // Enables Save, Save as, Add, Delete, Add files and Compile.
    void EnableTemplateCommands();
    // Disables Delete files (menu and tool) and Save cosfile: they belong to
    // the file category and the Cosfile node that are shown, so a rebuilt
    // tree or another node's view turns them off.
    void DisableNodeCommands();
    // Puts the root's template text into the read-only template view.
    void PutTemplateText();
    // Writes text byte for byte through a temporary file; shows the
    // "File error" box on failure. True when written.
    bool WriteThroughTempFile(const wxString& path, const wxString& text);
    // Writes a new template: the text followed by one "\r\n". True when written.
    bool WriteNewTemplateFile(const wxString& path, const wxString& text);
    // Stores the history under "file1".."fileN" only, N its entry count.
    void SaveFileHistory();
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
    AgentTree* m_agentTree = nullptr;
    CompileProcess* m_compileProcess = nullptr;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_editMenu = nullptr;
    wxToolBar* m_toolBar = nullptr;
    ClockStatusBar* m_statusBar = nullptr;
    wxHtmlHelpController* m_helpController = nullptr;
    int m_newTemplate = 3;
    wxSashLayoutWindow* m_leftPane = nullptr;
    wxSashLayoutWindow* m_rightPane = nullptr;
    wxLayoutAlgorithm m_layout;
    wxFileHistory* m_fileHistory = nullptr;
    bool m_constructing = false;
    short m_descriptionLanguage = 0;

    // Views of the right pane.
    wxStyledTextCtrl* m_templateView = nullptr;
    wxTextCtrl* m_infoText = nullptr;
    wxCheckListBox* m_fileCheckList = nullptr;
    CosNotebook* m_cosNotebook = nullptr;
    CreatorInfoNotebook* m_creatorInfoNotebook = nullptr;
    wxPanel* m_agentPanel = nullptr;
    wxCheckBox* m_c3CheckBox = nullptr;
    wxTextCtrl* m_c3CosFileText = nullptr;
    wxCheckBox* m_dsCheckBox = nullptr;
    wxTextCtrl* m_dsCosFileText = nullptr;
    wxPanel* m_eggPanel = nullptr;
    wxFlexGridSizer* m_eggSizer = nullptr;
    wxTextCtrl* m_eggNameText = nullptr;
    wxTextCtrl* m_geneticsFileText = nullptr;
    wxTextCtrl* m_motherGeneticFileText = nullptr;
    wxTextCtrl* m_fatherGeneticFileText = nullptr;
    wxTextCtrl* m_eggGlyphMaleText = nullptr;
    wxTextCtrl* m_eggGlyphFemaleText = nullptr;
    wxTextCtrl* m_eggAnimationText = nullptr;

private:
    void CreateMenus();
    void CreateToolBar();
    void CreatePanes();
    // Creates the views that exist from the start (template view,
    // information text, file check-list, COS editor notebook), hidden.
    void CreateViews();
    // Shows one view and hides the others, then writes the hint.
    void ShowOnly(wxWindow* view, const wxString& hint);

    wxDECLARE_DYNAMIC_CLASS(MainFrame);
    wxDECLARE_EVENT_TABLE();
};

extern MainFrame* g_mainFrame;
extern wxString g_templatePath;

// g_mainFrame as a plain window, for message-box parents in the model.
wxWindow* MainFrameWindow();
