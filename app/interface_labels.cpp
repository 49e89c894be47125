#include "app/interface_labels.h"

#include <wx/intl.h>

wxButton* NewLabelledButton(wxWindow* parent, wxWindowID id, const wxString& label,
                            const wxPoint& position, const wxSize& size)
{
    // Made without its standard id, the button is no stock button and keeps
    // the label; it gets its id afterwards, so it still acts as OK, Cancel...
    wxButton* button = new wxButton(parent, wxID_ANY, label, position, size);
    button->SetId(id);
    return button;
}

void UseInterfaceLabels(wxMessageDialog& box)
{
    box.SetYesNoCancelLabels(wxString(_("Yes")), wxString(_("No")), wxString(_("Cancel")));
    box.SetOKLabel(wxString(_("OK")));
}

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    wxMessageDialog box(parent, text, caption, style);
    UseInterfaceLabels(box);
    switch (box.ShowModal()) {
    case wxID_OK:
        return wxOK;
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    default:
        return wxCANCEL;
    }
}
