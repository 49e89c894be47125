// Placeholder: not written yet.
#include "app/choice_button_dialog.h"

wxBEGIN_EVENT_TABLE(ChoiceButtonDialog, wxDialog)
wxEND_EVENT_TABLE()

ChoiceButtonDialog::ChoiceButtonDialog(wxWindow* parent, wxString, wxString caption, wxString, wxString, wxString) : wxDialog(parent, wxID_ANY, caption) {}

ChoiceButtonDialog::~ChoiceButtonDialog() {}

void ChoiceButtonDialog::OnButton1(wxCommandEvent&) {}

void ChoiceButtonDialog::OnButton2(wxCommandEvent&) {}

void ChoiceButtonDialog::OnButton3(wxCommandEvent&) {}

wxSizer* ChoiceButtonDialog::CreateButtonRow(wxString, wxString, wxString) { return nullptr; }

wxSizer* ChoiceButtonDialog::CreateMessageSizer(wxString) { return nullptr; }
