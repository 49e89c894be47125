// The compiler stand-in: its template parser and the PRAY container it
// writes, read back block by block.
#include "fixtures.h"
#include "pray_compiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Folder = fixtures::TempFolder;
using fixtures::ReadAll;

// A block as read back from a container, with its tags once ReadTags has
// taken them apart.
struct ReadBlock : fixtures::PrayBlock, fixtures::PrayTags {};

// Reads a container back; fails the test on any structural fault.
std::vector<ReadBlock> ReadContainer(const std::string& bytes)
{
    // A container whose magic is not "PRAY", or that is cut short, fails the test, but the blocks
    // read so far are still returned so that later checks can run.
    const fixtures::PrayContainer container = fixtures::ReadPrayContainer(bytes);
    EXPECT_EQ(container.magic, "PRAY");
    if (!container.complete)
        ADD_FAILURE() << "truncated block header or data";
    std::vector<ReadBlock> blocks;
    for (const fixtures::PrayBlock& block : container.blocks) {
        ReadBlock b;
        // Copies only the block part; the tag fields stay at their defaults until ReadTags fills
        // them.
        static_cast<fixtures::PrayBlock&>(b) = block;
        blocks.push_back(b);
    }
    return blocks;
}

// Splits a group's data into its tags; fails the test when the lengths do
// not add up exactly.
void ReadTags(ReadBlock& b)
{
    // Replaces the PrayTags part of b. Its complete flag reports whether the lengths used up the
    // data exactly.
    static_cast<fixtures::PrayTags&>(b) = fixtures::ReadPrayTags(b.data);
    EXPECT_TRUE(b.complete) << "tags cut short, or bytes left after the tags of " << b.name;
}

// What the program's template writer produces for one C3 agent with a
// missing-file warning, an inline image, and an egg.
const std::string kTemplate =
    "\"en-GB\"\r\n\r\n"
    "group AGNT \"Bob\"\r\n"
    "\"Agent Type\" 0\r\n"
    "\r\n\"Agent Description\" \"Says \\\"hi\\\"\\nand waves\""
    "\r\n\"Agent Animation File\" \"bob.c16\"\r\n"
    "\"Agent Animation Gallery\" \"bob\"\r\n"
    "\"Agent Animation String\" \"0 1 2\"\r\n"
    "\"Agent Bioenergy Value\" 120\r\n"
    "\"Camera X\" -5\r\n\"Camera Y\" 2147483647"
    "\r\n\r\n\"Script Count\" 1\r\n\"Script 1\" @ \"bob.cos\"\r\n\r\n"
    "\"Dependency Count\" 1\r\n"
    "\"Dependency 1\" \"bob.c16\"\r\n\"Dependency Category 1\" 2\r\n\r\n\r\n"
    "\"Remove script\" \"rscr\"\r\n\r\n\r\n"
    "inline FILE \"bob.c16\" \"bob.c16\"\r\n"
    "\r\n\r\n\r\n(- ooooooooooooooooooooo Next Agent ooooooooooooooooooooo -)\r\n\r\n"
    "group EGGS \"Eggy\"\r\n\"Agent Type\" 0\r\n\"Script Count\" 0\r\n\r\n"
    "\"Egg Glyph File\" \"m.c16\"\r\n\"Egg Glyph File 2\" \"f.c16\"\r\n"
    "(- a comment\r\nover three\r\nlines -)\r\n"
    "\"Egg Animation String\" \"104\"\r\n\r\n\"Dependency Count\" 0\r\n\r\n\r\n";

} // namespace

