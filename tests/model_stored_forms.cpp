// The stored forms of creator-info values: descriptions with their three
// escapes, one-line remove scripts, and numbers typed into fields.
#include "model/text_util.h"

#include <gtest/gtest.h>

namespace {

struct Conversion {
    const char* input;
    const char* output;
};

} // namespace

TEST(StoredForms, DescriptionsKeepLineBreaksQuotesAndTabsAsEscapes)
{
    const Conversion cases[] = {
        {"He said \"hi\"\nBye\tx", "He said \\\"hi\\\"\\nBye\\tx"},
        {"plain", "plain"},
        {"", ""},
        // Escapes typed by hand are kept once, not doubled.
        {"C:\\new", "C:\\new"},
        {"a\\\"b", "a\\\"b"},
        {"tab\\there", "tab\\there"},
        // A lone backslash stays; a backslash before a line break stays too.
        {"a\\b", "a\\b"},
        {"a\\\nb", "a\\\\nb"},
        // Pasted DOS or Mac line ends are one line break each.
        {"one\r\ntwo\rthree\n", "one\\ntwo\\nthree\\n"},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.input);
        const wxString stored = EscapeDescription(c.input);
        EXPECT_EQ(stored, c.output);
        // Storing a stored text again changes nothing.
        EXPECT_EQ(EscapeDescription(stored), stored);
    }
}

TEST(StoredForms, DescriptionsShowAsTyped)
{
    const Conversion cases[] = {
        {"He said \\\"hi\\\"\\nBye\\tx", "He said \"hi\"\nBye\tx"},
        {"a\\\\nb", "a\\\nb"},
        {"back\\slash", "back\\slash"},
        {"C:\\new", "C:\new"},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(UnescapeDescription(c.input), c.output);
    }
    // Text typed without backslashes comes back exactly.
    const wxString typed = "Line one \"quoted\"\n\tindented\n\nend\t";
    EXPECT_EQ(UnescapeDescription(EscapeDescription(typed)), typed);
}

TEST(StoredForms, RemoveScriptsAreOneTrimmedLineWithQuotesEscaped)
{
    const Conversion cases[] = {
        {"  enum 2 15 1000 kill targ next\nscrx 2 15 1000 1  ",
         "enum 2 15 1000 kill targ nextscrx 2 15 1000 1"},
        {"sets va00 \"a\"", "sets va00 \\\"a\\\""},
        {"typed \\\"escaped\\\"", "typed \\\"escaped\\\""},
        {"dos\r\nline\rends", "doslineends"},
        {"\t \n ", ""},
        {"", ""},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.input);
        const wxString stored = StoreRemoveScript(c.input);
        EXPECT_EQ(stored, c.output);
        EXPECT_EQ(StoreRemoveScript(ShowRemoveScript(stored)), stored);
    }
    EXPECT_EQ(ShowRemoveScript("sets va00 \\\"a\\\""), "sets va00 \"a\"");
}

TEST(StoredForms, NumbersAreStoredInRangeOrAsZero)
{
    struct Number {
        const char* typed;
        long maximum;
        const char* stored;
    } cases[] = {
        {"0", 500, "0"},        {"1", 500, "1"},         {"250", 500, "250"},
        {"500", 500, "500"},    {"501", 500, "0"},       {"10000", 10000, "10000"},
        {"10001", 10000, "0"},  {"-3", 500, "0"},        {"", 500, "0"},
        {"abc", 500, "0"},      {"12abc", 500, "0"},     {" 42 ", 500, "42"},
        {"007", 500, "7"},      {"99999999999999999999", 10000, "0"},
    };
    for (const Number& n : cases) {
        SCOPED_TRACE(n.typed);
        EXPECT_EQ(StoredFieldNumber(n.typed, n.maximum), n.stored);
    }
}
