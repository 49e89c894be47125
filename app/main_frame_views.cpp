// The views of the right pane, their switchers and their lazy creation.
#include "app/main_frame.h"

#include "app/clock_status_bar.h"
#include "app/interface_labels.h"
#include "model/agent_tree.h"
#include "model/cos_notebook.h"
#include "model/creator_info_notebook.h"
#include "model/ids.h"
#include "model/template_field.h"
#include "model/text_util.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

void MainFrame::CreateViews()
{
    m_templateView = new wxStyledTextCtrl(m_rightPane, wxID_ANY, wxPoint(-1, -1), wxSize(100, 100),
                                          wxSUNKEN_BORDER | wxCLIP_CHILDREN);
    m_templateView->SetUseHorizontalScrollBar(false);
    wxFont font = wxSystemSettings::GetFont(wxSYS_ANSI_FIXED_FONT);
    if (font.GetFaceName().empty())
        font = wxFont(wxFontInfo(font.GetPointSize()).Family(wxFONTFAMILY_MODERN).FaceName("fixed"));
    m_templateView->StyleClearAll();
    m_templateView->StyleSetFont(0, font);
    m_templateView->StyleSetFont(wxSTC_STYLE_LINENUMBER, font);
    const wxColour black(0, 0, 0), grey(238, 238, 238);
    m_templateView->StyleSetForeground(0, black);
    m_templateView->StyleSetBackground(0, grey);
    m_templateView->StyleSetForeground(wxSTC_STYLE_DEFAULT, black);
    m_templateView->StyleSetBackground(wxSTC_STYLE_DEFAULT, grey);
    int w = 0, h = 0;
    GetTextExtent("9999", &w, &h, nullptr, nullptr, &font);
    m_templateView->SetMarginType(1, wxSTC_MARGIN_NUMBER);
    m_templateView->SetMarginWidth(1, 5 * w / 4);
    m_templateView->SetMarginWidth(2, w / 4);
    m_templateView->SetEOLMode(wxSTC_EOL_CRLF);
    // The view is only ever filled, never edited: an undo history would keep
    // every template text it showed for the rest of the session.
    m_templateView->SetUndoCollection(false);
    // Nothing listens to its change notifications, and each one would copy
    // the whole template text.
    m_templateView->SetModEventMask(0);
    m_templateView->Hide();

    // The other views are made when a node first needs them, hidden and laid
    // out to fill the pane.
    m_infoText.SetMaker([this]() {
        wxTextCtrl* text = new wxTextCtrl(m_rightPane, wxID_ANY, "", wxPoint(-1, -1),
                                          wxSize(100, 100), wxTE_MULTILINE | wxTE_READONLY,
                                          wxDefaultValidator, "text");
        text->SetBackgroundColour(wxColour("LIGHT BLUE"));
        return HiddenAndLaidOut(text);
    });
    m_fileCheckList.SetMaker([this]() {
        wxCheckListBox* list = new wxCheckListBox(m_rightPane, ID_FILE_CHECKLIST, wxPoint(-1, -1),
                                                  wxSize(-1, -1), 0, nullptr, wxLB_MULTIPLE,
                                                  wxDefaultValidator, "listBox");
        list->SetToolTip(_("Check the box to mark a file as 'INLINE'"));
        list->Bind(wxEVT_KEY_DOWN, &MainFrame::OnFileCheckListKey, this);
        return HiddenAndLaidOut(list);
    });
    m_cosNotebook.SetMaker([this]() {
        CosNotebook* notebook = new CosNotebook(m_rightPane);
        notebook->AddEditorPage(_("C3 Cos"), true);
        notebook->AddEditorPage(_("DS Cos"), false);
        return HiddenAndLaidOut(notebook);
    });

    m_creatorInfoNotebook = nullptr;
    m_agentPanel = nullptr;
    m_eggPanel = nullptr;
    m_eggSizer = nullptr;
}

template <class View>
View* MainFrame::HiddenAndLaidOut(View* view)
{
    view->Hide();
    m_layout.LayoutWindow(m_rightPane, view);
    return view;
}

