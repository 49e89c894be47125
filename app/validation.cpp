// Checking the template before PRAYBuilder runs, and the corrections the
// program can make by itself.
//
// Every problem becomes a row of MainFrame::m_errorTexts/m_errorStates. A
// header row names an agent (one header per game) or an egg and holds its
// 1-based position among the root's children; the message rows below it
// hold ERROR_SKIP, ERROR_CORRECT or ERROR_MANUAL. m_errorGames carries the
// game of each row, so a correction reaches exactly the item and game it
// was found for, even when two items share a name.
#include "app/main_frame.h"

#include "app/error_list_window.h"

#include "model/agent_tree.h"
#include "model/text_util.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <algorithm>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

const int NO_GAME = -1;

// The translated texts of the rows; corrections compare rows with them.
struct RowTexts {
    wxString agentHeader = _("Agent '");
    wxString eggHeader = _("Egg '");
    wxString isMissing = _(" is missing");
    wxString agentName = _("Give a name for the agent!");
    wxString namesEqual = _("The name of the agent has to be different for C3 and DS!");
    wxString animationNone =
        _("Agent Animation File: Give a image file to display on the creator screen");
    wxString animationExtension = _("Agent Animation File: Wrong or missing extension!!");
    wxString animationString = _("Agent Animation String: Only figures are allowed here");
    wxString cosFile = _(".cos file: ");
    wxString eggName = _("Give a name for the egg!");
    wxString maleNone =
        _("Egg Glyph File (male): Give a image file to display on the egglayer screen");
    wxString maleExtension = _("Egg Glyph File (male): Wrong or missing extension!!");
    wxString femaleNone =
        _("Egg Glyph File (female): Give a image file to display on the egglayer screen");
    wxString femaleExtension = _("Egg Glyph File (female): Wrong or missing extension!!");
    wxString eggAnimationString = _("Egg Animation String: Only figures are allowed here");
    wxString fatherExtension = _("Father Genetic File: Filename has to be without extension!");
    wxString motherMissing = _("Mother Genetic File: When you give a father genetic file you "
                               "also need to give one for the mother!");
    wxString motherExtension = _("Mother Genetic File: Filename has to be without extension!");
    wxString geneticsNone =
        _("Genetics File: Give a genetic file (at least needed for C3 egglayer)");
    wxString geneticsExtension = _("Genetics File: Filename has to be without extension!");
    wxString imagePlaceholder = _("<filename>.c16");
    wxString geneticsPlaceholder = _("<filename w/o extension>*");
    wxString newEgg = _("New Egg");
};

// The three parallel row lists of the main window, changed together.
class ErrorRows {
public:
    explicit ErrorRows(MainFrame& frame)
        : m_texts(frame.m_errorTexts), m_states(frame.m_errorStates),
          m_games(frame.m_errorGames)
    {
        // Rows put in by someone else without a game get "no game".
        while (m_games.size() < m_texts.size())
            m_games.Add(NO_GAME);
    }

    size_t Count() const { return m_texts.size(); }
    const wxString& Text(size_t i) const { return m_texts[i]; }
    int State(size_t i) const { return m_states[i]; }
    int Game(size_t i) const { return m_games[i]; }

    bool IsHeader(size_t i) const { return IsErrorHeaderRow(m_texts[i]); }

    // The header of the item (and game) whose checks follow: "<kind>
    // '<name>':" with the item's position. It goes into the list only with
    // the first row under it, so an item without problems leaves none.
    void BeginItem(const wxString& kind, const wxString& name, int position, int game)
    {
        m_headerKind = &kind;
        m_headerName = &name;
        m_headerPosition = position;
        m_headerGame = game;
    }
    // The game of the item being checked.
    int ItemGame() const { return m_headerGame; }

    // A row under the item begun last.
    void Add(const wxString& text, int state, int game)
    {
        if (m_headerKind) {
            Append(*m_headerKind + *m_headerName + "':", m_headerPosition, m_headerGame);
            m_headerKind = nullptr;
        }
        Append(text, state, game);
    }

