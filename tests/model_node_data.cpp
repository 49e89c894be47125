// The node record: its constants, what each constructor builds, and the
// two setters.
#include "model/node_data.h"

#include <gtest/gtest.h>

namespace {

wxArrayString Strings(std::initializer_list<const char*> items)
{
    wxArrayString out;
    for (const char* item : items)
        out.Add(item);
    return out;
}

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
    AgentItemRecord record(wxString("Please, choose an item"), NODE_FOLDER);
    EXPECT_EQ(record.m_kind, NODE_FOLDER);
    EXPECT_EQ(record.m_text, "Please, choose an item");
    EXPECT_TRUE(record.m_values.empty());
    EXPECT_TRUE(record.m_strings.empty());
    EXPECT_TRUE(record.m_flags.empty());
}

TEST(NodeData, ValuesConstructorShapesTheListsByKind)
{
    struct Case {
        int kind;
        int index;
        size_t lists;
        int filled;  // the list that holds the values
    };
    const Case cases[] = {
        {NODE_CREATORINFO, GAME_DS, 2, 1}, {NODE_CREATORINFO, GAME_C3, 2, 0},
        {NODE_COSFILE, GAME_C3, 2, 0},     {NODE_COSFILE, GAME_DS, 2, 1},
        {NODE_ROOT, 7, 1, 0},              {NODE_ROOT, 1, 1, 0},
        {NODE_EGGLAYERINFO, 1, 1, 0},
    };
    const wxArrayString values = Strings({"a", "b"});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.index);
        AgentItemRecord record(values, c.kind, c.index);
        EXPECT_EQ(record.m_kind, c.kind);
        ASSERT_EQ(record.m_values.size(), c.lists);
        for (size_t i = 0; i < c.lists; ++i)
            EXPECT_EQ(record.m_values[i], int(i) == c.filled ? values : wxArrayString());
        EXPECT_TRUE(record.m_text.empty());
    }
}

TEST(NodeData, StringsConstructorTakesNamesAndFlags)
{
    for (int kind : {NODE_AGENT, NODE_FILE_CATEGORY}) {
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
    record.SetValues(Strings({"ds1", "ds2"}), GAME_DS);
    EXPECT_EQ(record.m_values[GAME_C3], Strings({"c3"}));
    EXPECT_EQ(record.m_values[GAME_DS], Strings({"ds1", "ds2"}));
    record.SetValues(wxArrayString(), GAME_C3);
    EXPECT_TRUE(record.m_values[GAME_C3].empty());
}

TEST(NodeData, SetEntryCopiesOnlyThatGame)
{
    AgentItemRecord record(Strings({"a.cos", ""}), Ints({1, 0}), NODE_AGENT);
    record.SetEntry(Strings({"other.cos", "b.cos"}), Ints({0, 1}), GAME_DS);
    EXPECT_EQ(record.m_strings, Strings({"a.cos", "b.cos"}));
    EXPECT_EQ(record.m_flags, Ints({1, 1}));
}
