// Turning the agent tree into the text of a PRAY template.
//
// The text is rebuilt whole from the tree every time and kept in the root
// node; the file commands, the template view and the compile run take it
// from there.  The format blocks are plain functions of the value lists
// (template_writer.h); the AgentTree members below only walk the tree and
// collect those lists.
#include "model/template_writer.h"

#include "model/agent_tree.h"
#include "model/text_util.h"

#include <wx/intl.h>

#include <algorithm>

const char* const TEMPLATE_HEADER = "\"en-GB\"\r\n\r\n";

// The translated texts the writer puts in, looked up once per template
// rather than once per agent or file.
struct TemplateTexts {
    TemplateTexts()
        : separator(TemplateSeparatorBlock()),
          missingScript(_("\"     (- Warning: This file is missing in the agent's folder!!!-)")),
          images(_("Images")),
          sounds(_("Sounds")),
          backgrounds(_("Backgrounds")),
          catalogues(_("Catalogues")),
          genetics(_("Genetics"))
    {
    }

    // DependencyCategoryCode with these labels.
    int CategoryCode(const wxString& categoryLabel, const wxString& fileName) const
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

    wxString separator;
    wxString missingScript;
    wxString images, sounds, backgrounds, catalogues, genetics;

    // Buffers one agent or egg after the other writes into; kept, with
    // their room, for the next.
    wxString dependencies;
    wxArrayString inlineLines;
};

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

bool FlagAt(const wxArrayInt& flags, size_t index)
{
    return index < flags.size() && flags[index] != 0;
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

// The files of one category node, without copying them.
struct CategoryFiles {
    wxString label;
    const wxArrayString& files;
    const wxArrayInt& inlineFlags;
};

// See FormatDependencyBlock.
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

// The root node's template text, made to exist if the list is short.
wxString& RootTemplateText(AgentItemData* rootData)
{
    ArrayOfStringArrays& values = rootData->m_record.m_values;
    if (values.empty())
        values.push_back(wxArrayString());
    if (values[0].size() <= size_t(ROOT_TEMPLATE_TEXT))
        values[0].resize(ROOT_TEMPLATE_TEXT + 1);
    return values[0][ROOT_TEMPLATE_TEXT];
}

// The value list at index of a node, or an empty list when there is none.
const wxArrayString& ListOf(AgentItemData* data, size_t index)
{
    static const wxArrayString none;
    if (!data || index >= data->m_record.m_values.size())
        return none;
    return data->m_record.m_values[index];
}

void AppendLines(wxString& out, const wxArrayString& lines)
{
    for (const wxString& line : lines)
        out << line;
}

} // namespace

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

void AgentTree::GenerateTemplate()
{
    wxTreeItemId root = GetRootItem();
    AgentItemData* rootData = GetNodeData(root);
    if (!rootData)
        return;  // only the placeholder root: there is no template to write

    // The text is made in place, in one buffer: the last text's size (or a
    // guess from the number of agents) is reserved, so it is not copied as
    // it grows.
    TemplateTexts texts;
    wxString& out = RootTemplateText(rootData);
    const size_t count = GetChildrenCount(root, false);
    const size_t previous = out.length();
    out.clear();
    out.reserve(std::max(previous, 1500 * count) + 64);
    out << TEMPLATE_HEADER;

    wxTreeItemIdValue cookie;
    wxTreeItemId child = GetFirstChild(root, cookie);
    for (size_t i = 0; i < count && child.IsOk(); ++i, child = GetNextChild(root, cookie)) {
        // An agent is told from an egg by its three children.
        if (GetChildrenCount(child, false) == 3)
            GenerateAgentGroups(child, texts, out);
        else
            GenerateEggGroup(child, texts, out);
        if (i + 1 < count)
            out << texts.separator;
    }
    m_generatedAt = m_changes;
}

void AgentTree::UpdateTemplate()
{
    if (m_generatedAt == m_changes && NodeData(GetRootItem()))
        return;
    GenerateTemplate();
}

void AgentTree::GenerateAgentGroups(wxTreeItemId agent, TemplateTexts& texts, wxString& out)
{
    AgentItemData* agentData = GetNodeData(agent);
    if (!agentData)
        return;
    const bool games[GAME_COUNT] = {FlagAt(agentData->m_record.m_flags, GAME_C3),
                                    FlagAt(agentData->m_record.m_flags, GAME_DS)};
    if (!games[GAME_C3] && !games[GAME_DS]) {
        out << NeitherGameComment(GetItemText(agent));
        return;
    }

    wxTreeItemIdValue cookie;
    const wxTreeItemId creatorInfo = GetFirstChild(agent, cookie);
    const wxTreeItemId cosFile = GetNextChild(agent, cookie);
    AgentItemData* creatorData = GetNodeData(creatorInfo);
    AgentItemData* cosData = GetNodeData(cosFile);

    // Both groups list the same folder, so its block is made once, and its
    // inline lines are written once, after the last group.
    texts.inlineLines.Empty();
    texts.dependencies.clear();
    GenerateDependencies(cosFile, texts, texts.inlineLines, texts.dependencies);
    for (int game = GAME_C3; game < GAME_COUNT; ++game) {
        if (games[game])
            AppendAgentGroup(out, game, ListOf(creatorData, game), ListOf(cosData, game),
                             texts.dependencies, texts);
    }
    AppendLines(out, texts.inlineLines);
}

void AgentTree::GenerateEggGroup(wxTreeItemId egg, TemplateTexts& texts, wxString& out)
{
    wxTreeItemId eggInfo = GetChildAt(egg, 0);
    texts.inlineLines.Empty();
    texts.dependencies.clear();
    GenerateDependencies(eggInfo, texts, texts.inlineLines, texts.dependencies);
    AppendEggGroup(out, ListOf(GetNodeData(eggInfo), 0), texts.dependencies);
    AppendLines(out, texts.inlineLines);
}

void AgentTree::GenerateDependencies(wxTreeItemId item, const TemplateTexts& texts,
                                     wxArrayString& inlineLines, wxString& out)
{
    // The Additional files folder follows the Cosfile (agent) or the
    // Egglayerinfo (egg) node.
    std::vector<CategoryFiles> categories;
    wxTreeItemId folder = item.IsOk() ? GetNextSibling(item) : wxTreeItemId();
    if (folder.IsOk()) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId node = GetFirstChild(folder, cookie); node.IsOk();
             node = GetNextChild(folder, cookie)) {
            AgentItemData* data = GetNodeData(node);
            if (!data || data->m_record.m_kind != NODE_FILE_CATEGORY)
                continue;
            categories.push_back({GetItemText(node), data->m_record.m_strings, data->m_record.m_flags});
        }
    }
    AppendDependencyBlock(out, categories, texts, inlineLines);
}