    void RemoveAt(size_t i)
    {
        m_texts.RemoveAt(i);
        m_states.RemoveAt(i);
        m_games.RemoveAt(i);
    }

    // A header that got no rows does not stay.
    void DropTrailingHeader()
    {
        if (Count() > 0 && IsHeader(Count() - 1))
            RemoveAt(Count() - 1);
    }

private:
    void Append(const wxString& text, int state, int game)
    {
        m_texts.Add(text);
        m_states.Add(state);
        m_games.Add(game);
    }

    wxArrayString& m_texts;
    wxArrayInt& m_states;
    wxArrayInt& m_games;
    const wxString* m_headerKind = nullptr;  // null: no header waiting
    const wxString* m_headerName = nullptr;
    int m_headerPosition = 0;
    int m_headerGame = NO_GAME;
};

// Entry i of a value list, "" when the list is shorter.
const wxString& ValueAt(const wxArrayString& list, size_t i)
{
    static const wxString none;
    return i < list.size() ? list[i] : none;
}

void SetValueAt(wxArrayString& list, size_t i, const wxString& value)
{
    if (i < list.size())
        list[i] = value;
}

bool IsImageName(const wxString& name)
{
    const wxString ext = ExtensionOf(name);
    return ext.CmpNoCase(wxS("c16")) == 0 || ext.CmpNoCase(wxS("s16")) == 0;
}

// An empty name has no extension, so it never counts as a ".gen" file.
bool HasGenExtension(const wxString& name)
{
    return !name.empty() && ExtensionOf(name).CmpNoCase(wxS("gen")) == 0;
}

bool IsFigureOrBlank(wxUniChar c)
{
    return (c >= '0' && c <= '9') || c == ' ';
}

bool OnlyFiguresAndBlanks(const wxString& text)
{
    for (wxUniChar c : text)
        if (!IsFigureOrBlank(c))
            return false;
    return true;
}

wxString KeepFiguresAndBlanks(const wxString& text)
{
    wxString kept;
    for (wxUniChar c : text)
        if (IsFigureOrBlank(c))
            kept += c;
    return kept;
}

wxString WithC16Extension(const wxString& name)
{
    return WithoutExtension(name) + ".c16";
}

// Empty, or still the placeholder that new agents and eggs get.
bool IsImageUnset(const wxString& name, const RowTexts& t)
{
    return name.empty() || name.CmpNoCase(t.imagePlaceholder) == 0;
}

// A node's data to be corrected.
AgentItemData* DataOf(AgentTree* tree, const wxTreeItemId& item)
{
    return tree->GetNodeData(item);
}

// A node's data to be checked: checking changes nothing.
const AgentItemData* DataOf(const AgentTree* tree, const wxTreeItemId& item)
{
    return tree->NodeData(item);
}

// The value list of a node at index, or nullptr when the node has none;
// writable when the data is.
template <typename Data>
auto ListOf(Data* data, size_t index) -> decltype(&data->m_record.m_values[index])
{
    if (!data || index >= data->m_record.m_values.size())
        return nullptr;
    return &data->m_record.m_values[index];
}

// The checks of one game of an agent.
void CheckAgentGame(const wxArrayString& p, const wxArrayString& cos, const wxString& cosName,
                    bool namesEqual, int game, ErrorRows& rows, const RowTexts& t)
{
    if (ValueAt(p, PROP_AGENT_NAME).empty())
        rows.Add(t.agentName, ERROR_MANUAL, game);
    if (namesEqual)
        rows.Add(t.namesEqual, ERROR_CORRECT, game);
    const wxString& animation = ValueAt(p, PROP_ANIMATION_FILE);
    if (IsImageUnset(animation, t))
        rows.Add(t.animationNone, ERROR_MANUAL, game);
    else if (!IsImageName(animation))
        rows.Add(t.animationExtension, ERROR_CORRECT, game);
    if (!OnlyFiguresAndBlanks(ValueAt(p, PROP_ANIMATION_STRING)))
        rows.Add(t.animationString, ERROR_CORRECT, game);
    if (ValueAt(cos, COS_EXISTS) == wxS("0"))
        rows.Add(t.cosFile + cosName + t.isMissing, ERROR_MANUAL, game);
}

