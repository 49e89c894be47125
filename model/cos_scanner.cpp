#include "model/cos_scanner.h"

#include "model/text_util.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

bool FileExistsOnDisk(const wxString& path)
{
    return wxFileExists(path);
}

namespace {

// Where find gives no place, in a wxString and a std::string alike.
const size_t NOWHERE = std::string::npos;

// A script is scanned as a wxString, or as bytes that are each the
// character of their code (ISO 8859-1): the same scan gives the same
// result for both.
template <typename Text>
struct ScriptChars;

template <>
struct ScriptChars<wxString> {
    static const wxStringCharType* Of(const wxString& text) { return text.wx_str(); }
    static wxString Text(const wxString& part) { return part; }
};

template <>
struct ScriptChars<std::string> {
    static const char* Of(const std::string& text) { return text.data(); }
    static wxString Text(const std::string& part) { return BytesToText(part); }
};

// The code of a character, as the text it stands in gives it.
template <typename Char>
unsigned long CodeOf(Char c)
{
    return static_cast<unsigned long>(static_cast<std::make_unsigned_t<Char>>(c));
}

// A command word is four characters long, and the character after it is
// skipped whatever it is (normally the blank before the arguments).
const size_t KEYWORD_LENGTH = 4;
const size_t KEYWORD_AND_SEPARATOR = KEYWORD_LENGTH + 1;

// One kind of command that names a media file. A command is found only in
// its all-lower-case and all-upper-case forms, anywhere in the text.
struct CommandFamily {
    const char* lower;
    const char* upper;
    // The word one of which must follow the command (any case); none when empty.
    std::vector<const char*> words;
    FileCategory category;
    // Wide, as the text: a name is made of an argument and this without
    // converting it.
    const wxStringCharType* extension;
};

// Scanned in this order, so within a category the files of an earlier
// family come first (gallery images before new-agent images, and so on).
const CommandFamily COMMAND_FAMILIES[] = {
    {"gall", "GALL", {}, CATEGORY_IMAGES, wxS(".c16")},
    {"new:", "NEW:", {"simp", "comp", "vhcl", "crag"}, CATEGORY_IMAGES, wxS(".c16")},
    {"pat:", "PAT:", {"butt", "dull", "fixd", "text"}, CATEGORY_IMAGES, wxS(".c16")},
    {"sndc", "SNDC", {}, CATEGORY_SOUNDS, wxS(".wav")},
    {"snde", "SNDE", {}, CATEGORY_SOUNDS, wxS(".wav")},
    {"sndl", "SNDL", {}, CATEGORY_SOUNDS, wxS(".wav")},
    {"sndq", "SNDQ", {}, CATEGORY_SOUNDS, wxS(".wav")},
    {"addb", "ADDB", {}, CATEGORY_BACKGROUNDS, wxS(".blk")},
    {"addm", "ADDM", {}, CATEGORY_BACKGROUNDS, wxS(".blk")},
    {"gene", "GENE", {"load"}, CATEGORY_GENETICS, wxS(".gen")},
};

// An image is a ".c16" sprite file or, failing that, an ".s16" one.
const wxStringCharType* const IMAGE_EXTENSION = wxS(".c16");
const wxStringCharType* const IMAGE_EXTENSION_2 = wxS(".s16");

// The next place of something in the text, asked from positions that only
// grow. An answer is kept while it still lies ahead, so a scan reads the
// text about once for each thing it looks for, however large the script.
class NextPlace {
public:
    using Search = std::function<size_t(size_t from)>;
    explicit NextPlace(Search search) : m_search(std::move(search)) {}

