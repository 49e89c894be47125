#include "model/text_util.h"

#include <wx/filefn.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

wxString JoinPath(const wxString& folder, const wxString& name)
{
    return folder + wxFILE_SEP_PATH + name;
}

wxString FolderWithSeparator(const wxString& path)
{
    int pos = path.Find(wxFILE_SEP_PATH, true);
    return pos == wxNOT_FOUND ? wxString() : path.Left(pos + 1);
}

wxString CutAtLastSeparator(const wxString& path)
{
    int pos = path.Find(wxFILE_SEP_PATH, true);
    return pos == wxNOT_FOUND ? wxString() : path.Left(pos);
}

wxString StripTrailingSeparator(const wxString& path)
{
    if (!path.empty() && path.Last() == wxFILE_SEP_PATH)
        return path.Left(path.length() - 1);
    return path;
}

wxString FileNamePart(const wxString& path)
{
    int pos = path.Find(wxFILE_SEP_PATH, true);
    return pos == wxNOT_FOUND ? path : path.Mid(pos + 1);
}

wxString ExtensionOf(const wxString& name)
{
    int pos = name.Find('.', true);
    return pos == wxNOT_FOUND ? name : name.Mid(pos + 1);
}

wxString WithoutExtension(const wxString& name)
{
    int pos = name.Find('.', true);
    return pos == wxNOT_FOUND ? name : name.Left(pos);
}

wxString EscapeDescription(const wxString& shown)
{
    wxString s = shown;
    // A raw CR would split the template line it is written into.
    s.Replace("\r\n", "\n");
    s.Replace("\r", "\n");
    s.Replace("\\n", "\n");
    s.Replace("\n", "\\n");
    s.Replace("\\\"", "\"");
    s.Replace("\"", "\\\"");
    s.Replace("\\t", "\t");
    s.Replace("\t", "\\t");
    return s;
}

wxString UnescapeDescription(const wxString& stored)
{
    wxString s = stored;
    s.Replace("\\n", "\n");
    s.Replace("\\\"", "\"");
    s.Replace("\\t", "\t");
    return s;
}

wxString StoreRemoveScript(const wxString& shown)
{
    wxString s = shown;
    s.Replace("\r", "");
    s.Replace("\n", "");
    s.Replace("\\\"", "\"");
    s.Replace("\"", "\\\"");
    s.Trim(false);
    s.Trim(true);
    return s;
}

wxString ShowRemoveScript(const wxString& stored)
{
    wxString s = stored;
    s.Replace("\\\"", "\"");
    return s;
}

wxString StoredFieldNumber(const wxString& typed, long maximum)
{
    wxString text = typed;
    text.Trim(false);
    text.Trim(true);
    long value = 0;
    if (text.empty() || !text.ToLong(&value, 10) || value < 1 || value > maximum)
        return "0";
    return wxString::Format("%i", int(value));
}

wxString BytesToText(const std::string& bytes)
{
    return BytesToText(bytes.data(), bytes.size());
}

wxString BytesToText(const char* bytes, size_t count)
{
    // The code point is the byte itself: wxUniChar(char) would decode the
    // byte in the C library's locale charset instead. The characters are
    // made a piece at a time in a buffer; a short text (a value of a
    // template) is made in one allocation of its own size.
    const size_t PIECE = 256;
    wxChar chars[PIECE];
    auto widen = [&chars, bytes](size_t at, size_t n) {
        for (size_t i = 0; i < n; ++i)
            chars[i] = wxChar(static_cast<unsigned char>(bytes[at + i]));
    };
    if (count <= PIECE) {
        widen(0, count);
        return wxString(chars, count);
    }
    wxString text;
    text.reserve(count);
    for (size_t at = 0; at < count; at += PIECE) {
        const size_t n = std::min(PIECE, count - at);
        widen(at, n);
        text.append(chars, n);
    }
    return text;
}

namespace {

// The byte a character is stored as: itself up to U+00FF, else '?'.
inline char ByteOf(wxUint32 c)
{
    return c <= 0xFF ? char(c) : '?';
}

} // namespace

