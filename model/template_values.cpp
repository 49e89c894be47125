#include "model/template_values.h"

#include "model/text_util.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const size_t npos = wxString::npos;

wxUniChar AsciiLower(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') ? wxUniChar(c.GetValue() + ('a' - 'A')) : c;
}

// The same as text.find(needle, from), found through the occurrences of the
// needle's byte at pivot: a byte that is rare in templates (where the
// needle's first byte may stand in every other word) takes far fewer steps
// through a large text.
size_t FindThroughByte(const std::string& text, std::string_view needle, size_t pivot,
                       size_t from)
{
    const size_t length = text.length();
    if (from > length || needle.length() > length - from)
        return npos;
    const char* const data = text.data();
    const char* at = data + from + pivot;
    // The last place the pivot byte can stand with the whole needle after it.
    const char* const last = data + (length - needle.length()) + pivot;
    while (at <= last) {
        at = static_cast<const char*>(std::memchr(at, needle[pivot], size_t(last - at) + 1));
        if (!at)
            return npos;
        if (std::memcmp(at - pivot, needle.data(), needle.length()) == 0)
            return size_t(at - pivot - data);
        ++at;
    }
    return npos;
}

// Each keyword's byte FindThroughByte looks for.
const size_t KEYWORD_PIVOTS[3] = {2, 3, 0};  // AGNT's N, DSAG's G, EGGS's E

} // namespace

const char* const GROUP_KEYWORDS[3] = {"AGNT", "DSAG", "EGGS"};

// ---- Keywords ----

GroupKeywordFinder::GroupKeywordFinder(const std::string& text) : m_text(text)
{
    for (int k = 0; k < 3; ++k)
        m_found[k] = FindThroughByte(m_text, GROUP_KEYWORDS[k], KEYWORD_PIVOTS[k], 0);
}

GroupKind GroupKeywordFinder::Next(size_t from, size_t* position)
{
    long found[3];
    for (int k = 0; k < 3; ++k) {
        // A keyword seen before from is searched again from there; one not
        // seen at all stays absent.
        if (m_found[k] != npos && m_found[k] < from)
            m_found[k] = from >= m_text.length()
                             ? npos
                             : FindThroughByte(m_text, GROUP_KEYWORDS[k], KEYWORD_PIVOTS[k], from);
        found[k] = m_found[k] == npos ? -1 : long(m_found[k]);
    }
    GroupKind kind = FirstGroupKind(found[0], found[1], found[2]);
    if (position)
        *position = kind == GROUP_NONE ? npos : m_found[kind];
    return kind;
}

GroupKind FirstGroupKind(long agntPos, long dsagPos, long eggsPos)
{
    const long positions[3] = {agntPos, dsagPos, eggsPos};
    GroupKind kind = GROUP_NONE;
    for (int k = 0; k < 3; ++k) {
        if (positions[k] < 0)
            continue;
        if (kind == GROUP_NONE || positions[k] < positions[kind])
            kind = GroupKind(k);
    }
    return kind;
}

size_t GroupNameStart(const std::string& text, size_t keywordPos)
{
    if (keywordPos >= text.length())
        return npos;
    size_t quote = text.find('"', keywordPos);
    return quote == npos ? npos : quote + 1;
}

// ---- INLINE names ----

InlineNames::InlineNames(const std::string& wholeText)
{
    Collect(wholeText);
}

InlineNames::InlineNames(const wxString& wholeText)
{
    Collect(TextToBytes(wholeText));
}

void InlineNames::Collect(const std::string& wholeText)
{
    static const std::string marker("inline FILE");
    // Found through its last byte, the E of FILE.
    const size_t pivot = marker.length() - 1;
    const size_t length = wholeText.length();
    size_t at = FindThroughByte(wholeText, marker, pivot, 0);
    while (at != npos) {
        // Past three quotes: the end of the first name and the start of
        // the second. A line without them names nothing, and nothing after
        // it can be a complete line either.
        size_t pos = at + marker.length();
        for (int i = 0; i < 3 && pos != npos; ++i) {
            size_t quote = pos >= length ? npos : wholeText.find('"', pos);
            pos = quote == npos ? npos : quote + 1;
        }
        if (pos == npos)
            break;
        size_t end = pos >= length ? npos : wholeText.find('"', pos);
        m_names.insert(wholeText.substr(pos, end == npos ? npos : end - pos));
        if (end == npos)
            break;
        at = FindThroughByte(wholeText, marker, pivot, end);
    }
}

