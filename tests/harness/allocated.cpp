/*
 * Measures where GTK actually placed the widgets of wx windows and reports layout faults as text
 * lines. RectIn translates a widget's origin into the coordinates of a reference widget, here the
 * top-level window's client widget (m_wxwindow), and pairs it with the allocated size. CutWidgets
 * walks the mapped GTK widgets below that client widget through CollectCut. It reports widgets
 * that reach outside the client area, labels allocated less than their preferred size, and
 * notebook tabs that are not mapped. Overlaps compares the allocated rectangles of every pair of
 * windows given.
 */
#include "harness/allocated.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace testing_support {

namespace {

// The widget's allocation in the coordinates of another widget; empty when
// either is not mapped or they share no top-level window.
wxRect RectIn(GtkWidget* widget, GtkWidget* area)
{
    // An unmapped widget has no usable allocation, so the result is an empty rectangle.
    if (!widget || !area || !gtk_widget_get_mapped(widget))
        return wxRect();
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    int x = 0, y = 0;
    // The translation fails when the two widgets share no top-level window; the result is then
    // empty too.
    if (!gtk_widget_translate_coordinates(widget, area, 0, 0, &x, &y))
        return wxRect();
    return wxRect(x, y, allocation.width, allocation.height);
}

wxSize AllocatedSize(GtkWidget* widget)
{
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    return wxSize(allocation.width, allocation.height);
}

// Produces a readable line from the widget's GType name, the text of a label, and the given
// rectangle.
wxString Describe(GtkWidget* widget, const wxRect& rect)
{
    wxString text = G_OBJECT_TYPE_NAME(widget);
    if (GTK_IS_LABEL(widget))
        text << " \"" << wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(widget))) << "\"";
    return text << wxString::Format(" at %d,%d size %dx%d", rect.x, rect.y, rect.width,
                                    rect.height);
}

// The faults of one mapped widget and of those below it.
void CollectCut(GtkWidget* widget, GtkWidget* client, const wxSize& clientSize,
                std::vector<wxString>& faults)
{
    if (!gtk_widget_get_mapped(widget))
        return;
    const wxRect rect = RectIn(widget, client);
    // GetRight is x + width - 1, so a widget that exactly fills the client width passes. With a
    // client 400 wide, a widget at x 350 and width 60 has its right edge at 409 and is reported.
    if (rect.x < 0 || rect.y < 0 || rect.GetRight() >= clientSize.x ||
        rect.GetBottom() >= clientSize.y)
        faults.push_back(Describe(widget, rect) +
                         wxString::Format(" is not inside the client area of %dx%d",
                                          clientSize.x, clientSize.y));
    if (GTK_IS_LABEL(widget)) {
        int minimum = 0, natural = 0, minimumHeight = 0, naturalHeight = 0;
        gtk_widget_get_preferred_width(widget, &minimum, &natural);
        gtk_widget_get_preferred_height(widget, &minimumHeight, &naturalHeight);
        // A label fails when it is narrower than its natural width or shorter than its minimum
        // height.
        if (rect.width < natural || rect.height < minimumHeight)
            faults.push_back(Describe(widget, rect) +
                             wxString::Format(" is drawn smaller than its text, %dx%d", natural,
                                              minimumHeight));
    }
    // What a scrolled window holds may lie beyond its view.
    if (GTK_IS_SCROLLED_WINDOW(widget) || !GTK_IS_CONTAINER(widget))
        return;
    // The returned list is a new one and is freed after the walk; the child widgets it points to
    // are not released.
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next)
        CollectCut(GTK_WIDGET(child->data), client, clientSize, faults);
    g_list_free(children);
    // A notebook's tab labels are no children of its container; a tab
    // scrolled out of sight is not mapped.
    if (GTK_IS_NOTEBOOK(widget)) {
        GtkNotebook* notebook = GTK_NOTEBOOK(widget);
        for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i) {
            GtkWidget* tab =
                gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, i));
            if (!tab)
                continue;
            if (!gtk_widget_get_mapped(tab))
                faults.push_back(wxString::Format("the tab of page %d is not shown", i));
            // An unmapped tab is still passed on; CollectCut returns at once for it, so only the
            // line above is added.
            CollectCut(tab, client, clientSize, faults);
        }
    }
}

} // namespace

wxRect AllocatedRect(wxWindow* window)
{
    // A window outside any top-level window gets an empty rectangle.
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    return top ? RectIn(window->GetHandle(), top->m_wxwindow) : wxRect();
}

wxSize AllocatedClientSize(wxTopLevelWindow* window)
{
    return AllocatedSize(window->m_wxwindow);
}

// Starts from the client widget's children, so the client widget itself is never checked against
// its own size.
std::vector<wxString> CutWidgets(wxTopLevelWindow* window)
{
    std::vector<wxString> faults;
    GtkWidget* client = window->m_wxwindow;
    const wxSize clientSize = AllocatedSize(client);
    GList* children = gtk_container_get_children(GTK_CONTAINER(client));
    for (GList* child = children; child; child = child->next)
        CollectCut(GTK_WIDGET(child->data), client, clientSize, faults);
    g_list_free(children);
    return faults;
}

// Each unordered pair is compared once, so four windows give six comparisons.
std::vector<wxString> Overlaps(const std::vector<wxWindow*>& windows)
{
    std::vector<wxString> faults;
    for (size_t i = 0; i < windows.size(); ++i)
        for (size_t j = i + 1; j < windows.size(); ++j) {
            const wxRect a = AllocatedRect(windows[i]), b = AllocatedRect(windows[j]);
            if (a.Intersects(b))
                faults.push_back(Describe(windows[i]->GetHandle(), a) + " overlaps " +
                                 Describe(windows[j]->GetHandle(), b));
        }
    return faults;
}

} // namespace testing_support