TEST(PrayBuilder, CompilesGroupsTagsAndInlineFilesIntoAContainer)
{
    Folder dir;
    // The length is given explicitly because the script holds a NUL: "inst\r\n" is 6 bytes,
    // "\xE9t\xE9" is 3, the NUL is 1 and "end\r\n" is 5, which makes 15.
    const std::string script("inst\r\n\xE9t\xE9\0end\r\n", 15);
    dir.Write("bob.cos", script);
    // This is also given with its length, 8, since the second byte is a NUL.
    const std::string image("\x01\x00\xFF\r\nC16", 8);
    dir.Write("bob.c16", image);
    const std::string path = dir.Write("agent.txt", kTemplate);

    std::vector<std::string> progress;
    std::string output, error;
    ASSERT_TRUE(pray::CompileTemplateFile(
        path, output, error, [&](const std::string& line) { progress.push_back(line); }))
        << error;
    // The container is written beside the template, with the .txt extension replaced by .agents.
    EXPECT_EQ(output, dir.File("agent.agents"));
    // Three opening lines, six per group, four per inline file.
    EXPECT_EQ(progress.size(), 3u + 2 * 6 + 4);

    std::vector<ReadBlock> blocks = ReadContainer(ReadAll(output));
    ASSERT_EQ(blocks.size(), 3u);
    for (const ReadBlock& b : blocks) {
        EXPECT_EQ(b.storedLength, b.fullLength);
        EXPECT_EQ(b.flags, 0u);
        EXPECT_EQ(b.rawName.size(), 128u);
        // This finds nothing only when every byte after the name is NUL, so the whole field is
        // padding.
        EXPECT_EQ(b.rawName.find_first_not_of('\0', b.name.size()), std::string::npos);
    }

    ReadBlock agent = blocks[0];
    EXPECT_EQ(agent.type, "AGNT");
    EXPECT_EQ(agent.name, "Bob");
    ReadTags(agent);
    EXPECT_EQ(agent.Number("Agent Type"), 0);
    EXPECT_EQ(agent.Number("Agent Bioenergy Value"), 120);
    EXPECT_EQ(agent.Number("Camera X"), -5);
    // 2147483647 is the largest 32-bit signed value; together with -5 it checks both signs and the
    // upper edge.
    EXPECT_EQ(agent.Number("Camera Y"), 2147483647);
    EXPECT_EQ(agent.Number("Script Count"), 1);
    EXPECT_EQ(agent.Number("Dependency Category 1"), 2);
    // The seven numbers are Agent Type, Bioenergy, Camera X and Y, Script Count, Dependency Count
    // and Dependency Category 1.
    EXPECT_EQ(agent.numbers.size(), 7u);
    // The template's \" and \n escapes become a quote and a line break.
    EXPECT_EQ(agent.Text("Agent Description"), "Says \"hi\"\nand waves");
    EXPECT_EQ(agent.Text("Script 1"), script);  // the file's bytes, NUL and 8-bit included
    EXPECT_EQ(agent.Text("Agent Animation String"), "0 1 2");
    EXPECT_EQ(agent.Text("Remove script"), "rscr");
    // The seven texts are the description, the three animation tags, Script 1, Dependency 1 and
    // Remove script.
    EXPECT_EQ(agent.texts.size(), 7u);
    EXPECT_EQ(agent.texts[0].first, "Agent Description");  // source order kept

    EXPECT_EQ(blocks[1].type, "FILE");
    EXPECT_EQ(blocks[1].name, "bob.c16");
    // The FILE block's data is the image file's bytes, unchanged.
    EXPECT_EQ(blocks[1].data, image);

    ReadBlock egg = blocks[2];
    EXPECT_EQ(egg.type, "EGGS");
    ReadTags(egg);
    EXPECT_EQ(egg.Text("Egg Animation String"), "104");
    // The three numbers are Agent Type, Script Count and Dependency Count. The three-line (- -)
    // comment adds no tag.
    EXPECT_EQ(egg.numbers.size(), 3u);
    EXPECT_EQ(egg.texts.size(), 3u);
}

TEST(PrayBuilder, ErrorsNameTheLineAndWriteNoFile)
{
    struct Case {
        std::string source;
        std::string errorStart;
        std::string mentions;
    };
    const Case cases[] = {
        {"\"en-GB\"\ngroup AGNT \"A\"\n\"Agent Type\" 0\n\n\"Camera X\"\n", "line 5:", "Camera X"},
        {"\"en-GB\"\ngroup AGNT \"A\"\n\"Agent Type\" zero\n", "line 3:", "zero"},
        {"\"en-GB\"\ngroup AGNT \"A\"\n\"Agent Type\" 99999999999\n", "line 3:", "32-bit"},
        {"\"en-GB\"\ngroup AGNTX \"A\"\n", "line 2:", "four characters"},
        {"\"en-GB\"\n\"Agent Type\" 0\n", "line 2:", "outside of a group"},
        {"group AGNT \"A\"\n", "line 1:", "language"},
        {"\"en-GB\"\n(- never\nclosed\n", "line 2:", "-)"},
        {"\"en-GB\"\ngroup AGNT \"A\n\n", "line 2:", "never closed"},
        {"\"en-GB\"\ngroup AGNT \"A\"\n\"Script 1\" @ \"gone.cos\"\n", "line 3:", "gone.cos"},
        {"\"en-GB\"\ngroup AGNT \"A\"\n\n\ninline FILE \"x.c16\" \"missing.c16\"\n", "line 5:",
         "missing.c16"},
        {"\"en-GB\"\n(- nothing -)\n", "line 3:", "no group"},
        {"\"en-GB\"\ngroup AGNT \"A\" 5\n", "line 2:", "unexpected"},
    };
    for (const Case& c : cases) {
        Folder dir;
        // The old file must remain, and the Names check shows that neither an .agents file nor a
        // temporary file appears beside it.
        dir.Write("old.agents", "keep");
        const std::string path = dir.Write("t.txt", c.source);
        std::string output, error;
        EXPECT_FALSE(pray::CompileTemplateFile(path, output, error)) << c.source;
        // rfind(prefix, 0) == 0 is a starts-with test.
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // Nothing written: no agent file, no temporary file.
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"old.agents", "t.txt"})) << c.source;
    }
}

