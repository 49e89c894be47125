#include "model/text_util.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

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
    wxString text;
    text.reserve(bytes.size());
    // The code point is the byte itself: wxUniChar(char) would decode the
    // byte in the C library's locale charset instead.
    for (unsigned char c : bytes)
        text += wxUniChar(wxUint32(c));
    return text;
}

std::string TextToBytes(const wxString& text)
{
#if wxUSE_UNICODE_WCHAR && SIZEOF_WCHAR_T == 4
    // One pass over the characters as they are stored, one each: a template
    // can be many megabytes long.
    const wchar_t* chars = text.wc_str();
    std::string bytes(text.length(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const wxUint32 c = wxUint32(chars[i]);
        bytes[i] = c <= 0xFF ? char(c) : '?';
    }
#else
    std::string bytes;
    bytes.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wxUniChar c = *it;
        bytes += c.GetValue() <= 0xFF ? char(c.GetValue()) : '?';
    }
#endif
    return bytes;
}

namespace {

// Reads the whole file as bytes; false when it cannot be opened or read.
bool ReadFileBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    FILE* f = std::fopen(path.fn_str(), "rb");
    if (!f)
        return false;
    // Sized once from the file's length, so a large file is not copied
    // again each time the buffer would grow.
    struct stat status;
    if (fstat(fileno(f), &status) == 0 && status.st_size > 0)
        bytes.reserve(size_t(status.st_size));
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Writes the lines of bytes joined with CR LF to out (when not null), each
// byte as the character of the same code; returns the number of characters.
template <typename Char>
size_t JoinLines(const std::string& bytes, Char* out)
{
    const size_t n = bytes.size();
    size_t written = 0;
    auto emit = [&](size_t from, size_t to) {
        if (out)
            for (size_t i = from; i < to; ++i)
                out[written + i - from] = Char(static_cast<unsigned char>(bytes[i]));
        written += to - from;
    };
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        emit(start, i);
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
        if (start < n) {
            if (out) {
                out[written] = Char('\r');
                out[written + 1] = Char('\n');
            }
            written += 2;
        }
    }
    emit(start, n);
    return written;
}

} // namespace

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

wxString ReadLinesJoined(const wxString& path, bool* opened)
{
    std::string bytes;
    bool ok = ReadFileBytes(path, bytes);
    if (opened)
        *opened = ok;
    if (!ok)
        return wxString();
    // The same as joining SplitLines of the text with "\r\n", written
    // straight into one buffer of the right size: a template can be large.
    const size_t length = JoinLines<wxChar>(bytes, nullptr);
    wxString joined;
    {
        wxStringBufferLength buffer(joined, length);
        JoinLines<wxChar>(bytes, buffer);
        buffer.SetLength(length);
    }
    return joined;
}

std::string ReadLinesJoinedBytes(const wxString& path, bool* opened)
{
    std::string bytes;
    bool ok = ReadFileBytes(path, bytes);
    if (opened)
        *opened = ok;
    if (!ok)
        return std::string();
    std::string joined(JoinLines<char>(bytes, nullptr), '\0');
    JoinLines<char>(bytes, &joined[0]);
    return joined;
}

WriteResult WriteFileThroughTemp(const wxString& path, const wxString& text)
{
    const std::string bytes = TextToBytes(text);
    wxString folder = FolderWithSeparator(path);
    wxString tempPath = wxFileName::CreateTempFileName(folder.empty() ? wxString(".") + wxFILE_SEP_PATH : folder);
    if (tempPath.empty())
        return WRITE_OPEN_FAILED;
    FILE* f = std::fopen(tempPath.fn_str(), "wb");
    if (!f) {
        wxRemoveFile(tempPath);
        return WRITE_OPEN_FAILED;
    }
    size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    bool flushed = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    bool closed = std::fclose(f) == 0;
    if (written != bytes.size() || !flushed || !closed) {
        wxRemoveFile(tempPath);
        return WRITE_SHORT;
    }
    // Keep the permissions of a file that is replaced.
    wxStructStat st;
    if (wxFileExists(path) && wxStat(path, &st) == 0) {
        chmod(tempPath.fn_str(), st.st_mode & 07777);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        chmod(tempPath.fn_str(), 0666 & ~mask);
    }
    if (std::rename(tempPath.fn_str(), path.fn_str()) != 0) {
        wxRemoveFile(tempPath);
        return WRITE_COMMIT_FAILED;
    }
    return WRITE_OK;
}
