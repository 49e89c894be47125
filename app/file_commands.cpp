// Placeholder: not written yet.
#include "app/main_frame.h"

void MainFrame::OnNew(wxCommandEvent&) {}

void MainFrame::OnOpen(wxCommandEvent&) {}

void MainFrame::OnFileHistory(wxCommandEvent&) {}

void MainFrame::OnSave(wxCommandEvent&) {}

void MainFrame::OnSaveAs(wxCommandEvent&) {}

void MainFrame::OnSaveCosFile(wxCommandEvent&) {}

bool MainFrame::WriteThroughTempFile(const wxString&, const wxString&) { return false; }

bool MainFrame::WriteNewTemplateFile(const wxString&, const wxString&) { return false; }