std::string TextToBytes(const wxString& text)
{
#if wxUSE_UNICODE_WCHAR && SIZEOF_WCHAR_T == 4
    // One pass over the characters as they are stored, one each: a template
    // can be many megabytes long.
    const wchar_t* chars = text.wc_str();
    std::string bytes(text.length(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = ByteOf(wxUint32(chars[i]));
#else
    std::string bytes;
    bytes.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        bytes += ByteOf((*it).GetValue());
#endif
    return bytes;
}

bool HoldsOnlyLatin1(const wxString& text)
{
    for (const wxUniChar c : text)
        if (c.GetValue() > 0xFF)
            return false;
    return true;
}

namespace {

// Keeps from and count within text.
void ClampToText(const wxString& text, size_t& from, size_t& count)
{
    from = std::min(from, text.length());
    count = std::min(count, text.length() - from);
}

} // namespace

size_t Utf8Length(const wxString& text, size_t from, size_t count)
{
    ClampToText(text, from, count);
#if wxUSE_UNICODE_WCHAR && SIZEOF_WCHAR_T == 4
    // Over the characters as they are stored: one byte each, more for the
    // few above U+007F.
    const wchar_t* chars = text.wc_str() + from;
    size_t size = count;
    for (size_t i = 0; i < count; ++i) {
        const wxUint32 c = wxUint32(chars[i]);
        if (c >= 0x80)
            size += c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    }
    return size;
#else
    size_t size = 0;
    char scratch[4];
    wxString::const_iterator it = text.begin() + from;
    for (size_t i = 0; i < count; ++i, ++it)
        size += EncodeUtf8((*it).GetValue(), scratch);
    return size;
#endif
}

void AppendUtf8(const wxString& text, size_t from, size_t count, std::string& out)
{
    ClampToText(text, from, count);
#if wxUSE_UNICODE_WCHAR && SIZEOF_WCHAR_T == 4
    // Room for the longest encoding first (a long text is measured rather
    // than given four times its length), cut to what was written after.
    const wchar_t* chars = text.wc_str() + from;
    const size_t start = out.size();
    const size_t LONGEST_GUESSED = 4096;
    out.resize(start + (count <= LONGEST_GUESSED ? 4 * count : Utf8Length(text, from, count)));
    char* p = &out[start];
    for (size_t i = 0; i < count; ++i) {
        const wxUint32 c = wxUint32(chars[i]);
        if (c < 0x80)
            *p++ = char(c);
        else
            p += EncodeUtf8(c, p);
    }
    out.resize(size_t(p - out.data()));
#else
    wxString::const_iterator it = text.begin() + from;
    for (size_t i = 0; i < count; ++i, ++it) {
        char encoded[4];
        out.append(encoded, EncodeUtf8((*it).GetValue(), encoded));
    }
#endif
}

namespace {

// The length of the sequence EncodeUtf8 begins with this byte; 1 for a
// byte that begins none (it stands for itself).
size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    return 1;
}

// The character of the sequence of count bytes at bytes (count from
// Utf8SequenceLength, all of them there).
wxUint32 Utf8Character(const unsigned char* bytes, size_t count)
{
    static const unsigned char LEAD_BITS[] = {0, 0xFF, 0x1F, 0x0F, 0x07};
    wxUint32 c = bytes[0] & LEAD_BITS[count];
    for (size_t i = 1; i < count; ++i)
        c = (c << 6) | (bytes[i] & 0x3F);
    return c;
}

// How many bytes of the sequence at bytes[at] are there, up to size.
size_t SequenceAt(const unsigned char* bytes, size_t at, size_t size)
{
    const size_t count = Utf8SequenceLength(bytes[at]);
    if (at + count > size)
        return 1;
    for (size_t i = 1; i < count; ++i)
        if ((bytes[at + i] & 0xC0) != 0x80)
            return 1;
    return count;
}

} // namespace

wxString Utf8ToText(const std::string& utf8)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    std::wstring chars;
    chars.reserve(size);
    for (size_t at = 0; at < size;) {
        if (bytes[at] < 0x80) {
            chars += wchar_t(bytes[at++]);
            continue;
        }
        const size_t count = SequenceAt(bytes, at, size);
        chars += wchar_t(count == 1 ? bytes[at] : Utf8Character(bytes + at, count));
        at += count;
    }
    return wxString(chars);
}

