// Files are read and written as ISO 8859-1: every byte is one character
// with the byte's own code, whatever the C library's locale says.
#include "model/text_util.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(TextBytes, EveryByteRoundTripsAsItsOwnCodePoint)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "C.UTF-8");

    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    wxString text = BytesToText(bytes);
    ASSERT_EQ(text.length(), 256u);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(text[b].GetValue(), wxUint32(b)) << b;
    EXPECT_EQ(TextToBytes(text), bytes);

    std::setlocale(LC_ALL, saved.c_str());
}
