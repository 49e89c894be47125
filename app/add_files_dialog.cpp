// Placeholder: not written yet.
#include "app/add_files_dialog.h"

wxBEGIN_EVENT_TABLE(AddFilesDialog, wxDialog)
wxEND_EVENT_TABLE()

AddFilesDialog::AddFilesDialog(wxWindow* parent, wxString title, int width, int height) : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(width, height)) {}

AddFilesDialog::~AddFilesDialog() {}

void AddFilesDialog::GetFiles(wxArrayString&) {}

void AddFilesDialog::OnAdd(wxCommandEvent&) {}

void AddFilesDialog::OnDelete(wxCommandEvent&) {}
