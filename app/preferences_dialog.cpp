/*
 * Builds the Preferences dialog: a notebook with pages for the two folders, the default agent type
 * and the Linux mode, each control filled from the stored settings, with Ok and Cancel below.
 * Sizes and gaps come from h, the height of a measured path in the dialog's font. The notebook's
 * minimum size keeps pages and tabs from being cut off when the dialog fits itself. OnBrowse fills
 * the matching path field from a folder chooser, and the caller reads the public controls after
 * ShowModal.
 */
#include "app/preferences_dialog.h"

#include "app/dialog_size.h"
#include "app/interface_labels.h"
#include "model/config_keys.h"
#include "model/ids.h"
#include "model/node_data.h"
#include "resources/bitmaps.h"

#include <wx/bmpbuttn.h>
#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Only measured, never shown: a long folder path in the window's font.
wxString RulerPath()
{
    // Because the ruler is translated, it takes the length such a path has in the interface's
    // language.
    return _("C:\\PROGRAM FILES\\NESTWICK\\Projects");
}

// The folder-browse picture, masked and sized to the text height.
wxBitmap BrowseBitmap(int textHeight)
{
    wxImage image = LoadNamedBitmap("open_dir").ConvertToImage();
    // Pure magenta pixels become transparent.
    image.SetMaskColour(255, 0, 255);
    // The picture is two pixels taller than the text: a text height of 13 gives 15 by 15, and an
    // image that is already that size is not rescaled.
    const int side = textHeight + 2;
    if (image.GetWidth() != side || image.GetHeight() != side)
        image.Rescale(side, side);
    return wxBitmap(image);
}

// A square browse button of the given size, or larger where the toolkit's
// button frame needs more room around the picture (GTK pads its buttons).
wxBitmapButton* MakeBrowseButton(wxWindow* parent, int id, const wxBitmap& bitmap,
                                 const wxSize& size)
{
    wxBitmapButton* button = new wxBitmapButton(parent, id, bitmap, wxDefaultPosition,
                                                wxDefaultSize, wxBU_AUTODRAW | wxBU_EXACTFIT);
    wxSize best = button->GetBestSize();
    best.IncTo(size);
    // Raising the size to its own transpose makes it square: a best size of 24 by 20 with a
    // requested 19 by 19 stays 24 by 20, then becomes 24 by 24.
    best.IncTo(wxSize(best.GetHeight(), best.GetWidth()));
    button->SetInitialSize(best);
    return button;
}

} // namespace

wxBEGIN_EVENT_TABLE(PreferencesDialog, wxDialog)
    EVT_BUTTON(ID_BROWSE_PROJECT_PATH, PreferencesDialog::OnBrowse)
    EVT_BUTTON(ID_BROWSE_PRAYBUILDER_PATH, PreferencesDialog::OnBrowse)
wxEND_EVENT_TABLE()

