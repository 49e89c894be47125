// The node record: its constants, what each constructor builds, and the
// two setters.
#include "model/node_data.h"

#include "model/text_util.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a wxArrayString from the given items in order, so that expected lists can be compared
// with a record's fields through EXPECT_EQ.
wxArrayString Strings(std::initializer_list<const char*> items)
{
    wxArrayString out;
    for (const char* item : items)
        out.Add(item);
    return out;
}

// Does the same for wxArrayInt, for the flag lists.
wxArrayInt Ints(std::initializer_list<int> items)
{
    wxArrayInt out;
    for (int item : items)
        out.Add(item);
    return out;
}

} // namespace

TEST(NodeData, TextConstructorMakesAFolder)
{
    // The test expects a text-and-kind record to keep the text and leave all three lists empty.
    AgentItemRecord record(wxString("Please, choose an item"), NODE_FOLDER);
    EXPECT_EQ(record.m_kind, NODE_FOLDER);
    EXPECT_EQ(record.Text(), "Please, choose an item");
    EXPECT_TRUE(record.m_values.empty());
    EXPECT_TRUE(record.m_strings.empty());
    EXPECT_TRUE(record.m_flags.empty());
}

TEST(NodeData, ValuesConstructorShapesTheListsByKind)
{
    // Each row gives a kind, a game index, how many value lists the record should have, and which
    // one of them should hold the values.
    struct Case {
        int kind;
        int index;
        size_t lists;
        int filled;  // the list that holds the values
    };
    // For example, {NODE_CREATORINFO, GAME_DS, 2, 1} expects two lists, with the values in list 1
    // and list 0 left empty. The NODE_ROOT rows expect one list that holds the values at position
    // 0, whether the index is 7 or 1.
    const Case cases[] = {
        {NODE_CREATORINFO, GAME_DS, 2, 1}, {NODE_CREATORINFO, GAME_C3, 2, 0},
        {NODE_COSFILE, GAME_C3, 2, 0},     {NODE_COSFILE, GAME_DS, 2, 1},
        {NODE_ROOT, 7, 1, 0},              {NODE_ROOT, 1, 1, 0},
        {NODE_EGGLAYERINFO, 1, 1, 0},
    };
    const wxArrayString values = Strings({"a", "b"});
    for (const Case& c : cases) {
        // Adds the kind and the index to any failure message, so the failing row can be found.
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.index);
        AgentItemRecord record(values, c.kind, c.index);
        EXPECT_EQ(record.m_kind, c.kind);
        ASSERT_EQ(record.m_values.size(), c.lists);
        for (size_t i = 0; i < c.lists; ++i)
            EXPECT_EQ(record.m_values[i], int(i) == c.filled ? values : wxArrayString());
        EXPECT_TRUE(record.Text().empty());
    }
}

TEST(NodeData, StringsConstructorTakesNamesAndFlags)
{
    for (int kind : {NODE_AGENT, NODE_FILE_CATEGORY}) {
        // The names and flags must be kept exactly as given, the empty second name included, for
        // both kinds.
        AgentItemRecord record(Strings({"a.cos", ""}), Ints({1, 0}), kind);
        EXPECT_EQ(record.m_kind, kind);
        EXPECT_EQ(record.m_strings, Strings({"a.cos", ""}));
        EXPECT_EQ(record.m_flags, Ints({1, 0}));
        EXPECT_TRUE(record.m_values.empty());
    }
}

TEST(NodeData, SetValuesReplacesOneList)
{
    AgentItemRecord record(Strings({"c3"}), NODE_CREATORINFO, GAME_C3);
    // The record was built with the C3 list. Setting the DS list must leave the C3 list untouched,
    // so the game number selects which list is replaced.
    record.SetValues(Strings({"ds1", "ds2"}), GAME_DS);
    EXPECT_EQ(record.m_values[GAME_C3], Strings({"c3"}));
    EXPECT_EQ(record.m_values[GAME_DS], Strings({"ds1", "ds2"}));
    // An empty list replaces the old one; it is not ignored.
    record.SetValues(wxArrayString(), GAME_C3);
    EXPECT_TRUE(record.m_values[GAME_C3].empty());
}

TEST(NodeData, SetEntryCopiesOnlyThatGame)
{
    AgentItemRecord record(Strings({"a.cos", ""}), Ints({1, 0}), NODE_AGENT);
    // Only the entry at position GAME_DS is copied from the new arrays. The strings {"a.cos",""}
    // with {"other.cos","b.cos"} give {"a.cos","b.cos"}, and the flags {1,0} with {0,1} give
    // {1,1}.
    record.SetEntry(Strings({"other.cos", "b.cos"}), Ints({0, 1}), GAME_DS);
    EXPECT_EQ(record.m_strings, Strings({"a.cos", "b.cos"}));
    EXPECT_EQ(record.m_flags, Ints({1, 1}));
}