namespace {

// Whether any of count bytes is above 0x7F; eight at a time.
bool AnyAbove7F(const char* bytes, size_t count)
{
    const std::uint64_t HIGH_BITS = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if (word & HIGH_BITS)
            return true;
    }
    for (; i < count; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return true;
    return false;
}

} // namespace

std::string Latin1ToUtf8(const std::string& bytes)
{
    size_t size = bytes.size();
    for (const char c : bytes)
        size += static_cast<unsigned char>(c) >> 7;
    std::string utf8;
    utf8.reserve(size);
    for (const char c : bytes) {
        const unsigned char code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            utf8 += c;
        } else {
            utf8 += char(0xC0 | (code >> 6));
            utf8 += char(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

bool HoldsOnlyAscii(const std::string& bytes)
{
    return !AnyAbove7F(bytes.data(), bytes.size());
}

std::string TextToUtf8(const wxString& text)
{
    std::string utf8;
    utf8.reserve(Utf8Length(text, 0, text.length()));
    AppendUtf8(text, 0, text.length(), utf8);
    return utf8;
}

namespace {

// Reads the whole file as bytes; false when it cannot be read.
bool ReadFileBytes(const wxString& path, std::string& bytes)
{
    return ReadRegularFile(path, bytes) == READ_OK;
}

// The reading part of ReadRegularFile, on a file that is open, from where
// the file stands: its bytes are handed to take a piece at a time. sized,
// when given, learns the file's length before anything is read.
template <typename Take>
ReadResult ReadOpenedFilePieces(int fd, size_t limit, Take take, size_t* sized = nullptr)
{
    struct stat status;
    if (fstat(fd, &status) != 0)
        return READ_FAILED;
    if (!S_ISREG(status.st_mode))
        return READ_NOT_REGULAR;
    if (status.st_size > 0 && size_t(status.st_size) > limit)
        return READ_TOO_LARGE;
    if (sized)
        *sized = status.st_size > 0 ? size_t(status.st_size) : 0;
    char buffer[65536];
    size_t total = 0;
    for (;;) {
        // The size can grow while the file is read (or be 0, as for the
        // files of /proc): the limit counts what is really read.
        const size_t wanted = std::min(sizeof buffer, limit + 1 - total);
        const ssize_t n = read(fd, buffer, wanted);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return READ_FAILED;
        if (n == 0)
            return READ_OK;
        total += size_t(n);
        if (total > limit)
            return READ_TOO_LARGE;
        take(buffer, size_t(n));
    }
}

// room is what the caller adds to the bytes afterwards: a large file's
// bytes are not copied again for it.
ReadResult ReadOpenedFile(int fd, std::string& bytes, size_t limit, size_t room = 0)
{
    size_t size = 0;
    return ReadOpenedFilePieces(
        fd, limit,
        [&bytes, &size, room](const char* piece, size_t count) {
            // Sized once from the file's length, so a large file is not
            // copied again each time the buffer would grow.
            if (bytes.empty())
                bytes.reserve(std::max(size, count) + room);
            bytes.append(piece, count);
        },
        &size);
}

// True when every CR in bytes is followed by an LF and every LF follows a CR:
// each byte is an LF exactly when the byte before it is a CR, and the last
// is no CR. Sixteen bytes are looked at at once where the processor can.
bool OnlyCrLfLineEnds(const std::string& bytes)
{
    const char* p = bytes.data();
    const size_t n = bytes.size();
    // Whether the byte before the next one looked at is a CR.
    bool afterCr = false;
    size_t i = 0;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned crs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, cr)));
        const unsigned lfs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, lf)));
        if (lfs != (((crs << 1) | (afterCr ? 1u : 0u)) & 0xFFFFu))
            return false;
        afterCr = (crs >> 15) != 0;
    }