// Adds an agent's header and rows for each game it is made for. An agent
// made for neither game is not examined at all: the template carries none
// of its groups or files. Returns false for such an agent.
bool ValidateAgent(const AgentTree* tree, const wxTreeItemId& agent, int position,
                   ErrorRows& rows, const RowTexts& t)
{
    const AgentItemData* agentData = DataOf(tree, agent);
    const AgentItemData* creatorInfo = DataOf(tree, tree->GetChildAt(agent, 0));
    const AgentItemData* cosFile = DataOf(tree, tree->GetChildAt(agent, 1));
    if (!agentData || !creatorInfo || !cosFile)
        return false;
    const wxArrayInt& flags = agentData->m_record.m_flags;
    std::vector<int> games;
    for (int game : {GAME_C3, GAME_DS})
        if (size_t(game) < flags.size() && flags[game] != 0)
            games.push_back(game);
    if (games.empty())
        return false;

    static const wxArrayString none;
    for (int game : games) {
        const wxArrayString* p = ListOf(creatorInfo, game);
        const wxArrayString* cos = ListOf(cosFile, game);
        bool namesEqual = false;
        if (game == GAME_DS && games.size() == 2) {
            const wxArrayString* c3 = ListOf(creatorInfo, GAME_C3);
            namesEqual = c3 && p && ValueAt(*c3, PROP_AGENT_NAME) == ValueAt(*p, PROP_AGENT_NAME);
        }
        rows.BeginItem(t.agentHeader, ValueAt(p ? *p : none, PROP_AGENT_NAME), position, game);
        CheckAgentGame(p ? *p : none, cos ? *cos : none,
                       ValueAt(agentData->m_record.m_strings, size_t(game)), namesEqual, game,
                       rows, t);
    }
    return true;
}

void ValidateEgg(const AgentTree* tree, const wxTreeItemId& egg, int position, ErrorRows& rows,
                 const RowTexts& t)
{
    static const wxArrayString none;
    const wxArrayString* list = ListOf(DataOf(tree, tree->GetChildAt(egg, 0)), 0);
    const wxArrayString& e = list ? *list : none;

    const wxString& name = ValueAt(e, EGG_NAME);
    rows.BeginItem(t.eggHeader, name, position, NO_GAME);

    if (name.empty() || name == t.newEgg)
        rows.Add(t.eggName, ERROR_MANUAL, NO_GAME);
    const wxString& male = ValueAt(e, EGG_GLYPH_FILE);
    if (IsImageUnset(male, t))
        rows.Add(t.maleNone, ERROR_MANUAL, NO_GAME);
    else if (!IsImageName(male))
        rows.Add(t.maleExtension, ERROR_CORRECT, NO_GAME);
    const wxString& female = ValueAt(e, EGG_GLYPH_FILE_2);
    if (IsImageUnset(female, t))
        rows.Add(t.femaleNone, ERROR_MANUAL, NO_GAME);
    else if (!IsImageName(female))
        rows.Add(t.femaleExtension, ERROR_CORRECT, NO_GAME);
    if (!OnlyFiguresAndBlanks(ValueAt(e, EGG_ANIMATION_STRING)))
        rows.Add(t.eggAnimationString, ERROR_CORRECT, NO_GAME);
    const wxString& mother = ValueAt(e, EGG_MOTHER_GENETIC_FILE);
    const wxString& father = ValueAt(e, EGG_FATHER_GENETIC_FILE);
    if (HasGenExtension(father))
        rows.Add(t.fatherExtension, ERROR_CORRECT, NO_GAME);
    if (mother.empty() && !father.empty())
        rows.Add(t.motherMissing, ERROR_CORRECT, NO_GAME);
    else if (HasGenExtension(mother))
        rows.Add(t.motherExtension, ERROR_CORRECT, NO_GAME);
    const wxString& genetics = ValueAt(e, EGG_GENETICS_FILE);
    if (genetics.empty() || genetics == t.geneticsPlaceholder)
        rows.Add(t.geneticsNone,
                 mother.empty() && father.empty() ? ERROR_MANUAL : ERROR_CORRECT, NO_GAME);
    else if (HasGenExtension(genetics))
        rows.Add(t.geneticsExtension, ERROR_CORRECT, NO_GAME);
}

