#include "resources/bitmaps.h"

#include <wx/image.h>

#include <cstdio>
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

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The pictures are written with one character per pixel and every colour
// as "#RRGGBB" (see draw_pictures.py), which is read here in one pass; the
// library's reader, made for any picture, takes several times as long at
// start-up. It gives the same image: the RGB bytes, no mask. Anything else
// is left to the library.
wxImage DecodePicture(const char* const* xpm)
{
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
        perPixel != 1 || width <= 0 || height <= 0 || colours <= 0)
        return wxImage(xpm);
    unsigned char rgb[256][3] = {};
    bool known[256] = {};
    for (int i = 0; i < colours; ++i) {
        const char* line = xpm[1 + i];
        // "k c #RRGGBB"
        if (std::strlen(line) != 11 || std::strncmp(line + 1, " c #", 4) != 0)
            return wxImage(xpm);
        const unsigned char key = static_cast<unsigned char>(line[0]);
        for (int part = 0; part < 3; ++part) {
            const int high = HexDigit(line[5 + 2 * part]), low = HexDigit(line[6 + 2 * part]);
            if (high < 0 || low < 0)
                return wxImage(xpm);
            rgb[key][part] = static_cast<unsigned char>(high * 16 + low);
        }
        known[key] = true;
    }
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        for (int x = 0; x < width; ++x, out += 3) {
            const unsigned char key = static_cast<unsigned char>(row[x]);
            if (!known[key])
                return wxImage(xpm);
            std::memcpy(out, rgb[key], 3);
        }
    }
    return image;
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
        return wxBitmap(DecodePicture(picture->xpm));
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
