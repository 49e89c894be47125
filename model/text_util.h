// Small string, path and file helpers shared by the model and the commands.
// Files are handled byte-transparently: each byte is one character of
// ISO 8859-1, so no file ever reads as empty because of its bytes.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// ---- Paths (the platform separator stands where the original used '\\') ----

// folder + separator + name.
wxString JoinPath(const wxString& folder, const wxString& name);
// The path up to and including its last separator; "" when it holds none.
wxString FolderWithSeparator(const wxString& path);
// The path up to, not including, its last separator; "" when it holds none.
wxString CutAtLastSeparator(const wxString& path);
// The path without one trailing separator (if it ends with one).
wxString StripTrailingSeparator(const wxString& path);
// The part after the last separator.
wxString FileNamePart(const wxString& path);

// ---- File names ----

// The text after the last '.', or the whole name when it holds none.
wxString ExtensionOf(const wxString& name);
// The text before the last '.', or the whole name when it holds none.
wxString WithoutExtension(const wxString& name);

// ---- Stored-text conventions of the node data ----

// Line break, double quote and tab become backslash-n, backslash-quote and
// backslash-t; escapes that are already there are kept once, not doubled.
// A CR LF or a lone CR (pasted text) counts as one line break.
wxString EscapeDescription(const wxString& shown);
// backslash-n, backslash-quote, backslash-t back to line break, quote, tab.
wxString UnescapeDescription(const wxString& stored);
// Line breaks removed; every quote stored as backslash-quote; trimmed.
wxString StoreRemoveScript(const wxString& shown);
// backslash-quote back to a quote.
wxString ShowRemoveScript(const wxString& stored);
// The stored form of a number typed into a field: its decimal text when the
// whole text is a number from 1 to maximum, else "0" ("not set").
wxString StoredFieldNumber(const wxString& typed, long maximum);

// ---- Byte-transparent file input and output ----

// Latin-1 conversion of the raw bytes.
wxString BytesToText(const std::string& bytes);
// Characters above U+00FF cannot be stored in a Latin-1 file; they become '?'.
std::string TextToBytes(const wxString& text);

// Reads the whole file; false when it cannot be opened.
bool ReadFileText(const wxString& path, wxString& text);
// Splits like a text file: at LF, CR LF or a lone CR; a last line without a
// line end is kept, a final line end makes no extra empty line.
wxArrayString SplitLines(const wxString& text);
// The file's lines joined with "\r\n"; empty when it cannot be read.
wxString ReadLinesJoined(const wxString& path, bool* opened = nullptr);
// The same as bytes (each byte one ISO 8859-1 character): a quarter of the
// memory, for texts that may be large.
std::string ReadLinesJoinedBytes(const wxString& path, bool* opened = nullptr);

enum WriteResult {
    WRITE_OK = 0,
    WRITE_OPEN_FAILED,   // the temporary file could not be made
    WRITE_SHORT,         // fewer bytes written than the text has
    WRITE_COMMIT_FAILED  // the temporary file could not replace the target
};
// Writes the text byte for byte through a temporary file in the target's
// folder, which is then renamed over the target.
WriteResult WriteFileThroughTemp(const wxString& path, const wxString& text);
