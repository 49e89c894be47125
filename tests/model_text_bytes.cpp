// Files are read and written as ISO 8859-1: every byte is one character
// with the byte's own code, whatever the C library's locale says.
#include "model/text_util.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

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

// The template view is filled with the text in UTF-8: the same bytes the
// library's own conversion gives, one to four per character.
TEST(TextBytes, Utf8EncodingIsTheLibrarysOwn)
{
    struct Case {
        wxUint32 c;
        std::string utf8;
    };
    const Case cases[] = {
        {0x41, "A"},
        {0x0D, "\r"},
        {0xE9, "\xC3\xA9"},               // é, from a Latin-1 template
        {0x7FF, "\xDF\xBF"},
        {0x20AC, "\xE2\x82\xAC"},         // €, typed into a field
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x1F600, "\xF0\x9F\x98\x80"},
    };
    wxString all;
    std::string allUtf8;
    for (const Case& c : cases) {
        const wxString text(wxUniChar(c.c));
        EXPECT_EQ(TextToUtf8(text), c.utf8) << std::hex << c.c;
        EXPECT_EQ(TextToUtf8(text), std::string(text.utf8_str().data())) << std::hex << c.c;
        all += text;
        allUtf8 += c.utf8;
    }
    EXPECT_EQ(TextToUtf8("\"Agent Type\" 0\r\n" + all), "\"Agent Type\" 0\r\n" + allUtf8);
    EXPECT_EQ(TextToUtf8(wxString()), "");
}

// A text encoded a piece at a time gives the bytes of the whole, whichever
// characters the pieces end on; a piece past the text's end is cut to it.
TEST(TextBytes, Utf8OfPiecesJoinsToTheWhole)
{
    const wxString text = "\"" + wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80") +
                          "\"\r\n" + wxString::FromUTF8("\xDF\xBF") + "x";
    const std::string whole = "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"\r\n\xDF\xBFx";
    ASSERT_EQ(text.length(), 9u);
    EXPECT_EQ(Utf8Length(text, 0, text.length()), whole.size());
    for (size_t pieceLength = 1; pieceLength <= text.length() + 1; ++pieceLength) {
        std::string joined;
        size_t counted = 0;
        for (size_t at = 0; at < text.length(); at += pieceLength) {
            counted += Utf8Length(text, at, pieceLength);
            AppendUtf8(text, at, pieceLength, joined);
        }
        EXPECT_EQ(joined, whole) << pieceLength;
        EXPECT_EQ(counted, whole.size()) << pieceLength;
    }
    struct Range {
        size_t from, count;
        std::string utf8;
    };
    const Range ranges[] = {
        {1, 3, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {7, 100, "\xDF\xBFx"},
        {9, 1, ""},
        {20, 1, ""},
        {0, 0, ""},
    };
    for (const Range& r : ranges) {
        std::string out = "kept";
        AppendUtf8(text, r.from, r.count, out);
        EXPECT_EQ(out, "kept" + r.utf8) << r.from << " " << r.count;
        EXPECT_EQ(Utf8Length(text, r.from, r.count), r.utf8.size()) << r.from << " " << r.count;
    }

    // A long text, as a remove script can be, of letters of two and four bytes.
    wxString longText;
    std::string longUtf8;
    for (int i = 0; i < 3000; ++i) {
        longText += wxString::FromUTF8("\xC3\xA9\xF0\x9F\x98\x80");
        longUtf8 += "\xC3\xA9\xF0\x9F\x98\x80";
    }
    std::string out = "kept";
    AppendUtf8(longText, 0, longText.length(), out);
    EXPECT_TRUE(out == "kept" + longUtf8);
    EXPECT_EQ(TextToUtf8(longText).size(), longUtf8.size());
}

// The template text is kept in UTF-8: it reads back as the same characters,
// whatever they are; a byte that begins no sequence stands for itself.
TEST(TextBytes, Utf8ReadsBackAsTheSameText)
{
    const wxUint32 characters[] = {0x00, 0x0D, 0x0A, 0x7F, 0x80, 0xE9, 0xFF, 0x100, 0x7FF,
                                   0x800, 0x20AC, 0xD800, 0xFFFD, 0xFFFF, 0x10000, 0x1F600,
                                   0x10FFFF};
    wxString all;
    for (wxUint32 c : characters) {
        const wxString text{wxUniChar(c)};
        EXPECT_EQ(Utf8ToText(TextToUtf8(text)), text) << std::hex << c;
        all += text;
        all += "\r\n";
    }
    EXPECT_EQ(Utf8ToText(TextToUtf8(all)), all);
    EXPECT_EQ(Utf8ToText(""), wxString());

    struct Case {
        std::string utf8;
        std::vector<wxUint32> characters;
    };
    const Case strays[] = {
        {"a\x80" "b", {'a', 0x80, 'b'}},        // a lone continuation byte
        {"\xC3", {0xC3}},                      // a sequence cut by the end
        {"\xE2\x82" "b", {0xE2, 0x82, 'b'}},    // and cut by another letter
        {"\xFF\xFE", {0xFF, 0xFE}},            // bytes that begin none
    };
    for (const Case& c : strays) {
        const wxString text = Utf8ToText(c.utf8);
        ASSERT_EQ(text.length(), c.characters.size()) << c.utf8;
        for (size_t i = 0; i < c.characters.size(); ++i)
            EXPECT_EQ(text[i].GetValue(), c.characters[i]) << c.utf8 << " " << i;
    }
}
