// Fixtures the test programs share: model_tests, gui_tests and the fuzz
// targets. Sample COS scripts, the golden "Dragon" agent (its tree and the
// template text the writer makes of it), and a reader that takes a PRAY
// container apart. No window and no test framework: the fuzz targets use
// them too.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TestAgent;

namespace fixtures {

// ---- Sample COS scripts -------------------------------------------------------

// A toy's whole script with LF line ends: images by new:, pat: and gall,
// sounds by sndc and snde (one name twice), two event scripts and a remove
// script (rscr).
inline const std::string ATLAS_SCRIPT =
    "* Atlas toy\n"
    "inst\n"
    "new: simp 2 15 1000 \"atlas\" 3 0 1000\n"
    "attr 199\n"
    "pat: dull 1 \"atlas_parts\" 3 0 0 0\n"
    "sndc \"bell\"\n"
    "snde \"bell\"\n"
    "endm\n"
    "\n"
    "scrp 2 15 1000 1\n"
    "\tsnde \"ping\"\n"
    "endm\n"
    "\n"
    "scrp 2 15 1000 9\n"
    "\tgall \"atlas\" 0\n"
    "endm\n"
    "\n"
    "rscr\n"
    "enum 2 15 1000\n"
    "\tkill targ\n"
    "next\n"
    "scrx 2 15 1000 1\n";

// A script with CR LF line ends: upper-case commands, GALL inside a comment
// word, "New:" (no command), backgrounds and genetics.
inline const std::string BIRD_SCRIPT =
    "* GALLERY of the toy uses \"x\"\r\n"
    "NEW: COMP 2 21 5000 \"Bird\" 4 0 2000\r\n"
    "PAT: BUTT 1 \"Bird\" 4 10 10 1 [0 1 2] 255 0\r\n"
    "new: vhcl 3 1 5001 \"car\" 2 0 0\r\n"
    "New: simp 1 1 1 \"ignored\" 1 0 0\r\n"
    "addm 0 0 2400 1200 \"room\"\r\n"
    "ADDB 1 \"room\"\r\n"
    "gene load targ 1 \"mum\"\r\n"
    "GENE LOAD TARG 2 \"Dad\"\r\n"
    "gene clon 1 2\r\n"
    "SCRP 3 1 5001 +1\r\n"
    "endm\r\n"
    "scrp 3 1 5001 -2\r\n"
    "endm\r\n";

// ---- Files ---------------------------------------------------------------------

// A temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // Writes the bytes into the file name; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // The names of the folder's entries, sorted.
    std::vector<std::string> Names() const;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The whole file as bytes; empty when it cannot be read.
std::string ReadAll(const std::string& path);

// The text with every "\n" preceded by a "\r".
std::string WithCrLf(const std::string& lfText);
// The text with every "\r\n" replaced by end.
std::string WithLineEnds(const std::string& crlfText, const std::string& end);
// The text without the "\n" or "\r\n" at its end.
std::string WithoutFinalLineEnd(const std::string& text);

// ---- The golden "Dragon" agent ------------------------------------------------

// Made for both games, two images (one INLINE) and an INLINE sound,
// descriptions in stored (escaped) form.

inline const std::string DRAGON_REMOVE_SCRIPT = "enum 2 15 1000 kill targ next  scrx 2 15 1000 1";

// The Dragon in a tree, as the tree builder makes it (gui tests only: it is
// defined with the tree builder). Its remove script is removeScript in
// stored form; its scripts lie beside the template when scriptThere.
TestAgent DragonAgent(const std::string& removeScript = DRAGON_REMOVE_SCRIPT,
                      bool scriptThere = true);

// The Dragon's dependency lines, the same in both groups.
inline const std::string DRAGON_DEPENDENCIES =
    "\"Dependency Count\" 3\r\n"
    "\"Dependency 1\" \"dragon.c16\"\r\n"
    "\"Dependency Category 1\" 2\r\n"
    "\"Dependency 2\" \"shadow.c16\"\r\n"
    "\"Dependency Category 2\" 2\r\n"
    "\"Dependency 3\" \"roar.wav\"\r\n"
    "\"Dependency Category 3\" 1\r\n"
    "\r\n"
    "\r\n";

// The Dragon's C3 group from its name on (just after the quote that opens
// the name) to the blank lines that end the group.
inline const std::string DRAGON_C3_GROUP =
    "Dragon\"\r\n"
    "\"Agent Type\" 0\r\n"
    "\r\n"
    "\"Agent Description\" \"A red dragon.\\nSay \\\"hi\\\".\"\r\n"
    "\"Agent Animation File\" \"dragon.c16\"\r\n"
    "\"Agent Animation Gallery\" \"dragon\"\r\n"
    "\"Agent Animation String\" \"0 1 2 3 4\"\r\n"
    "\"Agent Bioenergy Value\" 100\r\n"
    "\r\n"
    "\"Script Count\" 1\r\n"
    "\"Script 1\" @ \"dragon.cos\"\r\n"
    "\r\n" +
    DRAGON_DEPENDENCIES +
    "\"Remove script\" \"enum 2 15 1000 kill targ next  scrx 2 15 1000 1\"\r\n"
    "\r\n"
    "\r\n";

// The lines of the Dragon's DS group between its English description and
// its dependencies: the other languages' descriptions, the pictures, the
// camera, the web page and the script.
inline const std::string DRAGON_DS_LINES =
    "\"Agent Description-de\" \"Ein roter Drache.\"\r\n"
    "\"Agent Description-nl\" \"Een rode draak.\"\r\n"
    "\"Agent Animation File\" \"dragon.c16\"\r\n"
    "\"Agent Animation Gallery\" \"dragon\"\r\n"
    "\"Agent Animation String\" \"0 1 2 3 4\"\r\n"
    "\"Agent Sprite First Image\" 3\r\n"
    "\"Camera X\" 0\r\n"
    "\"Camera Y\" 120\r\n"
    "\"Web URL\" \"http://www.example.org/dragon\"\r\n"
    "\"Web Icon\" \"webicon.c16\"\r\n"
    "\"Web Icon Base\" \"0\"\r\n"
    "\"Web Icon Animation String\" \"0 1 2\"\r\n"
    "\"Web Label\" \"Dragon home page\"\r\n"
    "\r\n"
    "\r\n"
    "\"Script Count\" 1\r\n"
    "\"Script 1\" @ \"dragon.cos\"\r\n"
    "\r\n";

// The Dragon's whole text in a template (without the template header).
inline const std::string DRAGON_TEXT =
    "group AGNT \"" + DRAGON_C3_GROUP +
    "group DSAG \"Dragon DS\"\r\n"
    "\"Agent Type\" 0\r\n"
    "\r\n"
    "\"Agent Description\" \"A red dragon.\\nSay \\\"hi\\\".\"\r\n" +
    DRAGON_DS_LINES + DRAGON_DEPENDENCIES +
    "\"Remove script\" \"enum 2 15 1000 kill targ next  scrx 2 15 1000 1\"\r\n"
    "\r\n"
    "\r\n"
    "inline FILE \"dragon.c16\" \"dragon.c16\"\r\n"
    "inline FILE \"roar.wav\" \"roar.wav\"\r\n";

// ---- The golden "Bluebell" egg ------------------------------------------------

// Genetics and mother files, no father, glyphs for both sexes.

// The egg's group from its name on (just after the quote that opens the
// name) to the blank line before its dependencies.
inline const std::string BLUEBELL_GROUP_HEAD =
    "Bluebell\"\r\n"
    "\"Agent Type\" 0\r\n"
    "\"Script Count\" 0\r\n"
    "\r\n"
    "\"Genetics File\" \"bluebird\"\r\n"
    "\"Mother Genetic File\" \"mum_bird\"\r\n"
    "\"Egg Glyph File\" \"egg_m.c16\"\r\n"
    "\"Egg Glyph File 2\" \"egg_f.c16\"\r\n"
    "\"Egg Gallery male\" \"egg_m\"\r\n"
    "\"Egg Gallery female\" \"egg_f\"\r\n"
    "\"Egg Animation String\" \"104\"\r\n"
    "\r\n";

// ---- PRAY containers ----------------------------------------------------------

// One block of a container as it stands in the bytes.
struct PrayBlock {
    std::string type;     // four characters
    std::string rawName;  // the whole name field, 128 bytes
    std::string name;     // the name field up to its first NUL
    uint32_t storedLength = 0, fullLength = 0, flags = 0;
    std::string data;
};

// A container taken apart: its first four bytes and every whole block.
struct PrayContainer {
    std::string magic;
    std::vector<PrayBlock> blocks;
    bool complete = false;  // the bytes end exactly after the last block
};

PrayContainer ReadPrayContainer(const std::string& bytes);

// The tags of a group block's data, in their order.
struct PrayTags {
    std::vector<std::pair<std::string, int32_t>> numbers;
    std::vector<std::pair<std::string, std::string>> texts;
    bool complete = false;  // the lengths add up to the data exactly

    // The value of a text tag; "<no tag KEY>" when the group has none.
    std::string Text(const std::string& key) const;
    // The value of a number tag; INT32_MIN when the group has none.
    int32_t Number(const std::string& key) const;
};

// The tags as far as the data holds whole ones.
PrayTags ReadPrayTags(const std::string& data);

} // namespace fixtures
