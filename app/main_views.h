// What the tree's node display and the template reader reach in the main
// window: the views of the right pane, the switchers that show one of them,
// and the menus and tool bar whose node commands they turn on and off.
// MainFrame provides it; the model sees the window through this alone.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>
#include <utility>

class AgentTree;
class CosNotebook;
class CreatorInfoNotebook;
class wxCheckBox;
class wxCheckListBox;
class wxMenu;
class wxPanel;
class wxStyledTextCtrl;
class wxTextCtrl;
class wxToolBar;
class wxWindow;

// A view of the right pane that is made the first time it is used, so that
// the main window comes up without it. Using it (->, or as a pointer) makes
// it; Made() gives it only when it exists.
template <class View>
class LazyView {
public:
    void SetMaker(std::function<View*()> maker) { m_maker = std::move(maker); }
    View* Get() const
    {
        if (!m_view && m_maker)
            m_view = m_maker();
        return m_view;
    }
    View* Made() const { return m_view; }
    View* operator->() const { return Get(); }
    operator View*() const { return Get(); }

private:
    mutable View* m_view = nullptr;
    std::function<View*()> m_maker;
};

class MainViews {
public:
    // ---- Switchers: each shows one view and hides the others ----
    virtual void ShowTemplateView() = 0;
    virtual void ShowAgentPanel() = 0;
    virtual void ShowCosNotebook() = 0;
    virtual void ShowCreatorInfoNotebook() = 0;
    virtual void ShowInfoText() = 0;
    virtual void ShowEggPanel() = 0;
    virtual void ShowFileCheckList() = 0;

    // Disables Delete files (menu and tool) and Save cosfile: they belong to
    // the file category and the Cosfile node that are shown, so a rebuilt
    // tree or another node's view turns them off.
    virtual void DisableNodeCommands() = 0;
    // Puts the root's template text into the read-only template view.
    virtual void PutTemplateText() = 0;
    // Starts a document aside for the next template text of the empty
    // template view: the function returned fills it with a text, on any
    // thread, and the next PutTemplateText shows that document when it
    // holds the text to be shown. The function returns true when it took
    // the text over (its bytes may be gone): the view is to hold it for the
    // tree. nullptr when the view shows a text. The document makes room
    // for a text of about expectedLength bytes at once.
    virtual std::function<bool(std::string&)> LoadTemplateTextAside(size_t expectedLength) = 0;
    // Makes the agent panel and the Creatorinfo notebook the first time a
    // node needs them, and lays them out.
    virtual void MakeAgentViews() = 0;
    // The folder of the template's cos files, additional files and template.
    virtual wxString GetCosFolder() const = 0;

    AgentTree* m_agentTree = nullptr;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_editMenu = nullptr;
    wxToolBar* m_toolBar = nullptr;
    short m_descriptionLanguage = 0;

    // Views of the right pane.
    wxStyledTextCtrl* m_templateView = nullptr;
    LazyView<wxTextCtrl> m_infoText;
    LazyView<wxCheckListBox> m_fileCheckList;
    LazyView<CosNotebook> m_cosNotebook;
    CreatorInfoNotebook* m_creatorInfoNotebook = nullptr;
    wxPanel* m_agentPanel = nullptr;
    wxCheckBox* m_c3CheckBox = nullptr;
    wxTextCtrl* m_c3CosFileText = nullptr;
    wxCheckBox* m_dsCheckBox = nullptr;
    wxTextCtrl* m_dsCosFileText = nullptr;
    wxPanel* m_eggPanel = nullptr;
    wxTextCtrl* m_eggNameText = nullptr;
    wxTextCtrl* m_geneticsFileText = nullptr;
    wxTextCtrl* m_motherGeneticFileText = nullptr;
    wxTextCtrl* m_fatherGeneticFileText = nullptr;
    wxTextCtrl* m_eggGlyphMaleText = nullptr;
    wxTextCtrl* m_eggGlyphFemaleText = nullptr;
    wxTextCtrl* m_eggAnimationText = nullptr;

protected:
    ~MainViews() = default;
};

// MainFrame registers its views and itself, as the model's message boxes'
// parent, when it is built; UnregisterMainViews forgets them when they are
// the registered ones.
void RegisterMainViews(MainViews* views, wxWindow* window);
void UnregisterMainViews(const MainViews* views);

// The main window's views, or nullptr while there is none.
MainViews* MainFrameViews();

// The main window as a plain window, for message-box parents in the model.
wxWindow* MainFrameWindow();

// The "Programm error" box over the main window with the given text: what
// MainFrame registers as the reporter of ShowProgramError (node_data.h).
void ShowProgramErrorBox(const wxString& text);

// wxMessageBox with the button labels in the interface's language (see
// interface_labels.h): shows the box modally and returns wxOK, wxYES, wxNO
// or wxCANCEL.
int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent);
