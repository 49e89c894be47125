#include "app/about_panel.h"

#include "app/dialog_size.h"
#include "model/program_info.h"
#include "resources/bitmaps.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

const char* const PRODUCT_NAME = "Nestwick";

struct Link {
    const char* text;
    const char* address;
};

const Link LINKS[3] = {
    {NESTWICK_TOOLS_SITE_TEXT, NESTWICK_TOOLS_SITE_URL},
    {NESTWICK_AUTHOR_PAGE_TEXT, NESTWICK_AUTHOR_PAGE_URL},
    {NESTWICK_AUTHOR_MAIL, NESTWICK_AUTHOR_MAIL_URL},
};

wxString Heading(int index)
{
    switch (index) {
    case 0:
        return _("Check out for the latest version and other tools:");
    case 1:
        return _("Check out for other C3 and DS stuff:");
    default:
        return _("If you have any suggestion or bug report write to:");
    }
}

int SystemPointSize()
{
    return wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT).GetPointSize();
}

wxFont TitleFont()
{
    // "Comic Sans MS" is rarely installed on Linux; fontconfig then picks a
    // similar face, so the name is kept.
    return wxFont(SystemPointSize() * 9 / 4, wxFONTFAMILY_DECORATIVE, wxFONTSTYLE_NORMAL,
                  wxFONTWEIGHT_BOLD, false, "Comic Sans MS");
}

// The title font at the body size; the about box measures it while it is
// still bold, the panel draws it normal.
wxFont BodyFont(bool bold)
{
    wxFont font = TitleFont();
    font.SetPointSize(AboutBodyPointSize(SystemPointSize()));
    if (!bold) {
        font.SetWeight(wxFONTWEIGHT_NORMAL);
        font.SetStyle(wxFONTSTYLE_NORMAL);
    }
    return font;
}

wxSize Extent(const wxWindow* window, const wxString& text, const wxFont& font)
{
    int w = 0, h = 0;
    window->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
    return wxSize(w, h);
}

// The logo, masked, as high as two lines of the title.
wxImage LogoImage(int titleHeight)
{
    wxImage logo = LoadNamedBitmap("logo").ConvertToImage();
    logo.SetMaskColour(255, 0, 255);
    const int logoHeight = 2 * titleHeight;
    if (logo.GetHeight() != logoHeight && logoHeight > 0)
        logo.Rescale(std::max(logo.GetWidth() * logoHeight / logo.GetHeight(), 1), logoHeight);
    return logo;
}

// The shell's "open": a failure is not reported to the user.
void OpenAddress(const wxString& address)
{
    wxLogNull quiet;
    wxLaunchDefaultBrowser(address);
}

} // namespace

int AboutBodyPointSize(int systemPointSize)
{
    // Rounded up, so the text is never smaller than five sixths.
    return std::max((systemPointSize * 5 + 5) / 6, 8);
}

wxBEGIN_EVENT_TABLE(AboutPanel, wxPanel)
    EVT_MOUSE_EVENTS(AboutPanel::OnMouse)
    EVT_PAINT(AboutPanel::OnPaint)
wxEND_EVENT_TABLE()

AboutPanel::AboutPanel(wxWindow* parent, int width, int height)
    : wxPanel(parent, wxID_ANY, wxPoint(5, 5), wxSize(width - 10, height - 50),
              wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_width(width - 10)
{
}

AboutPanel::~AboutPanel() {}

void AboutPanel::Draw(wxDC& dc)
{
    const wxFont titleFont = TitleFont();
    const wxString name = PRODUCT_NAME;

    dc.SetFont(titleFont);
    dc.SetTextForeground(wxColour(0, 130, 255));
    const wxSize nameSize = Extent(this, name, titleFont);

    wxImage logo = LogoImage(nameSize.GetHeight());
    const int logoWidth = logo.GetWidth();
    // A logo and name wider than the panel start at its left edge.
    const int x0 = std::max(int(m_width - nameSize.GetWidth() - 1.2 * logoWidth) / 2, 0);
    // The picture's magenta background is transparent, so the logo stands
    // on the panel's white.
    dc.DrawBitmap(wxBitmap(logo), x0, 15, true);

    const int xn = x0 + (logoWidth / 5) * 6;
    const wxString firstHalf = name.Left(4), secondHalf = name.Mid(4);
    dc.DrawText(firstHalf, xn, 10);
    dc.SetTextForeground(wxColour(255, 130, 0));
    dc.DrawText(secondHalf, xn + Extent(this, firstHalf, titleFont).GetWidth() + 1, 10);

    int y = Extent(this, "Py", titleFont).GetHeight() + 20;

    wxFont bodyFont = BodyFont(false);
    dc.SetFont(bodyFont);
    dc.SetTextForeground(*wxBLACK);
    const wxString version = _("Version: 0.4.0");
    dc.DrawText(version, xn, y);
    const int h = Extent(this, version, bodyFont).GetHeight();
    y += 3 * (h / 2);
    dc.DrawText(NESTWICK_AUTHOR_LINE, xn, y);

    dc.SetPen(*wxGREY_PEN);
    dc.DrawLine(5, y + h + 10, m_width - 5, y + h + 10);

    y += h + 20;
    const int headingOffsets[3] = {0, 6, 12};
    for (int i = 0; i < 3; ++i) {
        const wxString heading = Heading(i);
        const int w = Extent(this, heading, bodyFont).GetWidth();
        dc.DrawText(heading, m_width / 2 - w / 2, y + headingOffsets[i] * (h / 2));
    }

    bodyFont.SetUnderlined(true);
    dc.SetFont(bodyFont);
    dc.SetTextForeground(wxColour(0, 0, 200));
    const int linkOffsets[3] = {3, 9, 15};
    for (int i = 0; i < 3; ++i) {
        const wxString text = LINKS[i].text;
        const wxSize size = Extent(this, text, bodyFont);
        m_linkY[i] = y + linkOffsets[i] * (h / 2);
        m_linkWidth[i] = size.GetWidth();
        m_linkHeight = size.GetHeight();
        dc.DrawText(text, m_width / 2 - m_linkWidth[i] / 2, m_linkY[i]);
    }
}

void AboutPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PrepareDC(dc);
    dc.SetLogicalOrigin(0, 0);
    Draw(dc);
}

