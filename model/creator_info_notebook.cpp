/*
 * Builds the notebook's two Creatorinfo pages, C3 and DS, from one field table per game.
 * CreatorFields lists each page's fields as member pointers into the notebook, and ControlOf
 * resolves them against this notebook. AddRows uses the same table to lay out each page's rows.
 * Each Create…Page first makes all of its page's controls, sized from text extents and a temporary
 * spin control's height, then fills a three-column grid sizer and adds the page. The constructor
 * reads the tables only after both pages exist, since the control pointers are null until then.
 */
#include "model/creator_info_notebook.h"

#include "model/ids.h"
#include "model/node_data.h"
#include "model/template_field.h"

#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// A text field: its spin member is null and max is 0, which is how ControlOf and the constructor
// tell it from a number field.
CreatorField TextField(int position, wxTextCtrl* CreatorInfoNotebook::*text, CreatorFieldKind kind,
                       const char* label, CreatorFieldRow row = ROW_LINE)
{
    return {position, kind, label, row, text, nullptr, 0};
}

// A number field is always a one-line spin row with no text member; max becomes the spin control's
// upper end.
CreatorField NumberField(int position, wxSpinCtrl* CreatorInfoNotebook::*spin, int max,
                         const char* label)
{
    return {position, FIELD_NUMBER, label, ROW_LINE, nullptr, spin, max};
}

using Nb = CreatorInfoNotebook;

} // namespace

// Both tables are built once, on the first call, and shared by every notebook. This works because
// they hold member pointers, not controls. Any game other than GAME_DS gets the C3 table of 8
// fields; the DS table has 13.
const std::vector<CreatorField>& CreatorFields(int game)
{
    static const std::vector<CreatorField> c3 = {
        TextField(PROP_AGENT_NAME, &Nb::m_c3Name, FIELD_TRIMMED, wxTRANSLATE("Agent Name")),
        TextField(PROP_ANIMATION_FILE, &Nb::m_c3AnimationFile, FIELD_TRIMMED,
                  wxTRANSLATE("Agent Animation File")),
        TextField(PROP_ANIMATION_STRING, &Nb::m_c3AnimationString, FIELD_ANIMATION_STRING,
                  wxTRANSLATE("Agent Animation String")),
        NumberField(PROP_BIOENERGY, &Nb::m_c3Bioenergy, IMAGE_NUMBER_MAX,
                    wxTRANSLATE("Agent Bioenergy Value")),
        NumberField(PROP_CAMERA_X, &Nb::m_c3CameraX, CAMERA_NUMBER_MAX, wxTRANSLATE("Camera X")),
        NumberField(PROP_CAMERA_Y, &Nb::m_c3CameraY, CAMERA_NUMBER_MAX, wxTRANSLATE("Camera Y")),
        TextField(PROP_DESCRIPTION, &Nb::m_c3Description, FIELD_DESCRIPTION,
                  wxTRANSLATE("Agent Description"), ROW_BOX),
        TextField(PROP_REMOVE_SCRIPT, &Nb::m_c3RemoveScript, FIELD_REMOVE_SCRIPT,
                  wxTRANSLATE("Remove Script"), ROW_BOX),
    };
    static const std::vector<CreatorField> ds = {
        TextField(PROP_AGENT_NAME, &Nb::m_dsName, FIELD_TRIMMED, wxTRANSLATE("Agent Name")),
        TextField(PROP_ANIMATION_FILE, &Nb::m_dsAnimationFile, FIELD_TRIMMED,
                  wxTRANSLATE("Agent Animation File")),
        TextField(PROP_ANIMATION_STRING, &Nb::m_dsAnimationString, FIELD_ANIMATION_STRING,
                  wxTRANSLATE("Agent Animation String")),
        NumberField(PROP_SPRITE_FIRST_IMAGE, &Nb::m_dsSpriteFirstImage, IMAGE_NUMBER_MAX,
                    wxTRANSLATE("Agent Sprite First Image")),
        NumberField(PROP_CAMERA_X, &Nb::m_dsCameraX, CAMERA_NUMBER_MAX, wxTRANSLATE("Camera X")),
        NumberField(PROP_CAMERA_Y, &Nb::m_dsCameraY, CAMERA_NUMBER_MAX, wxTRANSLATE("Camera Y")),
        TextField(PROP_WEB_URL, &Nb::m_dsWebUrl, FIELD_AS_TYPED, wxTRANSLATE("Web URL")),
        TextField(PROP_WEB_ICON, &Nb::m_dsWebIcon, FIELD_AS_TYPED, wxTRANSLATE("Web Icon")),
        TextField(PROP_WEB_ICON_BASE, &Nb::m_dsWebIconBase, FIELD_AS_TYPED,
                  wxTRANSLATE("Web Icon Base")),
        TextField(PROP_WEB_ICON_ANIMATION_STRING, &Nb::m_dsWebIconAnimationString, FIELD_AS_TYPED,
                  wxTRANSLATE("Web Icon Animation String")),
        TextField(PROP_WEB_LABEL, &Nb::m_dsWebLabel, FIELD_AS_TYPED, wxTRANSLATE("Web Label"),
                  ROW_BOX_CENTRED_LABEL),
        TextField(PROP_DESCRIPTION, &Nb::m_dsDescription, FIELD_DESCRIPTION,
                  wxTRANSLATE("Agent Description"), ROW_BOX_WITH_LANGUAGE_CHOICE),
        TextField(PROP_REMOVE_SCRIPT, &Nb::m_dsRemoveScript, FIELD_REMOVE_SCRIPT,
                  wxTRANSLATE("Remove Script"), ROW_BOX),
    };
    return game == GAME_DS ? ds : c3;
}

