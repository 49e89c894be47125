#include "model/template_values.h"

#include "model/text_util.h"

namespace {

const size_t npos = wxString::npos;

const wxUniChar QUOTE('"');

size_t FindQuote(const wxString& text, size_t from)
{
    return from >= text.length() ? npos : text.find(QUOTE, from);
}

// Position just after the first quote at or after from; from itself when
// there is none.
size_t SkipOneQuote(const wxString& text, size_t from)
{
    size_t quote = FindQuote(text, from);
    return quote == npos ? from : quote + 1;
}

bool IsBlank(wxUniChar c)
{
    // The C white-space set, fixed: blank, tab, line feed, vertical tab,
    // form feed and carriage return. No locale decides what counts.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsNumberChar(wxUniChar c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

wxUniChar AsciiLower(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') ? wxUniChar(c.GetValue() + ('a' - 'A')) : c;
}

const char* const LANGUAGE_CODES[DESCRIPTION_LANGUAGE_COUNT] = {"en", "de", "fr", "es", "it", "nl"};

} // namespace

const char* const GROUP_KEYWORDS[3] = {"AGNT", "DSAG", "EGGS"};

// ---- Keywords ----

GroupKeywordFinder::GroupKeywordFinder(const std::string& text) : m_text(text)
{
    for (int k = 0; k < 3; ++k)
        m_found[k] = m_text.find(GROUP_KEYWORDS[k]);
}

GroupKind GroupKeywordFinder::Next(size_t from, size_t* position)
{
    long found[3];
    for (int k = 0; k < 3; ++k) {
        // A keyword seen before from is searched again from there; one not
        // seen at all stays absent.
        if (m_found[k] != npos && m_found[k] < from)
            m_found[k] = from >= m_text.length() ? npos : m_text.find(GROUP_KEYWORDS[k], from);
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
    const size_t length = wholeText.length();
    size_t at = wholeText.find(marker);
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
        at = wholeText.find(marker, end);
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

// ---- Tags and values ----

size_t FindTag(const wxString& group, const wxString& tag, size_t from)
{
    if (tag.empty())
        return npos;
    // The tag counts only with its closing quote: a tag that is only the
    // beginning of a longer tag does not count.
    const size_t length = group.length();
    size_t at = from >= length ? npos : group.find(tag, from);
    while (at != npos && (at + tag.length() >= length || group[at + tag.length()] != QUOTE))
        at = group.find(tag, at + 1);
    return at;
}

size_t TagStart(const wxString& group, const wxString& tag, size_t extra)
{
    size_t at = FindTag(group, tag);
    return at == npos ? npos : at + tag.length() + 1 + extra;
}

wxString GroupName(const wxString& group)
{
    size_t quote = FindQuote(group, 0);
    return quote == npos ? group : group.substr(0, quote);
}

wxString QuotedValueAt(const wxString& text, size_t start)
{
    if (start >= text.length())
        return wxString();
    size_t begin = SkipOneQuote(text, start);
    size_t end = FindQuote(text, begin);
    return end == npos ? text.substr(begin) : text.substr(begin, end - begin);
}

wxString OneLineValueAt(const wxString& text, size_t start)
{
    if (start >= text.length())
        return wxString();
    size_t begin = SkipOneQuote(text, start);
    size_t lineEnd = begin >= text.length() ? npos : text.find(wxS("\r\n"), begin);
    wxString line = lineEnd == npos ? text.substr(begin) : text.substr(begin, lineEnd - begin);
    size_t lastQuote = line.rfind(QUOTE);
    return lastQuote == npos ? line : line.substr(0, lastQuote);
}

wxString NumberAt(const wxString& text, size_t start, bool dropQuote)
{
    const size_t length = text.length();
    size_t pos = start;
    while (pos < length && IsBlank(text[pos]))
        ++pos;
    if (dropQuote && pos < length && text[pos] == QUOTE)
        ++pos;
    if (pos >= length)
        return wxString();
    size_t end = pos + 1;
    while (end < length && IsNumberChar(text[end]))
        ++end;
    return text.substr(pos, end - pos);
}

wxString QuotedValue(const wxString& group, const wxString& tag)
{
    size_t start = TagStart(group, tag);
    return start == npos ? wxString() : QuotedValueAt(group, start);
}

wxString OneLineValue(const wxString& group, const wxString& tag, size_t extra)
{
    size_t start = TagStart(group, tag, extra);
    return start == npos ? wxString() : OneLineValueAt(group, start);
}

wxString NumberValue(const wxString& group, const wxString& tag, bool dropQuote)
{
    size_t start = TagStart(group, tag);
    return start == npos ? wxString(wxS("0")) : NumberAt(group, start, dropQuote);
}

wxString ScriptName(const wxString& group)
{
    size_t from = TagStart(group, wxS("Script Count"));
    if (from == npos)
        from = 0;
    size_t at = from >= group.length() ? npos : group.find('@', from);
    // Without a quote after the "@" there is no name (rather than the rest
    // of the group).
    if (at == npos || FindQuote(group, at) == npos)
        return wxString();
    return QuotedValueAt(group, at);
}

wxArrayString AgentPropertiesFromGroup(const wxString& group, int game)
{
    const bool ds = game == GAME_DS;
    wxArrayString props;
    props.resize(ds ? DS_PROP_COUNT : C3_PROP_COUNT);
    props[PROP_ANIMATION_FILE] = QuotedValue(group, wxS("Agent Animation File"));
    if (ds) {
        wxArrayString descriptions = DescriptionsByLanguage(group);
        for (int i = 0; i < DESCRIPTION_LANGUAGE_COUNT; ++i)
            props[PROP_DESCRIPTION + i] = descriptions[i];
    } else {
        props[PROP_DESCRIPTION] = OneLineValue(group, wxS("Agent Description"));
    }
    props[PROP_ANIMATION_STRING] = QuotedValue(group, wxS("Agent Animation String"));
    if (ds)
        props[PROP_SPRITE_FIRST_IMAGE] = NumberValue(group, wxS("Agent Sprite First Image"), true);
    else
        props[PROP_BIOENERGY] = NumberValue(group, wxS("Agent Bioenergy Value"), true);
    props[PROP_CAMERA_X] = NumberValue(group, wxS("Camera X"), false);
    props[PROP_CAMERA_Y] = NumberValue(group, wxS("Camera Y"), false);
    props[PROP_AGENT_NAME] = GroupName(group);
    props[PROP_REMOVE_SCRIPT] = OneLineValue(group, wxS("Remove script"), 1);
    if (ds) {
        props[PROP_WEB_URL] = QuotedValue(group, wxS("Web URL"));
        props[PROP_WEB_ICON] = QuotedValue(group, wxS("Web Icon"));
        props[PROP_WEB_ICON_BASE] = QuotedValue(group, wxS("Web Icon Base"));
        props[PROP_WEB_ICON_ANIMATION_STRING] =
            QuotedValue(group, wxS("Web Icon Animation String"));
        props[PROP_WEB_LABEL] = QuotedValue(group, wxS("Web Label"));
    }
    return props;
}

wxArrayString EggPropertiesFromGroup(const wxString& group)
{
    wxArrayString props;
    props.resize(EGG_PROP_COUNT);
    props[EGG_GENETICS_FILE] = QuotedValue(group, wxS("Genetics File"));
    props[EGG_MOTHER_GENETIC_FILE] = QuotedValue(group, wxS("Mother Genetic File"));
    props[EGG_FATHER_GENETIC_FILE] = QuotedValue(group, wxS("Father Genetic File"));
    props[EGG_GLYPH_FILE] = QuotedValue(group, wxS("Egg Glyph File"));
    props[EGG_GLYPH_FILE_2] = QuotedValue(group, wxS("Egg Glyph File 2"));
    props[EGG_ANIMATION_STRING] = QuotedValue(group, wxS("Egg Animation String"));
    props[EGG_NAME] = GroupName(group);
    return props;
}

int DescriptionLanguageIndex(const wxString& code)
{
    if (code.length() != 2)
        return -1;
    for (int i = 0; i < DESCRIPTION_LANGUAGE_COUNT; ++i)
        if (SameIgnoringCase(code, LANGUAGE_CODES[i]))
            return i;
    return -1;
}

wxArrayString DescriptionsByLanguage(const wxString& group)
{
    static const wxString tag("Agent Description");
    wxArrayString descriptions;
    descriptions.resize(DESCRIPTION_LANGUAGE_COUNT);
    const size_t length = group.length();
    size_t at = group.find(tag);
    while (at != npos) {
        size_t after = at + tag.length();
        if (after < length && group[after] == QUOTE) {
            descriptions[0] = OneLineValueAt(group, after + 1);
        } else if (after + 3 < length && group[after] == '-' && group[after + 3] == QUOTE) {
            int language = DescriptionLanguageIndex(group.substr(after + 1, 2));
            if (language >= 0)
                descriptions[language] = OneLineValueAt(group, after + 4);
        }
        // Always past this tag, so the walk ends.
        at = group.find(tag, after);
    }
    return descriptions;
}

// ---- Dependencies ----

DependencyLists::DependencyLists() : files(CATEGORY_COUNT), inlineFlags(CATEGORY_COUNT) {}

int CategoryOfExtension(const wxString& extension,
                        bool (*same)(const wxString& extension, const wxString& known))
{
    // Made once: the reader sorts every dependency of a template by it.
    static const struct {
        wxString extension;
        FileCategory category;
    } table[] = {{wxS("c16"), CATEGORY_IMAGES},      {wxS("s16"), CATEGORY_IMAGES},
                 {wxS("wav"), CATEGORY_SOUNDS},      {wxS("catalogue"), CATEGORY_CATALOGUES},
                 {wxS("blk"), CATEGORY_BACKGROUNDS}, {wxS("gen"), CATEGORY_GENETICS},
                 {wxS("gno"), CATEGORY_GENETICS},    {wxS("att"), CATEGORY_GENETICS}};
    for (const auto& entry : table)
        if (same(extension, entry.extension))
            return entry.category;
    return -1;
}

int CategoryOfFile(const wxString& name)
{
    if (name.empty())
        return -1;
    return CategoryOfExtension(ExtensionOf(name), SameIgnoringCase);
}

DependencyLists ReadDependencies(const wxString& group, const InlineNames& inlineNames,
                                 bool keepBackgrounds)
{
    DependencyLists lists;
    size_t start = TagStart(group, wxS("Dependency Count"), 1);
    if (start == npos || start >= group.length())
        return lists;
    // The category lines must not look like dependency lines.
    wxString text = group.substr(start);
    text.Replace(wxS("Dependency Category"), wxS(" "));

    static const wxString entryTag("Dependency ");
    size_t pos = text.find(entryTag);
    while (pos != npos) {
        // Past the numbered tag's closing quote and the name's opening quote.
        size_t begin = SkipOneQuote(text, pos);
        begin = SkipOneQuote(text, begin);
        size_t end = FindQuote(text, begin);
        wxString name = end == npos ? text.substr(begin) : text.substr(begin, end - begin);
        int category = CategoryOfFile(name);
        if (category >= 0 && (keepBackgrounds || category != CATEGORY_BACKGROUNDS)) {
            lists.files[category].Add(name);
            lists.inlineFlags[category].Add(inlineNames.Contains(name) ? 1 : 0);
        }
        if (end == npos)
            break;
        // end lies past pos (pos holds a 'D', not a quote), so this moves on.
        pos = text.find(entryTag, end);
    }
    return lists;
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
