// Placeholder: not written yet.
#include "app/main_frame.h"

void MainFrame::OnAddAgentOrEgg(wxCommandEvent&) {}

void MainFrame::OnDeleteAgentOrEgg(wxCommandEvent&) {}

void MainFrame::OnAddFiles(wxCommandEvent&) {}

void MainFrame::OnDeleteFiles(wxCommandEvent&) {}