// Makes no pages: every control and sizer pointer stays null, so the destructor's deletes do
// nothing.
CreatorInfoNotebook::CreatorInfoNotebook() {}

CreatorInfoNotebook::CreatorInfoNotebook(wxWindow* parent)
    : wxNotebook(parent, ID_CREATORINFO_NOTEBOOK, wxDefaultPosition, wxDefaultSize,
                 wxSUNKEN_BORDER | wxCLIP_CHILDREN | wxTAB_TRAVERSAL, "notebook")
{
    // C3 is created first, so it is page 0, the page SetSelection(0) shows.
    CreateC3Page();
    CreateDSPage();
    SetSelection(0);
    // This runs after both pages exist, because this->*field.text is null before then. Number
    // fields have a null text member and are skipped, so only text controls go through
    // AcceptOnlyTemplateCharacters.
    for (int game : {GAME_C3, GAME_DS})
        for (const CreatorField& field : CreatorFields(game))
            if (field.text)
                AcceptOnlyTemplateCharacters(this->*field.text);
}

CreatorInfoNotebook::~CreatorInfoNotebook()
{
    // The grid sizers are attached to no window, so they are ours to delete.
    // Deleting a sizer does not delete the windows it arranges.
    delete m_c3Sizer;
    // m_dsDescriptionSizer is an item of m_dsSizer, so it is deleted along with it.
    delete m_dsSizer;
}

namespace {

wxSpinCtrl* NewSpin(wxWindow* parent, const wxSize& size, int max)
{
    // The range is 0..max, starting at 0; wxSP_WRAP makes the arrows wrap from max to 0 and back.
    return new wxSpinCtrl(parent, wxID_ANY, "0", wxDefaultPosition, size,
                          wxSP_ARROW_KEYS | wxSP_WRAP, 0, max, 0);
}

// Gives a page's spin controls their common width: room for "10000" and the
// arrows. GTK draws its +/- buttons side by side and cannot squeeze a spin
// control below its own minimum, so the widest minimum is the least width.
void SetSpinWidths(std::initializer_list<wxSpinCtrl*> spins, int width)
{
    // Example: with width 77 and best widths 64, 82 and 80, all three controls get 82.
    for (wxSpinCtrl* spin : spins)
        width = std::max(width, spin->GetBestSize().GetWidth());
    for (wxSpinCtrl* spin : spins) {
        const wxSize size(width, spin->GetSize().GetHeight());
        spin->SetSize(size);
        // Setting the minimum as well makes the sizer keep this width instead of the control's own
        // best size.
        spin->SetMinSize(size);
    }
}

} // namespace

