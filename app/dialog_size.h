// Sizing of fixed-size dialogs.
#pragma once

#include <wx/toplevel.h>

// Gives the window the client size, unless it has that size already: under
// GTK a dialog without a resize border that is given its unchanged client
// size before it is first shown comes up one pixel wide and high.
inline void SetClientSizeOf(wxTopLevelWindow* window, const wxSize& size)
{
    if (window->GetClientSize() != size)
        window->SetClientSize(size);
}