bool InlineNames::Contains(const wxString& name) const
{
    // A character that no byte stands for is in no name of the file.
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it)
        if ((*it).GetValue() > 0xFF)
            return false;
    return m_names.count(TextToBytes(name)) != 0;
}

bool InlineNames::ContainsBytes(std::string_view name) const
{
    return m_names.count(std::string(name)) != 0;
}

// ---- Tags and values ----
//
// Each rule is written once, for a text of either kind of character: the
// reader hands each group over as the template's bytes (each byte one
// ISO 8859-1 character), the wxString forms read a wxString's characters.
// Only the values taken out become wxStrings.

static_assert(wxUSE_UNICODE_WCHAR, "a wxString holds its characters as wchar_t");

namespace {

template <typename Char>
using Text = std::basic_string_view<Char>;

// The characters a wxString holds, in place.
Text<wchar_t> CharsOf(const wxString& text)
{
    return Text<wchar_t>(text.wc_str(), text.length());
}

wxString TextOf(Text<char> bytes)
{
    return BytesToText(bytes.data(), bytes.size());
}

wxString TextOf(Text<wchar_t> chars)
{
    return wxString(chars.data(), chars.size());
}

// An ASCII tag as a text of the group's kind of character.
template <typename Char>
class Tag;

template <>
class Tag<char> {
public:
    explicit Tag(std::string_view ascii) : m_text(ascii) {}
    Text<char> text() const { return m_text; }

private:
    std::string_view m_text;
};

template <>
class Tag<wchar_t> {
public:
    explicit Tag(std::string_view ascii) : m_text(ascii.begin(), ascii.end()) {}
    Text<wchar_t> text() const { return m_text; }

private:
    std::wstring m_text;
};

// Puts value at index of list, whose entry is empty: swapped in, not copied.
void Put(wxArrayString& list, size_t index, wxString value)
{
    list[index].swap(value);
}

// A list of count empty entries, allocated at that size.
wxArrayString EmptyList(size_t count)
{
    wxArrayString list;
    list.Alloc(count);
    list.Add(wxString(), count);
    return list;
}

template <typename Char>
size_t FindQuoteIn(Text<Char> text, size_t from)
{
    return from >= text.length() ? npos : text.find(Char('"'), from);
}

// Position just after the first quote at or after from; from itself when
// there is none.
template <typename Char>
size_t SkipOneQuoteIn(Text<Char> text, size_t from)
{
    const size_t quote = FindQuoteIn(text, from);
    return quote == npos ? from : quote + 1;
}

template <typename Char>
bool IsBlank(Char c)
{
    // The C white-space set, fixed: blank, tab, line feed, vertical tab,
    // form feed and carriage return. No locale decides what counts.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename Char>
bool IsNumberChar(Char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

template <typename Char>
Char AsciiLowerChar(Char c)
{
    return (c >= 'A' && c <= 'Z') ? Char(c + ('a' - 'A')) : c;
}

// Equal to the ASCII text without regard to the case of ASCII letters.
template <typename Char>
bool SameAsAsciiIgnoringCase(Text<Char> text, std::string_view ascii)
{
    if (text.length() != ascii.length())
        return false;
    for (size_t i = 0; i < text.length(); ++i)
        if (AsciiLowerChar(text[i]) != AsciiLowerChar(Char(ascii[i])))
            return false;
    return true;
}

template <typename Char>
size_t FindTagIn(Text<Char> group, Text<Char> tag, size_t from)
{
    if (tag.empty())
        return npos;
    // The tag counts only with its closing quote: a tag that is only the
    // beginning of a longer tag does not count.
    const size_t length = group.length();
    size_t at = from >= length ? npos : group.find(tag, from);
    while (at != npos && (at + tag.length() >= length || group[at + tag.length()] != Char('"')))
        at = group.find(tag, at + 1);
    return at;
}

template <typename Char>
size_t TagStartIn(Text<Char> group, Text<Char> tag, size_t extra)
{
    const size_t at = FindTagIn(group, tag, 0);
    return at == npos ? npos : at + tag.length() + 1 + extra;
}

template <typename Char>
size_t TagStartIn(Text<Char> group, const char* tag, size_t extra = 0)
{
    const Tag<Char> text(tag);
    return TagStartIn(group, text.text(), extra);
}

template <typename Char>
Text<Char> GroupNameIn(Text<Char> group)
{
    const size_t quote = FindQuoteIn(group, 0);
    return quote == npos ? group : group.substr(0, quote);
}

template <typename Char>
Text<Char> QuotedValueAtIn(Text<Char> text, size_t start)
{
    if (start >= text.length())
        return Text<Char>();
    const size_t begin = SkipOneQuoteIn(text, start);
    const size_t end = FindQuoteIn(text, begin);
    return end == npos ? text.substr(begin) : text.substr(begin, end - begin);
}

template <typename Char>
Text<Char> OneLineValueAtIn(Text<Char> text, size_t start)
{
    if (start >= text.length())
        return Text<Char>();
    static const Char lineEnd[] = {Char('\r'), Char('\n')};
    const size_t begin = SkipOneQuoteIn(text, start);
    const size_t end = begin >= text.length() ? npos : text.find(Text<Char>(lineEnd, 2), begin);
    const Text<Char> line = end == npos ? text.substr(begin) : text.substr(begin, end - begin);
    const size_t lastQuote = line.rfind(Char('"'));
    return lastQuote == npos ? line : line.substr(0, lastQuote);
}

template <typename Char>
Text<Char> NumberAtIn(Text<Char> text, size_t start, bool dropQuote)
{
    const size_t length = text.length();
    size_t pos = start;
    while (pos < length && IsBlank(text[pos]))
        ++pos;
    if (dropQuote && pos < length && text[pos] == Char('"'))
        ++pos;
    if (pos >= length)
        return Text<Char>();
    size_t end = pos + 1;
    while (end < length && IsNumberChar(text[end]))
        ++end;
    return text.substr(pos, end - pos);
}

// The value rules for a tag; a missing tag gives "" for the text values
// and "0" for numbers.
template <typename Char, typename TagText>
wxString QuotedValueIn(Text<Char> group, TagText tag)
{
    const size_t start = TagStartIn(group, tag, 0);
    return start == npos ? wxString() : TextOf(QuotedValueAtIn(group, start));
}

template <typename Char, typename TagText>
wxString OneLineValueIn(Text<Char> group, TagText tag, size_t extra = 0)
{
    const size_t start = TagStartIn(group, tag, extra);
    return start == npos ? wxString() : TextOf(OneLineValueAtIn(group, start));
}

template <typename Char, typename TagText>
wxString NumberValueIn(Text<Char> group, TagText tag, bool dropQuote)
{
    const size_t start = TagStartIn(group, tag, 0);
    return start == npos ? wxString(wxS("0")) : TextOf(NumberAtIn(group, start, dropQuote));
}

template <typename Char>
Text<Char> ScriptNameIn(Text<Char> group)
{
    size_t from = TagStartIn(group, "Script Count");
    if (from == npos)
        from = 0;
    const size_t at = from >= group.length() ? npos : group.find(Char('@'), from);
    // Without a quote after the "@" there is no name (rather than the rest
    // of the group).
    if (at == npos || FindQuoteIn(group, at) == npos)
        return Text<Char>();
    return QuotedValueAtIn(group, at);
}

const char* const LANGUAGE_CODES[DESCRIPTION_LANGUAGE_COUNT] = {"en", "de", "fr", "es", "it", "nl"};

template <typename Char>
int DescriptionLanguageIndexIn(Text<Char> code)
{
    if (code.length() != 2)
        return -1;
    for (int i = 0; i < DESCRIPTION_LANGUAGE_COUNT; ++i)
        if (SameAsAsciiIgnoringCase(code, LANGUAGE_CODES[i]))
            return i;
    return -1;
}

template <typename Char>
wxArrayString DescriptionsByLanguageIn(Text<Char> group)
{
    const Tag<Char> tag("Agent Description");
    const Text<Char> tagText = tag.text();
    wxArrayString descriptions = EmptyList(DESCRIPTION_LANGUAGE_COUNT);
    const size_t length = group.length();
    size_t at = group.find(tagText);
    while (at != npos) {
        const size_t after = at + tagText.length();
        if (after < length && group[after] == Char('"')) {
            Put(descriptions, 0, TextOf(OneLineValueAtIn(group, after + 1)));
        } else if (after + 3 < length && group[after] == Char('-') &&
                   group[after + 3] == Char('"')) {
            const int language = DescriptionLanguageIndexIn(group.substr(after + 1, 2));
            if (language >= 0)
                Put(descriptions, size_t(language), TextOf(OneLineValueAtIn(group, after + 4)));
        }
        // Always past this tag, so the walk ends.
        at = group.find(tagText, after);
    }
    return descriptions;
}

template <typename Char>
wxArrayString AgentPropertiesIn(Text<Char> group, int game)
{
    const bool ds = game == GAME_DS;
    wxArrayString props = EmptyList(ds ? DS_PROP_COUNT : C3_PROP_COUNT);
    Put(props, PROP_ANIMATION_FILE, QuotedValueIn(group, "Agent Animation File"));
    if (ds) {
        wxArrayString descriptions = DescriptionsByLanguageIn(group);
        for (int i = 0; i < DESCRIPTION_LANGUAGE_COUNT; ++i)
            props[PROP_DESCRIPTION + i].swap(descriptions[i]);
    } else {
        Put(props, PROP_DESCRIPTION, OneLineValueIn(group, "Agent Description"));
    }
    Put(props, PROP_ANIMATION_STRING, QuotedValueIn(group, "Agent Animation String"));
    if (ds)
        Put(props, PROP_SPRITE_FIRST_IMAGE, NumberValueIn(group, "Agent Sprite First Image", true));
    else
        Put(props, PROP_BIOENERGY, NumberValueIn(group, "Agent Bioenergy Value", true));
    Put(props, PROP_CAMERA_X, NumberValueIn(group, "Camera X", false));
    Put(props, PROP_CAMERA_Y, NumberValueIn(group, "Camera Y", false));
    Put(props, PROP_AGENT_NAME, TextOf(GroupNameIn(group)));
    Put(props, PROP_REMOVE_SCRIPT, OneLineValueIn(group, "Remove script", 1));
    if (ds) {
        Put(props, PROP_WEB_URL, QuotedValueIn(group, "Web URL"));
        Put(props, PROP_WEB_ICON, QuotedValueIn(group, "Web Icon"));
        Put(props, PROP_WEB_ICON_BASE, QuotedValueIn(group, "Web Icon Base"));
        Put(props, PROP_WEB_ICON_ANIMATION_STRING,
            QuotedValueIn(group, "Web Icon Animation String"));
        Put(props, PROP_WEB_LABEL, QuotedValueIn(group, "Web Label"));
    }
    return props;
}

template <typename Char>
wxArrayString EggPropertiesIn(Text<Char> group)
{
    wxArrayString props = EmptyList(EGG_PROP_COUNT);
    Put(props, EGG_GENETICS_FILE, QuotedValueIn(group, "Genetics File"));
    Put(props, EGG_MOTHER_GENETIC_FILE, QuotedValueIn(group, "Mother Genetic File"));
    Put(props, EGG_FATHER_GENETIC_FILE, QuotedValueIn(group, "Father Genetic File"));
    Put(props, EGG_GLYPH_FILE, QuotedValueIn(group, "Egg Glyph File"));
    Put(props, EGG_GLYPH_FILE_2, QuotedValueIn(group, "Egg Glyph File 2"));
    Put(props, EGG_ANIMATION_STRING, QuotedValueIn(group, "Egg Animation String"));
    Put(props, EGG_NAME, TextOf(GroupNameIn(group)));
    return props;
}

} // namespace

size_t FindTag(const wxString& group, const wxString& tag, size_t from)
{
    return FindTagIn(CharsOf(group), CharsOf(tag), from);
}

size_t TagStart(const wxString& group, const wxString& tag, size_t extra)
{
    return TagStartIn(CharsOf(group), CharsOf(tag), extra);
}

wxString GroupName(const wxString& group)
{
    return TextOf(GroupNameIn(CharsOf(group)));
}

wxString QuotedValueAt(const wxString& text, size_t start)
{
    return TextOf(QuotedValueAtIn(CharsOf(text), start));
}

wxString OneLineValueAt(const wxString& text, size_t start)
{
    return TextOf(OneLineValueAtIn(CharsOf(text), start));
}

wxString NumberAt(const wxString& text, size_t start, bool dropQuote)
{
    return TextOf(NumberAtIn(CharsOf(text), start, dropQuote));
}

wxString QuotedValue(const wxString& group, const wxString& tag)
{
    return QuotedValueIn(CharsOf(group), CharsOf(tag));
}

wxString OneLineValue(const wxString& group, const wxString& tag, size_t extra)
{
    return OneLineValueIn(CharsOf(group), CharsOf(tag), extra);
}

wxString NumberValue(const wxString& group, const wxString& tag, bool dropQuote)
{
    return NumberValueIn(CharsOf(group), CharsOf(tag), dropQuote);
}

wxString ScriptName(const wxString& group)
{
    return TextOf(ScriptNameIn(CharsOf(group)));
}

wxString ScriptName(std::string_view group)
{
    return TextOf(ScriptNameIn(group));
}

wxArrayString AgentPropertiesFromGroup(const wxString& group, int game)
{
    return AgentPropertiesIn(CharsOf(group), game);
}

wxArrayString AgentPropertiesFromGroup(std::string_view group, int game)
{
    return AgentPropertiesIn(group, game);
}

wxArrayString EggPropertiesFromGroup(const wxString& group)
{
    return EggPropertiesIn(CharsOf(group));
}

wxArrayString EggPropertiesFromGroup(std::string_view group)
{
    return EggPropertiesIn(group);
}

int DescriptionLanguageIndex(const wxString& code)
{
    return DescriptionLanguageIndexIn(CharsOf(code));
}

wxArrayString DescriptionsByLanguage(const wxString& group)
{
    return DescriptionsByLanguageIn(CharsOf(group));
}

// ---- Dependencies ----

DependencyLists::DependencyLists() : files(CATEGORY_COUNT), inlineFlags(CATEGORY_COUNT) {}

namespace {

struct ExtensionCategory {
    const char* extension;
    FileCategory category;
};
const ExtensionCategory EXTENSION_CATEGORIES[] = {
    {"c16", CATEGORY_IMAGES},      {"s16", CATEGORY_IMAGES},   {"wav", CATEGORY_SOUNDS},
    {"catalogue", CATEGORY_CATALOGUES}, {"blk", CATEGORY_BACKGROUNDS}, {"gen", CATEGORY_GENETICS},
    {"gno", CATEGORY_GENETICS},    {"att", CATEGORY_GENETICS}};

// CategoryOfFile: the text after the last '.' (the whole name when it holds
// none) compared without regard to the case of ASCII letters.
template <typename Char>
int CategoryOfFileIn(Text<Char> name)
{
    if (name.empty())
        return -1;
    const size_t dot = name.rfind(Char('.'));
    const Text<Char> extension = dot == npos ? name : name.substr(dot + 1);
    for (const ExtensionCategory& entry : EXTENSION_CATEGORIES)
        if (SameAsAsciiIgnoringCase(extension, entry.extension))
            return entry.category;
    return -1;
}

bool IsInline(const InlineNames& names, Text<char> name)
{
    return names.ContainsBytes(name);
}

bool IsInline(const InlineNames& names, Text<wchar_t> name)
{
    return names.Contains(TextOf(name));
}

// The text with every "Dependency Category" made one blank, so that the
// category lines do not look like dependency lines.
template <typename Char>
std::basic_string<Char> WithoutCategoryTags(Text<Char> text)
{
    const Tag<Char> tag("Dependency Category");
    const Text<Char> tagText = tag.text();
    std::basic_string<Char> result;
    result.reserve(text.length());
    size_t from = 0;
    for (size_t at = text.find(tagText); at != npos; at = text.find(tagText, from)) {
        result.append(text.substr(from, at - from));
        result += Char(' ');
        from = at + tagText.length();
    }
    result.append(text.substr(from));
    return result;
}

template <typename Char>
DependencyLists ReadDependenciesIn(Text<Char> group, const InlineNames& inlineNames,
                                   bool keepBackgrounds)
{
    DependencyLists lists;
    const size_t start = TagStartIn(group, "Dependency Count", 1);
    if (start == npos || start >= group.length())
        return lists;
    const std::basic_string<Char> kept = WithoutCategoryTags(group.substr(start));
    const Text<Char> text(kept);

    // The files are found first, so that each list is allocated at its size.
    struct Found {
        int category;
        Text<Char> name;
    };
    std::vector<Found> found;
    size_t counts[CATEGORY_COUNT] = {};
    const Tag<Char> tag("Dependency ");
    const Text<Char> entryTag = tag.text();
    size_t pos = text.find(entryTag);
    while (pos != npos) {
        // Past the numbered tag's closing quote and the name's opening quote.
        size_t begin = SkipOneQuoteIn(text, pos);
        begin = SkipOneQuoteIn(text, begin);
        const size_t end = FindQuoteIn(text, begin);
        const Text<Char> name = end == npos ? text.substr(begin) : text.substr(begin, end - begin);
        const int category = CategoryOfFileIn(name);
        if (category >= 0 && (keepBackgrounds || category != CATEGORY_BACKGROUNDS)) {
            found.push_back(Found{category, name});
            ++counts[category];
        }
        if (end == npos)
            break;
        // end lies past pos (pos holds a 'D', not a quote), so this moves on.
        pos = text.find(entryTag, end);
    }
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        lists.files[category].Alloc(counts[category]);
        lists.inlineFlags[category].Alloc(counts[category]);
    }
    for (const Found& file : found) {
        wxArrayString& names = lists.files[file.category];
        names.Add(wxString());
        Put(names, names.size() - 1, TextOf(file.name));
        lists.inlineFlags[file.category].Add(IsInline(inlineNames, file.name) ? 1 : 0);
    }
    return lists;
}

} // namespace

int CategoryOfExtension(const wxString& extension,
                        bool (*same)(const wxString& extension, const wxString& known))
{
    // Made once from the table the reader uses.
    static const std::vector<wxString> known = []() {
        std::vector<wxString> names;
        for (const ExtensionCategory& entry : EXTENSION_CATEGORIES)
            names.push_back(wxString::FromAscii(entry.extension));
        return names;
    }();
    for (size_t i = 0; i < known.size(); ++i)
        if (same(extension, known[i]))
            return EXTENSION_CATEGORIES[i].category;
    return -1;
}

int CategoryOfFile(const wxString& name)
{
    return CategoryOfFileIn(CharsOf(name));
}

DependencyLists ReadDependencies(const wxString& group, const InlineNames& inlineNames,
                                 bool keepBackgrounds)
{
    return ReadDependenciesIn(CharsOf(group), inlineNames, keepBackgrounds);
}

DependencyLists ReadDependencies(std::string_view group, const InlineNames& inlineNames,
                                 bool keepBackgrounds)
{
    return ReadDependenciesIn(group, inlineNames, keepBackgrounds);
}

// ---- Twins ----

bool SameIgnoringCase(const wxString& a, const wxString& b)
{
    if (a.length() != b.length())
        return false;
    for (size_t i = 0; i < a.length(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

wxString AsciiLowerCase(const wxString& name)
{
    wxString lower;
    lower.reserve(name.length());
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it)
        lower += AsciiLower(*it);
    return lower;
}

wxString TwinVariant(const wxString& name, int game)
{
    size_t dot = name.rfind('.');
    if (dot == npos || dot < 3)
        return wxString();
    const wxString ownEnding = game == GAME_C3 ? wxS("_c3") : wxS("_ds");
    const wxString otherEnding = game == GAME_C3 ? wxS("_ds") : wxS("_c3");
    if (!SameIgnoringCase(name.substr(dot - 3, 3), ownEnding))
        return wxString();
    return name.substr(0, dot - 3) + otherEnding + name.substr(dot);
}

bool IsTwinScriptName(const wxString& name, int game, const wxString& otherName)
{
    if (SameIgnoringCase(name, otherName))
        return true;
    wxString variant = TwinVariant(name, game);
    return !variant.empty() && SameIgnoringCase(variant, otherName);
}
