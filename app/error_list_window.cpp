// Placeholder: not written yet.
#include "app/error_list_window.h"
#include "app/main_frame.h"

wxBEGIN_EVENT_TABLE(ErrorListWindow, wxScrolledWindow)
    EVT_PAINT(ErrorListWindow::OnPaint)
    EVT_LEFT_UP(ErrorListWindow::OnLeftUp)
wxEND_EVENT_TABLE()

ErrorListWindow::ErrorListWindow(wxWindow* parent, int width, int height) : wxScrolledWindow(parent, wxID_ANY, wxPoint(20, 20), wxSize(width - 40, height - 65)) {}

ErrorListWindow::~ErrorListWindow() {}

void ErrorListWindow::DrawRows(wxDC&) {}

void ErrorListWindow::OnPaint(wxPaintEvent&) {}

void ErrorListWindow::OnLeftUp(wxMouseEvent&) {}

bool MainFrame::RunValidationLoop() { return true; }