wxWindow* CreatorInfoNotebook::ControlOf(const CreatorField& field) const
{
    // Number fields have a null text member, so the spin member is tested first.
    if (field.spin)
        return this->*field.spin;
    return this->*field.text;
}

void CreatorInfoNotebook::AddRows(wxFlexGridSizer* sizer, wxWindow* page, int game)
{
    // The grid has three columns, so three 30x30 spacers make the empty first row.
    sizer->Add(30, 30);
    sizer->Add(30, 30);
    sizer->Add(30, 30);
    for (const CreatorField& field : CreatorFields(game)) {
        const wxString label = wxGetTranslation(field.label);
        wxWindow* control = ControlOf(field);
        // Each row starts with a 30x10 spacer in the first column, so each case below must add
        // exactly two items, label and control, or every later row shifts.
        sizer->Add(30, 10);
        switch (field.row) {
        case ROW_LINE:
            sizer->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
            sizer->Add(control, 0, wxALIGN_CENTER_VERTICAL);
            break;
        case ROW_BOX:
            sizer->Add(new wxStaticText(page, wxID_ANY, label));
            sizer->Add(control);
            break;
        case ROW_BOX_CENTRED_LABEL:
            sizer->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
            sizer->Add(control);
            break;
        case ROW_BOX_WITH_LANGUAGE_CHOICE:
            // Only the DS description uses this row, so m_dsLanguage must already exist;
            // CreateDSPage makes it before calling AddRows. The one-column sizer stacks the label,
            // the language choice and a 10x10 spacer in the label's cell.
            m_dsDescriptionSizer = new wxFlexGridSizer(1, 10, 10);
            m_dsDescriptionSizer->Add(new wxStaticText(page, wxID_ANY, label));
            m_dsDescriptionSizer->Add(m_dsLanguage);
            m_dsDescriptionSizer->Add(10, 10);
            sizer->Add(m_dsDescriptionSizer);
            sizer->Add(control);
            break;
        }
    }
}

