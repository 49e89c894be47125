// Placeholder: not written yet.
#include "app/about_panel.h"
#include "app/main_frame.h"

wxBEGIN_EVENT_TABLE(AboutPanel, wxPanel)
wxEND_EVENT_TABLE()

AboutPanel::AboutPanel(wxWindow* parent, int width, int height) : wxPanel(parent, wxID_ANY, wxPoint(5, 5), wxSize(width - 10, height - 50)) {}

AboutPanel::~AboutPanel() {}

void AboutPanel::Draw(wxDC&) {}

void AboutPanel::OnPaint(wxPaintEvent&) {}

void AboutPanel::OnMouse(wxMouseEvent&) {}

void MainFrame::OnAbout(wxCommandEvent&) {}

void MainFrame::OnHelp(wxCommandEvent&) {}
