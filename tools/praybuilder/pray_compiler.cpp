/*
 * Compiles PRAY template source into a PRAY container in three stages. Tokenizer splits the bytes
 * into quoted strings, bare words and '@'. Parser pulls tokens one at a time: "group" opens a
 * group block, "inline" reads a file block, and each quoted key with its value goes into the last
 * group, with progress lines reported as each block is finished. EncodeBlockData and
 * EncodeContainer then lay the blocks out as little-endian bytes, and CompileTemplateFile chains
 * reading, parsing, encoding and WriteThroughTemp. Parser writes straight into the caller's block
 * vector and error string, which ParseTemplate clears first and, for blocks, again after a
 * failure.
 */
#include "pray_compiler.h"

#include "model/file_name_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pray {

namespace {

// TOKEN_END marks the end of the source; Next returns true with it, so the parser can tell the end
// from an error.
enum TokenKind { TOKEN_END, TOKEN_STRING, TOKEN_WORD, TOKEN_AT };

struct Token {
    TokenKind kind = TOKEN_END;
    std::string text;
    // Line where the token begins, counted from 1; every error message names it.
    int line = 0;
};

std::string LinePrefix(int line)
{
    return "line " + std::to_string(line) + ": ";
}

// Splits the source into quoted strings, bare words and '@', skipping
// white space and "(- ... -)" comments, which may span lines.
class Tokenizer {
public:
    explicit Tokenizer(const std::string& source) : m_source(source) {}

    // False with error set when the source cannot be split.
    bool Next(Token& token, std::string& error)
    {
        // Space and comments are consumed before the line is taken, so a token reports the line
        // where its own text begins.
        if (!SkipSpaceAndComments(error))
            return false;
        token = Token();
        token.line = m_line;
        if (m_pos >= m_source.size())
            return true;
        const char c = m_source[m_pos];
        if (c == '"')
            return ReadString(token, error);
        if (c == '@') {
            ++m_pos;
            token.kind = TOKEN_AT;
            token.text = "@";
            return true;
        }
        // A word runs until space, a quote, '@' or a comment opener, so AGNT"x" splits into the
        // word AGNT and the string x.
        token.kind = TOKEN_WORD;
        while (m_pos < m_source.size() && !IsSpace(m_source[m_pos]) && m_source[m_pos] != '"' &&
               m_source[m_pos] != '@' && !StartsComment(m_pos))
            token.text += m_source[m_pos++];
        return true;
    }

private:
    static bool IsSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    }

    bool StartsComment(size_t pos) const
    {
        // compare shortens a count that runs past the end, so a lone "(" as the last byte is not
        // taken as a comment.
        return m_source.compare(pos, 2, "(-") == 0;
    }

    // The only step that counts lines; every other move of m_pos passes over bytes that are not
    // newlines.
    void Advance()
    {
        if (m_source[m_pos] == '\n')
            ++m_line;
        ++m_pos;
    }

    bool SkipSpaceAndComments(std::string& error)
    {
        while (m_pos < m_source.size()) {
            if (IsSpace(m_source[m_pos])) {
                Advance();
            } else if (StartsComment(m_pos)) {
                // Kept so an unclosed comment is reported at the line where it opened, not at the
                // end of the source.
                const int opened = m_line;
                m_pos += 2;
                // Comments do not nest: the first "-)" closes, so "(- a (- b -) c -)" leaves the
                // words c and -) as tokens.
                while (m_pos < m_source.size() && m_source.compare(m_pos, 2, "-)") != 0)
                    Advance();
                if (m_pos >= m_source.size()) {
                    error = LinePrefix(opened) + "the comment is never closed with \"-)\"";
                    return false;
                }
                m_pos += 2;
            } else {
                break;
            }
        }
        return true;
    }

