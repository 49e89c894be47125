#include "resources/bitmaps.h"

#include <wx/image.h>

#include <cstring>

namespace {

struct NamedPicture {
    const char* name;
    const char* const* xpm;
};

#include "resources/pictures.inc"

const NamedPicture* FindPicture(const wxString& name)
{
    for (const NamedPicture& picture : kPictures)
        if (name == picture.name)
            return &picture;
    return nullptr;
}

} // namespace

bool HasNamedBitmap(const wxString& name)
{
    return FindPicture(name) != nullptr;
}

wxBitmap LoadNamedBitmap(const wxString& name)
{
    const NamedPicture* picture = FindPicture(name);
    if (picture)
        return wxBitmap(picture->xpm);
    wxImage blank(16, 16);
    blank.SetRGB(wxRect(0, 0, 16, 16), 255, 0, 255);
    return wxBitmap(blank);
}

wxIcon LoadNamedIcon(const wxString& name)
{
    // An icon carries its own transparency: magenta, as in every picture.
    wxBitmap bitmap = LoadNamedBitmap(name);
    bitmap.SetMask(new wxMask(bitmap, wxColour("MAGENTA")));
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    return icon;
}