#endif
    for (; i < n; ++i) {
        if ((p[i] == '\n') != afterCr)
            return false;
        afterCr = p[i] == '\r';
    }
    return !afterCr;
}

bool EndsWithCrLf(const std::string& bytes)
{
    return bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
}

// False when none of the eight bytes is below 14, so that none is a CR (13)
// or an LF (10); true may also come for other bytes. Lines are looked
// through eight bytes at a time with it: a script can be large.
bool MayHoldLineEnd(const char* eightBytes)
{
    std::uint64_t eight;
    std::memcpy(&eight, eightBytes, sizeof eight);
    const std::uint64_t ones = ~std::uint64_t(0) / 255;
    return ((eight - ones * 14) & ~eight & ones * 128) != 0;
}

// The length of a file's lines joined with CR LF (JoinedLinesAppender), from
// its bytes handed over a piece at a time. Each line end but a final one
// becomes two characters: a CR LF is two bytes already, a lone CR or LF one.
class JoinedLengthCounter {
public:
    void Add(const char* piece, size_t count)
    {
        m_bytes += count;
        size_t i = 0;
        while (i < count) {
            if (i + 8 <= count && !MayHoldLineEnd(piece + i)) {
                Take(piece[i]);
                m_last = piece[i + 7];
                i += 8;
                continue;
            }
            for (const size_t end = std::min(count, i + 8); i < end; ++i) {
                Take(piece[i]);
                m_last = piece[i];
            }
        }
    }

    size_t Length() const
    {
        // A CR at the very end stands alone; a final line end makes none.
        const size_t lone = m_loneLineEnds + (m_last == '\r' ? 1 : 0);
        const bool lineEnded = m_last == '\r' || m_last == '\n';
        return m_bytes + lone - (lineEnded ? 2 : 0);
    }

private:
    // Counts the line end that ends with the byte before c, if it is a
    // lone CR, or with c, if it is a lone LF.
    void Take(char c)
    {
        if ((m_last == '\r' && c != '\n') || (c == '\n' && m_last != '\r'))
            ++m_loneLineEnds;
    }

    size_t m_bytes = 0;
    size_t m_loneLineEnds = 0;
    char m_last = '\0';
};

// Appends the lines of bytes handed over a piece at a time to a text,
// joined with CR LF (each line end but a final one becomes a CR LF), each
// byte as the character of the same code: a wxString for a script's text,
// a std::string for a template's bytes. They are gathered through a small
// buffer: a script's many short lines are appended a buffer at a time, not
// one by one.
template <typename Text, typename Char>
class JoinedLinesAppender {
public:
    explicit JoinedLinesAppender(Text& text) : m_text(text) {}

    void Add(const char* piece, size_t count)
    {
        size_t i = 0;
        // The LF of a CR LF whose CR ended the piece before.
        if (m_afterCr && count > 0 && piece[0] == '\n')
            i = 1;
        m_afterCr = false;
        while (i < count) {
            const char c = piece[i];
            if (c != '\n' && c != '\r') {
                PutWaitingLineEnd();
                i = PutLine(piece, i, count);
                continue;
            }
            // A line end becomes a CR LF once something follows it: a
            // final one makes none.
            PutWaitingLineEnd();
            m_lineEnded = true;
            if (c == '\r') {
                if (i + 1 < count && piece[i + 1] == '\n')
                    ++i;
                else
                    m_afterCr = i + 1 == count;
            }
            ++i;
        }
    }

    void Flush()
    {
        m_text.append(m_piece, m_used);
        m_used = 0;
    }

private:
    void PutWaitingLineEnd()
    {
        if (!m_lineEnded)
            return;
        m_lineEnded = false;
        if (m_used + 2 > ROOM)
            Flush();
        m_piece[m_used++] = '\r';
        m_piece[m_used++] = '\n';
    }

