// The COS-script scanner on its own: script text and the files that lie
// beside the script in, category lists, INLINE flags, animation file and
// remove script out.
#include "fixtures.h"
#include "model/cos_scanner.h"
#include "model/text_util.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

// Scan puts this folder before each name in beside, and the scanner is given it as the script's
// folder, so lookups match only names listed as lying beside the script.
const char* const FOLDER = "/project/";

// One row of the table test: the script and the names lying beside it go in; the expected files
// per category, animation file and remove script come out.
struct ScanCase {
    const char* title;
    std::string script;
    std::vector<std::string> beside;  // files in the script's folder
    // Per category (Images, Sounds, Catalogues, Backgrounds, Genetics):
    // "name:flag" entries separated by blanks.
    std::array<const char*, CATEGORY_COUNT> files;
    // Expected animation file; rows that name no image expect "<filename>.c16".
    const char* animationFile;
    // Expected remove script text, empty where the script has no scrp line.
    const char* removeScript;
};

// Joins parallel name and flag lists as "name:flag" entries separated by one blank, the form of
// ScanCase::files; a name without a flag shows "?", so {"a.wav", "b.wav"} with flags {1} gives
// "a.wav:1 b.wav:?".
std::string Describe(const wxArrayString& names, const wxArrayInt& flags)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i)
            text += " ";
        text += names[i].ToStdString() + ":" + (i < flags.size() ? std::to_string(flags[i]) : "?");
    }
    return text;
}

// How a script is handed to the scanner: as text, or as the bytes a script
// read by New is kept as.
enum ScriptForm { AS_TEXT, AS_BYTES };

// The existence test compares bytes and answers true only for FOLDER plus a name in beside, so
// other case forms count as missing. AS_TEXT first turns the bytes into text with BytesToText,
// while AS_BYTES hands them over unchanged.
CosScanResult Scan(const std::string& script, const std::vector<std::string>& beside,
                   ScriptForm form = AS_TEXT)
{
    std::set<std::string> paths;
    for (const std::string& name : beside)
        paths.insert(FOLDER + name);
    // The lambda holds paths by reference and is used only within this call.
    const FileExistsTest exists = [&paths](const wxString& path) {
        return paths.count(TextToBytes(path)) > 0;
    };
    return form == AS_TEXT ? ScanCosScript(BytesToText(script), FOLDER, exists)
                           : ScanCosScriptBytes(script, FOLDER, exists);
}

using fixtures::ATLAS_SCRIPT;
using fixtures::BIRD_SCRIPT;
using fixtures::WithCrLf;

