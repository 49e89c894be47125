// Reads a COS script the way an agent is made from it: which media files
// its commands name (sorted into the five file categories, each marked
// INLINE when the file lies beside the script), which image becomes the
// agent's animation file, and the remove script built from its "scrp"
// lines. Works on text only, so it needs no window and, with its own
// "file exists" test, no disk.
#pragma once

#include "model/node_data.h"

#include <functional>
#include <string>

// Tells whether a file exists; asked with the script's folder followed by
// the file name.
using FileExistsTest = std::function<bool(const wxString& path)>;

// wxFileExists, the test used for scripts on disk.
bool FileExistsOnDisk(const wxString& path);

struct CosScanResult {
    // Five lists each, indexed by FileCategory; the flags run parallel to
    // the names (1 = the file lies beside the script, so it goes inline).
    ArrayOfStringArrays files;
    ArrayOfIntArrays inlineFlags;
    // The first image found, or the "<filename>.c16" placeholder.
    wxString animationFile;
    // One "enum ... kill targ next " per script class, then one " scrx "
    // per "scrp" line; in the stored form (each quote as backslash-quote).
    wxString removeScript;
};

// Scans a script text (its lines ended by "\r\n" or "\n"). scriptFolder is
// the folder of the script with its trailing separator, or "" for the
// current folder.
CosScanResult ScanCosScript(const wxString& text, const wxString& scriptFolder,
                            const FileExistsTest& fileExists = FileExistsOnDisk);
// The same for a script kept as bytes, each the character of its code
// (ISO 8859-1): the result is that of the text BytesToText makes of them.
CosScanResult ScanCosScriptBytes(const std::string& bytes, const wxString& scriptFolder,
                                 const FileExistsTest& fileExists = FileExistsOnDisk);
