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
const wchar_t* const OTHER_DESCRIPTION_CODES[] = {L"de", L"fr", L"es", L"it", L"nl"};

// The entry at index, or "" when the list is too short.  The tree always
// holds complete lists; this only keeps a damaged node from crashing the
// writer.
const wxString& ValueAt(const wxArrayString& list, size_t index)
{
    static const wxString none;
    return index < list.size() ? list[index] : none;
}

// Appends the decimal text of a number, the same in every locale.
void AppendDecimal(wxString& out, int number)
{
    wchar_t digits[16];
    wchar_t* end = digits + WXSIZEOF(digits);
    wchar_t* p = end;
    unsigned value = number < 0 ? 0u - unsigned(number) : unsigned(number);
    do {
        *--p = wchar_t(L'0' + value % 10);
        value /= 10;
    } while (value);
    if (number < 0)
        *--p = L'-';
    out.append(p, size_t(end - p));
}

// Appends a file name without the text from its last '.' on.
void AppendWithoutExtension(wxString& out, const wxString& name)
{
    const int pos = name.Find('.', true);
    out.append(name, 0, pos == wxNOT_FOUND ? name.length() : size_t(pos));
}

// The C3-or-DS description lines: English first, then (DS only) the other
// languages, each only when it has text.
void AppendDescriptionLines(wxString& out, int game, const wxArrayString& props)
{
    const wxString& english = ValueAt(props, PROP_DESCRIPTION);
    if (!english.empty())
        out << L"\r\n\"Agent Description\" \"" << english << L"\"";
    if (game != GAME_DS)
        return;
    for (size_t i = 0; i < WXSIZEOF(OTHER_DESCRIPTION_CODES); ++i) {
        const wxString& description = ValueAt(props, PROP_DESCRIPTION + 1 + i);
        if (!description.empty())
            out << L"\r\n\"Agent Description-" << OTHER_DESCRIPTION_CODES[i] << L"\" \""
                << description << L"\"";
    }
}

// The camera lines, written when either value is set (anything but "0").
void AppendCameraLines(wxString& out, const wxArrayString& props)
{
    const wxString& x = ValueAt(props, PROP_CAMERA_X);
    const wxString& y = ValueAt(props, PROP_CAMERA_Y);
    if (x == L"0" && y == L"0")
        return;
    out << L"\r\n\"Camera X\" " << x << L"\r\n\"Camera Y\" " << y;
}

// The DS web block; without a URL the other web fields are not written.
// The block ends with one more line end than a group without it has.
void AppendWebLines(wxString& out, const wxArrayString& props)
{
    const wxString& url = ValueAt(props, PROP_WEB_URL);
    if (url.empty())
        return;
    struct WebField {
        const wchar_t* tag;
        int position;
    };
    const WebField fields[] = {{L"Web Icon", PROP_WEB_ICON},
                               {L"Web Icon Base", PROP_WEB_ICON_BASE},
                               {L"Web Icon Animation String", PROP_WEB_ICON_ANIMATION_STRING},
                               {L"Web Label", PROP_WEB_LABEL}};
    out << L"\r\n\"Web URL\" \"" << url;
    for (const WebField& field : fields) {
        const wxString& value = ValueAt(props, field.position);
        if (!value.empty())
            out << L"\"\r\n\"" << field.tag << L"\" \"" << value;
    }
    out << L"\"\r\n";
}

} // namespace

TemplateTexts::TemplateTexts()
    : separator(TemplateSeparatorBlock()),
      missingScript(_("\"     (- Warning: This file is missing in the agent's folder!!!-)")),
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

void AppendAgentGroup(wxString& out, int game, const wxArrayString& props,
                      const wxArrayString& cosValues, const wxString& dependencyBlock,
                      const TemplateTexts& texts)
{
    const bool ds = game == GAME_DS;
    const wxString& animationFile = ValueAt(props, PROP_ANIMATION_FILE);

    out << (ds ? L"group DSAG \"" : L"group AGNT \"");
    out << ValueAt(props, PROP_AGENT_NAME) << L"\"\r\n\"Agent Type\" 0\r\n";
    AppendDescriptionLines(out, game, props);
    out << L"\r\n\"Agent Animation File\" \"" << animationFile;
    out << L"\"\r\n\"Agent Animation Gallery\" \"";
    AppendWithoutExtension(out, animationFile);
    out << L"\"\r\n\"Agent Animation String\" \"" << ValueAt(props, PROP_ANIMATION_STRING);
    // Bioenergy (C3) and the first sprite image (DS) share one position.
    out << (ds ? L"\"\r\n\"Agent Sprite First Image\" " : L"\"\r\n\"Agent Bioenergy Value\" ")
        << ValueAt(props, PROP_BIOENERGY);
    AppendCameraLines(out, props);
    if (ds)
        AppendWebLines(out, props);

    // A script in a subfolder keeps its folder, so the compiler finds it.
    out << L"\r\n\r\n\"Script Count\" 1\r\n\"Script 1\" @ \"" << CosScriptPath(cosValues);
    // A missing script is marked in the template itself, right after its name.
    if (ValueAt(cosValues, COS_EXISTS) == L"0")
        out << texts.missingScript;
    else
        out << L"\"";
    out << L"\r\n\r\n" << dependencyBlock;

    const wxString& removeScript = ValueAt(props, PROP_REMOVE_SCRIPT);
    if (!removeScript.empty())
        out << L"\"Remove script\" \"" << removeScript << L"\"";
    out << L"\r\n\r\n\r\n";
}

