/*
 * Turns a template's names into UTF-8 file names: each byte is taken as the ISO 8859-1 character
 * of the same code and encoded on its own.
 */
#include "model/file_name_bytes.h"

std::size_t EncodeUtf8(std::uint32_t c, char* out)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

std::string FileNameOfTemplateName(const std::string& name)
{
    if (name.find('\0') != std::string::npos)
        return std::string();
    std::string fileName;
    // Each byte yields one or two bytes, so this is only the least size.
    fileName.reserve(name.size());
    for (const char byte : name) {
        char encoded[4];
        // The cast keeps bytes 0x80..0xFF from becoming negative where char is signed; such a
        // byte, e.g. 0xF6, becomes the two bytes 0xC3 0xB6.
        fileName.append(encoded, EncodeUtf8(static_cast<unsigned char>(byte), encoded));
    }
    return fileName;
}
