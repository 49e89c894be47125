// Where GTK really puts the widgets under a window: the rectangles it
// allocates, not the sizes the library asked for. What a window shows cut,
// hidden or overlapping is found from these.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxTopLevelWindow;
class wxWindow;

namespace testing_support {

// The rectangle GTK allocated to the window's widget, in the coordinates of
// the client area of the top-level window it lies in; an empty rectangle
// while it is not mapped.
wxRect AllocatedRect(wxWindow* window);

// The size GTK allocated to the client area of a top-level window.
wxSize AllocatedClientSize(wxTopLevelWindow* window);

// What the window shows cut: each shown widget that is not whole inside the
// client area, each label GTK draws narrower than its text, each notebook
// tab that is scrolled out of sight. One line per fault; none when every
// control shows whole.
std::vector<wxString> CutWidgets(wxTopLevelWindow* window);

// The pairs of windows among these whose allocated rectangles overlap, one
// line per pair.
std::vector<wxString> Overlaps(const std::vector<wxWindow*>& windows);

} // namespace testing_support
