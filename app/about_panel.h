// The drawn content of the about box, with its three links.
#pragma once

#include <wx/dc.h>
#include <wx/panel.h>

class AboutPanel : public wxPanel {
public:
    AboutPanel(wxWindow* parent, int width, int height);
    ~AboutPanel() override;

    void Draw(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    // The link (0..2) whose drawn text holds the point, or -1.
    int LinkAt(const wxPoint& point) const;

    int m_width = 0;
    int m_linkY[3] = {0, 0, 0};
    int m_linkWidth[3] = {0, 0, 0};
    int m_linkHeight = 0;

private:
    wxDECLARE_EVENT_TABLE();
};

// The point size of the about box's body text for a system font of the
// given size: five sixths of it, but never below 8 points.
int AboutBodyPointSize(int systemPointSize);

// Makes the modeless about box, with its drawn panel and an "Ok" that
// closes it, and shows it.
void ShowAboutBox(wxWindow* parent);