void MainFrame::OnFileCheckListKey(wxKeyEvent& event)
{
    wxArrayInt rows;
    if (event.GetKeyCode() != WXK_SPACE || event.HasAnyModifiers() ||
        m_fileCheckList->GetSelections(rows) == 0) {
        event.Skip();
        return;
    }
    // Space ticks the selected rows' boxes, or clears them, as a click on a
    // box does (the list itself would only change the selection).
    for (int row : rows) {
        m_fileCheckList->Check(unsigned(row), !m_fileCheckList->IsChecked(unsigned(row)));
        wxCommandEvent toggled(wxEVT_CHECKLISTBOX, m_fileCheckList->GetId());
        toggled.SetEventObject(m_fileCheckList);
        toggled.SetInt(row);
        m_fileCheckList->GetEventHandler()->ProcessEvent(toggled);
    }
}

void MainFrame::ShowOnly(wxWindow* view, const wxString& hint)
{
    wxWindow* views[] = {m_cosNotebook.Made(), m_infoText.Made(), m_agentPanel,
                         m_creatorInfoNotebook, m_eggPanel, m_fileCheckList.Made(),
                         m_templateView};
    for (wxWindow* each : views)
        if (each)
            each->Show(each == view);
    SetStatusText(hint, 0);
}

void MainFrame::ShowTemplateView()
{
    ShowOnly(m_templateView, _("Sorry, no editing here :-("));
}

void MainFrame::ShowAgentPanel()
{
    ShowOnly(m_agentPanel, _("Mark the agent as C3 and/or DS here and give at least one cosfile"));
}

void MainFrame::ShowCosNotebook()
{
    ShowOnly(m_cosNotebook, _("You get basic editing features by rightclicking in the text window"));
}

void MainFrame::ShowCreatorInfoNotebook()
{
    ShowOnly(m_creatorInfoNotebook,
             _("Before editing a creatorinfo make sure you set the DS/C3 option in the agents topnode!"));
}

void MainFrame::ShowInfoText()
{
    wxTreeItemId selected = m_agentTree->GetSelection();
    wxString hint;
    bool topLevel = selected.IsOk() && m_agentTree->GetItemParent(selected).IsOk() &&
                    m_agentTree->GetItemParent(selected) == m_agentTree->GetRootItem();
    if (!topLevel)
        hint = _("Add images, sounds, genetics, etc. by 'Edit->Add mmedia or genetic files to current Agent or Egg'");
    ShowOnly(m_infoText, hint);
}

void MainFrame::ShowEggPanel()
{
    ShowOnly(m_eggPanel, _("Check the help for more information"));
}

void MainFrame::ShowFileCheckList()
{
    ShowOnly(m_fileCheckList, _("Check the box in front of a file to mark it as 'INLINE'"));
}

bool MainFrame::CreateAgentViews()
{
    m_creatorInfoNotebook = new CreatorInfoNotebook(m_rightPane);

    m_agentPanel = new wxPanel(m_rightPane, wxID_ANY, wxPoint(-1, -1), wxSize(100, 100),
                               wxSUNKEN_BORDER | wxTAB_TRAVERSAL, "panel");
    const wxString c3Label = _("is (also) a C3 agent with the following cosfile:");
    m_c3CheckBox = new wxCheckBox(m_agentPanel, ID_C3_AGENT_CHECKBOX, c3Label, wxPoint(20, 20),
                                  wxDefaultSize, 0);
    int w = 0, h = 0;
    GetTextExtent(c3Label, &w, &h);
    const wxString tip = _("If you want to use different cosfiles for C3/DS then name them: '<name>_c3.cos' and '<name>_ds.cos'");
    m_c3CosFileText = new wxTextCtrl(m_agentPanel, wxID_ANY, "", wxPoint(50, 2 * h + 20),
                                     wxSize(w, -1), 0);
    m_c3CosFileText->SetToolTip(tip);
    m_dsCheckBox = new wxCheckBox(m_agentPanel, ID_DS_AGENT_CHECKBOX,
                                  _("is (also) a DS agent with the following cosfile:"),
                                  wxPoint(20, 3 * h + 40), wxDefaultSize, 0);
    m_dsCosFileText = new wxTextCtrl(m_agentPanel, wxID_ANY, "", wxPoint(50, 5 * h + 40),
                                     wxSize(w, -1), 0);
    m_dsCosFileText->SetToolTip(tip);
    AcceptOnlyTemplateCharacters(m_c3CosFileText);
    AcceptOnlyTemplateCharacters(m_dsCosFileText);

    if (m_creatorInfoNotebook && m_agentPanel) {
        m_creatorInfoNotebook->Hide();
        m_agentPanel->Hide();
        return true;
    }
    return false;
}

