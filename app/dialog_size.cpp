#include "app/dialog_size.h"

#include <wx/listbox.h>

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

} // namespace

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
