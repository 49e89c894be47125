#include "app/add_files_dialog.h"

#include "app/command_helpers.h"
#include "app/dialog_size.h"
#include "app/interface_labels.h"
#include "model/ids.h"
#include "model/template_field.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AddFilesDialog, wxDialog);

wxBEGIN_EVENT_TABLE(AddFilesDialog, wxDialog)
    EVT_BUTTON(ID_ADDFILES_ADD, AddFilesDialog::OnAdd)
    EVT_BUTTON(ID_ADDFILES_DELETE, AddFilesDialog::OnDelete)
wxEND_EVENT_TABLE()


AddFilesDialog::AddFilesDialog(wxWindow* parent, wxString title, int width, int height)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(width, height), wxCAPTION,
               "dialogBox")
{
    ShowWithoutWaitingForFrame(this);
    // The given size is the client area the layout is made for: the client
    // size of a new window is only a guess until the window manager has
    // framed it.
    const int cw = width, ch = height;
    // The buttons are as wide as the longest label the translations need,
    // and no smaller than the toolkit draws their labels.
    int bw = 0, bh = 0;
    GetTextExtent(wxString::FromUTF8("Hinzuf\xC3\xBCgen"), &bw, &bh);

    wxButton* deleteButton = new wxButton(this, ID_ADDFILES_DELETE, _("Delete"));
    deleteButton->SetToolTip(_("Delete the marked files from the list"));
    wxButton* okButton = NewLabelledButton(this, wxID_OK, _("Ok"));
    okButton->SetToolTip(_("Close the dialog and add the given files to the agent"));
    wxButton* cancelButton = NewLabelledButton(this, wxID_CANCEL, _("Cancel"));
    cancelButton->SetToolTip(_("Close the dialog but don't take over the files"));
    m_fileList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxLB_SORT | wxLB_MULTIPLE | wxLB_NEEDED_SB | wxHSCROLL);
    // Return in the name field adds the name, as the Add button does.
    m_fileNameText = new wxTextCtrl(this, wxID_ANY, "Example.c16", wxDefaultPosition,
                                    wxDefaultSize, wxTE_PROCESS_ENTER);
    m_fileNameText->Bind(wxEVT_TEXT_ENTER, &AddFilesDialog::OnAdd, this);
    AcceptOnlyTemplateCharacters(m_fileNameText);
    wxButton* addButton = new wxButton(this, ID_ADDFILES_ADD, _("Add"));
    addButton->SetToolTip(_("Add this file to the list"));

    wxSize buttonSize(bw + 15, 25);
    for (wxButton* button : {deleteButton, okButton, cancelButton, addButton})
        buttonSize = ButtonSizeFor(button, buttonSize);
    for (wxButton* button : {deleteButton, okButton, cancelButton, addButton})
        button->SetInitialSize(buttonSize);
    const int fieldWidth = cw - buttonSize.GetWidth() - 40;
    const int fieldHeight = std::max(m_fileNameText->GetBestSize().GetHeight(), 25);
    m_fileNameText->SetInitialSize(wxSize(fieldWidth, fieldHeight));
    m_fileList->SetInitialSize(wxSize(fieldWidth, ch - 40 - fieldHeight));

    wxFlexGridSizer* mainGrid = new wxFlexGridSizer(3, 10, 10);
    wxFlexGridSizer* buttonColumn = new wxFlexGridSizer(1, 10, 10);
    buttonColumn->Add(deleteButton);
    buttonColumn->Add(okButton);
    buttonColumn->Add(cancelButton);
    buttonColumn->Layout();

    mainGrid->Add(10, 10);
    mainGrid->Add(30, 10);
    mainGrid->Add(30, 10);
    mainGrid->Add(10, 10);
    mainGrid->Add(m_fileList);
    mainGrid->Add(buttonColumn);
    mainGrid->Add(10, 10);
    mainGrid->Add(m_fileNameText);
    mainGrid->Add(addButton);

    // The grid is not the dialog's sizer: it places the controls once, from
    // the client area's top-left corner at their own sizes, inside the size
    // the caller chose, which grows where the controls need more room. The
    // dialog does not resize, so it is not kept.
    const wxSize grid = mainGrid->GetMinSize();
    mainGrid->SetDimension(wxPoint(0, 0), grid);
    delete mainGrid;
    FixClientSizeAndCentre(this, wxSize(std::max(cw, grid.GetWidth() + 10),
                                        std::max(ch, grid.GetHeight() + 10)));
}

AddFilesDialog::~AddFilesDialog() {}

void AddFilesDialog::GetFiles(wxArrayString& files)
{
    for (unsigned i = 0; i < m_fileList->GetCount(); ++i)
        files.Add(m_fileList->GetString(i));
}

void AddFilesDialog::OnAdd(wxCommandEvent&)
{
    wxString name = m_fileNameText->GetValue();
    name.Trim(true);
    name.Trim(false);

    // A double quote would end the name early in the template and break it.
    if (FileCategoryOfName(name) < 0 || name.Find('"') != wxNOT_FOUND) {
        ShowMessageBox(_("Please type in your multimedia files   \nwith the correct extension!\n\nThese are:\n    .c16\n    .s16\n    .wav\n    .catalogue\n    .blk\n    .gen\n    .gno\n    .att"),
                       _("Caution"), wxOK | wxICON_EXCLAMATION | wxCENTRE, this);
        return;
    }

    bool listed = false;
    for (int i = int(m_fileList->GetCount()) - 1; i >= 0 && !listed; --i)
        listed = m_fileList->GetString(unsigned(i)).CmpNoCase(name) == 0;
    if (!listed)
        m_fileList->Append(name);
    m_fileNameText->Clear();
}

void AddFilesDialog::OnDelete(wxCommandEvent&)
{
    wxArrayInt selections;
    m_fileList->GetSelections(selections);
    selections.Sort([](int* a, int* b) { return *a - *b; });
    for (int i = int(selections.size()) - 1; i >= 0; --i)
        m_fileList->Delete(unsigned(selections[i]));
}
