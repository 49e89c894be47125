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

const char* const TEMPLATE_HEADER = "\"en-GB\"\r\n\r\n";

namespace {

// Language codes of the DS descriptions after the English one, in the order
// of their positions PROP_DESCRIPTION + 1 ... + 5.
const char* const OTHER_DESCRIPTION_CODES[] = {"de", "fr", "es", "it", "nl"};

// The entry at index, or "" when the list is too short.  The tree always
// holds complete lists; this only keeps a damaged node from crashing the
// writer.
wxString ValueAt(const wxArrayString& list, size_t index)
{
    return index < list.size() ? list[index] : wxString();
}

bool FlagAt(const wxArrayInt& flags, size_t index)
{
    return index < flags.size() && flags[index] != 0;
}

// Decimal text of a number, the same in every locale.
wxString DecimalText(int number)
{
    return wxString::Format("%i", number);
}

// The C3-or-DS description lines: English first, then (DS only) the other
// languages, each only when it has text.
wxString DescriptionLines(int game, const wxArrayString& props)
{
    wxString text;
    wxString english = ValueAt(props, PROP_DESCRIPTION);
    if (!english.empty())
        text << "\r\n\"Agent Description\" \"" << english << "\"";
    if (game != GAME_DS)
        return text;
    for (size_t i = 0; i < WXSIZEOF(OTHER_DESCRIPTION_CODES); ++i) {
        wxString description = ValueAt(props, PROP_DESCRIPTION + 1 + i);
        if (!description.empty())
            text << "\r\n\"Agent Description-" << OTHER_DESCRIPTION_CODES[i] << "\" \""
                 << description << "\"";
    }
    return text;
}

// The camera lines, written when either value is set (anything but "0").
wxString CameraLines(const wxArrayString& props)
{
    wxString x = ValueAt(props, PROP_CAMERA_X);
    wxString y = ValueAt(props, PROP_CAMERA_Y);
    if (x == "0" && y == "0")
        return wxString();
    return "\r\n\"Camera X\" " + x + "\r\n\"Camera Y\" " + y;
}

// The DS web block; without a URL the other web fields are not written.
// The block ends with one more line end than a group without it has.
wxString WebLines(const wxArrayString& props)
{
    wxString url = ValueAt(props, PROP_WEB_URL);
    if (url.empty())
        return wxString();
    struct WebField {
        const char* tag;
        int position;
    };
    const WebField fields[] = {{"Web Icon", PROP_WEB_ICON},
                               {"Web Icon Base", PROP_WEB_ICON_BASE},
                               {"Web Icon Animation String", PROP_WEB_ICON_ANIMATION_STRING},
                               {"Web Label", PROP_WEB_LABEL}};
    wxString text = "\r\n\"Web URL\" \"" + url;
    for (const WebField& field : fields) {
        wxString value = ValueAt(props, field.position);
        if (!value.empty())
            text << "\"\r\n\"" << field.tag << "\" \"" << value;
    }
    text << "\"\r\n";
    return text;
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

// Appends to the template text of the tree's root (nothing while the tree
// only holds its placeholder root, which has no data).
void AppendTemplateText(AgentTree& tree, const wxString& text)
{
    AgentItemData* rootData = tree.GetNodeData(tree.GetRootItem());
    if (rootData)
        RootTemplateText(rootData) += text;
}

// The value list at index of a node, or an empty list when there is none.
wxArrayString ListOf(AgentItemData* data, size_t index)
{
    if (!data || index >= data->m_record.m_values.size())
        return wxArrayString();
    return data->m_record.m_values[index];
}

wxString JoinedLines(const wxArrayString& lines)
{
    wxString text;
    for (const wxString& line : lines)
        text += line;
    return text;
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
    const bool ds = game == GAME_DS;
    wxString animationFile = ValueAt(props, PROP_ANIMATION_FILE);

    wxString text = ds ? "group DSAG \"" : "group AGNT \"";
    text << ValueAt(props, PROP_AGENT_NAME) << "\"\r\n\"Agent Type\" 0\r\n";
    text << DescriptionLines(game, props);
    text << "\r\n\"Agent Animation File\" \"" << animationFile;
    text << "\"\r\n\"Agent Animation Gallery\" \"" << WithoutExtension(animationFile);
    text << "\"\r\n\"Agent Animation String\" \"" << ValueAt(props, PROP_ANIMATION_STRING);
    // Bioenergy (C3) and the first sprite image (DS) share one position.
    text << (ds ? "\"\r\n\"Agent Sprite First Image\" " : "\"\r\n\"Agent Bioenergy Value\" ")
         << ValueAt(props, PROP_BIOENERGY);
    text << CameraLines(props);
    if (ds)
        text << WebLines(props);

    // A script in a subfolder keeps its folder, so the compiler finds it.
    text << "\r\n\r\n\"Script Count\" 1\r\n\"Script 1\" @ \"" << CosScriptPath(cosValues);
    // A missing script is marked in the template itself, right after its name.
    if (ValueAt(cosValues, COS_EXISTS) == "0")
        text << _("\"     (- Warning: This file is missing in the agent's folder!!!-)");
    else
        text << "\"";
    text << "\r\n\r\n" << dependencyBlock;

    wxString removeScript = ValueAt(props, PROP_REMOVE_SCRIPT);
    if (!removeScript.empty())
        text << "\"Remove script\" \"" << removeScript << "\"";
    text << "\r\n\r\n\r\n";
    return text;
}

wxString FormatEggGroup(const wxArrayString& eggProps, const wxString& dependencyBlock)
{
    wxString maleGlyph = ValueAt(eggProps, EGG_GLYPH_FILE);
    wxString femaleGlyph = ValueAt(eggProps, EGG_GLYPH_FILE_2);

    wxString text = "group EGGS \"" + ValueAt(eggProps, EGG_NAME) +
                    "\"\r\n\"Agent Type\" 0\r\n\"Script Count\" 0\r\n\r\n";

    struct GeneticsLine {
        const char* tag;
        int position;
    };
    const GeneticsLine genetics[] = {{"Genetics File", EGG_GENETICS_FILE},
                                     {"Mother Genetic File", EGG_MOTHER_GENETIC_FILE},
                                     {"Father Genetic File", EGG_FATHER_GENETIC_FILE}};
    for (const GeneticsLine& line : genetics) {
        wxString value = ValueAt(eggProps, line.position);
        if (!value.empty())
            text << "\"" << line.tag << "\" \"" << value << "\"\r\n";
    }

    text << "\"Egg Glyph File\" \"" << maleGlyph << "\"\r\n\"Egg Glyph File 2\" \"" << femaleGlyph;
    text << "\"\r\n\"Egg Gallery male\" \"" << WithoutExtension(maleGlyph);
    text << "\"\r\n\"Egg Gallery female\" \"" << WithoutExtension(femaleGlyph);
    text << "\"\r\n\"Egg Animation String\" \"" << ValueAt(eggProps, EGG_ANIMATION_STRING)
         << "\"\r\n\r\n";
    text << dependencyBlock;
    return text;
}

int DependencyCategoryCode(const wxString& categoryLabel, const wxString& fileName)
{
    // Tested in this order, so that the first matching translation wins.
    if (categoryLabel == _("Images"))
        return 2;
    if (categoryLabel == _("Sounds"))
        return 1;
    if (categoryLabel == _("Backgrounds"))
        return 6;
    if (categoryLabel == _("Catalogues"))
        return 7;
    if (categoryLabel == _("Genetics"))
        return ExtensionOf(fileName).CmpNoCase("att") == 0 ? 4 : 3;
    return -1;
}

wxString FormatDependencyBlock(const std::vector<DependencyCategory>& categories,
                               wxArrayString& inlineLines)
{
    int number = 1;
    wxString body;
    for (const DependencyCategory& category : categories) {
        for (size_t i = 0; i < category.files.size(); ++i) {
            const wxString& file = category.files[i];
            int code = DependencyCategoryCode(category.label, file);
            if (code < 0)
                continue;  // a node with another label holds no dependencies
            wxString k = DecimalText(number);
            body << "\"Dependency " << k << "\" \"" << file << "\"\r\n\"Dependency Category " << k
                 << "\" " << DecimalText(code) << "\r\n";
            ++number;

            if (FlagAt(category.inlineFlags, i)) {
                wxString line = "inline FILE \"" + file + "\" \"" + file + "\"\r\n";
                if (inlineLines.Index(line, true) == wxNOT_FOUND)
                    inlineLines.Add(line);
            }
        }
    }
    return "\"Dependency Count\" " + DecimalText(number - 1) + "\r\n" + body + "\r\n\r\n";
}

void AgentTree::GenerateTemplate()
{
    wxTreeItemId root = GetRootItem();
    AgentItemData* rootData = GetNodeData(root);
    if (!rootData)
        return;  // only the placeholder root: there is no template to write
    RootTemplateText(rootData) = TEMPLATE_HEADER;

    const size_t count = GetChildrenCount(root, false);
    wxTreeItemIdValue cookie;
    wxTreeItemId child = GetFirstChild(root, cookie);
    for (size_t i = 0; i < count && child.IsOk(); ++i, child = GetNextChild(root, cookie)) {
        // An agent is told from an egg by its three children.
        if (GetChildrenCount(child, false) == 3)
            GenerateAgentGroups(child);
        else
            GenerateEggGroup(child);
        if (i + 1 < count)
            AppendTemplateText(*this, TemplateSeparatorBlock());
    }
}

void AgentTree::GenerateAgentGroups(wxTreeItemId agent)
{
    AgentItemData* agentData = GetNodeData(agent);
    if (!agentData)
        return;
    const bool games[GAME_COUNT] = {FlagAt(agentData->m_record.m_flags, GAME_C3),
                                    FlagAt(agentData->m_record.m_flags, GAME_DS)};
    if (!games[GAME_C3] && !games[GAME_DS]) {
        AppendTemplateText(*this, NeitherGameComment(GetItemText(agent)));
        return;
    }

    wxTreeItemId creatorInfo = GetChildAt(agent, 0);
    wxTreeItemId cosFile = GetChildAt(agent, 1);
    AgentItemData* creatorData = GetNodeData(creatorInfo);
    AgentItemData* cosData = GetNodeData(cosFile);

    // Both groups list the same folder, so its inline lines are collected
    // once and written once, after the last group.
    wxArrayString inlineLines;
    wxString text;
    for (int game = GAME_C3; game < GAME_COUNT; ++game) {
        if (games[game])
            text << FormatAgentGroup(game, ListOf(creatorData, game), ListOf(cosData, game),
                                     GenerateDependencies(cosFile, inlineLines));
    }
    text << JoinedLines(inlineLines);
    AppendTemplateText(*this, text);
}

void AgentTree::GenerateEggGroup(wxTreeItemId egg)
{
    wxTreeItemId eggInfo = GetChildAt(egg, 0);
    wxArrayString inlineLines;
    wxString text = FormatEggGroup(ListOf(GetNodeData(eggInfo), 0),
                                   GenerateDependencies(eggInfo, inlineLines));
    text << JoinedLines(inlineLines);
    AppendTemplateText(*this, text);
}

wxString AgentTree::GenerateDependencies(wxTreeItemId item, wxArrayString& inlineLines)
{
    // The Additional files folder follows the Cosfile (agent) or the
    // Egglayerinfo (egg) node.
    std::vector<DependencyCategory> categories;
    wxTreeItemId folder = item.IsOk() ? GetNextSibling(item) : wxTreeItemId();
    if (folder.IsOk()) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId node = GetFirstChild(folder, cookie); node.IsOk();
             node = GetNextChild(folder, cookie)) {
            AgentItemData* data = GetNodeData(node);
            if (!data || data->m_record.m_kind != NODE_FILE_CATEGORY)
                continue;
            categories.push_back(
                {GetItemText(node), data->m_record.m_strings, data->m_record.m_flags});
        }
    }
    return FormatDependencyBlock(categories, inlineLines);
}
