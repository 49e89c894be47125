#include "app/interface_labels.h"

#include <wx/intl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>

namespace {

// GTK's file chooser makes its buttons as stock buttons, which show the
// library's own text for their kind, and offers no way to label them; made
// plain buttons, they show the given label.
void SetChooserButtonLabel(GtkDialog* chooser, GtkResponseType response, const wxString& label)
{
    GtkWidget* widget = gtk_dialog_get_widget_for_response(chooser, response);
    if (!widget)
        return;
    GtkButton* button = GTK_BUTTON(widget);
    // Stock buttons are deprecated, but the chooser still makes them.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_button_set_use_stock(button, FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_button_set_label(button, label.utf8_str());
}

void UseInterfaceLabelsInChooser(wxDialog& chooser)
{
    GtkWidget* handle = chooser.GetHandle();
    if (!handle)
        return;
    const bool saving =
        gtk_file_chooser_get_action(GTK_FILE_CHOOSER(handle)) == GTK_FILE_CHOOSER_ACTION_SAVE;
    SetChooserButtonLabel(GTK_DIALOG(handle), GTK_RESPONSE_ACCEPT, saving ? _("Save") : _("Open"));
    SetChooserButtonLabel(GTK_DIALOG(handle), GTK_RESPONSE_CANCEL, _("Cancel"));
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
