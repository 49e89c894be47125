/*
 * Keeps a status bar whose second field, 80 pixels wide, shows the local time, refreshed once a
 * second by a timer the bar owns; the first field takes the rest of the width and starts with a
 * welcome.
 */
#include "app/clock_status_bar.h"

#include "model/program_info.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <ctime>

wxBEGIN_EVENT_TABLE(ClockStatusBar, wxStatusBar)
    EVT_TIMER(wxID_ANY, ClockStatusBar::OnTimer)
wxEND_EVENT_TABLE()

ClockStatusBar::ClockStatusBar(wxWindow* parent)
    : wxStatusBar(parent, wxID_ANY, wxSTB_SIZEGRIP)
{
    m_timer.SetOwner(this, wxID_ANY);
    const int widths[] = {-1, 80};
    SetFieldsCount(2, widths);
    SetStatusText(_("Welcome to Nestwick ") + NESTWICK_VERSION, 0);
    m_timer.Start(1000);
    // Filled once here, so the clock shows before the first tick.
    UpdateClock();
}

ClockStatusBar::~ClockStatusBar()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
}

void ClockStatusBar::UpdateClock()
{
    wxDateTime now(std::time(nullptr));
    SetStatusText(now.Format("%X", wxDateTime::Local), 1);
}

void ClockStatusBar::OnTimer(wxTimerEvent&)
{
    UpdateClock();
}