// The category nodes of an item's Additional files folder (its last child).
std::vector<wxTreeItemId> CategoriesOf(const AgentTree* tree, const wxTreeItemId& item)
{
    std::vector<wxTreeItemId> categories;
    wxTreeItemId folder = tree->GetLastChild(item);
    if (!folder.IsOk())
        return categories;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(folder, cookie); c.IsOk();
         c = tree->GetNextChild(folder, cookie)) {
        const AgentItemData* data = DataOf(tree, c);
        if (data && data->m_record.m_kind == NODE_FILE_CATEGORY)
            categories.push_back(c);
    }
    return categories;
}

// The bytes the file system knows a name by: ASCII as it is, any other
// name through the file-name conversion.
std::string FileNameBytes(const wxString& name)
{
    std::string bytes;
    bytes.reserve(name.length());
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it) {
        if (!(*it).IsAscii()) {
            const wxCharBuffer converted = name.fn_str();
            return converted.data() ? converted.data() : "";
        }
        bytes += char((*it).GetValue());
    }
    return bytes;
}

// The files of the template's folder. The first few names are looked up
// one by one; past that the folder is read once, and a name it lists as a
// regular file is there without a look-up of its own.
class FolderFiles {
public:
    explicit FolderFiles(const wxString& folder) : m_folder(folder) {}

    bool Exists(const wxString& name)
    {
        if (!m_listed && ++m_lookups > LOOKUPS_BEFORE_LISTING)
            ReadListing();
        if (m_listed &&
            std::binary_search(m_regularFiles.begin(), m_regularFiles.end(), FileNameBytes(name)))
            return true;
        // Links, names with a folder in them, and names that a file system
        // which ignores case lists in another spelling.
        return wxFileExists(m_folder + name);
    }

private:
    static const int LOOKUPS_BEFORE_LISTING = 32;

    void ReadListing()
    {
        m_listed = true;
        DIR* dir = opendir(m_folder.empty() ? "." : static_cast<const char*>(m_folder.fn_str()));
        if (!dir)
            return;
        while (const dirent* entry = readdir(dir))
            if (entry->d_type == DT_REG)
                m_regularFiles.emplace_back(entry->d_name);
        closedir(dir);
        std::sort(m_regularFiles.begin(), m_regularFiles.end());
    }

    wxString m_folder;
    int m_lookups = 0;
    bool m_listed = false;
    std::vector<std::string> m_regularFiles;  // sorted
};

// Every INLINE file must be in the template's folder: PRAYBuilder copies it
// into the agent file.
void CheckInlineFiles(const AgentTree* tree, const wxTreeItemId& item, FolderFiles& folder,
                      ErrorRows& rows, const RowTexts& t)
{
    const int game = rows.ItemGame();
    for (const wxTreeItemId& category : CategoriesOf(tree, item)) {
        const AgentItemRecord& record = DataOf(tree, category)->m_record;
        for (size_t i = 0; i < record.m_strings.size(); ++i) {
            if (i >= record.m_flags.size() || record.m_flags[i] == 0)
                continue;
            if (!folder.Exists(record.m_strings[i]))
                rows.Add(tree->GetItemText(category) + ": " + record.m_strings[i] + t.isMissing,
                         ERROR_CORRECT, game);
        }
    }
}