// Remove scripts follow one pattern: "enum <class> kill targ next " once per class, then " scrx
// <line>" for every scrp line. For example the scrp lines "2 15 1000 1" and "2 15 1000 2" share
// the class "2 15 1000" and give one enum and two scrx.
const std::vector<ScanCase> SCAN_CASES = {
    {"whole toy script, LF line ends: gall runs before new: and pat:, repeats dropped",
     ATLAS_SCRIPT, {"atlas.c16", "bell.wav"},
     {"atlas.c16:1 atlas_parts.c16:0", "bell.wav:1 ping.wav:0", "", "", ""},
     "atlas.c16", "enum 2 15 1000 kill targ next  scrx 2 15 1000 1 scrx 2 15 1000 9"},
    {"the same script with CR LF line ends gives the same", WithCrLf(ATLAS_SCRIPT),
     {"atlas.c16", "bell.wav"},
     {"atlas.c16:1 atlas_parts.c16:0", "bell.wav:1 ping.wav:0", "", "", ""},
     "atlas.c16", "enum 2 15 1000 kill targ next  scrx 2 15 1000 1 scrx 2 15 1000 9"},
    {"upper-case commands, GALL inside a comment word, New: is no command", BIRD_SCRIPT,
     {"Bird.s16", "room.blk", "mum.gen"},
     {"x.c16:0 Bird.s16:1 car.c16:0", "", "", "room.blk:1", "mum.gen:1 Dad.gen:0"},
     "x.c16", "enum 3 1 5001 kill targ next  scrx 3 1 5001 +1 scrx 3 1 5001 -2"},
    {"command words in any case after new:, pat:, gene; other words give nothing",
     "new: Crag 1 1 1 \"a\"\nNEW: SIMP 1 1 1 \"b\"\nnew: hand 1 1 1 \"e\"\n"
     "PAT: TEXT 1 \"c\"\npat: Fixd 1 \"d\"\npat: none 1 \"f\"\n"
     "GENE Load 1 \"mum\"\ngene kill \"g\"\n",
     {}, {"a.c16:0 b.c16:0 c.c16:0 d.c16:0", "", "", "", "mum.gen:0"}, "a.c16", ""},
    {"mixed-case command forms are not commands",
     "Gall \"a\"\nSndc \"b\"\nAddb \"c\"\nGene load \"d\"\nnEW: simp \"e\"\n",
     {"a.c16", "b.wav"}, {"", "", "", "", ""}, "<filename>.c16", ""},
    {"a command in a comment counts; a keyword inside a word whose quote is on a later line "
     "does not",
     "* old version: gall \"frog\" 0\nsndc \"a\" * gallop\n\"later\"\n", {},
     {"frog.c16:0", "a.wav:0", "", "", ""}, "frog.c16", ""},
    {"a command whose line holds no quote, followed by a quoted line, names nothing",
     "snde 1\n\"x\"\nsndq 0\n\"y\"\n", {"x.wav", "y.wav"}, {"", "", "", "", ""},
     "<filename>.c16", ""},
    {"a command on the last line without a line end names nothing", "gall \"last\"", {},
     {"", "", "", "", ""}, "<filename>.c16", ""},
    {"the character after the keyword is skipped whatever it is",
     "sndc\"bell\"\nsndcX\"horn\"\n", {"horn.wav"}, {"", "horn.wav:1", "", "", ""},
     "<filename>.c16", ""},
    {"line breaks between new: and its word are skipped",
     "new:\n\n   simp 1 1 1 \"a\"\n", {}, {"a.c16:0", "", "", "", ""}, "a.c16", ""},
    {"image found as .s16 when there is no .c16",
     "gall \"atlas\"\n", {"atlas.s16"}, {"atlas.s16:1", "", "", "", ""}, "atlas.s16", ""},
    {".c16 wins when both lie beside the script",
     "gall \"atlas\"\n", {"atlas.s16", "atlas.c16"}, {"atlas.c16:1", "", "", "", ""},
     "atlas.c16", ""},
    {"an image that is not there is still recorded, as .c16 and not inline",
     "gall \"atlas\"\n", {}, {"atlas.c16:0", "", "", "", ""}, "atlas.c16", ""},
    {"file names are looked for with their exact case",
     "gall \"pic\"\nsndc \"Ping\"\n", {"pic.C16", "ping.wav"},
     {"pic.c16:0", "Ping.wav:0", "", "", ""}, "pic.c16", ""},
    {"a file named by gall and again by pat: is recorded once, as gall found it",
     "pat: butt 1 \"WING\" 0\ngall \"wing\"\n", {"wing.s16"}, {"wing.s16:1", "", "", "", ""},
     "wing.s16", ""},
    {"repeats within a family and across sound families are dropped without case",
     "sndc \"Bell\"\nsndc \"bell\"\nsndl \"BELL\"\nsndq \"gong\"\n", {"Bell.wav"},
     {"", "Bell.wav:1 gong.wav:0", "", "", ""}, "<filename>.c16", ""},
    {"addb files come before addm files, whatever their order in the script",
     "addm 0 0 1 1 \"m\"\naddb \"b\"\n", {"m.blk"}, {"", "", "", "b.blk:0 m.blk:1", ""},
     "<filename>.c16", ""},
    {"two commands on one line are both found",
     "sndc \"a\" sndc \"b\"\n", {}, {"", "a.wav:0 b.wav:0", "", "", ""}, "<filename>.c16", ""},
    {"a keyword inside a file name names no further file",
     "sndc \"sndc_x\"\ngall \"gallery\"\n", {},
     {"gallery.c16:0", "sndc_x.wav:0", "", "", ""}, "gallery.c16", ""},
    {"an empty pair of quotes names no file",
     "gall \"\"\nsndc \"\" 3\n", {}, {"", "", "", "", ""}, "<filename>.c16", ""},
    {"an unclosed quote ends the name at the end of its line",
     "sndl \"loop\n\"x\"\nsndc \"open\r\n", {},
     {"", "open.wav:0 loop.wav:0", "", "", ""}, "<filename>.c16", ""},
    {"one class for scrp lines that differ only in the event number (two blanks before scrx)",
     "scrp 2 15 1000 1\nendm\nscrp 2 15 1000 2\nendm\n", {}, {"", "", "", "", ""},
     "<filename>.c16", "enum 2 15 1000 kill targ next  scrx 2 15 1000 1 scrx 2 15 1000 2"},
    {"one enum per class in the order found; SCRP counts too",
     "scrp 2 15 1000 1\r\nendm\r\nSCRP 2 15 1001 3\r\nendm\r\nscrp 2 15 1000 5\r\n", {},
     {"", "", "", "", ""}, "<filename>.c16",
     "enum 2 15 1000 kill targ next enum 2 15 1001 kill targ next  scrx 2 15 1000 1 "
     "scrx 2 15 1001 3 scrx 2 15 1000 5"},
    {"a scrp line keeps what follows the numbers; a line of numbers only has an empty class",
     "scrp 1 2 3 4 * timer\nendm\nscrp 9\n", {}, {"", "", "", "", ""}, "<filename>.c16",
     "enum 1 2 3 4 * timer kill targ next enum  kill targ next  scrx 1 2 3 4 * timer scrx 9"},
    {"quotes in a scrp line are stored as backslash-quote",
     "scrp 1 2 3 4 * \"tick\"\n", {}, {"", "", "", "", ""}, "<filename>.c16",
     "enum 1 2 3 4 * \\\"tick\\\" kill targ next  scrx 1 2 3 4 * \\\"tick\\\""},
    {"a script without commands", "* nothing here\r\n", {}, {"", "", "", "", ""},
     "<filename>.c16", ""},
    {"an empty script", "\r\n", {}, {"", "", "", "", ""}, "<filename>.c16", ""},
    {"keywords at the very end of the text", "sndc \"a\"\ngall", {},
     {"", "a.wav:0", "", "", ""}, "<filename>.c16", ""},
    {"scrp at the very end of the text", "scrp", {}, {"", "", "", "", ""}, "<filename>.c16",
     "enum  kill targ next  scrx "},
};

} // namespace

