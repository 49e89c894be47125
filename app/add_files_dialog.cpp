#include "app/add_files_dialog.h"

#include "app/command_helpers.h"
#include "app/interface_labels.h"
#include "model/ids.h"
#include "model/template_field.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(AddFilesDialog, wxDialog);

wxBEGIN_EVENT_TABLE(AddFilesDialog, wxDialog)
    EVT_BUTTON(ID_ADDFILES_ADD, AddFilesDialog::OnAdd)
    EVT_BUTTON(ID_ADDFILES_DELETE, AddFilesDialog::OnDelete)
wxEND_EVENT_TABLE()


AddFilesDialog::AddFilesDialog(wxWindow* parent, wxString title, int width, int height)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(width, height), wxCAPTION,
               "dialogBox")
{
    int cw = 0, ch = 0;
    GetClientSize(&cw, &ch);
    // The buttons are as wide as the longest label the translations need.
    int bw = 0, bh = 0;
    GetTextExtent(wxString::FromUTF8("Hinzuf\xC3\xBCgen"), &bw, &bh);
    const wxSize buttonSize(bw + 15, 25);

    wxFlexGridSizer* mainGrid = new wxFlexGridSizer(3, 10, 10);
    wxFlexGridSizer* buttonColumn = new wxFlexGridSizer(1, 10, 10);

    wxButton* deleteButton = new wxButton(this, ID_ADDFILES_DELETE, _("Delete"),
                                          wxDefaultPosition, buttonSize, 0);
    deleteButton->SetToolTip(_("Delete the marked files from the list"));
    wxButton* okButton = NewLabelledButton(this, wxID_OK, _("Ok"), wxDefaultPosition, buttonSize);
    okButton->SetToolTip(_("Close the dialog and add the given files to the agent"));
    wxButton* cancelButton =
        NewLabelledButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, buttonSize);
    cancelButton->SetToolTip(_("Close the dialog but don't take over the files"));
    buttonColumn->Add(deleteButton);
    buttonColumn->Add(okButton);
    buttonColumn->Add(cancelButton);
    buttonColumn->Layout();

    mainGrid->Add(10, 10);
    mainGrid->Add(30, 10);
    mainGrid->Add(30, 10);

    mainGrid->Add(10, 10);
    m_fileList = new wxListBox(this, wxID_ANY, wxDefaultPosition,
                               wxSize(cw - bw - 55, ch - 65), 0, nullptr,
                               wxLB_SORT | wxLB_MULTIPLE | wxLB_NEEDED_SB | wxHSCROLL);
    mainGrid->Add(m_fileList);
    mainGrid->Add(buttonColumn);

    mainGrid->Add(10, 10);
    m_fileNameText = new wxTextCtrl(this, wxID_ANY, "Example.c16", wxDefaultPosition,
                                    wxSize(cw - bw - 55, 25), 0);
    AcceptOnlyTemplateCharacters(m_fileNameText);
    mainGrid->Add(m_fileNameText);
    wxButton* addButton = new wxButton(this, ID_ADDFILES_ADD, _("Add"), wxDefaultPosition,
                                       buttonSize, 0);
    addButton->SetToolTip(_("Add this file to the list"));
    mainGrid->Add(addButton);

    // The grid is not the dialog's sizer: it places the controls once, from
    // the client area's top-left corner at their own sizes, inside the size
    // the caller chose. The dialog does not resize, so it is not kept.
    mainGrid->SetDimension(wxPoint(0, 0), mainGrid->GetMinSize());
    delete mainGrid;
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
