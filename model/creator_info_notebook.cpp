#include "model/creator_info_notebook.h"

#include "model/ids.h"

#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>

CreatorInfoNotebook::CreatorInfoNotebook() {}

CreatorInfoNotebook::CreatorInfoNotebook(wxWindow* parent)
    : wxNotebook(parent, ID_CREATORINFO_NOTEBOOK, wxDefaultPosition, wxDefaultSize,
                 wxSUNKEN_BORDER | wxCLIP_CHILDREN | wxTAB_TRAVERSAL, "notebook")
{
    CreateC3Page();
    CreateDSPage();
    SetSelection(0);
}

CreatorInfoNotebook::~CreatorInfoNotebook()
{
    // The grid sizers are attached to no window, so they are ours to delete.
    // Deleting a sizer does not delete the windows it arranges.
    delete m_c3Sizer;
    delete m_dsSizer;
}

namespace {

wxSpinCtrl* NewSpin(wxWindow* parent, const wxSize& size, int max)
{
    return new wxSpinCtrl(parent, wxID_ANY, "0", wxDefaultPosition, size,
                          wxSP_ARROW_KEYS | wxSP_WRAP, 0, max, 0);
}

// Gives a page's spin controls their common width: room for "10000" and the
// arrows. GTK draws its +/- buttons side by side and cannot squeeze a spin
// control below its own minimum, so the widest minimum is the least width.
void SetSpinWidths(std::initializer_list<wxSpinCtrl*> spins, int width)
{
    for (wxSpinCtrl* spin : spins)
        width = std::max(width, spin->GetBestSize().GetWidth());
    for (wxSpinCtrl* spin : spins) {
        const wxSize size(width, spin->GetSize().GetHeight());
        spin->SetSize(size);
        spin->SetMinSize(size);
    }
}

void AddRow(wxFlexGridSizer* sizer, wxWindow* page, const wxString& label, wxWindow* control,
            bool multiLine, bool centreLabel = false)
{
    sizer->Add(30, 10);
    wxStaticText* text = new wxStaticText(page, wxID_ANY, label);
    sizer->Add(text, 0, (!multiLine || centreLabel) ? wxALIGN_CENTER_VERTICAL : 0);
    sizer->Add(control, 0, multiLine ? 0 : wxALIGN_CENTER_VERTICAL);
}

} // namespace

void CreatorInfoNotebook::CreateC3Page()
{
    m_c3Page = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL);
    wxSpinCtrl* ruler = new wxSpinCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS | wxSP_WRAP, 0, IMAGE_NUMBER_MAX, 0);
    const int H = ruler->GetSize().GetHeight();

    int rw = 0, rh = 0;
    GetTextExtent("Meeresbestands-uberwachungsge", &rw, &rh);
    const wxSize fieldSize(rw + H - rh, H);

    int nw = 0, nh = 0;
    GetTextExtent("10000", &nw, &nh);

    m_c3Name = new wxTextCtrl(m_c3Page, wxID_ANY, "", wxDefaultPosition, fieldSize, 0);
    m_c3AnimationFile = new wxTextCtrl(m_c3Page, wxID_ANY, "", wxDefaultPosition, fieldSize, 0);
    m_c3AnimationString = new wxTextCtrl(m_c3Page, wxID_ANY, "", wxDefaultPosition, fieldSize, 0);
    m_c3Bioenergy = NewSpin(m_c3Page, wxSize(nw, -1), IMAGE_NUMBER_MAX);
    const int Hs = m_c3Bioenergy->GetSize().GetHeight();
    const int S = nw + Hs - nh + 20;
    m_c3Bioenergy->SetSize(wxSize(S, Hs));
    m_c3CameraX = NewSpin(m_c3Page, wxSize(S, -1), CAMERA_NUMBER_MAX);
    m_c3CameraY = NewSpin(m_c3Page, wxSize(S, -1), CAMERA_NUMBER_MAX);
    SetSpinWidths({m_c3Bioenergy, m_c3CameraX, m_c3CameraY}, S);

    int aw = 0, t = 0;
    GetTextExtent("Agenten zu lesen. Agent", &aw, &t);
    const int M = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + aw + Hs - t;
    const int D3 = Hs + 13 * t + 42;
    m_c3Description = new wxTextCtrl(m_c3Page, wxID_ANY, "", wxDefaultPosition, wxSize(M, D3),
                                     wxTE_MULTILINE);
    m_c3RemoveScript = new wxTextCtrl(m_c3Page, wxID_ANY, "", wxDefaultPosition,
                                      wxSize(2 * M, D3 / 3), wxTE_MULTILINE);

    m_c3Sizer = new wxFlexGridSizer(3, 10, 10);
    m_c3Sizer->Add(30, 30);
    m_c3Sizer->Add(30, 30);
    m_c3Sizer->Add(30, 30);
    AddRow(m_c3Sizer, m_c3Page, _("Agent Name"), m_c3Name, false);
    AddRow(m_c3Sizer, m_c3Page, _("Agent Animation File"), m_c3AnimationFile, false);
    AddRow(m_c3Sizer, m_c3Page, _("Agent Animation String"), m_c3AnimationString, false);
    AddRow(m_c3Sizer, m_c3Page, _("Agent Bioenergy Value"), m_c3Bioenergy, false);
    AddRow(m_c3Sizer, m_c3Page, _("Camera X"), m_c3CameraX, false);
    AddRow(m_c3Sizer, m_c3Page, _("Camera Y"), m_c3CameraY, false);
    AddRow(m_c3Sizer, m_c3Page, _("Agent Description"), m_c3Description, true);
    AddRow(m_c3Sizer, m_c3Page, _("Remove Script"), m_c3RemoveScript, true);

    AddPage(m_c3Page, _("C3 Creatorinfo"), true);
    ruler->Destroy();
}