PreferencesDialog::PreferencesDialog(wxWindow* parent, const wxSize& size)
    : wxDialog(parent, wxID_ANY, _("Preferences"), wxDefaultPosition, size, wxCAPTION)
{
    ShowWithoutWaitingForFrame(this);
    wxConfigBase* config = wxConfigBase::Get();
    // h, the text height in the dialog's font, is the unit that sizes the fields, the buttons and
    // the tab padding below.
    const int h = GetTextExtent(RulerPath()).GetHeight();
    const wxSize client = GetClientSize();
    const int cw = client.GetWidth(), ch = client.GetHeight();
    const wxBitmap browseBitmap = BrowseBitmap(h);

    // The notebook leaves 5 pixels at the sides and 50 below for the buttons: a 400 by 250 client
    // area gives 390 by 200.
    wxNotebook* notebook = new wxNotebook(this, ID_PREFERENCES_NOTEBOOK, wxPoint(5, 5),
                                          wxSize(cw - 10, ch - 50),
                                          wxTAB_TRAVERSAL | wxCLIP_CHILDREN, "notebook");

    // Page "Directories": the two folders, each with its browse button.
    wxPanel* directories = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxTAB_TRAVERSAL | wxNO_BORDER);
    // The field leaves room for the h+6 wide button and margins: with cw 400 and h 13, a field is
    // 323 wide beside a 19 by 19 button.
    const wxSize fieldSize(cw - h - 64, -1);
    const wxSize buttonSize(h + 6, h + 6);

    m_projectPathText = new wxTextCtrl(directories, wxID_ANY, ProjectFolderSetting(), wxDefaultPosition,
                                       fieldSize);
    m_projectPathText->SetToolTip(_("This is the default path with which you are presented when you make a new template or open an existing one"));
    wxBitmapButton* projectBrowse =
        MakeBrowseButton(directories, ID_BROWSE_PROJECT_PATH, browseBitmap, buttonSize);
    projectBrowse->SetToolTip(_("Opens a directory selector where you can choose a existing directory"));

    // The stored compiler folder, else the stored application folder.
    wxString prayBuilderPath;
    // Read returns false for a missing key; when neither key exists, the field starts empty.
    if (!config->Read(KEY_PRAYBUILDER_PATH, &prayBuilderPath))
        config->Read(KEY_APP_PATH, &prayBuilderPath);
    m_prayBuilderPathText = new wxTextCtrl(directories, wxID_ANY, prayBuilderPath,
                                           wxDefaultPosition, fieldSize);
    m_prayBuilderPathText->SetToolTip(_("It's absolutely necessary that you specify the correct path where PRAYBuilder is!!"));
    wxBitmapButton* prayBuilderBrowse =
        MakeBrowseButton(directories, ID_BROWSE_PRAYBUILDER_PATH, browseBitmap, buttonSize);
    prayBuilderBrowse->SetToolTip(_("Opens a directory selector"));

    wxBoxSizer* projectRow = new wxBoxSizer(wxHORIZONTAL);
    projectRow->Add(m_projectPathText);
    projectRow->Add(projectBrowse);
    wxBoxSizer* prayBuilderRow = new wxBoxSizer(wxHORIZONTAL);
    prayBuilderRow->Add(m_prayBuilderPathText);
    prayBuilderRow->Add(prayBuilderBrowse);

    wxBoxSizer* folderColumn = new wxBoxSizer(wxVERTICAL);
    folderColumn->Add(10, 10);
    folderColumn->Add(new wxStaticText(directories, wxID_ANY, _("Default project path:")));
    folderColumn->Add(15, 15);
    folderColumn->Add(projectRow, 1);
    folderColumn->Add(20, 20);
    folderColumn->Add(new wxStaticText(directories, wxID_ANY, _("Path to PRAYBuilder:")));
    folderColumn->Add(15, 15);
    folderColumn->Add(prayBuilderRow, 1);
    folderColumn->Add(20, 20);

    // The column stands centred between two stretching spacers. (Stretching
    // the column too would make the page three columns wide at least.)
    wxBoxSizer* directoriesSizer = new wxBoxSizer(wxHORIZONTAL);
    directoriesSizer->Add(10, 10, 1);
    directoriesSizer->Add(folderColumn, 0, wxEXPAND);
    directoriesSizer->Add(10, 10, 1);
    directories->SetSizer(directoriesSizer);

    // Page "Default Agenttype".
    wxPanel* agentTypePage = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxTAB_TRAVERSAL | wxNO_BORDER);
    const wxString agentTypes[] = {
        _("Create new agents as C3 Agent"), _("Create new agents as DS Agent"),
        _("Create new agents as C3 and DS Agent"), _("Ask me every time")};
    // With one column, the four choices stand one under the other, and the selection's index is
    // what the Preferences command stores as the agent type.
    m_agentTypeRadioBox = new wxRadioBox(agentTypePage, wxID_ANY, wxString(), wxDefaultPosition,
                                         wxDefaultSize, WXSIZEOF(agentTypes), agentTypes, 1,
                                         wxRA_SPECIFY_COLS);
    // An unknown stored value leaves the first choice, as a missing one does.
    const long agentType = AgentTypeSetting();
    // The stored value is used unchanged as the index, so the order of agentTypes has to follow
    // the AGENTTYPE values.
    if (agentType >= AGENTTYPE_C3 && agentType <= AGENTTYPE_ASK)
        m_agentTypeRadioBox->SetSelection(int(agentType));

    wxBoxSizer* agentTypeColumn = new wxBoxSizer(wxVERTICAL);
    agentTypeColumn->Add(15, 15);
    agentTypeColumn->Add(new wxStaticText(agentTypePage, wxID_ANY,
                                          _("Default when creating/adding Agents")));
    agentTypeColumn->Add(m_agentTypeRadioBox);
    agentTypeColumn->Add(15, 15);
    wxBoxSizer* agentTypeSizer = new wxBoxSizer(wxHORIZONTAL);
    // The two stretching spacers share the spare width equally and keep the column centred.
    agentTypeSizer->AddStretchSpacer(1);
    agentTypeSizer->Add(agentTypeColumn, 0, wxEXPAND);
    agentTypeSizer->AddStretchSpacer(1);
    agentTypePage->SetSizer(agentTypeSizer);

    // Page "Fun".
    wxPanel* funPage = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxNO_BORDER);
    m_linuxModeCheckBox = new wxCheckBox(funPage, wxID_ANY, _("Switch Linux mode on ;-)"));
    m_linuxModeCheckBox->SetValue(LinuxModeSetting());
    wxBoxSizer* funSizer = new wxBoxSizer(wxVERTICAL);
    // Stretching spacers above and below centre the check box vertically on its page.
    funSizer->Add(15, 15, 1);
    funSizer->Add(m_linuxModeCheckBox);
    funSizer->Add(15, 15, 1);
    funPage->SetSizer(funSizer);

    notebook->AddPage(directories, _("Directories"), true);
    notebook->AddPage(agentTypePage, _("Default Agenttype"));
    notebook->AddPage(funPage, _("Fun"));
    // The planned size can be too small for the toolkit's own controls
    // (GTK pads buttons and fields more); never cut the pages off.
    // Nor hide a tab behind the notebook's scroll arrows: the tabs' row,
    // each tab its title and a padding of two text heights, fits.
    wxSize noteboanswerSize = notebook->GetBestSize();
    noteboanswerSize.IncTo(wxSize(cw - 10, ch - 50));
    int tabsWidth = 0;
    for (size_t page = 0; page < notebook->GetPageCount(); ++page)
        tabsWidth += GetTextExtent(notebook->GetPageText(page)).GetWidth() + 2 * h + 8;
    noteboanswerSize.IncTo(wxSize(tabsWidth, -1));
    // As a minimum, this stops the sizer's Fit below from shrinking the notebook under any of
    // these widths and heights.
    notebook->SetMinSize(noteboanswerSize);

    wxButton* ok = NewLabelledButton(this, wxID_OK, _("Ok"));
    wxButton* cancel = NewLabelledButton(this, wxID_CANCEL, _("Cancel"));
    // The size is carried through both buttons, starting from PLANNED_BUTTON_SIZE, and both
    // buttons get the same result so they match.
    const wxSize answerSize = ButtonSizeFor(ok, ButtonSizeFor(cancel, PLANNED_BUTTON_SIZE));
    ok->SetInitialSize(answerSize);
    cancel->SetInitialSize(answerSize);
    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(ok, 0, wxLEFT | wxRIGHT, 20);
    buttonRow->Add(cancel, 0, wxLEFT | wxRIGHT, 20);

    wxBoxSizer* dialogSizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the notebook the spare height, and wxEXPAND gives it the full width.
    dialogSizer->Add(notebook, 1, wxEXPAND);
    dialogSizer->Add(5, 5);
    dialogSizer->Add(buttonRow);
    dialogSizer->Add(5, 5);
    SetSizer(dialogSizer);
    // Fit sets the dialog to what the sizers need, which can differ from the size passed in;
    // OnPreferences then grows the client area back to at least the planned size.
    dialogSizer->Fit(this);
}