// A ticked row together with the item and game its header names.
struct Correction {
    int position;
    int game;
    bool egg;
    wxString text;
};

// A missing-file row: "<category label>: <file name> is missing". The
// category is the label the row begins with, the file name what stands
// between ": " and the trailing " is missing", so a file name that holds
// another category's label, or a dot, cannot mislead it.
void ClearInlineFlag(AgentTree* tree, const wxTreeItemId& item, const wxString& row,
                     const RowTexts& t)
{
    if (!row.EndsWith(t.isMissing))
        return;
    for (const wxTreeItemId& category : CategoriesOf(tree, item)) {
        const wxString prefix = tree->GetItemText(category) + ": ";
        if (!row.StartsWith(prefix))
            continue;
        const wxString name =
            row.Mid(prefix.length(), row.length() - prefix.length() - t.isMissing.length());
        AgentItemRecord& record = DataOf(tree, category)->m_record;
        // A name listed twice has a row for each entry: clear the first one
        // that is still INLINE.
        for (size_t i = 0; i < record.m_strings.size() && i < record.m_flags.size(); ++i)
            if (record.m_strings[i] == name && record.m_flags[i] != 0) {
                record.m_flags[i] = 0;
                return;
            }
        return;
    }
}

void CorrectAgent(AgentTree* tree, const wxTreeItemId& agent, const Correction& c,
                  const RowTexts& t)
{
    if (c.game != GAME_C3 && c.game != GAME_DS)
        return;
    wxArrayString* p = ListOf(DataOf(tree, tree->GetChildAt(agent, 0)), size_t(c.game));
    if (!p)
        return;
    if (c.text == t.namesEqual)
        SetValueAt(*p, PROP_AGENT_NAME, ValueAt(*p, PROP_AGENT_NAME) + " DS");
    else if (c.text == t.animationExtension)
        SetValueAt(*p, PROP_ANIMATION_FILE, WithC16Extension(ValueAt(*p, PROP_ANIMATION_FILE)));
    else if (c.text == t.animationString)
        SetValueAt(*p, PROP_ANIMATION_STRING,
                   KeepFiguresAndBlanks(ValueAt(*p, PROP_ANIMATION_STRING)));
    else
        ClearInlineFlag(tree, agent, c.text, t);
}

void CorrectEgg(AgentTree* tree, const wxTreeItemId& egg, const Correction& c, const RowTexts& t)
{
    wxArrayString* e = ListOf(DataOf(tree, tree->GetChildAt(egg, 0)), 0);
    if (!e)
        return;
    const wxString mother = ValueAt(*e, EGG_MOTHER_GENETIC_FILE);
    const wxString father = ValueAt(*e, EGG_FATHER_GENETIC_FILE);
    if (c.text == t.maleExtension)
        SetValueAt(*e, EGG_GLYPH_FILE, WithC16Extension(ValueAt(*e, EGG_GLYPH_FILE)));
    else if (c.text == t.femaleExtension)
        SetValueAt(*e, EGG_GLYPH_FILE_2, WithC16Extension(ValueAt(*e, EGG_GLYPH_FILE_2)));
    else if (c.text == t.eggAnimationString)
        SetValueAt(*e, EGG_ANIMATION_STRING,
                   KeepFiguresAndBlanks(ValueAt(*e, EGG_ANIMATION_STRING)));
    else if (c.text == t.geneticsNone) {
        if (!mother.empty())
            SetValueAt(*e, EGG_GENETICS_FILE, mother);
        else if (!father.empty())
            SetValueAt(*e, EGG_GENETICS_FILE, father);
    } else if (c.text == t.geneticsExtension)
        SetValueAt(*e, EGG_GENETICS_FILE, WithoutExtension(ValueAt(*e, EGG_GENETICS_FILE)));
    else if (c.text == t.motherExtension)
        SetValueAt(*e, EGG_MOTHER_GENETIC_FILE, WithoutExtension(mother));
    else if (c.text == t.fatherExtension)
        SetValueAt(*e, EGG_FATHER_GENETIC_FILE, WithoutExtension(father));
    else if (c.text == t.motherMissing)
        SetValueAt(*e, EGG_MOTHER_GENETIC_FILE, father);
    else
        ClearInlineFlag(tree, egg, c.text, t);
}

} // namespace