int AboutPanel::LinkAt(const wxPoint& point) const
{
    for (int i = 0; i < 3; ++i) {
        if (point.y < m_linkY[i] || point.y > m_linkY[i] + m_linkHeight)
            continue;
        const int left = m_width / 2 - m_linkWidth[i] / 2;
        const int right = m_width / 2 + m_linkWidth[i] / 2;
        // The first row that holds the point decides, even beside its text.
        return point.x >= left && point.x <= right ? i : -1;
    }
    return -1;
}

void AboutPanel::OnMouse(wxMouseEvent& event)
{
    // The panel never scrolls, so window and drawing coordinates agree.
    const int link = LinkAt(event.GetPosition());
    if (link < 0) {
        SetCursor(wxNullCursor);
    } else {
        SetCursor(wxCursor(wxCURSOR_HAND));
        if (event.GetEventType() == wxEVT_LEFT_UP)
            OpenAddress(LINKS[link].address);
    }
    event.Skip();
}

namespace {

// The width the panel needs for the texts it draws in the body font: each
// heading and each link centred, and the version and author lines, which
// start beside the logo and the title centred together, so that no
// language's text is cut.
int WidestBodyText(const wxWindow* window, const wxFont& bodyFont)
{
    int widest = 0;
    for (int i = 0; i < 3; ++i) {
        widest = std::max(widest, Extent(window, Heading(i), bodyFont).GetWidth());
        widest = std::max(widest, Extent(window, LINKS[i].text, bodyFont).GetWidth());
    }
    const wxSize name = Extent(window, PRODUCT_NAME, TitleFont());
    const int logoWidth = LogoImage(name.GetHeight()).GetWidth();
    widest = std::max(widest, int(1.2 * logoWidth) + name.GetWidth());
    for (const wxString& line : {_("Version: 0.4.0"), wxString(NESTWICK_AUTHOR_LINE)}) {
        const int lineWidth = Extent(window, line, bodyFont).GetWidth();
        widest = std::max(widest, int(1.2 * logoWidth) + 2 * lineWidth - name.GetWidth() + 10);
    }
    return widest;
}

} // namespace

void ShowAboutBox(wxWindow* parent)
{
    wxFont font = TitleFont();
    const int titleHeight = Extent(parent, "Py", font).GetHeight();
    int height = 2 * titleHeight;
    font = BodyFont(true);
    const wxSize heading = Extent(parent, Heading(2), font);
    const int h = heading.GetHeight();
    height += (h / 2) * 24 + 40;
    const int width = WidestBodyText(parent, font) + 20;
    // With small fonts the sum above leaves too little room for the last
    // link (the panel is 50 pixels lower than the dialog); grow to fit it.
    const int lastLinkBottom = titleHeight + 20 + 3 * (h / 2) + h + 20 + 15 * (h / 2) + h;
    height = std::max(height, lastLinkBottom + 5 + 50);

    wxDialog* dialog = new wxDialog(parent, wxID_ANY, _("About"), wxDefaultPosition,
                                    wxSize(width, height), wxCAPTION, "dialog");
    ShowWithoutWaitingForFrame(dialog);
    wxButton* ok = new wxButton(dialog, wxID_OK, "Ok");
    // A taller button than planned takes its extra height below the panel.
    const wxSize buttonSize = ButtonSizeFor(ok, PLANNED_BUTTON_SIZE);
    height += buttonSize.GetHeight() - 25;
    ok->SetSize(width / 2 - buttonSize.GetWidth() / 2, height - 10 - buttonSize.GetHeight(),
                buttonSize.GetWidth(), buttonSize.GetHeight());
    AboutPanel* panel = new AboutPanel(dialog, width, height - (buttonSize.GetHeight() - 25));
    panel->SetBackgroundColour(wxColour("WHITE"));
    // Ok (or Escape) ends this about box for good instead of only hiding it.
    dialog->Bind(wxEVT_BUTTON, [dialog](wxCommandEvent&) { dialog->Destroy(); }, wxID_OK);
    FixClientSizeAndCentre(dialog, wxSize(width, height));

    // Drawn once before it shows, so the links react from the start.
    wxClientDC dc(panel);
    panel->PrepareDC(dc);
    dc.SetLogicalOrigin(0, 0);
    dc.Clear();
    panel->Draw(dc);

    dialog->Show();
}
