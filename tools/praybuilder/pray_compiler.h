// A small PRAY compiler: reads PRAY template source and writes the agent
// file as a PRAY container. Everything works on bytes; text is never
// converted, so any 8-bit template compiles unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pray {

// A tag with a number value, in the order the source gives it.
struct NumberTag {
    std::string key;
    int32_t value = 0;
};

// A tag with a text value (also a tag whose value is a file's content).
struct TextTag {
    std::string key;
    std::string value;
};

// One block of the container: a group of tags or an inline file.
struct Block {
    std::string type;  // four characters, e.g. "AGNT", "DSAG", "EGGS", "FILE"
    std::string name;  // at most MAX_NAME_LENGTH bytes
    bool isFile = false;
    std::vector<NumberTag> numberTags;  // groups only
    std::vector<TextTag> textTags;      // groups only
    std::string fileData;               // inline files only
};

// A block name is stored in 128 bytes, the last of which stays NUL.
const size_t NAME_FIELD_SIZE = 128;
const size_t MAX_NAME_LENGTH = NAME_FIELD_SIZE - 1;

// Receives one progress line (without line end).
using LineSink = std::function<void(const std::string&)>;

// Reads a whole file as bytes; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Parses template source. Files named by '@' tags and inline lines are read
// from baseFolder (with a trailing separator, or "" for the working folder).
// Reports progress lines while it works. On a problem it returns false and
// sets error to a one-line message that names the line.
bool ParseTemplate(const std::string& source, const std::string& baseFolder,
                   std::vector<Block>& blocks, std::string& error,
                   const LineSink& progress = LineSink());

// The data part of a block, as it is stored in the container.
std::string EncodeBlockData(const Block& block);
// The whole container: "PRAY" and every block with its header.
std::string EncodeContainer(const std::vector<Block>& blocks);

// The agent file of a template: the template's path with its extension
// replaced by ".agents".
std::string OutputPathFor(const std::string& templatePath);

// The compiler run: parse the template, then write the agent file next to
// it through a temporary file. On any problem nothing is written (a file
// from an earlier run is left as it was), error is set and false returned.
bool CompileTemplateFile(const std::string& templatePath, std::string& outputPath,
                         std::string& error, const LineSink& progress = LineSink());

} // namespace pray
