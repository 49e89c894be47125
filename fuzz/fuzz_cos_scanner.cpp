// Fuzzes the COS script scanner with any script text. Besides not crashing,
// its result must be well formed: five parallel name and flag lists, names
// with their category's extension and no quote or line break, no name twice
// in a category, each INLINE flag telling whether the file is beside the
// script, and a remove script in its stored one-line form.
#include "fuzz_support.h"

#include "model/cos_scanner.h"
#include "model/text_util.h"

#include <wx/intl.h>

namespace {

const wxString SCRIPT_FOLDER = "scripts/";

// Whether a media file "lies beside the script": decided by the name alone,
// so a run can be repeated, and both answers come up.
bool FileExistsByName(const wxString& path)
{
    return path.length() % 2 == 0;
}

std::string Show(const wxString& text)
{
    return fuzz_support::Printable(TextToBytes(text));
}

bool HasExtension(const wxString& name, FileCategory category)
{
    const wxString lower = name.Lower();
    switch (category) {
    case CATEGORY_IMAGES:
        return lower.EndsWith(".c16") || lower.EndsWith(".s16");
    case CATEGORY_SOUNDS:
        return lower.EndsWith(".wav");
    case CATEGORY_BACKGROUNDS:
        return lower.EndsWith(".blk");
    case CATEGORY_GENETICS:
        return lower.EndsWith(".gen");
    case CATEGORY_CATALOGUES:
        return false;  // no command names a catalogue
    }
    return false;
}

void CheckFileLists(const CosScanResult& result)
{
    FUZZ_CHECK(result.files.size() == size_t(CATEGORY_COUNT), "five name lists");
    FUZZ_CHECK(result.inlineFlags.size() == size_t(CATEGORY_COUNT), "five flag lists");
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        const wxArrayString& names = result.files[category];
        const wxArrayInt& flags = result.inlineFlags[category];
        FUZZ_CHECK(names.size() == flags.size(), "names and flags run parallel");
        for (size_t i = 0; i < names.size(); ++i) {
            const wxString& name = names[i];
            FUZZ_CHECK(HasExtension(name, FileCategory(category)) && name.length() > 4,
                       Show(name));
            FUZZ_CHECK(name.find_first_of("\"\r\n") == wxString::npos, Show(name));
            FUZZ_CHECK(flags[i] == (FileExistsByName(SCRIPT_FOLDER + name) ? 1 : 0),
                       Show(name));
            for (size_t k = 0; k < i; ++k)
                FUZZ_CHECK(!names[k].IsSameAs(name, false), Show(name));
        }
    }
    const wxArrayString& images = result.files[CATEGORY_IMAGES];
    FUZZ_CHECK(result.animationFile == (images.empty() ? wxString(_("<filename>.c16")) : images[0]),
               Show(result.animationFile));
}

// Stored form: every quote written as backslash-quote.
void CheckRemoveScript(const wxString& script, bool oneLine)
{
    for (size_t i = 0; i < script.length(); ++i)
        if (script[i] == '"')
            FUZZ_CHECK(i > 0 && script[i - 1] == '\\', Show(script));
    if (oneLine)
        FUZZ_CHECK(script.find_first_of("\r\n") == wxString::npos, Show(script));
}

bool SameResult(const CosScanResult& a, const CosScanResult& b)
{
    if (a.animationFile != b.animationFile || a.removeScript != b.removeScript)
        return false;
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        if (a.files[category] != b.files[category] ||
            a.inlineFlags[category] != b.inlineFlags[category])
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = fuzz_support::Bytes(data, size);
    const wxString raw = BytesToText(bytes);

    // Any text at all: well-formed lists, no crash, no hang.
    const CosScanResult fromRaw = ScanCosScript(raw, SCRIPT_FOLDER, FileExistsByName);
    CheckFileLists(fromRaw);
    CheckRemoveScript(fromRaw.removeScript, false);
    // The bytes themselves, as New keeps a script, scan as their text.
    FUZZ_CHECK(SameResult(fromRaw, ScanCosScriptBytes(bytes, SCRIPT_FOLDER, FileExistsByName)),
               "bytes scan as the text of their codes");

    // A script as it comes from disk (its lines joined with CR LF): the
    // remove script must then fit on one line of the template.
    wxString script;
    for (const wxString& line : SplitLines(raw))
        script << line << "\r\n";
    const CosScanResult fromFile = ScanCosScript(script, SCRIPT_FOLDER, FileExistsByName);
    CheckFileLists(fromFile);
    CheckRemoveScript(fromFile.removeScript, true);
    FUZZ_CHECK(SameResult(fromFile, ScanCosScript(script, SCRIPT_FOLDER, FileExistsByName)),
               "the same script scans the same way twice");
    return 0;
}
