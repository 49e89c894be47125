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
    std::string bytes;
    bytes.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wxUniChar c = *it;
        bytes += c.GetValue() <= 0xFF ? char(c.GetValue()) : '?';
    }
    return bytes;
}

bool ReadFileText(const wxString& path, wxString& text)
{
    text.clear();
    FILE* f = std::fopen(path.fn_str(), "rb");
    if (!f)
        return false;
    std::string bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    text = BytesToText(bytes);
    return ok;
}

wxArrayString SplitLines(const wxString& text)
{
    wxArrayString lines;
    wxString line;
    const size_t n = text.length();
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
    wxString text;
    bool ok = ReadFileText(path, text);
    if (opened)
        *opened = ok;
    if (!ok)
        return wxString();
    wxArrayString lines = SplitLines(text);
    wxString joined;
    joined.reserve(text.length() + lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            joined += "\r\n";
        joined += lines[i];
    }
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
