/*
 * Implements the shared test fixtures: a temporary folder made with mkdtemp and removed with its
 * contents, whole-file reading, line-end rewriting, and readers that split PRAY container bytes
 * into blocks and a group block's data into number and text tags. ByteReader walks its bytes once,
 * taking little-endian numbers in order. Each reader stops at the first piece that does not fit,
 * and sets complete only when the bytes end exactly after the last whole piece.
 */
#include "fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fixtures {

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern is copied into a writable,
    // NUL-terminated buffer.
    std::string pattern = (fs::temp_directory_path() / "nestwick-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    m_path = mkdtemp(buffer.data());
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    // Binary mode writes the bytes with no line-end translation.
    std::ofstream out(File(name), std::ios::binary);
    out << bytes;
    return File(name);
}

std::vector<std::string> TempFolder::Names() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string WithCrLf(const std::string& lfText)
{
    std::string text;
    for (char c : lfText) {
        // Every LF gets a CR, even one already after a CR: "a\r\n" becomes "a\r\r\n".
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

std::string WithLineEnds(const std::string& crlfText, const std::string& end)
{
    std::string text;
    for (size_t i = 0; i < crlfText.size(); ++i) {
        // At the last index compare sees one character, so a lone trailing CR is kept; "a\r\nb"
        // with end "\n" gives "a\nb", the ++i skipping the LF.
        if (crlfText.compare(i, 2, "\r\n") == 0) {
            text += end;
            ++i;
        } else {
            text += crlfText[i];
        }
    }
    return text;
}

std::string WithoutFinalLineEnd(const std::string& text)
{
    size_t end = text.size();
    // LF is stripped first, then CR, so a lone final CR goes too: "x\r" and "x\r\n" both give "x".
    if (end > 0 && text[end - 1] == '\n')
        --end;
    if (end > 0 && text[end - 1] == '\r')
        --end;
    return text.substr(0, end);
}

namespace {

const size_t NAME_FIELD_SIZE = 128;
// Type, name field, stored length, full length and flags.
const size_t BLOCK_HEADER_SIZE = 4 + NAME_FIELD_SIZE + 3 * 4;

// Reads little-endian numbers and pieces of bytes one after the other;
// every read fails once the bytes run out.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : m_bytes(bytes) {}

    bool Take(size_t count, std::string& piece)
    {
        // Comparing against the bytes left, and not m_at + count, cannot overflow for a huge
        // count.
        if (count > m_bytes.size() - m_at)
            return false;
        piece = m_bytes.substr(m_at, count);
        m_at += count;
        return true;
    }

    bool Number(uint32_t& value)
    {
        std::string piece;
        if (!Take(4, piece))
            return false;
        value = 0;
        // Byte 3 goes in first and ends up highest: bytes 01 02 00 00 give 513.
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(piece[size_t(i)]);
        return true;
    }

    // A length followed by that many bytes.
    bool Text(std::string& text)
    {
        uint32_t length = 0;
        return Number(length) && Take(length, text);
    }

    bool AtEnd() const { return m_at == m_bytes.size(); }
    size_t Left() const { return m_bytes.size() - m_at; }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

} // namespace

PrayContainer ReadPrayContainer(const std::string& bytes)
{
    PrayContainer container;
    ByteReader reader(bytes);
    // Fewer than four bytes: magic holds them all, there are no blocks and complete stays false.
    if (!reader.Take(4, container.magic)) {
        container.magic = bytes;
        return container;
    }
    // With a whole header left these five header reads cannot fail; only the data take can.
    while (reader.Left() >= BLOCK_HEADER_SIZE) {
        PrayBlock block;
        reader.Take(4, block.type);
        reader.Take(NAME_FIELD_SIZE, block.rawName);
        reader.Number(block.storedLength);
        reader.Number(block.fullLength);
        reader.Number(block.flags);
        // A block whose data runs past the end is dropped, and complete stays false.
        if (!reader.Take(block.storedLength, block.data))
            return container;
        // Without a NUL, find gives npos and the name keeps all 128 bytes.
        block.name = block.rawName.substr(0, block.rawName.find('\0'));
        container.blocks.push_back(block);
    }
    container.complete = reader.AtEnd();
    return container;
}

PrayTags ReadPrayTags(const std::string& data)
{
    PrayTags tags;
    ByteReader reader(data);
    uint32_t count = 0;
    if (!reader.Number(count))
        return tags;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key;
        uint32_t value = 0;
        if (!reader.Text(key) || !reader.Number(value))
            return tags;
        // The unsigned value is stored as signed, so 0xFFFFFFFF becomes -1.
        tags.numbers.emplace_back(key, int32_t(value));
    }
    if (!reader.Number(count))
        return tags;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key, value;
        if (!reader.Text(key) || !reader.Text(value))
            return tags;
        tags.texts.emplace_back(key, value);
    }
    tags.complete = reader.AtEnd();
    return tags;
}

std::string PrayTags::Text(const std::string& key) const
{
    // When a key appears twice, the first one wins.
    for (const auto& tag : texts)
        if (tag.first == key)
            return tag.second;
    return "<no tag " + key + ">";
}

int32_t PrayTags::Number(const std::string& key) const
{
    for (const auto& tag : numbers)
        if (tag.first == key)
            return tag.second;
    return INT32_MIN;
}

} // namespace fixtures