    size_t From(size_t pos)
    {
        if (!m_known || (m_place != NOWHERE && m_place < pos)) {
            m_place = m_search(pos);
            m_known = true;
        }
        return m_place;
    }

private:
    Search m_search;
    size_t m_place = NOWHERE;
    bool m_known = false;
};

template <typename Text>
NextPlace NextOf(const Text& text, const char* what)
{
    const Text found(what);
    return NextPlace([&text, found](size_t from) { return text.find(found, from); });
}

// Where each form of every command word the scanner looks for starts,
// found in one pass over the text: a large script is read once for all of
// them instead of once for each.
class CommandWordPlaces {
public:
    template <typename Text>
    explicit CommandWordPlaces(const Text& text)
    {
        for (const CommandFamily& family : COMMAND_FAMILIES) {
            Add(family.lower);
            Add(family.upper);
        }
        Add(SCRIPT_LOWER);
        Add(SCRIPT_UPPER);
        for (Word& word : m_words) {
            m_wordsStartingWith[Index(word.chars[0])].push_back(&word);
            for (size_t i = 0; i < PAIRS_LOOKED_AT; ++i)
                m_pairs[Index(word.chars[i])][Index(word.chars[i + 1])] |= 1u << i;
        }
        // Every word holds a pair of characters that starts at an even
        // place: its first two when it starts at one, its second and third
        // when not. Only those pairs are looked up, half as many as there
        // are characters, and each place a word may start at is asked
        // about once.
        const auto* chars = ScriptChars<Text>::Of(text);
        const size_t length = text.length();
        if (length < KEYWORD_LENGTH)
            return;
        const size_t lastStart = length - KEYWORD_LENGTH;
        for (size_t pos = 0; pos + 1 < length; pos += 2) {
            const unsigned kinds = PairKinds(chars[pos], chars[pos + 1]);
            if (kinds == 0)
                continue;
            if ((kinds & 2) && pos >= 1 && pos - 1 <= lastStart)
                AddIfWordAt(chars, pos - 1);
            if ((kinds & 1) && pos <= lastStart)
                AddIfWordAt(chars, pos);
        }
    }

    // The next place where word starts, at pos or after it, as find gives it.
    NextPlace NextOf(const char* word) const
    {
        for (const Word& known : m_words)
            if (std::equal(known.chars, known.chars + KEYWORD_LENGTH, word)) {
                const std::vector<size_t>* places = &known.places;
                return NextPlace([places](size_t from) {
                    const auto it = std::lower_bound(places->begin(), places->end(), from);
                    return it == places->end() ? NOWHERE : *it;
                });
            }
        return NextPlace([](size_t) { return NOWHERE; });
    }

    static constexpr const char* SCRIPT_LOWER = "scrp";
    static constexpr const char* SCRIPT_UPPER = "SCRP";

private:
    struct Word {
        char chars[KEYWORD_LENGTH];
        std::vector<size_t> places;
    };

    template <typename Char>
    static unsigned long Index(Char c)
    {
        return CodeOf(c);
    }

    // Which places the pair of c and next has in some word: bit 0 when it
    // begins one, bit 1 when it stands second and third.
    template <typename Char>
    unsigned PairKinds(Char c, Char next) const
    {
        const unsigned long first = Index(c);
        const unsigned long second = Index(next);
        if ((first | second) >= FIRST_CHARACTERS)
            return 0;
        return m_pairs[first][second];
    }

    template <typename Char>
    void AddIfWordAt(const Char* chars, size_t pos)
    {
        // A pair found second and third may follow any character at all.
        if (Index(chars[pos]) >= FIRST_CHARACTERS)
            return;
        for (Word* word : m_wordsStartingWith[Index(chars[pos])])
            if (Index(chars[pos + 1]) == Index(word->chars[1]) &&
                Index(chars[pos + 2]) == Index(word->chars[2]) &&
                Index(chars[pos + 3]) == Index(word->chars[3]))
                word->places.push_back(pos);
    }

    void Add(const char* word)
    {
        Word added;
        std::copy(word, word + KEYWORD_LENGTH, added.chars);
        m_words.push_back(added);
    }

