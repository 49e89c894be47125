#include "app/interface_labels.h"

#include <wx/intl.h>

#ifdef __WXGTK__
// The few GTK calls that relabel the buttons of GTK's file chooser, which
// the library makes as stock buttons and offers no way to label.
extern "C" {
void* gtk_dialog_get_widget_for_response(void* dialog, int response);
void gtk_button_set_use_stock(void* button, int useStock);
void gtk_button_set_label(void* button, const char* label);
int gtk_file_chooser_get_action(void* chooser);
}

namespace {

const int GTK_RESPONSE_ACCEPT_ID = -3;
const int GTK_RESPONSE_CANCEL_ID = -6;
const int GTK_FILE_CHOOSER_ACTION_SAVE_ID = 1;

void SetChooserButtonLabel(void* chooser, int response, const wxString& label)
{
    void* button = gtk_dialog_get_widget_for_response(chooser, response);
    if (!button)
        return;
    gtk_button_set_use_stock(button, 0);
    gtk_button_set_label(button, label.utf8_str());
}

void UseInterfaceLabelsInChooser(wxDialog& chooser)
{
    void* handle = chooser.GetHandle();
    if (!handle)
        return;
    const bool saving = gtk_file_chooser_get_action(handle) == GTK_FILE_CHOOSER_ACTION_SAVE_ID;
    SetChooserButtonLabel(handle, GTK_RESPONSE_ACCEPT_ID, saving ? _("Save") : _("Open"));
    SetChooserButtonLabel(handle, GTK_RESPONSE_CANCEL_ID, _("Cancel"));
}

} // namespace
#else
namespace {

// Other toolkits' choosers are left as they are.
void UseInterfaceLabelsInChooser(wxDialog&) {}

} // namespace
#endif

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

void UseInterfaceLabels(wxFileDialogBase& chooser)
{
    UseInterfaceLabelsInChooser(chooser);
}

void UseInterfaceLabels(wxDirDialogBase& chooser)
{
    UseInterfaceLabelsInChooser(chooser);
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
