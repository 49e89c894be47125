// Small string, path and file helpers shared by the model and the commands.
// Files are handled byte-transparently: each byte is one character of
// ISO 8859-1, so no file ever reads as empty because of its bytes.
#pragma once

#include "model/file_name_bytes.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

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
wxString BytesToText(const char* bytes, size_t count);
// Characters above U+00FF cannot be stored in a Latin-1 file; they become '?'.
std::string TextToBytes(const wxString& text);
// True when every character of text is one of ISO 8859-1 (up to U+00FF),
// so that TextToBytes keeps it.
bool HoldsOnlyLatin1(const wxString& text);

// The whole text in UTF-8 (EncodeUtf8, as the styled-text controls hold
// their text), in one pass (a template is nearly all ASCII).
std::string TextToUtf8(const wxString& text);
// The UTF-8 of count characters of text from the character at from on
// (fewer where the text ends), appended to out: a long text can be encoded
// a piece at a time.
void AppendUtf8(const wxString& text, size_t from, size_t count, std::string& out);
// The number of bytes AppendUtf8 appends for the same characters, without
// encoding them.
size_t Utf8Length(const wxString& text, size_t from, size_t count);
// The UTF-8 of the text bytes hold, each the character of its code (the
// same as TextToUtf8 of BytesToText of them, without the wide text).
std::string Latin1ToUtf8(const std::string& bytes);
// True when no byte is above 0x7F: such bytes are their own UTF-8.
bool HoldsOnlyAscii(const std::string& bytes);
// The text of UTF-8 bytes as EncodeUtf8 writes them; a byte that begins no
// such sequence stands for itself.
wxString Utf8ToText(const std::string& utf8);

// How reading a file ended.
enum ReadResult {
    READ_OK = 0,
    READ_NO_FILE,      // nothing of that name (or a folder on the way is missing)
    READ_NOT_REGULAR,  // a folder, a pipe, a device: never read
    READ_FAILED,       // there, but it cannot be opened or read (no rights)
    READ_TOO_LARGE     // larger than the limit
};
// The most a template or a script may hold. No real one comes near this; a
// larger file would only tie up memory (a character of a text takes four
// bytes).
const size_t MAX_READ_BYTES = 64 * 1024 * 1024;
// Reads a regular file as bytes, at most limit of them. It is opened
// without waiting (a pipe never blocks the program) and looked at before
// anything is read: only a regular file is read, and never more than limit
// plus one byte, so a device that never ends cannot fill the memory.
// bytes is empty unless the result is READ_OK.
ReadResult ReadRegularFile(const wxString& path, std::string& bytes, size_t limit = MAX_READ_BYTES);

// Reads the whole file; false when it cannot be opened.
bool ReadFileText(const wxString& path, wxString& text);
// Splits like a text file: at LF, CR LF or a lone CR; a last line without a
// line end is kept, a final line end makes no extra empty line.
wxArrayString SplitLines(const wxString& text);
// The file's lines joined with "\r\n"; empty when it cannot be read
// (result, when given, tells why).
wxString ReadLinesJoined(const wxString& path, ReadResult* result = nullptr);
// The same as bytes (each byte one ISO 8859-1 character): a quarter of the
// memory, for texts that may be large.
std::string ReadLinesJoinedBytes(const wxString& path, ReadResult* result = nullptr);
// The same with a CR LF after the last line, as a script's text is kept:
// every line ends in CR LF (an empty file gives one empty line).
std::string ReadLinesCrLfBytes(const wxString& path, ReadResult* result = nullptr);

enum WriteResult {
    WRITE_OK = 0,
    WRITE_OPEN_FAILED,   // the temporary file could not be made
    WRITE_SHORT,         // fewer bytes written than the text has
    WRITE_COMMIT_FAILED, // the temporary file could not replace the target
    WRITE_PROTECTED      // the target is there but the user may not write it
};
// Writes the text byte for byte through a temporary file, which is then
// renamed over the target. A symbolic link is followed: its target is
// written and the link stays. A target the user may not write is left as it
// is. The temporary file lies in the target's folder and is named after it
// (".<name>.<six random characters>"), so one left by a crash shows whose
// it is.
// A file the program can make again (a log) need not wait until its bytes
// are on the disk: after a crash it may be empty, never half replaced.
enum WriteDurability { WRITE_SYNCED, WRITE_UNSYNCED };
WriteResult WriteFileThroughTemp(const wxString& path, const wxString& text,
                                 WriteDurability durability = WRITE_SYNCED);
// The same for bytes that are written as they are.
WriteResult WriteBytesThroughTemp(const wxString& path, const std::string& bytes,
                                  WriteDurability durability = WRITE_SYNCED);
// WriteFileThroughTemp of the text these UTF-8 bytes hold (Utf8ToText),
// converted a piece at a time.
WriteResult WriteUtf8ThroughTemp(const wxString& path, const std::string& utf8,
                                 WriteDurability durability = WRITE_SYNCED);
// True when the file at path is a regular file that holds the bytes
// WriteFileThroughTemp writes for text, and nothing else.
bool FileHoldsText(const wxString& path, const wxString& text);
// The same for the text these UTF-8 bytes hold (Utf8ToText).
bool FileHoldsUtf8Text(const wxString& path, const std::string& utf8);
// The file a write to path changes: the final target when path is a
// symbolic link to an existing file, else path itself.
wxString WriteTarget(const wxString& path);