    // Puts the bytes from i up to the next line end or count; where it
    // stopped.
    size_t PutLine(const char* piece, size_t i, size_t count)
    {
        while (i < count) {
            if (m_used == ROOM)
                Flush();
            const size_t end = std::min(count, i + (ROOM - m_used));
            Char* out = m_piece + m_used;
            size_t j = i;
            while (j < end) {
                if (j + 8 <= end && !MayHoldLineEnd(piece + j)) {
                    for (size_t k = 0; k < 8; ++k)
                        out[k] = Char(static_cast<unsigned char>(piece[j + k]));
                    out += 8;
                    j += 8;
                    continue;
                }
                const char c = piece[j];
                if (c == '\n' || c == '\r')
                    break;
                *out++ = Char(static_cast<unsigned char>(c));
                ++j;
            }
            m_used += j - i;
            if (j < end)
                return j;
            i = j;
        }
        return i;
    }

    static const size_t ROOM = 4096;
    Text& m_text;
    Char m_piece[ROOM];
    size_t m_used = 0;
    bool m_lineEnded = false;  // a line end was read, its CR LF not yet put
    bool m_afterCr = false;    // the last piece ended in a CR
};

// A text of many megabytes is written a page at a time as it is made (a
// 50 MB script's text takes 200 MB). The system is asked to make the room
// reserved for its length characters ready at once, which costs a fraction
// of making it ready a page at a time as each is first written. Only
// advice: what the text holds does not change.
void MakeRoomReady(const wxString& text, size_t length)
{
#ifdef MADV_POPULATE_WRITE
    const std::uintptr_t SMALL = 1024 * 1024;
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(text.wx_str());
    const std::uintptr_t from = (start + page - 1) / page * page;
    const std::uintptr_t to = (start + length * sizeof(wxStringCharType)) / page * page;
    if (to > from + SMALL)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)text;
    (void)length;
#endif
}

// Up to this many bytes, a file's text is made while its bytes are held.
const size_t TEXT_MADE_BESIDE_BYTES = 1024 * 1024;

// Opens the file at path for reading, without waiting: without O_NONBLOCK,
// opening a pipe waits for a writer, maybe for ever. The path is given to
// the system as fn_str gives it; a path of ASCII characters alone is the
// same bytes in every file name encoding, so it is not converted (a
// template's scripts are read thousands at a time).
int OpenForReading(const wxString& path)
{
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    std::string ascii;
    ascii.reserve(path.length());
    for (const wxUniChar c : path) {
        if (c.GetValue() >= 0x80)
            return open(path.fn_str(), flags);
        ascii += char(c.GetValue());
    }
    return open(ascii.c_str(), flags);
}

// Opens the file for reading as ReadRegularFile does and hands it to
// readOpened; what came of it.
template <typename ReadOpened>
ReadResult ReadFileOpened(const wxString& path, ReadOpened readOpened)
{
    // The system reads a path only up to its first NUL: a name holding one
    // would open another file, so it names none.
    if (path.find(wxUniChar(0)) != wxString::npos)
        return READ_NO_FILE;
    const int fd = OpenForReading(path);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? READ_NO_FILE : READ_FAILED;
    const ReadResult result = readOpened(fd);
    close(fd);
    return result;
}

} // namespace

ReadResult ReadRegularFile(const wxString& path, std::string& bytes, size_t limit)
{
    bytes.clear();
    const ReadResult result =
        ReadFileOpened(path, [&bytes, limit](int fd) { return ReadOpenedFile(fd, bytes, limit); });
    if (result != READ_OK)
        std::string().swap(bytes);
    return result;
}

bool ReadFileText(const wxString& path, wxString& text)
{
    std::string bytes;
    bool ok = ReadFileBytes(path, bytes);
    text = BytesToText(bytes);
    return ok;
}

