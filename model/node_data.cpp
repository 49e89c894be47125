/*
 * Builds and edits the data that each node of the agent tree carries. Each constructor accepts
 * only the node kinds that fit its argument shape; any other kind is reported as a program error
 * and m_kind stays NODE_KIND_INVALID. A Cosfile record keeps each game's script text either in the
 * COS_TEXT entry of that game's value list or, once it is set as one-byte text, in a per-game
 * SharedBytes array that takes over the union room of the folder text. SetCosText, TakeCosBytes
 * and ShareCosBytes move text into bytes and clear the entry, while SetValues and TakeValues drop
 * the game's bytes so the new list's text is read instead. Free helpers build cos and root value
 * lists and read a script's text and path from a list.
 */
#include "model/node_data.h"

#include "model/program_info.h"
#include "model/text_util.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace {

// Null until SetProgramErrorReporter is called, so ShowProgramError falls back to wxLogError.
ProgramErrorReporter g_programErrorReporter = nullptr;

// A copy of source that takes only the room its entries need: a
// wxArrayString copied by assignment, or filled by Add, takes room for at
// least 16 entries, and a template holds thousands of short lists.
void AssignAtSize(wxArrayString& target, const wxArrayString& source)
{
    // Clearing target first would also empty source when both are the same array.
    if (&target == &source)
        return;
    target.Clear();
    target.Alloc(source.size());
    for (const wxString& value : source)
        target.Add(value);
}

} // namespace

void SetProgramErrorReporter(ProgramErrorReporter reporter)
{
    g_programErrorReporter = reporter;
}

void ShowProgramError(const wxString& textBeforeAddress)
{
    // The address follows the translated text directly, which is why the callers' messages end
    // with "to\n".
    const wxString text = textBeforeAddress + NESTWICK_AUTHOR_MAIL;
    if (g_programErrorReporter)
        g_programErrorReporter(text);
    else
        wxLogError("%s", text);
}

NodeText::NodeText(const wxString& text) : m_shared(new Shared(text)) {}

const wxString& NodeText::Text() const
{
    static const wxString none;
    // A default-made NodeText holds no shared object; returning a static empty string gives
    // callers a reference that outlives the call.
    return m_shared ? m_shared->text : none;
}

SharedBytes& SharedBytes::operator=(std::string&& bytes)
{
    m_bytes = std::make_shared<const std::string>(std::move(bytes));
    // A moved-from string is only in a valid but unspecified state; clear makes the promise that
    // bytes is left empty hold.
    bytes.clear();
    return *this;
}

const std::string& SharedBytes::Bytes() const
{
    static const std::string none;
    return m_bytes ? *m_bytes : none;
}

AgentItemRecord::AgentItemRecord(const wxString& text, int kind)
    : AgentItemRecord(NodeText(text), kind)
{
}

AgentItemRecord::AgentItemRecord(const NodeText& text, int kind)
    : m_kind(NODE_KIND_INVALID), m_text(text)
{
    // Only a folder takes a text; for any other kind, m_kind stays invalid while m_text still
    // holds the text.
    if (kind == NODE_FOLDER)
        m_kind = kind;
    else
        ShowProgramError(_("Something went wrong:\nAdd Data: Error 1\nPlease send an email with this message to\n"));
}

AgentItemRecord::AgentItemRecord(const wxArrayString& values, int kind, int index)
    : m_kind(NODE_KIND_INVALID)
{
    switch (kind) {
    case NODE_COSFILE:
    case NODE_CREATORINFO:
        // Both game lists exist, but only the one at index is filled: index GAME_DS gives {empty
        // list, values}.
        m_values.resize(GAME_COUNT);
        wxASSERT_MSG(index == GAME_C3 || index == GAME_DS, "a game's list is 0 or 1");
        // The assertion fires only in debug builds; this check keeps release builds from writing
        // out of range, leaving both lists empty.
        if (index == GAME_C3 || index == GAME_DS)
            AssignAtSize(m_values[index], values);
        m_kind = kind;
        break;
    case NODE_ROOT:
    case NODE_EGGLAYERINFO:
        // Root and egg-layer records keep one list at position 0, and index is ignored.
        m_values.emplace_back();
        AssignAtSize(m_values.back(), values);
        m_kind = kind;
        break;
    default:
        ShowProgramError(_("Something went wrong:\nAdd Data: Error 2\nPlease send an email with this message to\n"));
    }
}

AgentItemRecord::AgentItemRecord(const wxArrayString& strings, const wxArrayInt& flags, int kind)
    : m_kind(NODE_KIND_INVALID)
{
    if (kind == NODE_FILE_CATEGORY || kind == NODE_AGENT) {
        m_flags = flags;
        AssignAtSize(m_strings, strings);
        m_kind = kind;
    } else {
        ShowProgramError(_("Something went wrong:\nAdd Data: Error 3\nPlease send an email with this message to\n"));
    }
}

AgentItemRecord::~AgentItemRecord()
{
    // Only the union member that is alive may be destroyed: the bytes array the record owns, or
    // else the folder text.
    if (m_holdsCosBytes)
        delete m_cosBytes;
    else
        m_text.~NodeText();
}

const NodeText& AgentItemRecord::Text() const
{
    static const NodeText none;
    // Once bytes have replaced the text, m_text is no longer alive, so an empty static NodeText
    // stands in.
    return m_holdsCosBytes ? none : m_text;
}

void AgentItemRecord::SetValues(const wxArrayString& values, int index)
{
    wxCHECK_RET(index >= 0 && size_t(index) < m_values.size(), "no value list at this index");
    AssignAtSize(m_values[index], values);
    // Dropping the game's bytes makes the COS_TEXT entry of the new list the script's text.
    ForgetCosBytes(index);
}

