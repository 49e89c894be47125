// Fuzzes the compiler stand-in's parser with any template source, in a
// folder that holds a few files for '@' tags and inline lines to name.
// Besides not crashing: a parse either succeeds with blocks whose container
// reads back to the very same blocks, or fails with no blocks and a message
// that names a line of the source.
#include "fixtures.h"
#include "fuzz_support.h"

#include "pray_compiler.h"

#include <algorithm>

namespace {

// The folder the parser reads '@' and inline files from.
std::string g_folder;

// Reads the container back; false when it is not well formed.
bool ReadContainer(const std::string& bytes, std::vector<pray::Block>& blocks)
{
    static_assert(pray::NAME_FIELD_SIZE == 128, "the reader reads 128-byte name fields");
    const fixtures::PrayContainer container = fixtures::ReadPrayContainer(bytes);
    if (container.magic != "PRAY" || !container.complete)
        return false;
    for (const fixtures::PrayBlock& read : container.blocks) {
        // The last byte of the name field always stays NUL.
        if (read.storedLength != read.fullLength || read.flags != 0 || read.rawName.back() != '\0')
            return false;
        pray::Block block;
        block.type = read.type;
        block.name = read.name;
        block.fileData = read.data;
        blocks.push_back(block);
    }
    return true;
}

// Splits the data of a group block into its tags; false unless they fill
// it exactly.
bool ReadGroupData(const std::string& data, pray::Block& group)
{
    const fixtures::PrayTags tags = fixtures::ReadPrayTags(data);
    for (const auto& tag : tags.numbers)
        group.numberTags.push_back({tag.first, tag.second});
    for (const auto& tag : tags.texts)
        group.textTags.push_back({tag.first, tag.second});
    return tags.complete;
}

template <typename Tag>
bool KeysAreUnique(const std::vector<Tag>& tags)
{
    for (size_t i = 0; i < tags.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (tags[k].key == tags[i].key)
                return false;
    return true;
}

bool SameTags(const pray::Block& a, const pray::Block& b)
{
    if (a.numberTags.size() != b.numberTags.size() || a.textTags.size() != b.textTags.size())
        return false;
    for (size_t i = 0; i < a.numberTags.size(); ++i)
        if (a.numberTags[i].key != b.numberTags[i].key ||
            a.numberTags[i].value != b.numberTags[i].value)
            return false;
    for (size_t i = 0; i < a.textTags.size(); ++i)
        if (a.textTags[i].key != b.textTags[i].key || a.textTags[i].value != b.textTags[i].value)
            return false;
    return true;
}

void CheckBlocks(const std::string& source, const std::vector<pray::Block>& blocks)
{
    const std::string shown = fuzz_support::Printable(source);
    FUZZ_CHECK(!blocks.empty(), shown);
    for (const pray::Block& block : blocks) {
        FUZZ_CHECK(block.type.size() == 4, shown);
        // The name field is NUL-terminated: a name with a NUL byte in it
        // would come back cut short.
        FUZZ_CHECK(block.name.size() <= pray::MAX_NAME_LENGTH, shown);
        FUZZ_CHECK(block.name.find('\0') == std::string::npos, shown);
        FUZZ_CHECK(KeysAreUnique(block.numberTags) && KeysAreUnique(block.textTags), shown);
    }
    std::vector<pray::Block> read;
    FUZZ_CHECK(ReadContainer(pray::EncodeContainer(blocks), read) && read.size() == blocks.size(),
               shown);
    for (size_t i = 0; i < blocks.size(); ++i) {
        FUZZ_CHECK(read[i].type == blocks[i].type && read[i].name == blocks[i].name, shown);
        if (blocks[i].isFile) {
            FUZZ_CHECK(read[i].fileData == blocks[i].fileData, shown);
        } else {
            pray::Block tags;
            FUZZ_CHECK(ReadGroupData(read[i].fileData, tags), shown);
            FUZZ_CHECK(SameTags(tags, blocks[i]), shown);
        }
    }
}

// "line N: ..." with N a line of the source (or the one after its end).
void CheckError(const std::string& source, const std::string& error)
{
    const std::string shown = fuzz_support::Printable(source) + "\nerror: " + error;
    FUZZ_CHECK(error.compare(0, 5, "line ") == 0, shown);
    const size_t colon = error.find(": ", 5);
    FUZZ_CHECK(colon != std::string::npos && colon > 5 && colon < 16, shown);
    const std::string digits = error.substr(5, colon - 5);
    FUZZ_CHECK(digits.find_first_not_of("0123456789") == std::string::npos, shown);
    const long line = std::stol(digits);
    const long lines = long(std::count(source.begin(), source.end(), '\n')) + 1;
    FUZZ_CHECK(line >= 1 && line <= lines, shown);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = fuzz_support::MakeScratchFolder("praybuilder") + "/";
    fuzz_support::WriteBytes(g_folder + "dragon.cos", "inst\r\nnew: simp dragon 2 0 0\r\n");
    fuzz_support::WriteBytes(g_folder + "dragon.c16", std::string("\x01\x00\x00\x00", 4));
    fuzz_support::WriteBytes(g_folder + "roar.wav", "RIFF");
    fuzz_support::WriteBytes(g_folder + "empty.txt", "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string source = fuzz_support::Bytes(data, size);
    std::vector<pray::Block> blocks;
    std::string error;
    size_t progressLines = 0;
    const bool parsed = pray::ParseTemplate(source, g_folder, blocks, error,
                                            [&](const std::string&) { ++progressLines; });
    if (parsed) {
        FUZZ_CHECK(error.empty(), error);
        CheckBlocks(source, blocks);
    } else {
        FUZZ_CHECK(blocks.empty(), fuzz_support::Printable(source));
        CheckError(source, error);
    }
    // The same source parses the same way again.
    std::vector<pray::Block> again;
    std::string againError;
    FUZZ_CHECK(pray::ParseTemplate(source, g_folder, again, againError) == parsed &&
                   againError == error && again.size() == blocks.size(),
               fuzz_support::Printable(source));
    return 0;
}