    // A quoted string; backslash-quote, backslash-backslash, backslash-n
    // and backslash-t stand for the character, any other backslash is kept.
    bool ReadString(Token& token, std::string& error)
    {
        const int opened = m_line;
        ++m_pos;
        token.kind = TOKEN_STRING;
        while (m_pos < m_source.size()) {
            const char c = m_source[m_pos];
            if (c == '"') {
                ++m_pos;
                return true;
            }
            // A backslash as the very last byte is kept as a plain byte; the loop then ends and
            // the string is reported as unclosed.
            if (c == '\\' && m_pos + 1 < m_source.size()) {
                const char e = m_source[m_pos + 1];
                // An unknown escape keeps its backslash: the source bytes a\qb give the text a,
                // backslash, q, b.
                const char* escaped = e == '"' ? "\"" : e == '\\' ? "\\" : e == 'n' ? "\n"
                                    : e == 't' ? "\t" : nullptr;
                if (escaped) {
                    token.text += escaped;
                    m_pos += 2;
                    continue;
                }
            }
            // Other bytes, real line breaks included, are kept unchanged; Advance keeps the line
            // count right across a string spanning lines.
            token.text += c;
            Advance();
        }
        error = LinePrefix(opened) + "the quoted text is never closed";
        return false;
    }

    // Held by reference, so the source must outlive the tokenizer; ParseTemplate's source argument
    // does.
    const std::string& m_source;
    size_t m_pos = 0;
    int m_line = 1;
};

// Accepts only an optional sign and decimal digits, such as "-12" or "+7"; "", "-", "1e3" and
// "0x10" fail.
bool ParseNumber(const std::string& text, int32_t& value)
{
    if (text.empty())
        return false;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size())
        return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    // Cleared so an ERANGE left by an earlier call is not taken for an overflow.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Digit strings beyond long long set ERANGE; values that fit long long but not 32 bits, such
    // as "2147483648", fail the range check.
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = int32_t(v);
    return true;
}

// Little-endian: 258 becomes the bytes 02 01 00 00.
void AppendU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

// Length first, no terminator: "ab" becomes 02 00 00 00 'a' 'b'.
void AppendString(std::string& out, const std::string& s)
{
    AppendU32(out, uint32_t(s.size()));
    out += s;
}

// Reads the tokens of the template and builds the blocks.
class Parser {
public:
    Parser(const std::string& source, const std::string& baseFolder, std::vector<Block>& blocks,
           std::string& error, const LineSink& progress)
        : m_tokens(source), m_baseFolder(baseFolder), m_blocks(blocks), m_error(error),
          m_progress(progress)
    {
    }

    bool Run()
    {
        Token token;
        if (!Next(token))
            return false;
        // An empty source gives TOKEN_END here and fails with this message; the language text
        // itself is not stored.
        if (token.kind != TOKEN_STRING)
            return Fail(token.line, "the template must begin with its language in quotes, "
                                    "e.g. \"en-GB\"");
        for (;;) {
            if (!Next(token))
                return false;
            if (token.kind == TOKEN_END)
                break;
            bool ok = false;
            if (token.kind == TOKEN_WORD && token.text == "group")
                ok = ReadGroupStart(token);
            else if (token.kind == TOKEN_WORD && token.text == "inline")
                ok = ReadInline(token);
            else if (token.kind == TOKEN_STRING)
                ok = ReadTag(token);
            else
                ok = Fail(token.line, "unexpected \"" + token.text + "\"");
            if (!ok)
                return false;
        }
        // Closes the last open group so its progress lines are printed.
        FinishGroup();
        // A source holding only the language string fails here, naming the last line.
        if (m_blocks.empty())
            return Fail(token.line, "the template holds no group and no inline file");
        return true;
    }

private:
    bool Next(Token& token)
    {
        return m_tokens.Next(token, m_error);
    }

    // Always false, so callers can return its result directly.
    bool Fail(int line, const std::string& message)
    {
        m_error = LinePrefix(line) + message;
        return false;
    }

    void Report(const std::string& line)
    {
        if (m_progress)
            m_progress(line);
    }

