/*
 * Reads what GTK actually shows under wxWidgets windows by going to their native widgets. It finds
 * the first label below a button and the buttons of a native dialog by response. It also counts
 * how many list rows fit wholly in view. Each helper starts from the window's GTK handle.
 */
#include "harness/drawn.h"

#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace testing_support {

namespace {

// GTK's answers of a native dialog and the codes the library makes of them.
const struct {
    GtkResponseType gtkResponse;
    int code;
} RESPONSES[] = {{GTK_RESPONSE_YES, wxID_YES},
                 {GTK_RESPONSE_NO, wxID_NO},
                 {GTK_RESPONSE_OK, wxID_OK},
                 {GTK_RESPONSE_ACCEPT, wxID_OK},
                 {GTK_RESPONSE_CANCEL, wxID_CANCEL}};

// The text of the first label widget in the widget or below it.
wxString FirstLabelText(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget))
        return wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(widget)));
    if (!GTK_IS_CONTAINER(widget))
        return wxString();
    wxString text;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    // Depth first; an empty label does not end the search, only a non-empty text does.
    for (GList* child = children; child && text.empty(); child = child->next)
        text = FirstLabelText(GTK_WIDGET(child->data));
    // Frees the list only; the children stay owned by their container.
    g_list_free(children);
    return text;
}

} // namespace

wxString DrawnLabel(wxWindow* button)
{
    return button ? FirstLabelText(button->GetHandle()) : wxString();
}

std::map<int, wxString> DrawnNativeButtonLabels(wxDialog* dialog)
{
    std::map<int, wxString> labels;
    // Responses without a button are skipped; OK and ACCEPT both map to wxID_OK, so when a dialog
    // has both, ACCEPT's label, read later, wins.
    for (const auto& response : RESPONSES)
        if (GtkWidget* button =
                gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog->GetHandle()), response.gtkResponse))
            labels[response.code] = FirstLabelText(button);
    return labels;
}

int WholeRowsShown(wxListBox* list)
{
    // The list is a tree view in a scrolled window.
    GtkTreeView* view = GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(list->GetHandle())));
    GdkRectangle visible = {0, 0, 0, 0};
    gtk_tree_view_get_visible_rect(view, &visible);
    if (visible.height <= 0)
        return -1;
    int rows = 0;
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        GtkTreePath* path = gtk_tree_path_new_from_indices(int(i), -1);
        GdkRectangle row = {0, 0, 0, 0};
        gtk_tree_view_get_background_area(view, path, nullptr, &row);
        gtk_tree_path_free(path);
        int top = 0, x = 0;
        // The background area is in bin-window coordinates; converting its top to tree coordinates
        // makes it comparable with the visible rectangle.
        gtk_tree_view_convert_bin_window_to_tree_coords(view, 0, row.y, &x, &top);
        // Counting stops at the first row not wholly in view, so a list scrolled down past row 0
        // reports 0.
        if (row.height <= 0 || top < visible.y || top + row.height > visible.y + visible.height)
            break;
        ++rows;
    }
    return rows;
}

} // namespace testing_support
