// Sizing and showing of the program's own top-level windows.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

// Gives the window the client size, unless it has that size already: under
// GTK a dialog without a resize border that is given its unchanged client
// size before it is first shown comes up one pixel wide and high.
inline void SetClientSizeOf(wxTopLevelWindow* window, const wxSize& size)
{
    if (window->GetClientSize() != size)
        window->SetClientSize(size);
}

// Gives a dialog laid out for this client size exactly that client area,
// whatever frame the window manager puts around it, and centres it on its
// parent.
inline void FixClientSizeAndCentre(wxTopLevelWindow* window, const wxSize& clientSize)
{
    SetClientSizeOf(window, clientSize);
    window->CentreOnParent();
}

// The size the dialogs plan their buttons at.
const wxSize PLANNED_BUTTON_SIZE(70, 25);

// The size for a button planned at this size: larger where the toolkit
// needs more room for its label and frame (GTK pads its buttons more than
// a planned 70 x 25 leaves, and labels differ by language).
inline wxSize ButtonSizeFor(const wxButton* button, const wxSize& planned)
{
    wxSize size = button->GetBestSize();
    size.IncTo(planned);
    return size;
}

// Under a window manager that reports its frame sizes on request, the
// library holds back a top-level window's first showing until it knows the
// frame, and meanwhile realises the window at a width of 2 pixels: GTK
// lays the contents out at that width and complains on standard error
// about the boxes, tool bar and scroll bars inside. The window is shown at
// once instead; the library still takes the frame into account when the
// manager reports it. Call before the window is first shown.
void ShowWithoutWaitingForFrame(wxTopLevelWindow* window);

// Hides a dialog that has ended and destroys it after the next paint of the
// window that shows the command's outcome, so that the user sees the
// outcome without first waiting for the dialog's teardown (GTK's file
// chooser takes 6 to 10 ms). Without a drawn window to wait for, the
// dialog goes at once.
void DestroyAfterNextPaint(wxDialog* dialog, wxWindow* shown);

// GTK complains on standard error when a list box is smaller than its scroll
// bars need at the moment its window is first shown, as the lists of some
// of the library's own windows are. Each list box in the window is made at
// least three rows high and as wide; a sizer may size it anew later.
void GiveListsRoomForScrollBars(wxWindow* window);
