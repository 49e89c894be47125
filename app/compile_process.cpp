// Placeholder: not written yet.
#include "app/compile_process.h"
#include "app/main_frame.h"

wxBEGIN_EVENT_TABLE(CompileProgressDialog, wxDialog)
wxEND_EVENT_TABLE()

CompileProgressDialog::CompileProgressDialog(wxWindow* parent, int width, int height) : wxDialog(parent, wxID_ANY, "", wxDefaultPosition, wxSize(width, height)) {}

CompileProgressDialog::~CompileProgressDialog() {}

void CompileProgressDialog::SetProgress(int, wxString) {}

void CompileProgressDialog::Finish(wxString) {}

void CompileProgressDialog::OnOkButton(wxCommandEvent&) {}

CompileProcess::CompileProcess(wxWindow* parent) : wxProcess(parent) {}

CompileProcess::~CompileProcess() {}

bool CompileProcess::ReadOutput() { return false; }

void CompileProcess::OnTerminate(int, int) {}

void MainFrame::OnCompile(wxCommandEvent&) {}

void MainFrame::OnIdle(wxIdleEvent&) {}