wxArrayString SplitLines(const wxString& text)
{
    wxArrayString lines;
    const size_t n = text.length();
    // The array grows by a bounded step and copies every line when it does,
    // so a long file would be copied over and over without this.
    size_t lineEnds = 0;
    for (size_t i = 0; i < n; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= n || text[i + 1] != '\n')))
            ++lineEnds;
    lines.Alloc(lineEnds + 1);
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        wxUniChar c = text[i];
        if (c == '\n' || c == '\r') {
            lines.Add(text.substr(start, i - start));
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.Add(text.substr(start));
    return lines;
}

wxString ReadLinesJoined(const wxString& path, ReadResult* result)
{
    // Every way out returns this one text, so it is not copied on its way
    // to the caller.
    wxString joined;
    // The same as joining SplitLines of the text with "\r\n", made in one
    // string of the right size (with room for the line end a script's text
    // gets, ReadScriptText). The string's own allocation throws
    // std::bad_alloc when there is no memory for it.
    const ReadResult read = ReadFileOpened(path, [&joined](int fd) {
        // The file is read a piece at a time for the joined length. A large
        // script's text, four bytes a character, is not made beside its
        // bytes: they are read again a piece at a time into it. A small
        // file's bytes are held and read once.
        JoinedLengthCounter length;
        std::string held;
        size_t size = 0;
        bool holding = true;
        const ReadResult counted = ReadOpenedFilePieces(
            fd, MAX_READ_BYTES,
            [&](const char* piece, size_t count) {
                length.Add(piece, count);
                holding = holding && size <= TEXT_MADE_BESIDE_BYTES &&
                          held.size() + count <= TEXT_MADE_BESIDE_BYTES;
                if (!holding) {
                    std::string().swap(held);
                    return;
                }
                if (held.empty())
                    held.reserve(std::max(size, count));
                held.append(piece, count);
            },
            &size);
        if (counted != READ_OK)
            return counted;
        if (!holding && lseek(fd, 0, SEEK_SET) != 0)
            return READ_FAILED;
        joined.reserve(length.Length() + 2);
        MakeRoomReady(joined, length.Length() + 2);
        JoinedLinesAppender<wxString, wxChar> append(joined);
        ReadResult joinedRead = READ_OK;
        if (holding)
            append.Add(held.data(), held.size());
        else
            joinedRead = ReadOpenedFilePieces(
                fd, MAX_READ_BYTES,
                [&append](const char* piece, size_t count) { append.Add(piece, count); });
        append.Flush();
        return joinedRead;
    });
    if (result)
        *result = read;
    if (read != READ_OK)
        wxString().swap(joined);
    return joined;
}

namespace {

// The file's bytes read with room for more after them (ReadOpenedFile); ""
// unless the file was read.
std::string ReadBytesWithRoom(const wxString& path, size_t room, ReadResult* result)
{
    std::string bytes;
    const ReadResult read = ReadFileOpened(
        path, [&bytes, room](int fd) { return ReadOpenedFile(fd, bytes, MAX_READ_BYTES, room); });
    if (result)
        *result = read;
    if (read != READ_OK)
        return std::string();
    return bytes;
}

// The lines of bytes joined with CR LF, with room for more after them; the
// bytes are used up.
std::string JoinedLinesOf(std::string bytes, size_t room)
{
    // A file whose lines all end in CR LF (as the templates this program
    // writes) is already joined, but for its last line end.
    if (OnlyCrLfLineEnds(bytes)) {
        if (EndsWithCrLf(bytes))
            bytes.resize(bytes.size() - 2);
        return bytes;
    }
    JoinedLengthCounter length;
    length.Add(bytes.data(), bytes.size());
    std::string joined;
    joined.reserve(length.Length() + room);
    JoinedLinesAppender<std::string, char> append(joined);
    append.Add(bytes.data(), bytes.size());
    append.Flush();
    return joined;
}

} // namespace

std::string ReadLinesJoinedBytes(const wxString& path, ReadResult* result)
{
    return JoinedLinesOf(ReadBytesWithRoom(path, 0, result), 0);
}