    // Every command word is ASCII.
    static const unsigned long FIRST_CHARACTERS = 0x80;
    std::vector<Word> m_words;
    std::vector<Word*> m_wordsStartingWith[FIRST_CHARACTERS];
    // The pairs at a word's start and after its first character.
    static const size_t PAIRS_LOOKED_AT = 2;
    // For each pair of characters, the places it has in some word (bits as
    // PairKinds gives them).
    std::uint8_t m_pairs[FIRST_CHARACTERS][FIRST_CHARACTERS] = {};
};

// The next place where either form of a command word starts.
class NextKeyword {
public:
    NextKeyword(const CommandWordPlaces& places, const char* lower, const char* upper)
        : m_lower(places.NextOf(lower)), m_upper(places.NextOf(upper))
    {
    }

    size_t From(size_t pos) { return std::min(m_lower.From(pos), m_upper.From(pos)); }

private:
    NextPlace m_lower;
    NextPlace m_upper;
};

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <typename Text>
size_t SkipBlanks(const Text& text, size_t pos)
{
    const auto* chars = ScriptChars<Text>::Of(text);
    while (pos < text.length() && IsBlank(wxUniChar(CodeOf(chars[pos]))))
        ++pos;
    return pos;
}

wxString WithoutTrailingBlanks(wxString s)
{
    size_t end = s.length();
    while (end > 0 && IsBlank(s[end - 1]))
        --end;
    s.erase(end);
    return s;
}

template <typename Text>
bool StartsWithOneOf(const Text& text, size_t pos, const std::vector<const char*>& words)
{
    const wxString start = ScriptChars<Text>::Text(text.substr(pos, KEYWORD_LENGTH));
    for (const char* word : words)
        if (start.IsSameAs(word, false))
            return true;
    return false;
}

// Finds the quoted file name of a command whose arguments start at pos.
// The opening quote must stand on the command's own line (before the next
// line feed, which must exist). The name ends at the closing quote, or at
// the end of the line when the quote is never closed: a file name never
// holds a line break.
template <typename Text>
class QuotedArgumentFinder {
public:
    explicit QuotedArgumentFinder(const Text& text)
        : m_text(text),
          m_lineFeed(NextOf(text, "\n")),
          m_quote(NextOf(text, "\"")),
          m_argumentEnd([&text](size_t from) { return text.find_first_of("\"\r\n", from); })
    {
    }

