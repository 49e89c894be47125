// The "Pray errors" dialog and its row list.
#include "app/error_list_window.h"

#include "app/dialog_size.h"
#include "app/interface_labels.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "resources/bitmaps.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/intl.h>

bool IsErrorHeaderRow(const wxString& text)
{
    return text.StartsWith(_("Agent '")) || text.StartsWith(_("Egg '"));
}

namespace {

// The tick or cross scaled to one character height, with its mask.
wxBitmap BoxBitmap(const wxString& name, int side)
{
    wxBitmap bitmap = LoadNamedBitmap(name);
    side = wxMax(side, 1);
    if (bitmap.GetWidth() != side || bitmap.GetHeight() != side)
        bitmap = wxBitmap(bitmap.ConvertToImage().Scale(side, side));
    bitmap.SetMask(new wxMask(bitmap, wxColour("MAGENTA")));
    return bitmap;
}

} // namespace

wxBEGIN_EVENT_TABLE(ErrorListWindow, wxScrolledWindow)
    EVT_PAINT(ErrorListWindow::OnPaint)
    EVT_LEFT_UP(ErrorListWindow::OnLeftUp)
wxEND_EVENT_TABLE()

ErrorListWindow::ErrorListWindow(wxWindow* parent, int width, int height)
    : wxScrolledWindow(parent, wxID_ANY, wxPoint(20, 20), wxSize(width - 40, height - 65),
                       wxSUNKEN_BORDER | wxNO_FULL_REPAINT_ON_RESIZE | wxHSCROLL | wxVSCROLL)
{
}

ErrorListWindow::~ErrorListWindow() {}

void ErrorListWindow::DrawRows(wxDC& dc)
{
    const wxArrayString& texts = g_mainFrame->m_errorTexts;
    const wxArrayInt& states = g_mainFrame->m_errorStates;

    // The paint DC and the measuring DC must agree on the row height.
    dc.SetFont(GetFont());
    dc.SetMapMode(wxMM_TEXT);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.SetPen(*wxLIGHT_GREY_PEN);
    dc.Clear();
    m_rowHeight = dc.GetCharHeight() + 2;

    const wxBitmap tick = BoxBitmap("haken", m_rowHeight - 2);
    const wxBitmap cross = BoxBitmap("kreuz", m_rowHeight - 2);
    const int charWidth = dc.GetCharWidth();

    for (size_t r = 0; r < texts.size(); ++r) {
        const int top = int(r) * m_rowHeight;
        const int y = top + 1;
        const int state = r < states.size() ? states[r] : ERROR_MANUAL;
        dc.SetTextForeground(*wxBLACK);
        if (IsErrorHeaderRow(texts[r])) {
            dc.SetTextForeground(wxColour("DARK SLATE BLUE"));
            const int x = state <= 9 ? m_rowHeight / 2 - charWidth / 2
                                     : m_rowHeight / 2 - charWidth;
            dc.DrawText(wxString::Format("%i", state), x, y);
        } else if (state == ERROR_CORRECT) {
            dc.DrawBitmap(tick, 1, y, true);
        } else if (state == ERROR_MANUAL) {
            dc.DrawBitmap(cross, 1, y, true);
        }
        dc.DrawText(texts[r], m_rowHeight + 3, y);
        dc.DrawLine(m_rowHeight, top, m_rowHeight, top + m_rowHeight);
    }

    const int clientWidth = GetClientSize().GetWidth();
    m_virtualWidth = dc.MaxX() + 1 >= clientWidth ? dc.MaxX() + 10 : clientWidth;

    for (size_t r = 0; r < texts.size(); ++r) {
        const int bottom = (int(r) + 1) * m_rowHeight;
        dc.DrawLine(0, bottom, m_virtualWidth, bottom);
    }
}

void ErrorListWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PrepareDC(dc);
    dc.SetLogicalOrigin(0, 0);
    DrawRows(dc);
}

void ErrorListWindow::OnLeftUp(wxMouseEvent& event)
{
    wxArrayInt& states = g_mainFrame->m_errorStates;
    const wxArrayString& texts = g_mainFrame->m_errorTexts;
    const wxPoint pos = CalcUnscrolledPosition(event.GetPosition());
    if (m_rowHeight <= 0 || pos.x < 0 || pos.y < 0 || pos.x > m_rowHeight ||
        pos.y >= m_rowHeight * int(texts.size()))
        return;
    const size_t r = size_t(pos.y / m_rowHeight);
    if (r >= states.size() || IsErrorHeaderRow(texts[r]))
        return;
    if (states[r] == ERROR_SKIP)
        states[r] = ERROR_CORRECT;
    else if (states[r] == ERROR_CORRECT)
        states[r] = ERROR_SKIP;
    else
        return;
    // Only the box changes; the paint handler draws it from the new state:
    // a tick, or an empty white box inside its light grey border.
    const wxPoint box = CalcScrolledPosition(wxPoint(0, int(r) * m_rowHeight));
    RefreshRect(wxRect(box.x, box.y, m_rowHeight + 1, m_rowHeight + 1));
}

bool ShowErrorListDialog(wxWindow* parent, size_t rowCount)
{
    wxDialog dialog(parent, wxID_ANY, _("Pray errors"), wxDefaultPosition, wxSize(500, 400),
                    wxCAPTION);
    ShowWithoutWaitingForFrame(&dialog);
    // The layout is made for a client area of 500 x 400, which the dialog
    // then gets whatever frame the window manager adds: the client size of
    // a new window is only a guess until the manager has framed it.
    const int w = 500, h = 400;
    wxButton* ok = NewLabelledButton(&dialog, wxID_OK, _("Ok"));
    wxButton* cancel = NewLabelledButton(&dialog, wxID_CANCEL, _("Cancel"));
    const wxSize buttonSize = ButtonSizeFor(ok, ButtonSizeFor(cancel, PLANNED_BUTTON_SIZE));
    const int buttonTop = h - 10 - buttonSize.GetHeight();
    ok->SetSize(w / 2 - 20 - buttonSize.GetWidth(), buttonTop, buttonSize.GetWidth(),
                buttonSize.GetHeight());
    cancel->SetSize(w / 2 + 20, buttonTop, buttonSize.GetWidth(), buttonSize.GetHeight());
    ErrorListWindow* list = new ErrorListWindow(&dialog, w, h);
    list->SetSize(w - 40, buttonTop - 30);
    list->SetBackgroundColour(*wxWHITE);
    {
        // Drawing once gives the row height and width the scroll bars are
        // measured in.
        wxClientDC dc(list);
        list->PrepareDC(dc);
        dc.SetLogicalOrigin(0, 0);
        list->DrawRows(dc);
    }
    const int unit = wxMax(list->m_rowHeight, 1);
    list->SetScrollbars(unit, unit, list->m_virtualWidth / unit, int(rowCount), 0, 0, true);
    FixClientSizeAndCentre(&dialog, wxSize(w, h));

    // "Ok" is the default button and has the focus: Return answers with it,
    // also when the list has the focus.
    ok->SetDefault();
    ok->SetFocus();
    return dialog.ShowModal() == wxID_OK;
}