void AppendEggGroup(wxString& out, const wxArrayString& eggProps, const wxString& dependencyBlock)
{
    const wxString& maleGlyph = ValueAt(eggProps, EGG_GLYPH_FILE);
    const wxString& femaleGlyph = ValueAt(eggProps, EGG_GLYPH_FILE_2);

    out << L"group EGGS \"" << ValueAt(eggProps, EGG_NAME)
        << L"\"\r\n\"Agent Type\" 0\r\n\"Script Count\" 0\r\n\r\n";

    struct GeneticsLine {
        const wchar_t* tag;
        int position;
    };
    const GeneticsLine genetics[] = {{L"Genetics File", EGG_GENETICS_FILE},
                                     {L"Mother Genetic File", EGG_MOTHER_GENETIC_FILE},
                                     {L"Father Genetic File", EGG_FATHER_GENETIC_FILE}};
    for (const GeneticsLine& line : genetics) {
        const wxString& value = ValueAt(eggProps, line.position);
        if (!value.empty())
            out << L"\"" << line.tag << L"\" \"" << value << L"\"\r\n";
    }

    out << L"\"Egg Glyph File\" \"" << maleGlyph << L"\"\r\n\"Egg Glyph File 2\" \"" << femaleGlyph;
    out << L"\"\r\n\"Egg Gallery male\" \"";
    AppendWithoutExtension(out, maleGlyph);
    out << L"\"\r\n\"Egg Gallery female\" \"";
    AppendWithoutExtension(out, femaleGlyph);
    out << L"\"\r\n\"Egg Animation String\" \"" << ValueAt(eggProps, EGG_ANIMATION_STRING)
        << L"\"\r\n\r\n";
    out << dependencyBlock;
}

void AppendDependencyBlock(wxString& out, const std::vector<CategoryFiles>& categories,
                           const TemplateTexts& texts, wxArrayString& inlineLines)
{
    int count = 0;
    for (const CategoryFiles& category : categories)
        for (const wxString& file : category.files)
            if (texts.CategoryCode(category.label, file) >= 0)
                ++count;
    out << L"\"Dependency Count\" ";
    AppendDecimal(out, count);
    out << L"\r\n";

    int number = 1;
    for (const CategoryFiles& category : categories) {
        for (size_t i = 0; i < category.files.size(); ++i) {
            const wxString& file = category.files[i];
            const int code = texts.CategoryCode(category.label, file);
            if (code < 0)
                continue;  // a node with another label holds no dependencies
            out << L"\"Dependency ";
            AppendDecimal(out, number);
            out << L"\" \"" << file << L"\"\r\n\"Dependency Category ";
            AppendDecimal(out, number);
            out << L"\" ";
            AppendDecimal(out, code);
            out << L"\r\n";
            ++number;

            if (FlagAt(category.inlineFlags, i)) {
                wxString line;
                line << L"inline FILE \"" << file << L"\" \"" << file << L"\"\r\n";
                if (inlineLines.Index(line, true) == wxNOT_FOUND)
                    inlineLines.Add(line);
            }
        }
    }
    out << L"\r\n\r\n";
}

wxString TemplateSeparatorBlock()
{
    return "\r\n\r\n\r\n" +
           wxString(_("(- ooooooooooooooooooooo Next Agent ooooooooooooooooooooo -)")) +
           "\r\n\r\n";
}

wxString NeitherGameComment(const wxString& agentLabel)
{
    return "\r\n\r\n\r\n" + wxString(_("(- Agent: ")) + agentLabel + " -)\r\n(- " +
           _("You must specify whether it is an agent for DS or/and C3!") + " -)\r\n\r\n\r\n";
}

wxString FormatAgentGroup(int game, const wxArrayString& props, const wxArrayString& cosValues,
                          const wxString& dependencyBlock)
{
    wxString text;
    AppendAgentGroup(text, game, props, cosValues, dependencyBlock, TemplateTexts());
    return text;
}

wxString FormatEggGroup(const wxArrayString& eggProps, const wxString& dependencyBlock)
{
    wxString text;
    AppendEggGroup(text, eggProps, dependencyBlock);
    return text;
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
    wxString text;
    AppendDependencyBlock(text, files, TemplateTexts(), inlineLines);
    return text;
}