void MainFrame::CreateEggPanel()
{
    m_eggPanel = new wxPanel(m_rightPane, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxSUNKEN_BORDER | wxTAB_TRAVERSAL, "panel");
    wxSpinCtrl* ruler = new wxSpinCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS, 0, 500, 0);
    const int spinHeight = ruler->GetSize().GetHeight();
    int tw = 0, th = 0;
    GetTextExtent("Expressive Bengal Eggs empty", &tw, &th);
    const wxSize fieldSize(spinHeight + tw - th, spinHeight);

    wxTextCtrl** fields[] = {&m_eggNameText, &m_geneticsFileText, &m_motherGeneticFileText,
                             &m_fatherGeneticFileText, &m_eggGlyphMaleText, &m_eggGlyphFemaleText,
                             &m_eggAnimationText};
    for (wxTextCtrl** field : fields) {
        *field = new wxTextCtrl(m_eggPanel, wxID_ANY, "", wxDefaultPosition, fieldSize, 0);
        AcceptOnlyTemplateCharacters(*field);
    }

    const wxString labels[] = {_("Egg Name"), _("Genetics File"), _("Mother Genetic File (DS)"),
                               _("Father Genetic File (DS)"), _("Egg Glyph File (male)"),
                               _("Egg Glyph File (female)"), _("Egg Animation String")};
    m_eggSizer = new wxFlexGridSizer(3, 10, 10);
    m_eggSizer->Add(30, 30);
    m_eggSizer->Add(30, 30);
    m_eggSizer->Add(30, 30);
    for (size_t i = 0; i < WXSIZEOF(fields); ++i) {
        m_eggSizer->Add(30, 10);
        m_eggSizer->Add(new wxStaticText(m_eggPanel, wxID_ANY, labels[i]), 0,
                        wxALIGN_CENTER_VERTICAL);
        m_eggSizer->Add(*fields[i], 0, wxALIGN_CENTER_VERTICAL);
    }
    m_eggPanel->Hide();
    ruler->Destroy();
}

namespace {

// Places a page's grid at the page's top-left corner and lets the page
// scroll over it: 15-pixel units, 30 pixels beyond the grid's minimum size.
void LayoutScrolledPage(wxScrolledWindow* page, wxSizer* grid)
{
    page->Scroll(0, 0);
    // The grid belongs to no window, so it is put at the origin explicitly:
    // a resize may have laid it out at a scrolled origin before.
    grid->SetDimension(wxPoint(0, 0), grid->GetMinSize());
    const wxSize min = grid->GetMinSize();
    page->SetScrollbars(15, 15, (min.x + 30) / 15, (min.y + 30) / 15, 0, 0, false);
}

} // namespace

void MainFrame::LayoutCreatorInfoNotebook()
{
    m_layout.LayoutWindow(m_rightPane, m_creatorInfoNotebook);
    CreatorInfoNotebook* nb = m_creatorInfoNotebook;
    LayoutScrolledPage(nb->m_c3Page, nb->m_c3Sizer);
    nb->m_dsDescriptionSizer->Layout();
    LayoutScrolledPage(nb->m_dsPage, nb->m_dsSizer);
}

void MainFrame::OnCosPageChanged(wxNotebookEvent& event)
{
    if (m_constructing) {
        event.Skip();
        return;
    }
    const int game = event.GetSelection();
    bool enable = false;
    wxTreeItemId selected = m_agentTree->GetSelection();
    const AgentItemData* data = m_agentTree->NodeData(selected);
    if (data && data->m_record.m_kind == NODE_COSFILE && (game == GAME_C3 || game == GAME_DS)) {
        const AgentItemData* agent = m_agentTree->NodeData(m_agentTree->GetItemParent(selected));
        const wxArrayString& values = data->m_record.m_values[game];
        enable = !values.empty() && values[COS_EXISTS] != "0" && agent &&
                 size_t(game) < agent->m_record.m_flags.size() &&
                 agent->m_record.m_flags[game] != 0;
    }
    m_fileMenu->Enable(ID_SAVE_COSFILE, enable);
    event.Skip();
}