    bool ExpectString(const Token& after, const char* what, Token& token)
    {
        if (!Next(token))
            return false;
        // At the end of the source the keyword's line is named, since the end token only carries
        // the last line.
        if (token.kind != TOKEN_STRING)
            return Fail(token.kind == TOKEN_END ? after.line : token.line,
                        std::string("expected ") + what + " in quotes after \"" + after.text +
                            "\"");
        return true;
    }

    bool ReadBlockType(const Token& keyword, std::string& type)
    {
        Token token;
        if (!Next(token))
            return false;
        // Exactly four bytes: "AGN" and "AGNTX" both fail.
        if (token.kind != TOKEN_WORD || token.text.size() != 4)
            return Fail(token.kind == TOKEN_END ? keyword.line : token.line,
                        "expected a block type of four characters after \"" + keyword.text +
                            "\"");
        type = token.text;
        return true;
    }

    bool CheckName(const Token& name)
    {
        // A 128-byte name fails and 127 fits, leaving the field's last byte NUL; the message
        // quotes at most 40 bytes of it.
        if (name.text.size() > MAX_NAME_LENGTH)
            return Fail(name.line, "the name \"" + name.text.substr(0, 40) + "...\" is " +
                                       std::to_string(name.text.size()) +
                                       " bytes long; at most " +
                                       std::to_string(MAX_NAME_LENGTH) + " are allowed");
        // The name field ends at its first NUL byte: a name holding one
        // would reach the agent file cut short.
        if (name.text.find('\0') != std::string::npos)
            return Fail(name.line, "the name \"" + name.text.substr(0, name.text.find('\0')) +
                                       "...\" holds a NUL byte");
        return true;
    }

    bool ReadFile(const Token& name, std::string& bytes)
    {
        // The quoted name goes through FileNameOfTemplateName first; an empty result counts as a
        // file that cannot be read.
        const std::string fileName = FileNameOfTemplateName(name.text);
        if (!fileName.empty() && ReadWholeFile(m_baseFolder + fileName, bytes))
            return true;
        return Fail(name.line, "cannot read the file \"" + name.text + "\"");
    }

    bool ReadGroupStart(const Token& keyword)
    {
        // A new group first closes the one before, so a group's progress lines appear when the
        // next block begins.
        FinishGroup();
        std::string type;
        Token name;
        if (!ReadBlockType(keyword, type) || !ExpectString(keyword, "the group's name", name) ||
            !CheckName(name))
            return false;
        Block block;
        block.type = type;
        block.name = name.text;
        // Pushed before any tag is read, since ReadTag adds to m_blocks.back().
        m_blocks.push_back(block);
        m_inGroup = true;
        m_fileTags = 0;
        return true;
    }

    bool ReadInline(const Token& keyword)
    {
        // An inline file ends any open group, so tags after it fail as outside a group until the
        // next "group".
        FinishGroup();
        std::string type;
        Token name, file;
        if (!ReadBlockType(keyword, type) || !ExpectString(keyword, "the file's name", name) ||
            !CheckName(name) || !ExpectString(name, "the file to include", file))
            return false;
        Block block;
        block.type = type;
        block.name = name.text;
        block.isFile = true;
        // On a read failure the block is never pushed.
        if (!ReadFile(file, block.fileData))
            return false;
        Report("Adding " + type + " \"" + name.text + "\"");
        Report("  from file \"" + file.text + "\"");
        Report("  " + std::to_string(block.fileData.size()) + " bytes");
        Report("  block added");
        m_blocks.push_back(block);
        return true;
    }