    bool Find(size_t pos, wxString& argument)
    {
        const size_t lineFeed = m_lineFeed.From(pos);
        if (lineFeed == NOWHERE)
            return false;
        const size_t quote = m_quote.From(pos);
        if (quote == NOWHERE || quote > lineFeed)
            return false;
        const size_t start = quote + 1;
        const size_t end = m_argumentEnd.From(start);  // never beyond lineFeed
        argument = ScriptChars<Text>::Text(m_text.substr(start, end - start));
        return true;
    }

private:
    const Text& m_text;
    NextPlace m_lineFeed;
    NextPlace m_quote;
    NextPlace m_argumentEnd;
};

bool IsListed(const wxArrayString& names, const wxString& name)
{
    return names.Index(name, false) != wxNOT_FOUND;
}

bool AlreadyListed(const wxArrayString& names, const wxString& argument, const CommandFamily& family)
{
    if (family.category == CATEGORY_IMAGES)
        return IsListed(names, argument + IMAGE_EXTENSION) ||
               IsListed(names, argument + IMAGE_EXTENSION_2);
    return IsListed(names, argument + family.extension);
}

// The file name for an argument and whether that file lies beside the script.
std::pair<wxString, int> NameAndInlineFlag(const wxString& argument, const CommandFamily& family,
                                           const wxString& folder, const FileExistsTest& fileExists)
{
    if (family.category == CATEGORY_IMAGES) {
        const wxString c16 = argument + IMAGE_EXTENSION;
        if (fileExists(folder + c16))
            return {c16, 1};
        const wxString s16 = argument + IMAGE_EXTENSION_2;
        if (fileExists(folder + s16))
            return {s16, 1};
        return {c16, 0};
    }
    const wxString name = argument + family.extension;
    return {name, fileExists(folder + name) ? 1 : 0};
}

// Adds the files that one family of commands names to its category's lists.
template <typename Text>
void ScanFamily(const Text& text, const CommandWordPlaces& places, const CommandFamily& family,
                const wxString& folder, const FileExistsTest& fileExists, wxArrayString& names,
                wxArrayInt& flags)
{
    NextKeyword keyword(places, family.lower, family.upper);
    QuotedArgumentFinder<Text> arguments(text);
    size_t pos = 0;
    for (size_t found = keyword.From(pos); found != NOWHERE; found = keyword.From(pos)) {
        pos = std::min(found + KEYWORD_AND_SEPARATOR, text.length());
        if (!family.words.empty()) {
            pos = SkipBlanks(text, pos);
            if (!StartsWithOneOf(text, pos, family.words))
                continue;
        }
        wxString argument;
        if (!arguments.Find(pos, argument))
            continue;
        // An empty pair of quotes names no file.
        if (argument.empty() || AlreadyListed(names, argument, family))
            continue;
        const std::pair<wxString, int> file = NameAndInlineFlag(argument, family, folder, fileExists);
        names.Add(file.first);
        flags.Add(file.second);
    }
}

bool IsClassNumberCharacter(wxUniChar c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

// "2 15 1000 1" gives the class "2 15 1000": the event number goes.
wxString ScriptClassOf(const wxString& line)
{
    size_t end = line.length();
    while (end > 0 && IsClassNumberCharacter(line[end - 1]))
        --end;
    return WithoutTrailingBlanks(line.substr(0, end));
}

// The remove script kills every agent of each class the script installs
// scripts for, then removes each installed script once.
template <typename Text>
wxString BuildRemoveScript(const Text& text, const CommandWordPlaces& places)
{
    NextKeyword keyword(places, CommandWordPlaces::SCRIPT_LOWER, CommandWordPlaces::SCRIPT_UPPER);
    NextPlace lineFeed = NextOf(text, "\n");
    wxArrayString classes;
    wxString removals;
    size_t pos = 0;
    for (size_t found = keyword.From(pos); found != NOWHERE; found = keyword.From(pos)) {
        pos = SkipBlanks(text, std::min(found + KEYWORD_AND_SEPARATOR, text.length()));
        const size_t lineEnd = std::min(lineFeed.From(pos), text.length());
        const wxString line =
            WithoutTrailingBlanks(ScriptChars<Text>::Text(text.substr(pos, lineEnd - pos)));
        removals << wxS(" scrx ") << line;
        const wxString scriptClass = ScriptClassOf(line);
        if (classes.Index(scriptClass, false) == wxNOT_FOUND)
            classes.Add(scriptClass);
    }
    wxString script;
    for (const wxString& scriptClass : classes)
        script << "enum " << scriptClass << " kill targ next ";
    script << removals;
    // Stored like every remove script: a quote would otherwise end the
    // value in the template text.
    script.Replace("\"", "\\\"");
    return script;
}

template <typename Text>
CosScanResult ScanScript(const Text& text, const wxString& scriptFolder,
                         const FileExistsTest& fileExists)
{
    CosScanResult result;
    result.files.resize(CATEGORY_COUNT);
    result.inlineFlags.resize(CATEGORY_COUNT);
    const CommandWordPlaces places(text);
    for (const CommandFamily& family : COMMAND_FAMILIES)
        ScanFamily(text, places, family, scriptFolder, fileExists, result.files[family.category],
                   result.inlineFlags[family.category]);
    const wxArrayString& images = result.files[CATEGORY_IMAGES];
    result.animationFile = images.empty() ? wxString(_("<filename>.c16")) : images[0];
    result.removeScript = BuildRemoveScript(text, places);
    return result;
}

} // namespace

CosScanResult ScanCosScript(const wxString& text, const wxString& scriptFolder,
                            const FileExistsTest& fileExists)
{
    return ScanScript(text, scriptFolder, fileExists);
}

CosScanResult ScanCosScriptBytes(const std::string& bytes, const wxString& scriptFolder,
                                 const FileExistsTest& fileExists)
{
    return ScanScript(bytes, scriptFolder, fileExists);
}
