#include "harness/drawn.h"

#include "harness/gtk_calls.h"

#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/window.h>

namespace testing_support {

namespace {

// GTK's answers of a native dialog and the codes the library makes of them.
const struct {
    int gtkResponse;
    int code;
} RESPONSES[] = {{GTK_ANSWER_YES, wxID_YES},
                 {GTK_ANSWER_NO, wxID_NO},
                 {GTK_ANSWER_OK, wxID_OK},
                 {GTK_ANSWER_ACCEPT, wxID_OK},
                 {GTK_ANSWER_CANCEL, wxID_CANCEL}};

// The text of the first label widget in the widget or below it.
wxString FirstLabelText(void* widget)
{
    if (g_type_check_instance_is_a(widget, gtk_label_get_type()))
        return wxString::FromUTF8(gtk_label_get_text(widget));
    if (!g_type_check_instance_is_a(widget, gtk_container_get_type()))
        return wxString();
    wxString text;
    GListHead* children = gtk_container_get_children(widget);
    for (GListHead* child = children; child && text.empty(); child = child->next)
        text = FirstLabelText(child->data);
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
    for (const auto& response : RESPONSES)
        if (void* button = gtk_dialog_get_widget_for_response(dialog->GetHandle(), response.gtkResponse))
            labels[response.code] = FirstLabelText(button);
    return labels;
}

int WholeRowsShown(wxListBox* list)
{
    // The list is a tree view in a scrolled window.
    void* view = gtk_bin_get_child(list->GetHandle());
    GdkRectangleValue visible = {0, 0, 0, 0};
    gtk_tree_view_get_visible_rect(view, &visible);
    if (visible.height <= 0)
        return -1;
    int rows = 0;
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        void* path = gtk_tree_path_new_from_indices(int(i), -1);
        GdkRectangleValue row = {0, 0, 0, 0};
        gtk_tree_view_get_background_area(view, path, nullptr, &row);
        gtk_tree_path_free(path);
        int top = 0, x = 0;
        gtk_tree_view_convert_bin_window_to_tree_coords(view, 0, row.y, &x, &top);
        if (row.height <= 0 || top < visible.y || top + row.height > visible.y + visible.height)
            break;
        ++rows;
    }
    return rows;
}

} // namespace testing_support
