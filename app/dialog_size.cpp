#include "app/dialog_size.h"

#include <wx/listbox.h>
#include <wx/weakref.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace {

#ifdef __WXGTK__
// Reaches the library's flag for the held-back first showing, which only
// classes derived from the top-level window may touch.
struct FirstShowing : wxTopLevelWindow {
    static void ShowAtOnce(wxTopLevelWindow* window)
    {
        window->*(&FirstShowing::m_deferShow) = false;
    }
};
#endif

#ifdef __WXGTK3__
// A dialog waiting for the next paint of a window's frame clock. The
// reference forgets a dialog destroyed meanwhile (with its parent).
struct WaitingDialog {
    wxWeakRef<wxDialog> dialog;
    GdkFrameClock* clock = nullptr;
    gulong handler = 0;
};

void DestroyWaitingDialog(GdkFrameClock*, gpointer data)
{
    WaitingDialog* waiting = static_cast<WaitingDialog*>(data);
    wxDialog* dialog = waiting->dialog.get();
    // Disconnecting frees waiting.
    g_signal_handler_disconnect(waiting->clock, waiting->handler);
    delete dialog;
}

void FreeWaitingDialog(gpointer data, GClosure*)
{
    delete static_cast<WaitingDialog*>(data);
}

// The frame clock that paints the window; null while it has none.
GdkFrameClock* FrameClockOf(wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    return gdkWindow ? gdk_window_get_frame_clock(gdkWindow) : nullptr;
}
#endif

} // namespace

void DestroyAfterNextPaint(wxDialog* dialog, wxWindow* shown)
{
    dialog->Hide();
#ifdef __WXGTK3__
    if (GdkFrameClock* clock = FrameClockOf(shown)) {
        WaitingDialog* waiting = new WaitingDialog;
        waiting->dialog = dialog;
        waiting->clock = clock;
        waiting->handler =
            g_signal_connect_data(clock, "after-paint", G_CALLBACK(DestroyWaitingDialog), waiting,
                                  FreeWaitingDialog, GConnectFlags(0));
        // A frame comes even when the command changed nothing on the screen.
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
        return;
    }
#else
    (void)shown;
#endif
    delete dialog;
}

void ShowWithoutWaitingForFrame(wxTopLevelWindow* window)
{
#ifdef __WXGTK__
    FirstShowing::ShowAtOnce(window);
#else
    (void)window;
#endif
}

void GiveListsRoomForScrollBars(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxListBox*>(child)) {
            const int threeRows = 3 * (child->GetCharHeight() + 10);
            wxSize size = child->GetSize();
            if (size.GetWidth() < threeRows || size.GetHeight() < threeRows) {
                size.IncTo(wxSize(threeRows, threeRows));
                child->SetSize(size);
            }
        }
        GiveListsRoomForScrollBars(child);
    }
}