void MainFrame::ValidateTemplate()
{
    const RowTexts t;
    ErrorRows rows(*this);
    wxTreeItemId root = m_agentTree->GetRootItem();
    const AgentTree* tree = m_agentTree;
    if (!root.IsOk() || !tree->NodeData(root))
        return;
    FolderFiles folder(FolderWithSeparator(g_templatePath));
    int position = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk();
         child = tree->GetNextChild(root, cookie)) {
        ++position;
        if (tree->IsAgent(child)) {
            if (!ValidateAgent(tree, child, position, rows, t))
                continue;
        } else {
            ValidateEgg(tree, child, position, rows, t);
        }
        CheckInlineFiles(tree, child, folder, rows, t);
    }
}

void MainFrame::ApplyCorrections()
{
    const RowTexts t;
    ErrorRows rows(*this);

    // Collect the ticked rows, each with the item and game of its header,
    // in the order of the list.
    std::vector<Correction> corrections;
    for (size_t i = rows.Count(); i-- > 0;) {
        if (rows.IsHeader(i) || rows.State(i) != ERROR_CORRECT)
            continue;
        size_t header = i;
        while (header > 0 && !rows.IsHeader(header))
            --header;
        Correction c{0, NO_GAME, false, rows.Text(i)};
        if (rows.IsHeader(header)) {
            c.position = rows.State(header);
            c.game = rows.Game(header);
            c.egg = rows.Text(header).StartsWith(t.eggHeader);
        }
        corrections.insert(corrections.begin(), c);
        rows.RemoveAt(i);
    }

    // Tidy: a header left without rows goes.
    for (size_t i = rows.Count(); i-- > 1;)
        if (i < rows.Count() && rows.IsHeader(i - 1) && rows.IsHeader(i))
            rows.RemoveAt(i - 1);
    rows.DropTrailingHeader();

    // Selecting the root stores the view that is showing into its node
    // before the node data change under it.
    wxTreeItemId root = m_agentTree->GetRootItem();
    if (!root.IsOk())
        return;
    m_agentTree->SelectItem(root);
    for (const Correction& c : corrections) {
        if (c.position < 1)
            continue;
        wxTreeItemId item = m_agentTree->GetChildAt(root, size_t(c.position - 1));
        if (!item.IsOk() || m_agentTree->IsAgent(item) == c.egg)
            continue;
        if (c.egg)
            CorrectEgg(m_agentTree, item, c, t);
        else
            CorrectAgent(m_agentTree, item, c, t);
    }
}

MainFrame::TemplateCheck MainFrame::CheckTemplate()
{
    m_errorTexts.Clear();
    m_errorStates.Clear();
    m_errorGames.Clear();
    ValidateTemplate();

    TemplateCheck check;
    while (!m_errorTexts.empty()) {
        if (!ShowErrorListDialog(this, m_errorTexts.size())) {
            check.cancelled = true;
            break;
        }
        ApplyCorrections();
        check.corrected = true;
    }

    m_errorTexts.Clear();
    m_errorStates.Clear();
    m_errorGames.Clear();
    return check;
}

void MainFrame::ShowCheckedTemplate(TemplateCheck check)
{
    // Without corrections the tree is still what the caller generated the
    // template from.
    if (!check.corrected && m_agentTree->GetSelection() == m_agentTree->GetRootItem()) {
        PutTemplateText();
        ShowTemplateView();
    } else {
        m_agentTree->SelectRoot();
    }
}

bool MainFrame::RunValidationLoop()
{
    const TemplateCheck check = CheckTemplate();
    ShowCheckedTemplate(check);
    return !check.cancelled;
}