    bool ReadTag(const Token& key)
    {
        // Also the case right after an inline block, which clears m_inGroup.
        if (!m_inGroup)
            return Fail(key.line, "the tag \"" + key.text + "\" stands outside of a group");
        Token value;
        if (!Next(value))
            return false;
        Block& group = m_blocks.back();
        // A bare word must be a number: "Agent Type" 0 gives a number tag, "Agent Type" zero
        // fails.
        if (value.kind == TOKEN_WORD) {
            int32_t number = 0;
            if (!ParseNumber(value.text, number))
                return Fail(value.line, "the value \"" + value.text + "\" of the tag \"" +
                                            key.text + "\" is no 32-bit number");
            SetNumber(group, key.text, number);
            return true;
        }
        if (value.kind == TOKEN_STRING) {
            SetText(group, key.text, value.text);
            return true;
        }
        // @ "file" stores the file's whole bytes as the value of a text tag.
        if (value.kind == TOKEN_AT) {
            Token file;
            std::string bytes;
            if (!ExpectString(value, "a file name", file) || !ReadFile(file, bytes))
                return false;
            SetText(group, key.text, bytes);
            ++m_fileTags;
            return true;
        }
        // Reached only when the source ends right after the key, since every other token kind is
        // handled above.
        return Fail(key.line, "the tag \"" + key.text + "\" has no value");
    }

    // A tag given twice keeps its first place and its last value.
    static void SetNumber(Block& group, const std::string& key, int32_t value)
    {
        // "Script Count" 1 then "Script Count" 2 leaves one tag, still in the first place, with
        // value 2.
        for (NumberTag& tag : group.numberTags)
            if (tag.key == key) {
                tag.value = value;
                return;
            }
        group.numberTags.push_back(NumberTag{key, value});
    }

    static void SetText(Block& group, const std::string& key, const std::string& value)
    {
        for (TextTag& tag : group.textTags)
            if (tag.key == key) {
                tag.value = value;
                return;
            }
        group.textTags.push_back(TextTag{key, value});
    }

    void FinishGroup()
    {
        if (!m_inGroup)
            return;
        m_inGroup = false;
        // back() is the group ReadGroupStart pushed, because inline blocks end the group before
        // they are pushed.
        const Block& group = m_blocks.back();
        Report("Compiling group " + group.type + " \"" + group.name + "\"");
        Report("  " + std::to_string(group.numberTags.size()) + " number tags");
        Report("  " + std::to_string(group.textTags.size()) + " text tags");
        Report("  " + std::to_string(m_fileTags) + " files included with @");
        // The group is encoded here only to count its bytes; EncodeContainer encodes it again.
        Report("  " + std::to_string(EncodeBlockData(group).size()) + " bytes of tag data");
        Report("  block added");
    }

    Tokenizer m_tokens;
    const std::string& m_baseFolder;
    std::vector<Block>& m_blocks;
    std::string& m_error;
    const LineSink& m_progress;
    bool m_inGroup = false;
    int m_fileTags = 0;
};

// "a/b/t.txt" gives "a/b/", "t.txt" gives "", both ready to be put in front of a file name.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool WriteThroughTemp(const std::string& path, const std::string& bytes, std::string& error)
{
    // The temporary file sits beside the target so the final rename stays within one folder.
    std::string pattern = path + ".tmpXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp replaces the trailing X's in place, hence the writable, NUL-terminated copy.
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = "cannot create a file in the folder of \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero or failed write stops the loop; done then falls short and the write counts as
        // failed.
        if (n <= 0)
            break;
        done += size_t(n);
    }
    // fsync before rename so the file at path never names data that is not yet on disk.
    bool ok = done == bytes.size() && fsync(fd) == 0;
    // close runs even after a failed write so the descriptor is released.
    ok = close(fd) == 0 && ok;
    if (ok) {
        // umask can only be read by setting it, so it is put back at once; chmod then gives the
        // file the permissions a plain new file would get instead of mkstemp's owner-only mode.
        mode_t mask = umask(0);
        umask(mask);
        chmod(name.data(), 0666 & ~mask);
        // rename replaces an earlier agent file in one step; until then the old file stays as it
        // was.
        ok = std::rename(name.data(), path.c_str()) == 0;
    }
    if (!ok) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        // On any failure the temporary file is removed.
        unlink(name.data());
    }
    return ok;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    struct stat st;
    // Missing paths and anything that is not a regular file, such as a folder, fail before
    // opening.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buffer[65536];
    size_t n;
    // Reads in 64 KiB pieces until fread returns 0; ferror then tells an error from the end of the
    // file.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool ParseTemplate(const std::string& source, const std::string& baseFolder,
                   std::vector<Block>& blocks, std::string& error, const LineSink& progress)
{
    // Both outputs are cleared so nothing from an earlier call mixes in.
    blocks.clear();
    error.clear();
    Parser parser(source, baseFolder, blocks, error, progress);
    if (parser.Run())
        return true;
    // On failure no partly built blocks remain; error holds the message.
    blocks.clear();
    return false;
}