void CreatorInfoNotebook::CreateC3Page()
{
    m_c3Page = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL);
    // A throwaway spin control on the notebook, used only to read a spin control's default height;
    // it is destroyed once the page is built.
    wxSpinCtrl* ruler = new wxSpinCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS | wxSP_WRAP, 0, IMAGE_NUMBER_MAX, 0);
    const int H = ruler->GetSize().GetHeight();

    int rw = 0, rh = 0;
    GetTextExtent("Meeresbestands-uberwachungsge", &rw, &rh);
    // The sample text's width plus the control's padding (its height minus a text line's height),
    // at the spin height, so one-line fields match the spin rows. Example: rw 200, H 34, rh 17
    // gives 217x34.
    const wxSize fieldSize(rw + H - rh, H);

    int nw = 0, nh = 0;
    GetTextExtent("10000", &nw, &nh);

    m_c3Name = new wxTextCtrl(m_c3Page, wxID_ANY, "", wxDefaultPosition, fieldSize, 0);
    m_c3AnimationFile = new wxTextCtrl(m_c3Page, wxID_ANY, "", wxDefaultPosition, fieldSize, 0);
    m_c3AnimationString = new wxTextCtrl(m_c3Page, wxID_ANY, "", wxDefaultPosition, fieldSize, 0);
    m_c3Bioenergy = NewSpin(m_c3Page, wxSize(nw, -1), IMAGE_NUMBER_MAX);
    // The first spin control is made at the bare text width only to learn its real height Hs, then
    // resized.
    const int Hs = m_c3Bioenergy->GetSize().GetHeight();
    // Text width plus the same padding plus 20 for the arrows: nw 40, Hs 34, nh 17 gives 77.
    // SetSpinWidths may still widen it.
    const int S = nw + Hs - nh + 20;
    m_c3Bioenergy->SetSize(wxSize(S, Hs));
    m_c3CameraX = NewSpin(m_c3Page, wxSize(S, -1), CAMERA_NUMBER_MAX);
    m_c3CameraY = NewSpin(m_c3Page, wxSize(S, -1), CAMERA_NUMBER_MAX);
    SetSpinWidths({m_c3Bioenergy, m_c3CameraX, m_c3CameraY}, S);

    int aw = 0, t = 0;
    GetTextExtent("Agenten zu lesen. Agent", &aw, &t);
    // Box width is a vertical scrollbar plus the sample text plus padding, so that text fits
    // beside the scrollbar.
    const int M = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + aw + Hs - t;
    // Room for 13 text lines plus padding: Hs 34 and t 17 give 34 + 221 + 42 = 297. The remove
    // script box below is twice as wide and a third as tall (99, by integer division).
    const int D3 = Hs + 13 * t + 42;
    m_c3Description = new wxTextCtrl(m_c3Page, wxID_ANY, "", wxDefaultPosition, wxSize(M, D3),
                                     wxTE_MULTILINE);
    m_c3RemoveScript = new wxTextCtrl(m_c3Page, wxID_ANY, "", wxDefaultPosition,
                                      wxSize(2 * M, D3 / 3), wxTE_MULTILINE);

    // Three columns with 10-pixel gaps; AddRows fills it row by row.
    m_c3Sizer = new wxFlexGridSizer(3, 10, 10);
    AddRows(m_c3Sizer, m_c3Page, GAME_C3);

    // true selects this page as it is added. The ruler is destroyed only after every size has been
    // read from it.
    AddPage(m_c3Page, _("C3 Creatorinfo"), true);
    ruler->Destroy();
}

void CreatorInfoNotebook::CreateDSPage()
{
    m_dsPage = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL);
    int nw = 0, nh = 0;
    GetTextExtent("10000", &nw, &nh);
    // Unlike the C3 ruler, this one is made at the number width; only its height H is used.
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

    // The web fields take the spin height Hs, where the fields above take the ruler's H.
    const wxSize webSize(rw + Hs - rh, Hs);
    m_dsWebUrl = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, webSize, 0);
    m_dsWebIcon = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, webSize, 0);
    m_dsWebIconBase = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, webSize, 0);
    m_dsWebIconAnimationString = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, webSize, 0);

    int aw = 0, t = 0;
    GetTextExtent("Agenten zu lesen. Agent", &aw, &t);
    const int M = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + aw + Hs - t;
    // The DS description box has room for 14 lines: with Hs 34 and t 17 this is 34 + 238 + 45 =
    // 317.
    const int D4 = Hs + 14 * t + 45;
    m_dsWebLabel = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition,
                                  wxSize(M, Hs + t + 3), wxTE_MULTILINE);

    const wxString languages[] = {"en", "de", "fr", "es", "it", "nl"};
    // Being read-only, the combo box's index is always 0..5 in this order; that index is the
    // language PropertyPosition adds to the first description's position. It must exist before
    // AddRows, whose language-choice row places it.
    m_dsLanguage = new wxComboBox(m_dsPage, ID_DESCRIPTION_LANGUAGE, "en", wxDefaultPosition,
                                  wxDefaultSize, 6, languages, wxCB_READONLY);
    m_dsLanguage->SetSelection(0);
    m_dsDescription = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition, wxSize(M, D4),
                                     wxTE_MULTILINE);
    m_dsRemoveScript = new wxTextCtrl(m_dsPage, wxID_ANY, "", wxDefaultPosition,
                                      wxSize(2 * M, D4 / 3), wxTE_MULTILINE);

    m_dsSizer = new wxFlexGridSizer(3, 10, 10);
    AddRows(m_dsSizer, m_dsPage, GAME_DS);

    // Added unselected, so the C3 page stays the one shown.
    AddPage(m_dsPage, _("DS Creatorinfo"), false);
    ruler->Destroy();
}
