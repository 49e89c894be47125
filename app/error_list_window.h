// The list of the "Pray errors" dialog: one drawn row per problem, with a
// tick, a cross or an empty box in front.
#pragma once

#include <wx/dc.h>
#include <wx/scrolwin.h>

// A row of the error lists names an agent or egg (a header) exactly when
// its text begins with the translated "Agent '" or "Egg '".
bool IsErrorHeaderRow(const wxString& text);

class ErrorListWindow : public wxScrolledWindow {
public:
    ErrorListWindow(wxWindow* parent, int width, int height);
    ~ErrorListWindow() override;

    void DrawRows(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    int m_virtualWidth = 0;
    int m_rowHeight = 0;

private:
    wxDECLARE_EVENT_TABLE();
};

// Shows the "Pray errors" dialog modally with the main window's rows
// (rowCount of them); true when the user chose "Ok".
bool ShowErrorListDialog(wxWindow* parent, size_t rowCount);