std::string ReadLinesCrLfBytes(const wxString& path, ReadResult* result)
{
    ReadResult read = READ_FAILED;
    std::string text = JoinedLinesOf(ReadBytesWithRoom(path, 2, &read), 2);
    if (result)
        *result = read;
    if (read == READ_OK)
        text += "\r\n";
    return text;
}

wxString WriteTarget(const wxString& path)
{
    struct stat status;
    if (lstat(path.fn_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char* resolved = realpath(path.fn_str(), nullptr);
    // A link to nothing is replaced as if it were the file itself.
    if (!resolved)
        return path;
    const wxString target(resolved, *wxConvFileName);
    std::free(resolved);
    return target;
}

namespace {

// The pattern mkstemp makes the temporary file of target from: in the
// target's folder, hidden, named after the target.
std::string TempFilePattern(const wxString& target)
{
    // A file name may hold 255 bytes; the pattern adds eight to the name.
    const size_t NAME_BYTES_KEPT = 200;
    std::string name(FileNamePart(target).fn_str());
    if (name.size() > NAME_BYTES_KEPT)
        name.resize(NAME_BYTES_KEPT);
    return std::string(FolderWithSeparator(target).fn_str()) + "." + name + ".XXXXXX";
}

// Writes all count bytes; false when the file took fewer.
bool WriteAll(int fd, const char* bytes, size_t count)
{
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= size_t(written);
    }
    return true;
}

// Hands the text's bytes (TextToBytes) to take a piece at a time, so that a
// template of many megabytes is not first copied whole; false as soon as
// take returns false for a piece.
template <typename Take>
bool ForEachPieceOfBytes(const wxString& text, Take take)
{
#if wxUSE_UNICODE_WCHAR && SIZEOF_WCHAR_T == 4
    const wchar_t* chars = text.wc_str();
    const size_t length = text.length();
    std::vector<char> piece(std::min(length, size_t(1) << 18));
    for (size_t at = 0; at < length;) {
        const size_t count = std::min(piece.size(), length - at);
        for (size_t i = 0; i < count; ++i)
            piece[i] = ByteOf(wxUint32(chars[at + i]));
        if (!take(piece.data(), count))
            return false;
        at += count;
    }
    return true;
#else
    const std::string bytes = TextToBytes(text);
    return take(bytes.data(), bytes.size());
#endif
}

// Hands the bytes TextToBytes gives for the text the UTF-8 bytes hold
// (Utf8ToText) to take a piece at a time, as ForEachPieceOfBytes does; a
// piece without any byte above 0x7F is handed over as it is, uncopied.
template <typename Take>
bool ForEachPieceOfUtf8Bytes(const std::string& utf8, Take take)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    const size_t PIECE = size_t(1) << 18;
    std::vector<char> converted;
    for (size_t at = 0; at < size;) {
        const size_t end = std::min(size, at + PIECE);
        if (!AnyAbove7F(utf8.data() + at, end - at)) {
            if (!take(utf8.data() + at, end - at))
                return false;
            at = end;
            continue;
        }
        // A piece to convert runs on to the end of a sequence it would cut.
        converted.clear();
        while (at < end) {
            if (bytes[at] < 0x80) {
                converted.push_back(char(bytes[at++]));
                continue;
            }
            const size_t count = SequenceAt(bytes, at, size);
            converted.push_back(ByteOf(count == 1 ? bytes[at] : Utf8Character(bytes + at, count)));
            at += count;
        }
        if (!take(converted.data(), converted.size()))
            return false;
    }
    return true;
}

bool WriteTextAsBytes(int fd, const wxString& text)
{
    return ForEachPieceOfBytes(
        text, [fd](const char* bytes, size_t count) { return WriteAll(fd, bytes, count); });
}

// Reads count bytes, fewer only at the end of the file; how many it read,
// or -1 on an error.
ssize_t ReadUpTo(int fd, char* bytes, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = read(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += size_t(n);
    }
    return ssize_t(done);
}

// Writes a file through a temporary one: writeContent(fd) puts the bytes
// into the temporary file, which then replaces the target.
template <typename WriteContent>
WriteResult ReplaceThroughTemp(const wxString& path, WriteContent writeContent,
                               WriteDurability durability)
{
    const wxString target = WriteTarget(path);
    // Renaming asks only the folder, not the file that is replaced: the
    // file's own protection is looked at here.
    struct stat targetStatus;
    const bool replaces = stat(target.fn_str(), &targetStatus) == 0;
    if (replaces && access(target.fn_str(), W_OK) != 0)
        return WRITE_PROTECTED;

    std::string tempPath = TempFilePattern(target);
    const int fd = mkstemp(&tempPath[0]);
    if (fd < 0)
        return WRITE_OPEN_FAILED;
    const bool written = writeContent(fd);
    const bool synced = written && (durability == WRITE_UNSYNCED || fsync(fd) == 0);
    const bool closed = close(fd) == 0;
    if (!written || !synced || !closed) {
        unlink(tempPath.c_str());
        return WRITE_SHORT;
    }
    // Keep the permissions of a file that is replaced.
    if (replaces && S_ISREG(targetStatus.st_mode)) {
        chmod(tempPath.c_str(), targetStatus.st_mode & 07777);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        chmod(tempPath.c_str(), 0666 & ~mask);
    }
    if (std::rename(tempPath.c_str(), target.fn_str()) != 0) {
        unlink(tempPath.c_str());
        return WRITE_COMMIT_FAILED;
    }
    return WRITE_OK;
}

} // namespace