// The loader the text control hands out: a document of the control's kind,
// filled without the control, so on any thread, and then given to the
// control. Declared as the control's library (version 3) declares it; the
// library does not install the header.
class ILoader {
public:
    virtual int Release() = 0;
    // 0 when the data was added; the data is copied.
    virtual int AddData(char* data, int length) = 0;
    // The document, with one reference the caller owns; the loader is gone.
    virtual void* ConvertToDocument() = 0;

protected:
    ~ILoader() = default;
};

namespace {

// The part of a template text the view shows: up to the first NUL
// character it may hold.
size_t ShownLength(const std::string& text)
{
    return std::min(text.size(), text.find('\0'));
}

// Gives the whole pages of bytes [from, to) of a buffer back to the system.
// Their bytes are gone: for a buffer whose bytes are not read again.
void ReleasePages(char* from, char* to)
{
#ifdef __linux__
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (uintptr_t(from) + page - 1) & ~(page - 1);
    const uintptr_t end = uintptr_t(to) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
#else
    (void)from;
    (void)to;
#endif
}

// Hands the text to add a piece (whole lines) at a time; each piece is
// given back to the system once added, so the text is not held twice while
// the control fills. The text's bytes are gone then.
template <typename Add>
void HandOverInPieces(std::string& text, Add add)
{
    const size_t PIECE = 1 << 20;
    char* const bytes = &text[0];
    for (size_t at = 0; at < text.size();) {
        const size_t lineEnd = at + PIECE < text.size() ? text.find('\n', at + PIECE) : text.npos;
        const size_t end = lineEnd == text.npos ? text.size() : lineEnd + 1;
        add(bytes + at, end - at);
        ReleasePages(bytes + at, bytes + end);
        at = end;
    }
}

// Appends the text to the view in pieces (HandOverInPieces).
void AppendHandingOver(wxStyledTextCtrl& view, std::string text)
{
    HandOverInPieces(text, [&view](char* piece, size_t count) {
        view.AppendTextRaw(piece, int(count));
    });
}

} // namespace

std::function<bool(std::string&)> MainFrame::LoadTemplateTextAside(size_t expectedLength)
{
    DropDocumentLoadedAside();
    m_asideFilled = false;
    // A view that shows a text keeps it when the same text comes again.
    if (m_templateView->GetLength() != 0 ||
        wxStyledTextCtrl::GetLibraryVersionInfo().GetMajor() != 3)
        return nullptr;
    // Room a sixteenth larger than expected (a letter above ASCII takes two
    // bytes in the view): the text is added in pieces, and a document that
    // grows copies what it holds. Room not filled is never touched.
    const size_t room = std::min(expectedLength + expectedLength / 16 + 1, size_t(INT_MAX));
    m_asideLoader = static_cast<ILoader*>(m_templateView->CreateLoader(int(room)));
    if (!m_asideLoader)
        return nullptr;
    return [this](std::string& text) {
        const size_t length = ShownLength(text);
        m_asideLength = length;
        m_asideFilled = false;
        if (length > size_t(INT_MAX))
            return false;
        if (length < text.size() || text.empty()) {
            m_asideFilled = m_asideLoader->AddData(&text[0], int(length)) == 0;
            return false;
        }
        // All of the text: the document takes it over a piece at a time.
        m_asideFilled = true;
        HandOverInPieces(text, [this](char* piece, size_t count) {
            m_asideFilled = m_asideFilled && m_asideLoader->AddData(piece, int(count)) == 0;
        });
        return true;
    };
}

void MainFrame::DropDocumentLoadedAside()
{
    if (m_asideLoader)
        m_asideLoader->Release();
    m_asideLoader = nullptr;
}

void MainFrame::ShowDocumentLoadedAside(size_t length)
{
    if (!m_asideLoader || !m_asideFilled || m_asideLength != length ||
        m_templateView->GetLength() != 0) {
        DropDocumentLoadedAside();
        return;
    }
    // The view takes a reference of its own and gives up its old document.
    void* document = m_asideLoader->ConvertToDocument();
    m_asideLoader = nullptr;
    m_templateView->SetDocPointer(document);
    m_templateView->ReleaseDocument(document);
    SetUpTemplateDocument();
}

void MainFrame::SetUpTemplateDocument()
{
    // As the view's first document was set up.
    m_templateView->SetCodePage(wxSTC_CP_UTF8);
    m_templateView->SetEOLMode(wxSTC_EOL_CRLF);
    m_templateView->SetUndoCollection(false);
    m_templateView->EmptyUndoBuffer();
    m_templateView->SetReadOnly(true);
}