void CreatorInfoNotebook::CreateDSPage()
{
    m_dsPage = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL);
    int nw = 0, nh = 0;
    GetTextExtent("10000", &nw, &nh);
    wxSpinCtrl* ruler = new wxSpinCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxSize(nw, -1),
                                       wxSP_ARROW_KEYS | wxSP_WRAP, 0, CAMERA_NUMBER_MAX, 0);
    const int H = ruler->GetSize().GetHeight();

    int rw = 0, rh = 0;
    GetTextExtent("Meeresbestand-uberwachungsge", &rw, &rh);
    const wxSize fieldSize(rw + H - rh, H);

    m_dsName = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, fieldSize, 0);
    m_dsAnimationFile = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, fieldSize, 0);
    m_dsAnimationString = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, fieldSize, 0);
    m_dsSpriteFirstImage = NewSpin(m_dsPage, wxSize(nw, -1), IMAGE_NUMBER_MAX);
    const int Hs = m_dsSpriteFirstImage->GetSize().GetHeight();
    const int S = nw + Hs - nh + 20;
    m_dsSpriteFirstImage->SetSize(wxSize(S, Hs));
    m_dsCameraX = NewSpin(m_dsPage, wxSize(S, -1), CAMERA_NUMBER_MAX);
    m_dsCameraY = NewSpin(m_dsPage, wxSize(S, -1), CAMERA_NUMBER_MAX);
    SetSpinWidths({m_dsSpriteFirstImage, m_dsCameraX, m_dsCameraY}, S);

    const wxSize webSize(rw + Hs - rh, Hs);
    m_dsWebUrl = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, webSize, 0);
    m_dsWebIcon = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, webSize, 0);
    m_dsWebIconBase = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, webSize, 0);
    m_dsWebIconAnimationString = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, webSize, 0);

    int aw = 0, t = 0;
    GetTextExtent("Agenten zu lesen. Agent", &aw, &t);
    const int M = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + aw + Hs - t;
    const int D4 = Hs + 14 * t + 45;
    m_dsWebLabel = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition,
                                  wxSize(M, Hs + t + 3), wxTE_MULTILINE);

    const wxString languages[] = {"en", "de", "fr", "es", "it", "nl"};
    m_dsLanguage = new wxComboBox(m_dsPage, ID_DESCRIPTION_LANGUAGE, "en", wxDefaultPosition,
                                  wxDefaultSize, 6, languages, wxCB_READONLY);
    m_dsLanguage->SetSelection(0);
    m_dsDescription = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, wxSize(M, D4),
                                     wxTE_MULTILINE);
    m_dsRemoveScript = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition,
                                      wxSize(2 * M, D4 / 3), wxTE_MULTILINE);

    m_dsSizer = new wxFlexGridSizer(3, 10, 10);
    m_dsSizer->Add(30, 30);
    m_dsSizer->Add(30, 30);
    m_dsSizer->Add(30, 30);
    AddRow(m_dsSizer, m_dsPage, _("Agent Name"), m_dsName, false);
    AddRow(m_dsSizer, m_dsPage, _("Agent Animation File"), m_dsAnimationFile, false);
    AddRow(m_dsSizer, m_dsPage, _("Agent Animation String"), m_dsAnimationString, false);
    AddRow(m_dsSizer, m_dsPage, _("Agent Sprite First Image"), m_dsSpriteFirstImage, false);
    AddRow(m_dsSizer, m_dsPage, _("Camera X"), m_dsCameraX, false);
    AddRow(m_dsSizer, m_dsPage, _("Camera Y"), m_dsCameraY, false);
    AddRow(m_dsSizer, m_dsPage, _("Web URL"), m_dsWebUrl, false);
    AddRow(m_dsSizer, m_dsPage, _("Web Icon"), m_dsWebIcon, false);
    AddRow(m_dsSizer, m_dsPage, _("Web Icon Base"), m_dsWebIconBase, false);
    AddRow(m_dsSizer, m_dsPage, _("Web Icon Animation String"), m_dsWebIconAnimationString, false);
    AddRow(m_dsSizer, m_dsPage, _("Web Label"), m_dsWebLabel, true, true);

    m_dsDescriptionSizer = new wxFlexGridSizer(1, 10, 10);
    m_dsDescriptionSizer->Add(new wxStaticText(m_dsPage, wxID_ANY, _("Agent Description")));
    m_dsDescriptionSizer->Add(m_dsLanguage);
    m_dsDescriptionSizer->Add(10, 10);
    m_dsSizer->Add(30, 10);
    m_dsSizer->Add(m_dsDescriptionSizer);
    m_dsSizer->Add(m_dsDescription);

    AddRow(m_dsSizer, m_dsPage, _("Remove Script"), m_dsRemoveScript, true);

    AddPage(m_dsPage, _("DS Creatorinfo"), false);
    ruler->Destroy();
}