// Every row runs in both forms and must give the same result in each; the trace names the row and
// the form. The size checks are fatal because the loop below indexes both vectors by category.
TEST(CosScanner, Table)
{
    for (const ScriptForm form : {AS_TEXT, AS_BYTES})
    for (const ScanCase& c : SCAN_CASES) {
        SCOPED_TRACE(std::string(c.title) + (form == AS_TEXT ? " (text)" : " (bytes)"));
        const CosScanResult result = Scan(c.script, c.beside, form);
        ASSERT_EQ(result.files.size(), size_t(CATEGORY_COUNT));
        ASSERT_EQ(result.inlineFlags.size(), size_t(CATEGORY_COUNT));
        for (int category = 0; category < CATEGORY_COUNT; ++category) {
            EXPECT_EQ(result.files[category].size(), result.inlineFlags[category].size());
            EXPECT_EQ(Describe(result.files[category], result.inlineFlags[category]),
                      c.files[category])
                << "category " << category;
        }
        EXPECT_EQ(result.animationFile.ToStdString(), c.animationFile);
        EXPECT_EQ(result.removeScript.ToStdString(), c.removeScript);
    }
}

TEST(CosScanner, AsksForFilesInTheScriptsFolder)
{
    std::vector<std::string> asked;
    // The callback records each path it is asked about and answers no, so the expected list pins
    // the lookup order: a missing image is tried as .c16 and then .s16, a sound only as .wav, each
    // right after the given folder.
    ScanCosScript("gall \"a\"\nsndc \"b\"\n", "/x/y/", [&asked](const wxString& path) {
        asked.push_back(path.ToStdString());
        return false;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"/x/y/a.c16", "/x/y/a.s16", "/x/y/b.wav"}));
}

