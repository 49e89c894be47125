// Placeholder: not written yet.
#include "app/preferences_dialog.h"
#include "app/main_frame.h"

wxBEGIN_EVENT_TABLE(PreferencesDialog, wxDialog)
wxEND_EVENT_TABLE()

PreferencesDialog::PreferencesDialog(wxWindow* parent, const wxSize& size) : wxDialog(parent, wxID_ANY, "", wxDefaultPosition, size) {}

PreferencesDialog::~PreferencesDialog() {}

void PreferencesDialog::OnBrowse(wxCommandEvent&) {}

void MainFrame::OnPreferences(wxCommandEvent&) {}
