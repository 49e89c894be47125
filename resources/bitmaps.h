// The program's pictures are compiled in and looked up by name.
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>

// The named bitmap, or an empty 16x16 magenta square for an unknown name.
wxBitmap LoadNamedBitmap(const wxString& name);
// The named bitmap as a window icon, magenta transparent.
wxIcon LoadNamedIcon(const wxString& name);
// True when a picture of that name is compiled in.
bool HasNamedBitmap(const wxString& name);