std::string EncodeBlockData(const Block& block)
{
    if (block.isFile)
        return block.fileData;
    std::string data;
    // One number tag "A" = 5 and no text tags give 01 00 00 00, 01 00 00 00 'A', 05 00 00 00, 00
    // 00 00 00: 17 bytes. Negative values are stored as their 32-bit two's complement.
    AppendU32(data, uint32_t(block.numberTags.size()));
    for (const NumberTag& tag : block.numberTags) {
        AppendString(data, tag.key);
        AppendU32(data, uint32_t(tag.value));
    }
    AppendU32(data, uint32_t(block.textTags.size()));
    for (const TextTag& tag : block.textTags) {
        AppendString(data, tag.key);
        AppendString(data, tag.value);
    }
    return data;
}

std::string EncodeContainer(const std::vector<Block>& blocks)
{
    std::string out = "PRAY";
    for (const Block& block : blocks) {
        const std::string data = EncodeBlockData(block);
        // Padded with spaces to four bytes, or cut to four.
        std::string type = block.type;
        type.resize(4, ' ');
        out += type;
        // Cut to 127 bytes and filled with NULs to 128, so the field's last byte is always NUL.
        std::string name = block.name.substr(0, MAX_NAME_LENGTH);
        name.resize(NAME_FIELD_SIZE, '\0');
        out += name;
        // Each block header is 144 bytes: 4 for the type, 128 for the name and three 4-byte
        // fields.
        AppendU32(out, uint32_t(data.size()));  // stored length
        AppendU32(out, uint32_t(data.size()));  // full length: stored uncompressed
        AppendU32(out, 0);                      // flags: not compressed
        out += data;
    }
    return out;
}

std::string OutputPathFor(const std::string& templatePath)
{
    // Only a dot after the last slash counts: "d.v/t" gives "d.v/t.agents", "d/t.txt" gives
    // "d/t.agents", and ".t" gives ".t.agents".
    const size_t slash = templatePath.rfind('/');
    const size_t dot = templatePath.rfind('.');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (dot != std::string::npos && dot > nameStart)
        return templatePath.substr(0, dot) + ".agents";
    return templatePath + ".agents";
}

bool CompileTemplateFile(const std::string& templatePath, std::string& outputPath,
                         std::string& error, const LineSink& progress)
{
    // Set before anything can fail, so the caller can name the agent file in any message.
    outputPath = OutputPathFor(templatePath);
    if (progress) {
        progress("PRAYBuilder stand-in 1.0");
        progress("Template: " + templatePath);
        progress("Agent file: " + outputPath);
    }
    std::string source;
    if (!ReadWholeFile(templatePath, source)) {
        error = "cannot read the template \"" + templatePath + "\"";
        return false;
    }
    std::vector<Block> blocks;
    // Files named in the template are read relative to the template's own folder.
    if (!ParseTemplate(source, FolderOf(templatePath), blocks, error, progress))
        return false;
    // The whole container is built in memory before anything is written, so a parse error never
    // touches the agent file.
    return WriteThroughTemp(outputPath, EncodeContainer(blocks), error);
}

} // namespace pray
