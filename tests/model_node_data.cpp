// The node record: its constants, what each constructor builds, and the
// two setters.
#include "model/agent_tree.h"
#include "model/ids.h"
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

TEST(NodeData, ConstantsHaveTheirFixedValues)
{
    const std::pair<int, int> table[] = {
        {NODE_FOLDER, 0}, {NODE_COSFILE, 1}, {NODE_CREATORINFO, 2}, {NODE_FILE_CATEGORY, 3},
        {NODE_ROOT, 4}, {NODE_AGENT, 5}, {NODE_EGGLAYERINFO, 6}, {NODE_NONE, 1000},
        {GAME_C3, 0}, {GAME_DS, 1},
        {CATEGORY_IMAGES, 0}, {CATEGORY_SOUNDS, 1}, {CATEGORY_CATALOGUES, 2},
        {CATEGORY_BACKGROUNDS, 3}, {CATEGORY_GENETICS, 4},
        {PROP_ANIMATION_FILE, 0}, {PROP_ANIMATION_STRING, 3}, {PROP_BIOENERGY, 4},
        {PROP_SPRITE_FIRST_IMAGE, 4}, {PROP_CAMERA_X, 5}, {PROP_CAMERA_Y, 6},
        {PROP_AGENT_NAME, 7}, {PROP_REMOVE_SCRIPT, 8}, {PROP_WEB_ICON, 9},
        {PROP_WEB_ICON_BASE, 10}, {PROP_WEB_ICON_ANIMATION_STRING, 11}, {PROP_WEB_LABEL, 12},
        {PROP_WEB_URL, 13}, {PROP_DESCRIPTION, 14}, {C3_PROP_COUNT, 15}, {DS_PROP_COUNT, 20},
        {EGG_GENETICS_FILE, 0}, {EGG_MOTHER_GENETIC_FILE, 1}, {EGG_FATHER_GENETIC_FILE, 2},
        {EGG_GLYPH_FILE, 3}, {EGG_GLYPH_FILE_2, 4}, {EGG_ANIMATION_STRING, 5}, {EGG_NAME, 6},
        {EGG_PROP_COUNT, 7}, {COS_TEXT, 0}, {COS_EXISTS, 1}, {COS_FILE_NAME, 2},
        {ROOT_TEMPLATE_TEXT, 0}, {AGENTTYPE_C3, 0}, {AGENTTYPE_DS, 1}, {AGENTTYPE_C3_AND_DS, 2},
        {AGENTTYPE_ASK, 3}, {TEMPLATE_AGENTS, 1}, {TEMPLATE_EGGS, 2},
        {ERROR_SKIP, 0}, {ERROR_CORRECT, 1}, {ERROR_MANUAL, 2},
        {ICON_FILE, 0}, {ICON_FOLDER_OPEN, 4}, {ICON_FOLDER_OPEN_SEL, 13}, {ICON_GEN, 14},
        {ICON_AGENTNODE, 18}, {ICON_TUX, 20}, {ICON_TUX_SEL, 21}, {ICON_EINFO_SEL, 23},
        {ID_AGENT_TREE, 5999}, {ID_LEFT_PANE, 6000}, {ID_RIGHT_PANE, 6001}, {ID_ADD_FILES, 6002},
        {ID_DELETE_FILES, 6003}, {ID_ADD_AGENT_OR_EGG, 6004}, {ID_DELETE_AGENT_OR_EGG, 6005},
        {ID_COMPILE, 6008}, {ID_PROGRESS_OK, 6009}, {ID_ADDFILES_ADD, 6010},
        {ID_ADDFILES_DELETE, 6011}, {ID_SAVE_COSFILE, 6013}, {ID_PREFERENCES, 6014},
        {ID_C3_AGENT_CHECKBOX, 6017}, {ID_DS_AGENT_CHECKBOX, 6018},
        {ID_BROWSE_PROJECT_PATH, 6019}, {ID_BROWSE_PRAYBUILDER_PATH, 6020},
        {ID_CREATORINFO_NOTEBOOK, 6021}, {ID_COS_NOTEBOOK, 6022}, {ID_PREFERENCES_NOTEBOOK, 6023},
        {ID_FILE_CHECKLIST, 6024}, {ID_CHOICE_BUTTON1, 6025}, {ID_CHOICE_BUTTON2, 6026},
        {ID_CHOICE_BUTTON3, 6027}, {ID_DESCRIPTION_LANGUAGE, 6028},
    };
    for (size_t i = 0; i < sizeof(table) / sizeof(table[0]); ++i)
        EXPECT_EQ(table[i].first, table[i].second) << "entry " << i;
}

TEST(NodeData, TextConstructorMakesAFolder)
{
    AgentItemData data(wxString("Please, choose an item"), NODE_FOLDER);
    EXPECT_EQ(data.m_record.m_kind, NODE_FOLDER);
    EXPECT_EQ(data.m_record.m_text, "Please, choose an item");
    EXPECT_TRUE(data.m_record.m_values.empty());
    EXPECT_TRUE(data.m_record.m_strings.empty());
    EXPECT_TRUE(data.m_record.m_flags.empty());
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
        AgentItemData data(values, c.kind, c.index);
        EXPECT_EQ(data.m_record.m_kind, c.kind);
        ASSERT_EQ(data.m_record.m_values.size(), c.lists);
        for (size_t i = 0; i < c.lists; ++i)
            EXPECT_EQ(data.m_record.m_values[i], int(i) == c.filled ? values : wxArrayString());
        EXPECT_TRUE(data.m_record.m_text.empty());
    }
}

TEST(NodeData, StringsConstructorTakesNamesAndFlags)
{
    for (int kind : {NODE_AGENT, NODE_FILE_CATEGORY}) {
        AgentItemData data(Strings({"a.cos", ""}), Ints({1, 0}), kind);
        EXPECT_EQ(data.m_record.m_kind, kind);
        EXPECT_EQ(data.m_record.m_strings, Strings({"a.cos", ""}));
        EXPECT_EQ(data.m_record.m_flags, Ints({1, 0}));
        EXPECT_TRUE(data.m_record.m_values.empty());
    }
}

TEST(NodeData, SetValuesReplacesOneList)
{
    AgentItemData data(Strings({"c3"}), NODE_CREATORINFO, GAME_C3);
    data.SetValues(Strings({"ds1", "ds2"}), GAME_DS);
    EXPECT_EQ(data.m_record.m_values[GAME_C3], Strings({"c3"}));
    EXPECT_EQ(data.m_record.m_values[GAME_DS], Strings({"ds1", "ds2"}));
    data.SetValues(wxArrayString(), GAME_C3);
    EXPECT_TRUE(data.m_record.m_values[GAME_C3].empty());
}

TEST(NodeData, SetEntryCopiesOnlyThatGame)
{
    AgentItemData data(Strings({"a.cos", ""}), Ints({1, 0}), NODE_AGENT);
    data.SetEntry(Strings({"other.cos", "b.cos"}), Ints({0, 1}), GAME_DS);
    EXPECT_EQ(data.m_record.m_strings, Strings({"a.cos", "b.cos"}));
    EXPECT_EQ(data.m_record.m_flags, Ints({1, 1}));
}