// A Cosfile node gives back every script text exactly as it was kept,
// whatever characters it holds; a text of ISO 8859-1 characters alone is
// kept as its bytes, and the list's COS_TEXT entry is left empty.
TEST(NodeData, CosfileKeepsEveryScriptTextExactly)
{
    // Holds the byte values 0 to 255 in order, so the round trip covers NUL and every 8-bit byte.
    std::string everyByte;
    for (int code = 0; code < 256; ++code)
        everyByte += char(code);
    // keptAsBytes is true when the text is expected in the byte store (CosBytes not null) and not
    // in the list's COS_TEXT entry.
    const struct Case {
        const char* title;
        wxString text;
        bool keptAsBytes;
    } cases[] = {
        {"empty", "", true},
        {"ASCII", "* a\r\nscrp 1 2 3 4\r\n", true},
        {"every byte, NUL and 0x80-0xFF among them", BytesToText(everyByte), true},
        {"U+0100, the first character above ISO 8859-1", wxString("a") + wxUniChar(0x100), false},
        {"en dash after Latin-1 letters",
         wxString("caf") + wxUniChar(0xE9) + wxUniChar(0x2013) + wxUniChar(0xFF), false},
        {"outside the basic plane", wxString(wxUniChar(0x10FFFF)) + "\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Both games get a three-entry list, so that the file-name entry "a.cos" can be checked to
        // survive every text change.
        AgentItemRecord record(Strings({"old", "1", "a.cos"}), NODE_COSFILE, GAME_DS);
        record.SetValues(Strings({"old", "1", "a.cos"}), GAME_C3);
        for (int game : {GAME_C3, GAME_DS}) {
            record.SetCosText(game, c.text);
            EXPECT_EQ(record.CosText(game), c.text) << game;
            EXPECT_EQ(record.CosBytes(game) != nullptr, c.keptAsBytes) << game;
            EXPECT_EQ(record.m_values[game][COS_TEXT].empty(), c.keptAsBytes) << game;
            EXPECT_EQ(record.m_values[game][COS_FILE_NAME], "a.cos") << game;
        }
        // Bytes taken over, as New takes a script it read, are its text.
        const std::string bytes = TextToBytes(c.text);
        // TakeCosBytes takes a non-const reference, so it gets a copy, and bytes stays as it was
        // for the comparisons.
        std::string taken = bytes;
        record.TakeCosBytes(taken, GAME_C3);
        EXPECT_EQ(record.CosText(GAME_C3), BytesToText(bytes));
        ASSERT_NE(record.CosBytes(GAME_C3), nullptr);
        EXPECT_EQ(*record.CosBytes(GAME_C3), bytes);
        EXPECT_TRUE(record.m_values[GAME_C3][COS_TEXT].empty());
        // A new list replaces the text with its own, an empty one too.
        record.SetValues(Strings({"from the list", "0", "b.cos"}), GAME_C3);
        // A new list's text entry takes the place of the bytes taken just before.
        EXPECT_EQ(record.CosText(GAME_C3), "from the list");
        taken = bytes;
        record.TakeCosBytes(taken, GAME_C3);
        // An empty text entry replaces the bytes as well: the text reads back as "".
        record.SetValues(Strings({"", "1", "b.cos"}), GAME_C3);
        EXPECT_EQ(record.CosText(GAME_C3), "");
        taken = bytes;
        record.TakeCosBytes(taken, GAME_C3);
        wxArrayString list = Strings({"", "1", "c.cos"});
        // TakeValues also drops the taken bytes. The list must be an lvalue because the method
        // takes a non-const reference.
        record.TakeValues(list, GAME_C3);
        EXPECT_EQ(record.CosText(GAME_C3), "");
        // With an empty list there is no COS_TEXT entry at all, and the text still reads as "".
        record.SetValues(wxArrayString(), GAME_DS);
        EXPECT_EQ(record.CosText(GAME_DS), "");
    }
}

// The C3 and the DS script of an agent opened from a template keep the
// same bytes between them: a change to one game's script leaves the
// other's as it was, whichever way the change comes.
TEST(NodeData, SharedScriptBytesChangeForOneGameOnly)
{
    const std::string script = "* shared\r\nscrp 2 5 1 1\r\n";
    const struct Case {
        const char* title;
        // A plain function pointer: the lambdas below capture nothing, so they convert to it.
        void (*change)(AgentItemRecord& record, int game);
    } cases[] = {
        {"text typed", [](AgentItemRecord& r, int game) { r.SetCosText(game, "typed\r\n"); }},
        {"text above ISO 8859-1",
         [](AgentItemRecord& r, int game) { r.SetCosText(game, wxString(wxUniChar(0x2013))); }},
        {"bytes taken over",
         [](AgentItemRecord& r, int game) {
             std::string bytes = "taken\r\n";
             r.TakeCosBytes(bytes, game);
         }},
        {"new list", [](AgentItemRecord& r, int game) {
             r.SetValues(Strings({"from the list", "0", "b.cos"}), game);
         }},
    };
    for (const Case& c : cases) {
        for (int changed : {GAME_C3, GAME_DS}) {
            SCOPED_TRACE(std::string(c.title) + (changed == GAME_C3 ? ", C3" : ", DS"));
            AgentItemRecord record(Strings({"", "1", "a.cos"}), NODE_COSFILE, GAME_C3);
            record.SetValues(Strings({"", "1", "a.cos"}), GAME_DS);
            SharedBytes bytes;
            bytes = std::string(script);
            // One SharedBytes object is handed to both games. The next check expects both to
            // return the same pointer, that is, one buffer.
            record.ShareCosBytes(bytes, GAME_C3);
            record.ShareCosBytes(bytes, GAME_DS);
            ASSERT_NE(record.CosBytes(GAME_C3), nullptr);
            EXPECT_EQ(record.CosBytes(GAME_C3), record.CosBytes(GAME_DS));
            const wxString before = BytesToText(script);
            const wxString changedBefore = record.CosText(changed);
            c.change(record, changed);
            // The game that was not changed must keep both its text and its bytes.
            const int other = changed == GAME_C3 ? GAME_DS : GAME_C3;
            EXPECT_EQ(changedBefore, before);
            EXPECT_NE(record.CosText(changed), before);
            EXPECT_EQ(record.CosText(other), before);
            EXPECT_EQ(*record.CosBytes(other), script);
            // The shared object itself must still hold the original script, so a change is never
            // written through to it.
            EXPECT_EQ(bytes.Bytes(), script);
        }
    }
}
