// The main window's status bar: hints in field 0, a clock in field 1.
#pragma once

#include <wx/statusbr.h>
#include <wx/timer.h>

class ClockStatusBar : public wxStatusBar {
public:
    explicit ClockStatusBar(wxWindow* parent);
    ~ClockStatusBar() override;

    void UpdateClock();
    void OnTimer(wxTimerEvent& event);

    wxTimer m_timer;

private:
    wxDECLARE_EVENT_TABLE();
};