// The stand-in maps a file name as the program does: a name holding a NUL
// byte names no file, even where the name up to the NUL is a file.
TEST(PrayBuilder, AFileNameHoldingANulByteNamesNoFile)
{
    Folder dir;
    dir.Write("x.cos", "inst\r\n");
    // Six bytes ending in a NUL. The file x.cos exists, so the NUL alone is what makes the name
    // name no file.
    const std::string name("x.cos\0", 6);
    // The script reference and the inline FILE source are both checked.
    for (const std::string& line : {"\"Script 1\" @ \"" + name + "\"\n",
                                     "\n\ninline FILE \"x.c16\" \"" + name + "\"\n"}) {
        const std::string path = dir.Write("t.txt", "\"en-GB\"\ngroup AGNT \"A\"\n" + line);
        std::string output, error;
        EXPECT_FALSE(pray::CompileTemplateFile(path, output, error)) << line;
        EXPECT_NE(error.find("cannot read the file"), std::string::npos) << error;
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"t.txt", "x.cos"}));
    }
}

TEST(PrayBuilder, NamesUpTo127BytesFillTheNameField)
{
    // 127 bytes is the longest name that still leaves the terminating NUL in the 128-byte field.
    const std::string longest(127, 'n');
    std::vector<pray::Block> blocks;
    std::string error;
    // Tokens separated only by spaces also parse. The second argument is the prefix put before
    // file names.
    ASSERT_TRUE(pray::ParseTemplate("\"en-GB\" group DSAG \"" + longest + "\" \"Agent Type\" 0",
                                    "", blocks, error))
        << error;
    std::vector<ReadBlock> read = ReadContainer(pray::EncodeContainer(blocks));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, longest);
    EXPECT_EQ(read[0].rawName[127], '\0');

    // A 128-byte name is refused, and the error gives its line.
    EXPECT_FALSE(pray::ParseTemplate("\"en-GB\"\ngroup DSAG \"" + longest + "x\"", "", blocks,
                                     error));
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    EXPECT_NE(error.find("128 bytes"), std::string::npos) << error;

    Folder dir;
    dir.Write("f", "x");
    // The same limit holds for an inline FILE name. The file "f" exists, so only the length can
    // make this fail, and a failed parse leaves no blocks.
    EXPECT_FALSE(pray::ParseTemplate("\"en-GB\" inline FILE \"" + longest + "y\" \"f\"",
                                     dir.Path() + "/", blocks, error));
    EXPECT_TRUE(blocks.empty());
}

TEST(PrayBuilder, EmptyGroupAndRepeatedTags)
{
    std::vector<pray::Block> blocks;
    std::string error;
    ASSERT_TRUE(pray::ParseTemplate(
        "\"en-GB\" group EGGS \"\" \"A\" 1 \"B\" \"x\" \"A\" 2 \"B\" \"y\" group AGNT \"z\"", "",
        blocks, error))
        << error;
    ASSERT_EQ(blocks.size(), 2u);
    std::vector<ReadBlock> read = ReadContainer(pray::EncodeContainer(blocks));
    ReadBlock first = read[0];
    ReadTags(first);
    EXPECT_EQ(first.name, "");
    ASSERT_EQ(first.numbers.size(), 1u);
    // Repeated tags keep one entry each, holding the later value: 2 and "y".
    EXPECT_EQ(first.Number("A"), 2);
    EXPECT_EQ(first.Text("B"), "y");
    ReadBlock second = read[1];
    ReadTags(second);
    EXPECT_TRUE(second.numbers.empty());
    EXPECT_TRUE(second.texts.empty());
    // A group with no tags encodes as eight zero bytes.
    EXPECT_EQ(second.data, std::string(8, '\0'));
}

TEST(PrayBuilder, OutputPathReplacesTheExtension)
{
    // Only the last extension is replaced. A dot in a folder name is left alone, and a name
    // without an extension gets .agents added.
    EXPECT_EQ(pray::OutputPathFor("/a b/agent.txt"), "/a b/agent.agents");
    EXPECT_EQ(pray::OutputPathFor("/a.b/agent"), "/a.b/agent.agents");
    EXPECT_EQ(pray::OutputPathFor("t.x.txt"), "t.x.agents");
}