void MainFrame::PutTemplateText()
{
    // A text the view already shows is not put in again: that would cost as
    // much as the first time, and lose the place the user scrolled to.
    if (m_agentTree->TemplateTextInView()) {
        // The text may wait in a document loaded aside; when the view does
        // not come to hold it, the tree takes it back (making it again).
        ShowDocumentLoadedAside(m_agentTree->LentTemplateLength());
        if (size_t(m_templateView->GetLength()) == m_agentTree->LentTemplateLength())
            return;
        m_agentTree->TakeTemplateTextBack();
    }
    const std::string& text = m_agentTree->TemplateUtf8();
    // The view shows the text up to the first NUL character it may hold;
    // all of it, it holds the text for the tree (when the tree may lend it).
    // A document loaded aside with the text is shown first.
    const size_t shown = ShownLength(text);
    ShowDocumentLoadedAside(shown);
    const bool lend = shown == text.size() && !text.empty() && shown < size_t(INT_MAX) &&
                      m_agentTree->MayLendTemplateText();
    const int length = m_templateView->GetLength();
    // The view's text as one piece: GetCharacterPointer would first make
    // room for one more character, which may copy all of it.
    if (size_t(length) == text.size() &&
        (text.empty() ||
         std::memcmp(m_templateView->GetRangePointer(0, length), text.data(), text.size()) == 0)) {
        if (lend)
            m_agentTree->LendTemplateTextToView();
        return;
    }
    m_templateView->SetReadOnly(false);
    m_templateView->SetTextRaw("");
    // One byte more than the text: the control makes new room for an
    // insertion that would fill its room exactly.
    m_templateView->Allocate(int(std::min(shown + 1, size_t(INT_MAX))));
    if (lend)
        AppendHandingOver(*m_templateView, m_agentTree->LendTemplateTextToView());
    else
        m_templateView->AppendTextRaw(text.data(), int(shown));
    m_templateView->SetReadOnly(true);
}

void MainFrame::MakeAgentViews()
{
    if (m_creatorInfoNotebook)
        return;
    if (CreateAgentViews()) {
        LayoutCreatorInfoNotebook();
        m_layout.LayoutWindow(m_rightPane, m_agentPanel);
    } else {
        ShowMessageBox(_("Error while creating a window"), _("Fatal Error"),
                       wxOK | wxICON_EXCLAMATION, this);
    }
}

void MainFrame::LayoutEggGrid()
{
    // The grid belongs to no window, so it is given its place and size
    // explicitly: the panel's top-left corner, its minimum size.
    m_eggSizer->SetDimension(wxPoint(0, 0), m_eggSizer->GetMinSize());
}

void MainFrame::MakeEggPanel()
{
    if (m_eggPanel)
        return;
    CreateEggPanel();
    LayoutEggGrid();
    m_layout.LayoutWindow(m_rightPane, m_eggPanel);
}

void MainFrame::DisableNodeCommands()
{
    m_editMenu->Enable(ID_DELETE_FILES, false);
    m_toolBar->EnableTool(ID_DELETE_FILES, false);
    m_fileMenu->Enable(ID_SAVE_COSFILE, false);
}

void MainFrame::EnableTemplateCommands(bool enable)
{
    for (int id : {int(wxID_SAVE), int(ID_COMPILE), int(ID_ADD_AGENT_OR_EGG),
                   int(ID_DELETE_AGENT_OR_EGG), int(ID_ADD_FILES)})
        m_toolBar->EnableTool(id, enable);
    m_fileMenu->Enable(wxID_SAVE, enable);
    m_fileMenu->Enable(wxID_SAVEAS, enable);
    for (int id : {int(ID_ADD_AGENT_OR_EGG), int(ID_DELETE_AGENT_OR_EGG), int(ID_ADD_FILES),
                   int(ID_COMPILE)})
        m_editMenu->Enable(id, enable);
}

void MainFrame::CloseTemplate()
{
    g_templatePath.clear();
    m_newTemplate = TEMPLATE_NOTHING_OPEN;
    EnableTemplateCommands(false);
    DisableNodeCommands();
    m_agentTree->ResetToNothingOpen();
    DropDocumentLoadedAside();
    ShowOnly(nullptr, wxString());
}