WriteResult WriteFileThroughTemp(const wxString& path, const wxString& text,
                                 WriteDurability durability)
{
    return ReplaceThroughTemp(
        path, [&text](int fd) { return WriteTextAsBytes(fd, text); }, durability);
}

WriteResult WriteUtf8ThroughTemp(const wxString& path, const std::string& utf8,
                                 WriteDurability durability)
{
    return ReplaceThroughTemp(
        path,
        [&utf8](int fd) {
            return ForEachPieceOfUtf8Bytes(utf8, [fd](const char* bytes, size_t count) {
                return WriteAll(fd, bytes, count);
            });
        },
        durability);
}

WriteResult WriteBytesThroughTemp(const wxString& path, const std::string& bytes,
                                  WriteDurability durability)
{
    return ReplaceThroughTemp(
        path, [&bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); },
        durability);
}

namespace {

// True when the file at path is a regular file of length bytes that holds
// the pieces forEachPiece hands over (as ForEachPieceOfBytes does), and
// nothing else.
template <typename ForEachPiece>
bool FileHoldsPieces(const wxString& path, size_t length, ForEachPiece forEachPiece)
{
    const int fd = open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    bool same = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                static_cast<unsigned long long>(status.st_size) == length;
    if (same) {
        std::vector<char> held;
        same = forEachPiece([fd, &held](const char* bytes, size_t count) {
            held.resize(count);
            return ReadUpTo(fd, held.data(), count) == ssize_t(count) &&
                   std::memcmp(held.data(), bytes, count) == 0;
        });
        // The file may have grown since it was looked at.
        char more;
        same = same && ReadUpTo(fd, &more, 1) == 0;
    }
    close(fd);
    return same;
}

} // namespace

bool FileHoldsText(const wxString& path, const wxString& text)
{
    return FileHoldsPieces(path, text.length(), [&text](auto take) {
        return ForEachPieceOfBytes(text, take);
    });
}

bool FileHoldsUtf8Text(const wxString& path, const std::string& utf8)
{
    size_t length = 0;
    ForEachPieceOfUtf8Bytes(utf8, [&length](const char*, size_t count) {
        length += count;
        return true;
    });
    return FileHoldsPieces(path, length, [&utf8](auto take) {
        return ForEachPieceOfUtf8Bytes(utf8, take);
    });
}