TEST(CosScanner, BytesAboveAsciiPassThrough)
{
    // Scripts are read as ISO 8859-1: every byte is one character.
    const wxString script = wxString("gall \"") + wxUniChar(0xE9) + "t" + wxUniChar(0xE9) +
                            "\"\nscrp 1 2 3 " + wxUniChar(0xFF) + "\n";
    // An empty folder makes the lookups plain names; the expected values keep 0xE9 and 0xFF as
    // single characters in the file name and the remove script.
    const CosScanResult result = ScanCosScript(script, "", [](const wxString&) { return false; });
    ASSERT_EQ(result.files[CATEGORY_IMAGES].size(), 1u);
    EXPECT_EQ(result.files[CATEGORY_IMAGES][0], wxString(wxUniChar(0xE9)) + "t" +
                                                    wxUniChar(0xE9) + ".c16");
    EXPECT_EQ(result.removeScript, wxString("enum 1 2 3 ") + wxUniChar(0xFF) +
                                       " kill targ next  scrx 1 2 3 " + wxUniChar(0xFF));
}

// A script New reads is scanned as its bytes, each the character of its
// code: a byte above ASCII is one letter of a name or a scrp line, and
// begins no command word wherever it stands.
TEST(CosScanner, BytesAboveAsciiAreLettersOfTheirCode)
{
    // Line two shows that 0xFF in place of the s of sndc makes no command; lines three, four and
    // six show that a command right after a high byte is still found; 0xC3 0xA9 stays two separate
    // letters.
    const std::string script = "sndc \"\xE9t\xE9\"\nx\xFFndc \"no\"\n\x91sndc \"\x80\"\n"
                               "\xA0gall \"b\xA0\"\nscrp 1 2 \xFF 3\n\xE9scrp 4 5 6 \"\xC3\xA9\"\n";
    for (const ScriptForm form : {AS_TEXT, AS_BYTES}) {
        SCOPED_TRACE(form == AS_TEXT ? "text" : "bytes");
        // Only the first sound lies beside the script, so its flag is 1 and the other's is 0.
        const CosScanResult result = Scan(script, {"\xE9t\xE9.wav"}, form);
        const wxArrayString& sounds = result.files[CATEGORY_SOUNDS];
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(TextToBytes(sounds[0]), "\xE9t\xE9.wav");
        EXPECT_EQ(TextToBytes(sounds[1]), "\x80.wav");
        EXPECT_EQ(result.inlineFlags[CATEGORY_SOUNDS][0], 1);
        EXPECT_EQ(result.inlineFlags[CATEGORY_SOUNDS][1], 0);
        EXPECT_EQ(TextToBytes(result.animationFile), "b\xA0.c16");
        // The quote in the last scrp line is stored as backslash-quote around the two high bytes,
        // as the table's quote row shows for ASCII.
        EXPECT_EQ(TextToBytes(result.removeScript),
                  "enum 1 2 \xFF kill targ next enum 4 5 6 \\\"\xC3\xA9\\\" kill targ next "
                  " scrx 1 2 \xFF 3 scrx 4 5 6 \\\"\xC3\xA9\\\"");
    }
}

