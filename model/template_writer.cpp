// The blocks of a PRAY template, written from plain value lists: the exact
// bytes of the format, without any window.  AgentTree::GenerateTemplate
// (template_generation.cpp) walks the tree and collects those lists.
#include "model/template_writer.h"

#include "model/text_util.h"

#include <wx/intl.h>

#include <algorithm>

const char* const TEMPLATE_HEADER = "\"en-GB\"\r\n\r\n";

namespace {

// Language codes of the DS descriptions after the English one, in the order
// of their positions PROP_DESCRIPTION + 1 ... + 5.
const char* const OTHER_DESCRIPTION_CODES[] = {"de", "fr", "es", "it", "nl"};

// The entry at index, or "" when the list is too short.  The tree always
// holds complete lists; this only keeps a damaged node from crashing the
// writer.
const wxString& ValueAt(const wxArrayString& list, size_t index)
{
    static const wxString none;
    return index < list.size() ? list[index] : none;
}

// Appends a value in UTF-8.
void Put(std::string& out, const wxString& value)
{
    AppendUtf8(value, 0, value.length(), out);
}

// Appends the decimal text of a number, the same in every locale.
void AppendDecimal(std::string& out, int number)
{
    char digits[16];
    char* end = digits + WXSIZEOF(digits);
    char* p = end;
    unsigned value = number < 0 ? 0u - unsigned(number) : unsigned(number);
    do {
        *--p = char('0' + value % 10);
        value /= 10;
    } while (value);
    if (number < 0)
        *--p = '-';
    out.append(p, size_t(end - p));
}

// Appends a file name without the text from its last '.' on.
void AppendWithoutExtension(std::string& out, const wxString& name)
{
    const int pos = name.Find('.', true);
    AppendUtf8(name, 0, pos == wxNOT_FOUND ? name.length() : size_t(pos), out);
}

// The C3-or-DS description lines: English first, then (DS only) the other
// languages, each only when it has text.
void AppendDescriptionLines(std::string& out, int game, const wxArrayString& props)
{
    const wxString& english = ValueAt(props, PROP_DESCRIPTION);
    if (!english.empty()) {
        out += "\r\n\"Agent Description\" \"";
        Put(out, english);
        out += '"';
    }
    if (game != GAME_DS)
        return;
    for (size_t i = 0; i < WXSIZEOF(OTHER_DESCRIPTION_CODES); ++i) {
        const wxString& description = ValueAt(props, PROP_DESCRIPTION + 1 + i);
        if (description.empty())
            continue;
        out += "\r\n\"Agent Description-";
        out += OTHER_DESCRIPTION_CODES[i];
        out += "\" \"";
        Put(out, description);
        out += '"';
    }
}

// The camera lines, written when either value is set (anything but "0").
void AppendCameraLines(std::string& out, const wxArrayString& props)
{
    const wxString& x = ValueAt(props, PROP_CAMERA_X);
    const wxString& y = ValueAt(props, PROP_CAMERA_Y);
    if (x == L"0" && y == L"0")
        return;
    out += "\r\n\"Camera X\" ";
    Put(out, x);
    out += "\r\n\"Camera Y\" ";
    Put(out, y);
}

// The DS web block; without a URL the other web fields are not written.
// The block ends with one more line end than a group without it has.
void AppendWebLines(std::string& out, const wxArrayString& props)
{
    const wxString& url = ValueAt(props, PROP_WEB_URL);
    if (url.empty())
        return;
    struct WebField {
        const char* tag;
        int position;
    };
    const WebField fields[] = {{"Web Icon", PROP_WEB_ICON},
                               {"Web Icon Base", PROP_WEB_ICON_BASE},
                               {"Web Icon Animation String", PROP_WEB_ICON_ANIMATION_STRING},
                               {"Web Label", PROP_WEB_LABEL}};
    out += "\r\n\"Web URL\" \"";
    Put(out, url);
    for (const WebField& field : fields) {
        const wxString& value = ValueAt(props, field.position);
        if (value.empty())
            continue;
        out += "\"\r\n\"";
        out += field.tag;
        out += "\" \"";
        Put(out, value);
    }
    out += "\"\r\n";
}

// NeitherGameComment before and after the agent's label.
wxString NeitherGameBefore()
{
    return "\r\n\r\n\r\n" + wxString(_("(- Agent: "));
}

wxString NeitherGameAfter()
{
    return " -)\r\n(- " + wxString(_("You must specify whether it is an agent for DS or/and C3!")) +
           " -)\r\n\r\n\r\n";
}

} // namespace

