// The dialog in which the user types the names of files that are not on
// the project path yet.
#pragma once

#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

class AddFilesDialog : public wxDialog {
public:
    AddFilesDialog(wxWindow* parent, wxString title, int width, int height);
    ~AddFilesDialog() override;

    void GetFiles(wxArrayString& files);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    wxTextCtrl* m_fileNameText = nullptr;
    wxListBox* m_fileList = nullptr;

private:
    wxDECLARE_CLASS(AddFilesDialog);
    wxDECLARE_EVENT_TABLE();
};