TEST(CosScanner, CommandWordsAreFoundAtEveryPlace)
{
    // Whatever stands before them (part of another command word, a letter
    // above ASCII, nothing) and whether they start at an odd or even place,
    // the commands are found, the last one even at the very end.
    const std::vector<wxString> before = {"",   "x",  "xx",  "xxx", "s",   "sn",
                                          "snd", "ss", "scr", "ga",  "GAL", wxUniChar(0xE9)};
    // The prefixes of lengths zero to three put the commands at both odd and even places, and
    // fragments such as s, snd, scr and GAL put the start of a command word just before the real
    // one.
    for (const wxString& start : before) {
        // The final bare scrp adds an empty class, which gives the second "enum  kill targ next"
        // and the trailing "scrx ".
        const wxString script = start + "sndc \"a\"\n" + start + "GALL \"b\"\n" + start +
                                "addbaddm \"c\"\n" + start + "scrp 1 2 3 4\n" + start + "scrp";
        SCOPED_TRACE(std::string(script.ToUTF8()));
        const CosScanResult result =
            ScanCosScript(script, "", [](const wxString&) { return false; });
        EXPECT_EQ(Describe(result.files[CATEGORY_IMAGES], result.inlineFlags[CATEGORY_IMAGES]),
                  "b.c16:0");
        EXPECT_EQ(Describe(result.files[CATEGORY_SOUNDS], result.inlineFlags[CATEGORY_SOUNDS]),
                  "a.wav:0");
        EXPECT_EQ(Describe(result.files[CATEGORY_BACKGROUNDS],
                           result.inlineFlags[CATEGORY_BACKGROUNDS]),
                  "c.blk:0");
        // The class of "scrp 1 2 3 4" is "1 2 3", without the event number.
        EXPECT_EQ(result.removeScript.ToStdString(),
                  "enum 1 2 3 kill targ next enum  kill targ next  scrx 1 2 3 4 scrx ");
    }
}

TEST(CosScanner, LetterAboveAsciiBeforeTheMiddleOfAWordIsNoWordStart)
{
    // The letter stands at an odd place and the pair after it is the
    // second and third letter of "sndc": the letter begins no word, and
    // the command on the next line is still found.
    for (const wxUniChar letter : {wxUniChar(0x91), wxUniChar(0xE9), wxUniChar(0xFF),
                                   wxUniChar(0x4E00), wxUniChar(0x10FFFF)}) {
        // The code points run from 0x91 up to 0x10FFFF, beyond Latin-1 and beyond 0xFFFF, so only
        // the text entry point is used here.
        const wxString script = wxString("x") + letter + "ndc \"a\"\nsndc \"b\"\n";
        SCOPED_TRACE(std::string(script.ToUTF8()));
        const CosScanResult result =
            ScanCosScript(script, "", [](const wxString&) { return false; });
        // Only b.wav is expected: x, the letter and ndc form no sndc.
        EXPECT_EQ(Describe(result.files[CATEGORY_SOUNDS], result.inlineFlags[CATEGORY_SOUNDS]),
                  "b.wav:0");
    }
}

TEST(CosScanner, LargeScriptIsScannedToItsEnd)
{
    // Many commands without arguments in a large script, and the one file
    // name at its very end. (A scan that is not linear would take minutes
    // and run into the test's time limit.)
    std::string script;
    // About 4.4 million characters (200000 lines of 22); every keyword here has no quoted name on
    // its line, so none names a file.
    for (int i = 0; i < 200000; ++i)
        script += "gall sndc addb scrp 1\n";
    script += "gall \"end\"\n";
    const CosScanResult result = ScanCosScript(wxString(script), "", [](const wxString&) {
        return false;
    });
    // Only the final gall names a file, so exactly one image is expected.
    ASSERT_EQ(result.files[CATEGORY_IMAGES].size(), 1u);
    EXPECT_EQ(result.files[CATEGORY_IMAGES][0], "end.c16");
}