TemplateTexts::TemplateTexts()
    : separator(TextToUtf8(TemplateSeparatorBlock())),
      missingScript(TextToUtf8(_("\"     (- Warning: This file is missing in the agent's folder!!!-)"))),
      neitherGameBefore(TextToUtf8(NeitherGameBefore())),
      neitherGameAfter(TextToUtf8(NeitherGameAfter())),
      images(_("Images")),
      sounds(_("Sounds")),
      backgrounds(_("Backgrounds")),
      catalogues(_("Catalogues")),
      genetics(_("Genetics"))
{
}

int TemplateTexts::CategoryCode(const wxString& categoryLabel, const wxString& fileName) const
{
    // Tested in this order, so that the first matching translation wins.
    if (categoryLabel == images)
        return 2;
    if (categoryLabel == sounds)
        return 1;
    if (categoryLabel == backgrounds)
        return 6;
    if (categoryLabel == catalogues)
        return 7;
    if (categoryLabel == genetics)
        return ExtensionOf(fileName).CmpNoCase("att") == 0 ? 4 : 3;
    return -1;
}

void AppendAgentGroup(std::string& out, int game, const wxArrayString& props,
                      const wxArrayString& cosValues, const std::string& dependencyBlock,
                      const TemplateTexts& texts)
{
    const bool ds = game == GAME_DS;
    const wxString& animationFile = ValueAt(props, PROP_ANIMATION_FILE);

    out += ds ? "group DSAG \"" : "group AGNT \"";
    Put(out, ValueAt(props, PROP_AGENT_NAME));
    out += "\"\r\n\"Agent Type\" 0\r\n";
    AppendDescriptionLines(out, game, props);
    out += "\r\n\"Agent Animation File\" \"";
    Put(out, animationFile);
    out += "\"\r\n\"Agent Animation Gallery\" \"";
    AppendWithoutExtension(out, animationFile);
    out += "\"\r\n\"Agent Animation String\" \"";
    Put(out, ValueAt(props, PROP_ANIMATION_STRING));
    // Bioenergy (C3) and the first sprite image (DS) share one position.
    out += ds ? "\"\r\n\"Agent Sprite First Image\" " : "\"\r\n\"Agent Bioenergy Value\" ";
    Put(out, ValueAt(props, PROP_BIOENERGY));
    AppendCameraLines(out, props);
    if (ds)
        AppendWebLines(out, props);

    // A script in a subfolder keeps its folder, so the compiler finds it.
    out += "\r\n\r\n\"Script Count\" 1\r\n\"Script 1\" @ \"";
    Put(out, CosScriptPath(cosValues));
    // A missing script is marked in the template itself, right after its name.
    if (ValueAt(cosValues, COS_EXISTS) == L"0")
        out += texts.missingScript;
    else
        out += '"';
    out += "\r\n\r\n";
    out += dependencyBlock;

    const wxString& removeScript = ValueAt(props, PROP_REMOVE_SCRIPT);
    if (!removeScript.empty()) {
        out += "\"Remove script\" \"";
        Put(out, removeScript);
        out += '"';
    }
    out += "\r\n\r\n\r\n";
}

void AppendEggGroup(std::string& out, const wxArrayString& eggProps,
                    const std::string& dependencyBlock)
{
    const wxString& maleGlyph = ValueAt(eggProps, EGG_GLYPH_FILE);
    const wxString& femaleGlyph = ValueAt(eggProps, EGG_GLYPH_FILE_2);

    out += "group EGGS \"";
    Put(out, ValueAt(eggProps, EGG_NAME));
    out += "\"\r\n\"Agent Type\" 0\r\n\"Script Count\" 0\r\n\r\n";

    struct GeneticsLine {
        const char* tag;
        int position;
    };
    const GeneticsLine genetics[] = {{"Genetics File", EGG_GENETICS_FILE},
                                     {"Mother Genetic File", EGG_MOTHER_GENETIC_FILE},
                                     {"Father Genetic File", EGG_FATHER_GENETIC_FILE}};
    for (const GeneticsLine& line : genetics) {
        const wxString& value = ValueAt(eggProps, line.position);
        if (value.empty())
            continue;
        out += '"';
        out += line.tag;
        out += "\" \"";
        Put(out, value);
        out += "\"\r\n";
    }

    out += "\"Egg Glyph File\" \"";
    Put(out, maleGlyph);
    out += "\"\r\n\"Egg Glyph File 2\" \"";
    Put(out, femaleGlyph);
    out += "\"\r\n\"Egg Gallery male\" \"";
    AppendWithoutExtension(out, maleGlyph);
    out += "\"\r\n\"Egg Gallery female\" \"";
    AppendWithoutExtension(out, femaleGlyph);
    out += "\"\r\n\"Egg Animation String\" \"";
    Put(out, ValueAt(eggProps, EGG_ANIMATION_STRING));
    out += "\"\r\n\r\n";
    out += dependencyBlock;
}

