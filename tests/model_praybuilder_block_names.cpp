// Block names as the compiler stand-in takes them from a template. The
// container stores a name in a NUL-terminated field, so a name that holds a
// NUL byte would come out of the agent file cut short: such a name is
// refused with the line it stands on, like a name that is too long.
#include "pray_compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Parses(const std::string& source, std::string& error)
{
    std::vector<pray::Block> blocks;
    const bool parsed = pray::ParseTemplate(source, "", blocks, error);
    EXPECT_EQ(parsed, !blocks.empty()) << source;
    return parsed;
}

} // namespace

TEST(PrayBuilderBlockNames, NameWithANulByteIsRefusedWithItsLine)
{
    const std::string nul(1, '\0');
    struct Case {
        std::string source;
        const char* errorStart;
    };
    const Case cases[] = {
        // Found by fuzzing: a group name with NUL bytes in its middle.
        {"\"en-GB\"\ngroup DSAG \"D\xcc\x05" + nul + nul + "x\"\n\"Agent Type\" 0\n", "line 2: "},
        {"\"en-GB\"\n\ngroup AGNT \"" + nul + "\"\n", "line 3: "},
        {"\"en-GB\"\n\n\ninline FILE \"a" + nul + "\" \"x\"\n", "line 4: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parses(c.source, error));
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
        EXPECT_NE(error.find("NUL"), std::string::npos) << error;
    }
}

TEST(PrayBuilderBlockNames, NulBytesInTagValuesAreKept)
{
    // Tag keys and values are stored with their lengths, so NUL bytes in
    // them are data like any other byte.
    const std::string value("a\0b", 3);
    std::vector<pray::Block> blocks;
    std::string error;
    ASSERT_TRUE(pray::ParseTemplate("\"en-GB\" group AGNT \"A\" \"Key\" \"" + value + "\"", "",
                                    blocks, error))
        << error;
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0].textTags.size(), 1u);
    EXPECT_EQ(blocks[0].textTags[0].value, value);
}
