// How the template reader takes values out of a PRAY template's text.
//
// The reader is a plain text search, not a parser: each value is cut out of
// a group's text by the first occurrence of its tag. These functions hold
// those rules, free of any window, so that they can be checked with tables.
// Every position is bounded: no input makes them read outside the text or
// loop.
#pragma once

#include "model/node_data.h"

#include <wx/string.h>

#include <string>
#include <string_view>
#include <unordered_set>

// The three group keywords, by GroupKind (GROUP_AGNT, GROUP_DSAG, GROUP_EGGS).
extern const char* const GROUP_KEYWORDS[3];

// The kind whose keyword stands first, given the position of the first
// "AGNT", "DSAG" and "EGGS" (-1 for one that does not occur); GROUP_NONE when
// all three are -1.
GroupKind FirstGroupKind(long agntPos, long dsagPos, long eggsPos);

// The whole text of a template is searched as the file's bytes (each byte
// one ISO 8859-1 character): a quarter of the memory of the same text as a
// wxString, which matters for large templates. The groups are read as bytes
// too (the forms taking a std::string_view); only the values taken out
// become wxStrings. The forms taking a wxString follow the same rules.

// Finds group keywords in one text from left to right. It remembers where
// each keyword was seen last, so walking through a template group by group
// searches every part of the text only once per keyword.
class GroupKeywordFinder {
public:
    explicit GroupKeywordFinder(const std::string& text);
    // The kind of the first keyword at or after from, and its position in
    // *position; GROUP_NONE when none is left.
    GroupKind Next(size_t from, size_t* position);

private:
    const std::string& m_text;
    size_t m_found[3];
};

// Where the name of the group whose keyword stands at keywordPos begins:
// just after the first quote that follows the keyword; npos when no quote
// follows (such a keyword starts no group).
size_t GroupNameStart(const std::string& text, size_t keywordPos);

// The second names of all `inline FILE "a" "b"` lines of a template. They
// are collected once per template; a file is INLINE when its name is one of
// them, compared byte for byte with case.
class InlineNames {
public:
    explicit InlineNames(const std::string& wholeText);
    explicit InlineNames(const wxString& wholeText);
    bool Contains(const wxString& name) const;
    // The same for a name given as the template's bytes.
    bool ContainsBytes(std::string_view name) const;
    size_t size() const { return m_names.size(); }

private:
    void Collect(const std::string& wholeText);
    std::unordered_set<std::string> m_names;
};

// ---- Tags and values ----

// Position of the first occurrence of tag in group at or after from, where
// the tag text is directly followed by its closing quote (so "Web Icon"
// is not found inside "Web Icon Base"); npos when there is none.
size_t FindTag(const wxString& group, const wxString& tag, size_t from = 0);

// Where a tag's value begins: after the tag and its closing quote, plus
// extra characters (1 for "Remove script" and "Dependency Count", whose
// quote is followed by one blank); npos when the tag is absent.
size_t TagStart(const wxString& group, const wxString& tag, size_t extra = 0);

// The group's name: its text up to the first quote (all of it when none).
wxString GroupName(const wxString& group);

// From start: skip past the first quote (if any), then up to the next quote
// or the end. Escaped quotes get no special treatment.
wxString QuotedValueAt(const wxString& text, size_t start);
// From start: skip past the first quote (if any), cut at the first CR LF,
// then up to the last quote of that line (the whole line when it has none).
// Escapes stay as they stand.
wxString OneLineValueAt(const wxString& text, size_t start);
// From start: skip white space; when dropQuote, then one quote. The number is
// the first character, whatever it is, and the digits, '+' and '-' directly
// after it.
wxString NumberAt(const wxString& text, size_t start, bool dropQuote);

// The same rules for a tag of the group. A missing tag gives "" for the
// text values and "0" for numbers.
wxString QuotedValue(const wxString& group, const wxString& tag);
wxString OneLineValue(const wxString& group, const wxString& tag, size_t extra = 0);
wxString NumberValue(const wxString& group, const wxString& tag, bool dropQuote);

// The name of the first script: the first quoted string after the first
// "@" that follows "Script Count" (the group's start when that tag is
// missing); "" when there is no "@" or no quote after it.
wxString ScriptName(const wxString& group);
wxString ScriptName(std::string_view group);

// Index 0..5 (en, de, fr, es, it, nl) of a description language code,
// compared without regard to case; -1 for any other code.
int DescriptionLanguageIndex(const wxString& code);

// The descriptions of a DS group by language index: every "Agent
// Description" tag in order, a later one of a language replacing an earlier
// one. The plain tag is English; "-xx" picks a language of the list. A tag
// with another suffix is skipped. Languages without a tag stay "".
wxArrayString DescriptionsByLanguage(const wxString& group);

// The property list of an agent group of game (GAME_C3: 15 entries, GAME_DS:
// 20), filled from the group's tags; positions without a tag stay "".
wxArrayString AgentPropertiesFromGroup(const wxString& group, int game);
wxArrayString AgentPropertiesFromGroup(std::string_view group, int game);

// The property list of an egg group (EGG_PROP_COUNT entries).
wxArrayString EggPropertiesFromGroup(const wxString& group);
wxArrayString EggPropertiesFromGroup(std::string_view group);

// ---- Dependencies ----

// The category of a file by its extension (c16 and s16 images, wav sounds,
// catalogue, blk backgrounds, gen, gno and att genetics), each compared with
// extension by same; -1 for an extension of no category.
int CategoryOfExtension(const wxString& extension,
                        bool (*same)(const wxString& extension, const wxString& known));

// The category of a dependency file by its extension (without regard to
// the case of ASCII letters); -1 for a file that belongs to none (also an
// empty name).
int CategoryOfFile(const wxString& name);

// The dependency files of a group, one list per FileCategory with parallel
// INLINE flags, in the order they stand; a name listed twice stays twice.
// Background files are dropped unless keepBackgrounds (eggs have none).
struct DependencyLists {
    DependencyLists();
    ArrayOfStringArrays files;
    ArrayOfIntArrays inlineFlags;
};
DependencyLists ReadDependencies(const wxString& group, const InlineNames& inlineNames,
                                 bool keepBackgrounds);
DependencyLists ReadDependencies(std::string_view group, const InlineNames& inlineNames,
                                 bool keepBackgrounds);

// ---- Twins ----

// Equal without regard to the case of ASCII letters.
bool SameIgnoringCase(const wxString& a, const wxString& b);

// The name with every ASCII capital made small (the key of a name compared
// without regard to case).
wxString AsciiLowerCase(const wxString& name);

// The script name a group of the other game would have when name ends its
// base in "_c3" (C3) or "_ds" (DS): that ending swapped, the extension
// kept. "" when name has no such ending or no extension.
wxString TwinVariant(const wxString& name, int game);

// Whether otherName (the script of another game's group) names the same
// agent as name, the script of a group of game: equal without regard to
// case, or equal once "_c3" at the end of a C3 name's base becomes "_ds"
// (for a DS group the other way round).
bool IsTwinScriptName(const wxString& name, int game, const wxString& otherName);