void AppendDependencyBlock(std::string& out, const std::vector<CategoryFiles>& categories,
                           const TemplateTexts& texts, std::vector<std::string>& inlineLines)
{
    int count = 0;
    for (const CategoryFiles& category : categories)
        for (const wxString& file : category.files)
            if (texts.CategoryCode(category.label, file) >= 0)
                ++count;
    out += "\"Dependency Count\" ";
    AppendDecimal(out, count);
    out += "\r\n";

    int number = 1;
    for (const CategoryFiles& category : categories) {
        for (size_t i = 0; i < category.files.size(); ++i) {
            const wxString& file = category.files[i];
            const int code = texts.CategoryCode(category.label, file);
            if (code < 0)
                continue;  // a node with another label holds no dependencies
            out += "\"Dependency ";
            AppendDecimal(out, number);
            out += "\" \"";
            Put(out, file);
            out += "\"\r\n\"Dependency Category ";
            AppendDecimal(out, number);
            out += "\" ";
            AppendDecimal(out, code);
            out += "\r\n";
            ++number;

            if (FlagAt(category.inlineFlags, i)) {
                std::string line = "inline FILE \"";
                Put(line, file);
                line += "\" \"";
                Put(line, file);
                line += "\"\r\n";
                if (std::find(inlineLines.begin(), inlineLines.end(), line) == inlineLines.end())
                    inlineLines.push_back(line);
            }
        }
    }
    out += "\r\n\r\n";
}

wxString TemplateSeparatorBlock()
{
    return "\r\n\r\n\r\n" +
           wxString(_("(- ooooooooooooooooooooo Next Agent ooooooooooooooooooooo -)")) +
           "\r\n\r\n";
}

wxString NeitherGameComment(const wxString& agentLabel)
{
    return NeitherGameBefore() + agentLabel + NeitherGameAfter();
}

void AppendNeitherGameComment(std::string& out, const wxString& agentLabel,
                              const TemplateTexts& texts)
{
    out += texts.neitherGameBefore;
    Put(out, agentLabel);
    out += texts.neitherGameAfter;
}

wxString FormatAgentGroup(int game, const wxArrayString& props, const wxArrayString& cosValues,
                          const wxString& dependencyBlock)
{
    std::string text;
    AppendAgentGroup(text, game, props, cosValues, TextToUtf8(dependencyBlock), TemplateTexts());
    return Utf8ToText(text);
}

wxString FormatEggGroup(const wxArrayString& eggProps, const wxString& dependencyBlock)
{
    std::string text;
    AppendEggGroup(text, eggProps, TextToUtf8(dependencyBlock));
    return Utf8ToText(text);
}

int DependencyCategoryCode(const wxString& categoryLabel, const wxString& fileName)
{
    return TemplateTexts().CategoryCode(categoryLabel, fileName);
}

wxString FormatDependencyBlock(const std::vector<DependencyCategory>& categories,
                               wxArrayString& inlineLines)
{
    std::vector<CategoryFiles> files;
    for (const DependencyCategory& category : categories)
        files.push_back({category.label, category.files, category.inlineFlags});
    std::vector<std::string> lines;
    for (const wxString& line : inlineLines)
        lines.push_back(TextToUtf8(line));
    std::string text;
    AppendDependencyBlock(text, files, TemplateTexts(), lines);
    for (size_t i = inlineLines.size(); i < lines.size(); ++i)
        inlineLines.Add(Utf8ToText(lines[i]));
    return Utf8ToText(text);
}