void AgentItemRecord::TakeValues(wxArrayString& values, int index)
{
    wxCHECK_RET(index >= 0 && size_t(index) < m_values.size(), "no value list at this index");
    m_values[index].swap(values);
    ForgetCosBytes(index);
}

void AgentItemRecord::ForgetCosBytes(int game)
{
    // Only the game's slot is emptied; the array stays allocated and the union keeps holding
    // bytes.
    if (HeldCosBytes() && game >= 0 && game < GAME_COUNT)
        SharedBytes().swap((*m_cosBytes)[size_t(game)]);
}

wxString AgentItemRecord::CosText(int game) const
{
    // m_values may hold fewer lists than GAME_COUNT, as a one-list record does.
    if (game < 0 || size_t(game) >= m_values.size())
        return wxString();
    static const std::string none;
    const std::string* bytes = CosBytes(game);
    return CosTextOf(m_values[game], bytes ? *bytes : none);
}

const std::string* AgentItemRecord::CosBytes(int game) const
{
    if (!HeldCosBytes() || game < 0 || game >= GAME_COUNT || size_t(game) >= m_values.size())
        return nullptr;
    const wxArrayString& values = m_values[game];
    // A non-empty COS_TEXT entry takes precedence over the bytes, so nullptr sends callers to
    // CosText.
    if (values.size() > size_t(COS_TEXT) && !values[COS_TEXT].empty())
        return nullptr;
    return &(*m_cosBytes)[size_t(game)].Bytes();
}

void AgentItemRecord::SetCosText(int game, const wxString& text)
{
    wxCHECK_RET(game >= 0 && size_t(game) < m_values.size() &&
                    m_values[game].size() > size_t(COS_TEXT),
                "no script text for this game");
    // A character above U+00FF cannot be kept in one byte; stale bytes are dropped so that the
    // entry alone is the text.
    if (!HoldsOnlyLatin1(text)) {
        ForgetCosBytes(game);
        m_values[game][COS_TEXT] = text;
        return;
    }
    std::string bytes = TextToBytes(text);
    TakeCosBytes(bytes, game);
}

void AgentItemRecord::TakeCosBytes(std::string& bytes, int game)
{
    SharedBytes taken;
    taken = std::move(bytes);
    ShareCosBytes(taken, game);
}

void AgentItemRecord::ShareCosBytes(const SharedBytes& bytes, int game)
{
    wxCHECK_RET(game >= 0 && game < GAME_COUNT && size_t(game) < m_values.size(),
                "no script text for this game");
    // Switches the union from text to bytes: the NodeText is destroyed before the pointer is
    // written into its room.
    if (!m_holdsCosBytes) {
        // A node with value lists has no text.
        CosBytesByGame* held = new CosBytesByGame();
        m_text.~NodeText();
        m_cosBytes = held;
        m_holdsCosBytes = true;
    }
    (*m_cosBytes)[size_t(game)] = bytes;
    wxArrayString& values = m_values[game];
    // An empty entry lets CosTextOf decode the bytes.
    if (values.size() > size_t(COS_TEXT))
        wxString().swap(values[COS_TEXT]);
}

void AgentItemRecord::SetEntry(const wxArrayString& strings, const wxArrayInt& flags, int index)
{
    wxCHECK_RET(index >= 0, "no entry at a negative index");
    const size_t i = size_t(index);
    // All four arrays must reach index; only entry i is copied, and the other entries of strings
    // and flags are ignored.
    wxCHECK_RET(i < strings.size() && i < m_strings.size() && i < flags.size() && i < m_flags.size(),
                "no entry at this index");
    m_strings[i] = strings[i];
    m_flags[i] = flags[i];
}

wxArrayString MakeCosValues(const wxString& text, bool read, const wxString& scriptPath)
{
    const wxString fileName = FileNamePart(scriptPath);
    // A scriptPath that differs from its file-name part has a folder part, so the list gets a
    // fourth entry holding the full path.
    const bool inSubfolder = scriptPath != fileName;
    wxArrayString values;
    values.Alloc(inSubfolder ? COS_VALUE_COUNT + 1 : COS_VALUE_COUNT);
    values.Add(text);
    values.Add(read ? wxS("1") : wxS("0"));
    values.Add(fileName);
    if (inSubfolder)
        values.Add(scriptPath);
    return values;
}

wxArrayString NewRootValues()
{
    wxArrayString values;
    values.Add(wxString());
    values.Add(wxS("1"));
    return values;
}

wxArrayString NewRootValues(const wxString& firstScriptName)
{
    wxArrayString values = NewRootValues();
    values.Add(firstScriptName);
    return values;
}

wxString CosTextOf(const wxArrayString& cosValues, const std::string& bytes)
{
    // Example: an entry holding "x" is returned as is, and an empty entry falls back to decoding
    // bytes.
    if (cosValues.size() > size_t(COS_TEXT) && !cosValues[COS_TEXT].empty())
        return cosValues[COS_TEXT];
    return BytesToText(bytes);
}

const wxString& CosScriptPath(const wxArrayString& cosValues)
{
    static const wxString none;
    // A list shorter than COS_FILE_NAME + 1 entries gives the static empty string.
    if (cosValues.size() > size_t(COS_RELATIVE_PATH) && !cosValues[COS_RELATIVE_PATH].empty())
        return cosValues[COS_RELATIVE_PATH];
    return cosValues.size() > size_t(COS_FILE_NAME) ? cosValues[COS_FILE_NAME] : none;
}