PreferencesDialog::~PreferencesDialog() {}

void PreferencesDialog::OnBrowse(wxCommandEvent& event)
{
    // Both browse buttons send their events here; the event's id chooses the field.
    const bool projectPath = event.GetId() == ID_BROWSE_PROJECT_PATH;
    // The chooser starts at the stored folder, not at what is typed now.
    const wxString start = projectPath ? ProjectFolderSetting() : PrayBuilderFolderSetting();
    wxString message = projectPath ? _("Choose a default projects path")
                                   : _("Choose the path of PRAYBuilder");

    wxDirDialog chooser(this, message, start);
    UseInterfaceLabels(chooser);
    // A cancelled chooser leaves the typed path as it is.
    if (chooser.ShowModal() != wxID_OK)
        return;
    (projectPath ? m_projectPathText : m_prayBuilderPathText)->SetValue(chooser.GetPath());
}

wxSize PreferencesDialog::PlannedSize(const wxWindow* parent)
{
    wxSize ruler = parent->GetTextExtent(RulerPath());
    const int w = ruler.GetWidth(), h = ruler.GetHeight();
    // The width is the ruler path plus h+84, and the height is seven text lines plus 120: a ruler
    // of 230 by 13 gives 327 by 211.
    return wxSize(w + h + 84, 7 * h + 120);
}
