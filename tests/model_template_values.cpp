// The rules by which the template reader takes values out of template text.
#include "fixtures.h"
#include "model/template_values.h"
#include "model/text_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <unistd.h>

namespace {

wxString T(const std::string& bytes)
{
    return wxString::FromAscii(bytes.c_str());
}

// One agent group of a template as the writer makes it, from its name on
// (the reader hands a group over from just after the quote that opens its name).
const std::string kC3Group = fixtures::DRAGON_C3_GROUP + "group ";

// The Dragon's DS group with a plain description, no dependencies, a remove
// script of its own and an inline line after it.
const std::string kDSGroup = "Dragon DS\"\r\n"
                             "\"Agent Type\" 0\r\n"
                             "\r\n"
                             "\"Agent Description\" \"A red dragon.\"\r\n" +
                             fixtures::DRAGON_DS_LINES +
                             "\"Dependency Count\" 0\r\n"
                             "\r\n"
                             "\r\n"
                             "\"Remove script\" \"enum 1 2 3 kill targ next\"\r\n"
                             "\r\n"
                             "\r\n"
                             "inline FILE \"dragon.c16\" \"dragon.c16\"\r\n";

const std::string kEggGroup =
    fixtures::BLUEBELL_GROUP_HEAD +
    "\"Dependency Count\" 2\r\n"
    "\"Dependency 1\" \"egg_m.c16\"\r\n"
    "\"Dependency Category 1\" 2\r\n"
    "\"Dependency 2\" \"bluebird.att\"\r\n"
    "\"Dependency Category 2\" 4\r\n"
    "\r\n"
    "\r\n"
    "inline FILE \"egg_m.c16\" \"egg_m.c16\"\r\n";

} // namespace

TEST(TemplateValues, GroupNameRunsToTheFirstQuote)
{
    EXPECT_EQ(GroupName(T(kC3Group)), "Dragon");
    EXPECT_EQ(GroupName(T("No quote at all")), "No quote at all");
    EXPECT_EQ(GroupName(T("\"rest")), "");
    EXPECT_EQ(GroupName(wxString()), "");
}

TEST(TemplateValues, NumberRules)
{
    struct Case {
        const char* group;
        const char* tag;
        bool dropQuote;
        const char* expected;
    };
    const Case cases[] = {
        {"\"Agent Bioenergy Value\" 100\r\n", "Agent Bioenergy Value", true, "100"},
        {"\"Agent Bioenergy Value\" \"100\"\r\n", "Agent Bioenergy Value", true, "100"},
        {"\"Camera X\" \"5\"\r\n", "Camera X", false, "\"5"},
        {"\"Camera X\" -12abc\r\n", "Camera X", false, "-12"},
        {"\"Camera X\" x99\r\n", "Camera X", false, "x99"},
        {"\"Camera X\" \t7+3-1 2\r\n", "Camera X", false, "7+3-1"},
        {"\"Camera X\"", "Camera X", false, ""},
        {"\"Camera X\"   \r\n", "Camera X", false, ""},
        {"\"Camera X\" \r\n\"Camera Y\" 120", "Camera X", false, "\""},
        {"\"Agent Sprite First Image\" \r\n\"Camera X\" ", "Agent Sprite First Image", true, "C"},
        {"\"Agent Sprite First Image\" \"", "Agent Sprite First Image", true, ""},
        // Missing tags read as "0", also when only a longer tag is there.
        {"\"Camera Y\" 7\r\n", "Camera X", false, "0"},
        {"\"Agent Type\" 0\r\n", "Agent Bioenergy Value", true, "0"},
        {"\"Camera Xtra\" 5\r\n", "Camera X", false, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberValue(T(c.group), c.tag, c.dropQuote), c.expected) << c.group;
}

TEST(TemplateValues, OneLineValues)
{
    struct Case {
        const char* group;
        const char* tag;
        size_t extra;
        const char* expected;
    };
    const Case cases[] = {
        {"\"Agent Description\" \"a \"b\" c\"  \r\nnext \"x\"", "Agent Description", 0, "a \"b\" c"},
        {"\"Agent Description\" \"abc\r\n\"Agent Animation File\" \"x\"", "Agent Description", 0, "abc"},
        {"\"Agent Description\" \"x\\\"y\\ty\\n\"\r\n", "Agent Description", 0, "x\\\"y\\ty\\n"},
        {"\"Agent Description\" \"abc\"", "Agent Description", 0, "abc"},
        {"\"Agent Description\" \"ends with backslash\\\"\r\n", "Agent Description", 0,
         "ends with backslash\\"},
        {"\"Agent Description\"", "Agent Description", 0, ""},
        {"\"Agent Animation File\" \"x\"\r\n", "Agent Description", 0, ""},
        // A description tag with a language suffix is not the plain tag.
        {"\"Agent Description-de\" \"Hallo\"\r\n", "Agent Description", 0, ""},
        {"\"Remove script\" \"enum 1 2 3 kill targ next  scrx 1 2 3 4 \\\"x\\\"\"\r\n",
         "Remove script", 1, "enum 1 2 3 kill targ next  scrx 1 2 3 4 \\\"x\\\""},
        {"\"Remove script\" ", "Remove script", 1, ""},
        {"\"Agent Type\" 0\r\n", "Remove script", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OneLineValue(T(c.group), c.tag, c.extra), c.expected) << c.group;
}

TEST(TemplateValues, QuotedValues)
{
    struct Case {
        const char* group;
        const char* tag;
        const char* expected;
    };
    const Case cases[] = {
        {"\"Agent Animation File\" \"dragon.c16\"\r\n", "Agent Animation File", "dragon.c16"},
        {"\"Agent Type\" 0\r\n", "Agent Animation File", ""},
        // A missing closing quote lets the value run on to the next quote.
        {"\"Agent Animation File\" \"dragon.c16\r\n\"Agent Animation String\" \"x\"",
         "Agent Animation File", "dragon.c16\r\n"},
        // An escaped quote ends the value like any other.
        {"\"Web Label\" \"say \\\"hi\\\"\"\r\n", "Web Label", "say \\"},
        {"\"Web Label\" \"no end", "Web Label", "no end"},
        {"\"Web Label\"", "Web Label", ""},
        // No quote at all after the tag: the rest of the text.
        {"\"Web Label\" ", "Web Label", " "},
        // A tag is not found inside a longer tag that begins with it.
        {"\"Egg Glyph File 2\" \"f.c16\"\r\n", "Egg Glyph File", ""},
        {"\"Egg Glyph File 2\" \"f.c16\"\r\n", "Egg Glyph File 2", "f.c16"},
        {"\"Web Icon Base\" \"0\"\r\n\"Web Icon Animation String\" \"0 1\"\r\n", "Web Icon", ""},
        {"\"Web Icon Base\" \"0\"\r\n\"Web Icon\" \"w.c16\"\r\n", "Web Icon", "w.c16"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuotedValue(T(c.group), c.tag), c.expected) << c.group;
}

TEST(TemplateValues, ScriptNameIsTheFirstQuotedNameAfterTheAt)
{
    struct Case {
        const char* group;
        const char* expected;
    };
    const Case cases[] = {
        {"x\"\r\n\"Script Count\" 1\r\n\"Script 1\" @ \"dragon.cos\"\r\n", "dragon.cos"},
        {"x\"\r\n\"Script Count\" 2\r\n\"Script 1\" @ \"a.cos\"\r\n\"Script 2\" @ \"b.cos\"\r\n", "a.cos"},
        {"x\"\r\n\"Script 1\" @ \"no_count.cos\"\r\n", "no_count.cos"},
        // An "@" before "Script Count" (here in a description) is not the script's.
        {"x\"\r\n\"Agent Description\" \"mail@ \"home\"\"\r\n\"Script Count\" 1\r\n\"Script 1\" @ \"late.cos\"",
         "late.cos"},
        {"x\"\r\n\"Script Count\" 1\r\n\"Dependency Count\" 0\r\n", ""},
        {"x\"\r\n\"Script Count\" 1\r\n\"Script 1\" @ \"sub/x.cos\"", "sub/x.cos"},
        {"x\"\r\n\"Script Count\" 1\r\n\"Script 1\" @", ""},
        {"x\"\r\n\"Script Count\" 1\r\n\"Script 1\" @ dragon.cos\r\n", ""},
        {"x\"\r\n\"Script Count\" 1\r\n\"Script 1\" @ \"open.cos", "open.cos"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptName(T(c.group)), c.expected) << c.group;
}

TEST(TemplateValues, DescriptionsByLanguage)
{
    wxString group = T("x\"\r\n"
                       "\"Agent Description\" \"en1\"\r\n"
                       "\"Agent Description-de\" \"de1\"\r\n"
                       "\"Agent Description-FR\" \"fr1\"\r\n"
                       "\"Agent Description-pt\" \"pt1\"\r\n"
                       "\"Agent Description-deutsch\" \"x\"\r\n"
                       "\"Agent Description\" \"en2\"\r\n"
                       "\"Agent Description-Nl\" \"nl1\"\r\n"
                       "\"Agent Description-e");
    wxArrayString d = DescriptionsByLanguage(group);
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d[0], "en2");
    EXPECT_EQ(d[1], "de1");
    EXPECT_EQ(d[2], "fr1");
    EXPECT_EQ(d[3], "");
    EXPECT_EQ(d[4], "");
    EXPECT_EQ(d[5], "nl1");

    wxArrayString none = DescriptionsByLanguage(T("x\"\r\n\"Agent Type\" 0"));
    ASSERT_EQ(none.size(), 6u);
    for (const wxString& each : none)
        EXPECT_EQ(each, "");

    EXPECT_EQ(DescriptionLanguageIndex("EN"), 0);
    EXPECT_EQ(DescriptionLanguageIndex("it"), 4);
    EXPECT_EQ(DescriptionLanguageIndex("pt"), -1);
    EXPECT_EQ(DescriptionLanguageIndex("e"), -1);
}

TEST(TemplateValues, PropertiesOfAC3Group)
{
    wxArrayString p = AgentPropertiesFromGroup(T(kC3Group), GAME_C3);
    ASSERT_EQ(p.size(), size_t(C3_PROP_COUNT));
    EXPECT_EQ(p[PROP_ANIMATION_FILE], "dragon.c16");
    EXPECT_EQ(p[1], "");
    EXPECT_EQ(p[2], "");
    EXPECT_EQ(p[PROP_ANIMATION_STRING], "0 1 2 3 4");
    EXPECT_EQ(p[PROP_BIOENERGY], "100");
    EXPECT_EQ(p[PROP_CAMERA_X], "0");
    EXPECT_EQ(p[PROP_CAMERA_Y], "0");
    EXPECT_EQ(p[PROP_AGENT_NAME], "Dragon");
    EXPECT_EQ(p[PROP_REMOVE_SCRIPT], "enum 2 15 1000 kill targ next  scrx 2 15 1000 1");
    for (int i = PROP_WEB_ICON; i <= PROP_WEB_URL; ++i)
        EXPECT_EQ(p[i], "") << i;
    EXPECT_EQ(p[PROP_DESCRIPTION], "A red dragon.\\nSay \\\"hi\\\".");
}

TEST(TemplateValues, PropertiesOfADSGroup)
{
    wxArrayString p = AgentPropertiesFromGroup(T(kDSGroup), GAME_DS);
    ASSERT_EQ(p.size(), size_t(DS_PROP_COUNT));
    EXPECT_EQ(p[PROP_SPRITE_FIRST_IMAGE], "3");
    EXPECT_EQ(p[PROP_CAMERA_X], "0");
    EXPECT_EQ(p[PROP_CAMERA_Y], "120");
    EXPECT_EQ(p[PROP_AGENT_NAME], "Dragon DS");
    EXPECT_EQ(p[PROP_WEB_URL], "http://www.example.org/dragon");
    EXPECT_EQ(p[PROP_WEB_ICON], "webicon.c16");
    EXPECT_EQ(p[PROP_WEB_ICON_BASE], "0");
    EXPECT_EQ(p[PROP_WEB_ICON_ANIMATION_STRING], "0 1 2");
    EXPECT_EQ(p[PROP_WEB_LABEL], "Dragon home page");
    EXPECT_EQ(p[PROP_DESCRIPTION], "A red dragon.");
    EXPECT_EQ(p[PROP_DESCRIPTION + 1], "Ein roter Drache.");
    EXPECT_EQ(p[PROP_DESCRIPTION + 2], "");
    EXPECT_EQ(p[PROP_DESCRIPTION + 5], "Een rode draak.");
    EXPECT_EQ(p[PROP_REMOVE_SCRIPT], "enum 1 2 3 kill targ next");

    // The tags a group may lack: "" for texts, "0" for numbers.
    wxArrayString bare = AgentPropertiesFromGroup(T("Bare\"\r\n\"Agent Type\" 0\r\n"), GAME_DS);
    EXPECT_EQ(bare[PROP_ANIMATION_FILE], "");
    EXPECT_EQ(bare[PROP_ANIMATION_STRING], "");
    EXPECT_EQ(bare[PROP_SPRITE_FIRST_IMAGE], "0");
    EXPECT_EQ(bare[PROP_CAMERA_X], "0");
    EXPECT_EQ(bare[PROP_CAMERA_Y], "0");
    EXPECT_EQ(bare[PROP_AGENT_NAME], "Bare");
    EXPECT_EQ(bare[PROP_REMOVE_SCRIPT], "");
    EXPECT_EQ(bare[PROP_WEB_ICON], "");
}

TEST(TemplateValues, PropertiesOfAnEggGroup)
{
    wxArrayString p = EggPropertiesFromGroup(T(kEggGroup));
    ASSERT_EQ(p.size(), size_t(EGG_PROP_COUNT));
    EXPECT_EQ(p[EGG_GENETICS_FILE], "bluebird");
    EXPECT_EQ(p[EGG_MOTHER_GENETIC_FILE], "mum_bird");
    EXPECT_EQ(p[EGG_FATHER_GENETIC_FILE], "");
    EXPECT_EQ(p[EGG_GLYPH_FILE], "egg_m.c16");
    EXPECT_EQ(p[EGG_GLYPH_FILE_2], "egg_f.c16");
    EXPECT_EQ(p[EGG_ANIMATION_STRING], "104");
    EXPECT_EQ(p[EGG_NAME], "Bluebell");

    // Only the female glyph line: the male glyph stays empty.
    wxArrayString female = EggPropertiesFromGroup(T("E\"\r\n\"Egg Glyph File 2\" \"f.c16\"\r\n"));
    EXPECT_EQ(female[EGG_GLYPH_FILE], "");
    EXPECT_EQ(female[EGG_GLYPH_FILE_2], "f.c16");
    EXPECT_EQ(female[EGG_ANIMATION_STRING], "");
}

TEST(TemplateValues, InlineNamesAreTheSecondNamesOfInlineLines)
{
    InlineNames names(T("inline FILE \"first.c16\" \"a.c16\"\r\n"
                        "group AGNT \"x\"\r\n"
                        "inline FILE \"snd.wav\" \"snd.wav\"\r\n"
                        "inline file \"lower.c16\" \"lower.c16\"\r\n"
                        "inline FILE \"x\" \"last.gen\""));
    EXPECT_TRUE(names.Contains("a.c16"));
    EXPECT_FALSE(names.Contains("first.c16"));
    EXPECT_FALSE(names.Contains("A.C16"));
    EXPECT_TRUE(names.Contains("snd.wav"));
    EXPECT_FALSE(names.Contains("SND.WAV"));
    EXPECT_FALSE(names.Contains("lower.c16"));
    EXPECT_TRUE(names.Contains("last.gen"));
}

TEST(TemplateValues, InlineNamesKeepEveryByte)
{
    InlineNames names(std::string("inline FILE \"x\" \"\xE9t\xE9.c16\"\r\n"));
    EXPECT_TRUE(names.Contains(BytesToText("\xE9t\xE9.c16")));
    EXPECT_FALSE(names.Contains(BytesToText("\xC9t\xE9.c16")));
    // A character no byte stands for matches nothing (not even a '?').
    InlineNames question(std::string("inline FILE \"x\" \"?.c16\""));
    EXPECT_FALSE(question.Contains(wxString(wxUniChar(0x20AC)) + ".c16"));
    EXPECT_TRUE(question.Contains("?.c16"));
}

TEST(TemplateValues, IncompleteInlineLinesEndTheSearch)
{
    // A bare trailing line names nothing, and the search ends.
    InlineNames bare(T("inline FILE \"a.c16\" \"a.c16\"\r\ninline FILE"));
    EXPECT_TRUE(bare.Contains("a.c16"));
    EXPECT_EQ(bare.size(), 1u);

    // Fewer than three quotes after the marker: no name from there on.
    InlineNames two(T("inline FILE \"a.c16\" \"\r\ninline FILE \"b.c16\" \"b.c16\""));
    // Here the quotes of the next line are taken: the second name is the
    // text between the third and the fourth quote that follow the marker.
    EXPECT_TRUE(two.Contains("\r\ninline FILE "));
    EXPECT_FALSE(two.Contains("a.c16"));

    InlineNames short1(T("inline FILE \"a.c16\""));
    EXPECT_EQ(short1.size(), 0u);

    // Three quotes and no fourth: the name runs to the end of the text.
    InlineNames open(T("inline FILE \"a\" \"b.c16"));
    EXPECT_TRUE(open.Contains("b.c16"));

    InlineNames none{wxString()};
    EXPECT_EQ(none.size(), 0u);
}

TEST(TemplateValues, DependencyEntriesByCategory)
{
    wxString group = T("A\"\r\n"
                       "\"Dependency Count\" 7\r\n"
                       "\"Dependency 1\" \"pic.C16\"\r\n"
                       "\"Dependency Category 1\" 2\r\n"
                       "\"Dependency 2\" \"snd.WAV\"\r\n"
                       "\"Dependency Category 2\" 1\r\n"
                       "\"Dependency 3\" \"back.blk\"\r\n"
                       "\"Dependency Category 3\" 6\r\n"
                       "\"Dependency 4\" \"notes.txt\"\r\n"
                       "\"Dependency Category 4\" 2\r\n"
                       "\"Dependency 5\" \"pic.C16\"\r\n"
                       "\"Dependency Category 5\" 2\r\n"
                       "\"Dependency 6\" \"x.ATT\"\r\n"
                       "\"Dependency Category 6\" 4\r\n"
                       "\"Dependency 7\" \"\"\r\n"
                       "\"Dependency Category 7\" 4\r\n"
                       "\"Dependency 8\" \"wav\"\r\n"
                       "\"Dependency 9\" \"a.catalogue\"\r\n"
                       "\"Dependency 10\" \"b.s16\"\r\n"
                       "\"Dependency 11\" \"n.gno\"\r\n"
                       "\"Dependency 12\" \"n.gen\"\r\n"
                       "\r\n\r\n");
    InlineNames inlineNames(T("inline FILE \"x\" \"pic.C16\"\r\ninline FILE \"a\" \"SND.wav\"\r\n"));

    DependencyLists agent = ReadDependencies(group, inlineNames, true);
    ASSERT_EQ(agent.files.size(), 5u);
    ASSERT_EQ(agent.inlineFlags.size(), 5u);
    const wxArrayString& images = agent.files[CATEGORY_IMAGES];
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0], "pic.C16");
    EXPECT_EQ(images[1], "pic.C16");
    EXPECT_EQ(images[2], "b.s16");
    EXPECT_EQ(agent.inlineFlags[CATEGORY_IMAGES][0], 1);
    EXPECT_EQ(agent.inlineFlags[CATEGORY_IMAGES][1], 1);
    EXPECT_EQ(agent.inlineFlags[CATEGORY_IMAGES][2], 0);
    ASSERT_EQ(agent.files[CATEGORY_SOUNDS].size(), 2u);
    EXPECT_EQ(agent.files[CATEGORY_SOUNDS][0], "snd.WAV");
    EXPECT_EQ(agent.files[CATEGORY_SOUNDS][1], "wav");
    EXPECT_EQ(agent.inlineFlags[CATEGORY_SOUNDS][0], 0);
    ASSERT_EQ(agent.files[CATEGORY_CATALOGUES].size(), 1u);
    EXPECT_EQ(agent.files[CATEGORY_CATALOGUES][0], "a.catalogue");
    ASSERT_EQ(agent.files[CATEGORY_BACKGROUNDS].size(), 1u);
    EXPECT_EQ(agent.files[CATEGORY_BACKGROUNDS][0], "back.blk");
    ASSERT_EQ(agent.files[CATEGORY_GENETICS].size(), 3u);
    EXPECT_EQ(agent.files[CATEGORY_GENETICS][0], "x.ATT");
    EXPECT_EQ(agent.files[CATEGORY_GENETICS][1], "n.gno");
    EXPECT_EQ(agent.files[CATEGORY_GENETICS][2], "n.gen");
    for (int c = 0; c < CATEGORY_COUNT; ++c)
        EXPECT_EQ(agent.files[c].size(), agent.inlineFlags[c].size()) << c;

    DependencyLists egg = ReadDependencies(group, inlineNames, false);
    EXPECT_TRUE(egg.files[CATEGORY_BACKGROUNDS].empty());
    EXPECT_EQ(egg.files[CATEGORY_IMAGES].size(), 3u);
}

TEST(TemplateValues, DependencyListEdges)
{
    InlineNames none{wxString()};
    // No "Dependency Count": no dependencies, even if entries follow.
    DependencyLists noCount =
        ReadDependencies(T("A\"\r\n\"Dependency 1\" \"a.c16\"\r\n"), none, true);
    for (int c = 0; c < CATEGORY_COUNT; ++c)
        EXPECT_TRUE(noCount.files[c].empty());

    // A list cut off in the middle of a name: the name runs to the end.
    DependencyLists cut =
        ReadDependencies(T("A\"\r\n\"Dependency Count\" 1\r\n\"Dependency 1\" \"abc.c16"), none, true);
    ASSERT_EQ(cut.files[CATEGORY_IMAGES].size(), 1u);
    EXPECT_EQ(cut.files[CATEGORY_IMAGES][0], "abc.c16");

    // Entries without quotes: the name is the rest of the text, and the walk ends.
    DependencyLists bare = ReadDependencies(
        T("A\"\r\n\"Dependency Count\" 1\r\nDependency 1 a.c16\r\nDependency 2 b.c16"), none, true);
    ASSERT_EQ(bare.files[CATEGORY_IMAGES].size(), 1u);
    EXPECT_EQ(bare.files[CATEGORY_IMAGES][0], "Dependency 1 a.c16\r\nDependency 2 b.c16");

    DependencyLists atEnd = ReadDependencies(T("A\"\r\n\"Dependency Count\""), none, true);
    for (int c = 0; c < CATEGORY_COUNT; ++c)
        EXPECT_TRUE(atEnd.files[c].empty());

    EXPECT_EQ(CategoryOfFile(""), -1);
    EXPECT_EQ(CategoryOfFile("a."), -1);
    EXPECT_EQ(CategoryOfFile("x.Catalogue"), CATEGORY_CATALOGUES);
    EXPECT_EQ(CategoryOfFile("x.c16.txt"), -1);
}

TEST(TemplateValues, FirstKeyword)
{
    EXPECT_EQ(FirstGroupKind(-1, -1, -1), GROUP_NONE);
    EXPECT_EQ(FirstGroupKind(5, -1, -1), GROUP_AGNT);
    EXPECT_EQ(FirstGroupKind(9, 3, -1), GROUP_DSAG);
    EXPECT_EQ(FirstGroupKind(9, 30, 4), GROUP_EGGS);
    // Positions beyond the range of a short count at full width.
    EXPECT_EQ(FirstGroupKind(40000, 70000, 32767), GROUP_EGGS);
    EXPECT_EQ(FirstGroupKind(100000, -1, 40000), GROUP_EGGS);

    const std::string text = "x EGGS \"e\" AGNT \"a\" agnt DSAG";
    GroupKeywordFinder finder(text);
    size_t at = 0;
    EXPECT_EQ(finder.Next(0, &at), GROUP_EGGS);
    EXPECT_EQ(at, 2u);
    EXPECT_EQ(GroupNameStart(text, at), 8u);
    EXPECT_EQ(finder.Next(8, &at), GROUP_AGNT);
    EXPECT_EQ(at, 11u);
    EXPECT_EQ(finder.Next(at + 1, &at), GROUP_DSAG);
    EXPECT_EQ(GroupNameStart(text, at), std::string::npos);
    EXPECT_EQ(finder.Next(at + 1, &at), GROUP_NONE);
    EXPECT_EQ(at, std::string::npos);
    EXPECT_EQ(finder.Next(text.length() + 5, &at), GROUP_NONE);
    EXPECT_EQ(GroupNameStart(text, std::string::npos), std::string::npos);
    EXPECT_EQ(GroupNameStart(text, text.length()), std::string::npos);
}

TEST(TemplateValues, TwinScriptNames)
{
    struct Case {
        const char* name;
        int game;
        const char* other;
        bool twin;
    };
    const Case cases[] = {
        {"dragon.cos", GAME_C3, "dragon.cos", true},
        {"dragon.cos", GAME_DS, "DRAGON.COS", true},
        {"dragon_c3.cos", GAME_C3, "DRAGON_DS.COS", true},
        {"X_DS.COS", GAME_DS, "x_c3.cos", true},
        {"x_C3.cos", GAME_C3, "x_ds.cos", true},
        // Only the group's own game's ending is swapped.
        {"x_c3.cos", GAME_DS, "x_ds.cos", false},
        {"x_ds.cos", GAME_C3, "x_c3.cos", false},
        {"x_c3", GAME_C3, "x_ds", false},
        {"a.b_c3.cos", GAME_C3, "a.b_ds.cos", true},
        {"dragon.cos", GAME_C3, "other.cos", false},
        {"", GAME_C3, "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTwinScriptName(c.name, c.game, c.other), c.twin) << c.name << " / " << c.other;
    EXPECT_EQ(TwinVariant("x_c3.cos", GAME_C3), "x_ds.cos");
    EXPECT_EQ(TwinVariant("x_ds.cos", GAME_C3), "");
    EXPECT_EQ(TwinVariant("_c3.cos", GAME_C3), "_ds.cos");
    EXPECT_EQ(TwinVariant("c3.cos", GAME_C3), "");
    EXPECT_EQ(AsciiLowerCase("AbC_\xC9"), "abc_\xC9");
}

// The reader hands each group over as the template's bytes: every byte is
// the character of its code, in every value, as when the group is read as a
// wxString; and a cut-off group is read by both forms alike.
TEST(TemplateValues, GroupBytesAreReadAsTheCharactersOfTheirCodes)
{
    const std::string c3 = "Dr\xE4gon \xFF\"\r\n"
                           "\"Agent Description\" \"\xE9t\xE9 \x80\"\r\n"
                           "\"Agent Animation File\" \"\xC4.c16\"\r\n"
                           "\"Script Count\" 1\r\n\"Script 1\" @ \"\xF6l_C3.cos\"\r\n"
                           "\"Dependency Count\" 2\r\n"
                           "\"Dependency 1\" \"\xE9.C16\"\r\n\"Dependency Category 1\" 2\r\n"
                           "\"Dependency 2\" \"\xDF.wav\"\r\n\"Dependency Category 2\" 1\r\n"
                           "\"Remove script\" \"kill \xA0\"\r\n";
    const InlineNames inlineNames(std::string("inline FILE \"x\" \"\xE9.C16\"\r\n"));
    const wxString wide = BytesToText(c3);

    const wxArrayString byBytes = AgentPropertiesFromGroup(std::string_view(c3), GAME_C3);
    EXPECT_EQ(byBytes[PROP_AGENT_NAME], wxString(L"Dr\u00E4gon \u00FF"));
    EXPECT_EQ(byBytes[PROP_DESCRIPTION], wxString(L"\u00E9t\u00E9 \u0080"));
    EXPECT_EQ(byBytes[PROP_ANIMATION_FILE], wxString(L"\u00C4.c16"));
    EXPECT_EQ(byBytes[PROP_REMOVE_SCRIPT], wxString(L"kill \u00A0"));
    EXPECT_EQ(byBytes, AgentPropertiesFromGroup(wide, GAME_C3));
    EXPECT_EQ(AgentPropertiesFromGroup(std::string_view(c3), GAME_DS),
              AgentPropertiesFromGroup(wide, GAME_DS));
    EXPECT_EQ(EggPropertiesFromGroup(std::string_view(c3)), EggPropertiesFromGroup(wide));
    EXPECT_EQ(ScriptName(std::string_view(c3)), wxString(L"\u00F6l_C3.cos"));

    const DependencyLists files = ReadDependencies(std::string_view(c3), inlineNames, true);
    ASSERT_EQ(files.files[CATEGORY_IMAGES].size(), 1u);
    EXPECT_EQ(files.files[CATEGORY_IMAGES][0], wxString(L"\u00E9.C16"));
    EXPECT_EQ(files.inlineFlags[CATEGORY_IMAGES][0], 1);
    ASSERT_EQ(files.files[CATEGORY_SOUNDS].size(), 1u);
    EXPECT_EQ(files.files[CATEGORY_SOUNDS][0], wxString(L"\u00DF.wav"));
    EXPECT_EQ(files.inlineFlags[CATEGORY_SOUNDS][0], 0);

    for (const std::string& group : {c3, kC3Group, kDSGroup, kEggGroup}) {
        for (size_t n = 0; n <= group.size(); ++n) {
            const std::string piece = group.substr(0, n);
            const wxString text = BytesToText(piece);
            const std::string_view bytes(piece);
            for (int game : {GAME_C3, GAME_DS})
                EXPECT_EQ(AgentPropertiesFromGroup(bytes, game), AgentPropertiesFromGroup(text, game))
                    << n;
            EXPECT_EQ(EggPropertiesFromGroup(bytes), EggPropertiesFromGroup(text)) << n;
            EXPECT_EQ(ScriptName(bytes), ScriptName(text)) << n;
            const DependencyLists a = ReadDependencies(bytes, inlineNames, true);
            const DependencyLists b = ReadDependencies(text, inlineNames, true);
            EXPECT_EQ(a.files, b.files) << n;
            EXPECT_EQ(a.inlineFlags, b.inlineFlags) << n;
        }
    }
}

// Every rule on every cut-off piece of real groups: no rule may read
// outside the text, throw or hang, whatever is missing.
TEST(TemplateValues, CutOffTextsAreSafe)
{
    const std::string sources[] = {kC3Group, kDSGroup, kEggGroup};
    for (const std::string& source : sources) {
        for (size_t n = 0; n <= source.size(); ++n) {
            const std::string piece = source.substr(0, n);
            const std::string tail = source.substr(n);
            for (const std::string& text : {piece, tail}) {
                wxString s = T(text);
                InlineNames names(s);
                AgentPropertiesFromGroup(s, GAME_C3);
                AgentPropertiesFromGroup(s, GAME_DS);
                EggPropertiesFromGroup(s);
                ScriptName(s);
                ReadDependencies(s, names, true);
                for (size_t start = s.length(); start <= s.length() + 2; ++start) {
                    EXPECT_EQ(QuotedValueAt(s, start), "");
                    EXPECT_EQ(OneLineValueAt(s, start), "");
                    EXPECT_EQ(NumberAt(s, start, true), "");
                }
            }
        }
    }
}

// A file over 1 MiB is read again a piece of 64 KiB at a time after its
// length is known: a line end that straddles two pieces is still one line
// end, a lone CR at a piece's end still one of its own.
TEST(TemplateValues, FileTextJoinsLinesAcrossReadingPieces)
{
    const fixtures::TempFolder folder;
    const std::pair<const char*, const char*> lineEndsJoined[] = {
        {"\r\n", "\r\n"},      {"\r", "\r\n"},         {"\n", "\r\n"},         {"\r\r\n", "\r\n\r\n"},
        {"\n\r", "\r\n\r\n"}, {"\r\n\r\n", "\r\n\r\n"}, {"\n\n", "\r\n\r\n"}, {"\r\r", "\r\n\r\n"},
    };
    const size_t PIECE_END = 17 * 65536;
    for (const auto& ends : lineEndsJoined) {
        for (size_t before = PIECE_END - 3; before <= PIECE_END; ++before) {
            for (const std::string tail : {"yz", ""}) {
                const std::string path =
                    folder.Write("pieces.txt", std::string(before, 'x') + ends.first + tail);
                // A final line end makes no line end in the text. (The
                // filler is compared apart, so that a failure shows the rest.)
                std::string expected = ends.second;
                expected.resize(expected.size() - (tail.empty() ? 2 : 0));
                expected += tail;
                ReadResult result = READ_FAILED;
                const std::string text = TextToBytes(ReadLinesJoined(path, &result));
                EXPECT_EQ(result, READ_OK);
                EXPECT_EQ(text.compare(0, before, std::string(before, 'x')), 0);
                EXPECT_EQ(text.substr(std::min(before, text.size())), expected)
                    << "line ends of case " << (&ends - lineEndsJoined) << " after " << before
                    << " bytes, then \"" << tail << "\"";
                EXPECT_EQ(ReadLinesJoinedBytes(path), std::string(before, 'x') + expected);
                // A script's bytes: every line ended by CR LF.
                EXPECT_EQ(ReadLinesCrLfBytes(path), std::string(before, 'x') + expected + "\r\n");
            }
        }
    }
    // Lines are looked through eight bytes at a time: other control bytes
    // and bytes with the high bit set (0x8D, 0x8A) are no line ends.
    const std::string line("ab\tcd\x0B\x0C\x8D\x8A" "efgh\x01\x0E\0jkl\xFF\xFE\xE9" "mnopqrstuv", 32);
    const std::string path = folder.Write(
        "controls.txt", std::string(PIECE_END, 'x') + line + "\n" + line + "\r\n" + line);
    const std::string text = TextToBytes(ReadLinesJoined(path));
    EXPECT_EQ(text.compare(0, PIECE_END, std::string(PIECE_END, 'x')), 0);
    EXPECT_EQ(text.substr(std::min(PIECE_END, text.size())), line + "\r\n" + line + "\r\n" + line);
    EXPECT_EQ(ReadLinesCrLfBytes(path),
              std::string(PIECE_END, 'x') + line + "\r\n" + line + "\r\n" + line + "\r\n");
}

// A file is found to hold only CR LF line ends (and then taken as it is)
// wherever its line ends stand: sixteen bytes are looked at at once, and a
// line end may straddle two such blocks or end the file.
TEST(TemplateValues, LineEndsAreFoundAtEveryPlace)
{
    const fixtures::TempFolder folder;
    const char* const ends[] = {"\r\n", "\r", "\n", "\n\r", "\r\r\n", "\r\n\n", "\r\n\r\n"};
    for (const char* end : ends) {
        for (size_t before = 0; before <= 34; ++before) {
            for (const std::string& after : {std::string(), std::string("yz"), std::string(31, 'z')}) {
                const std::string bytes = std::string(before, 'x') + end + after;
                const std::string path = folder.Write("ends.txt", bytes);
                wxString joined;
                const wxArrayString lines = SplitLines(BytesToText(bytes));
                for (size_t i = 0; i < lines.size(); ++i)
                    joined += (i ? "\r\n" : "") + lines[i];
                EXPECT_EQ(ReadLinesJoinedBytes(path), TextToBytes(joined))
                    << "line end " << (&end - ends) << " after " << before << " bytes, then "
                    << after.size();
                EXPECT_EQ(ReadLinesCrLfBytes(path), TextToBytes(joined) + "\r\n");
            }
        }
    }
}

// A template file's text: its lines joined with CR LF, whatever line ends
// the file has, and no line end after the last line.
TEST(TemplateValues, FileTextJoinsLinesWithCrLf)
{
    char path[] = "/tmp/nestwick-lines-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    struct Case {
        std::string bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"one", "one"},
        {"a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
        {"a\r\n", "a"},
        {"a\n\n", "a\r\n"},
        {"\n", ""},
        {"\r\r\n\n", "\r\n\r\n"},
        {"x\n\ny\r", "x\r\n\r\ny"},
        // Only CR LF line ends, as this program writes them.
        {"a\r\nb\r\n", "a\r\nb"},
        {"\r\n", ""},
        {"\r\n\r\n", "\r\n"},
        {"a\r\n\r\nb", "a\r\n\r\nb"},
        {"a\r\nb\r", "a\r\nb"},
        {"a\r\nb\n", "a\r\nb"},
        {"\na\r\n", "\r\na"},
        {std::string("\xE9t\xE9\0z\n", 6), nullptr},
    };
    for (const Case& c : cases) {
        {
            std::ofstream out(path, std::ios::binary);
            out.write(c.bytes.data(), std::streamsize(c.bytes.size()));
        }
        ReadResult result = READ_FAILED;
        wxString text = ReadLinesJoined(path, &result);
        EXPECT_EQ(result, READ_OK);
        result = READ_FAILED;
        EXPECT_EQ(ReadLinesJoinedBytes(path, &result), TextToBytes(text));
        EXPECT_EQ(result, READ_OK);
        // A script's bytes have a CR LF after the last line as well.
        result = READ_FAILED;
        EXPECT_EQ(ReadLinesCrLfBytes(path, &result), TextToBytes(text) + "\r\n");
        EXPECT_EQ(result, READ_OK);
        // Always the same as joining the lines one by one.
        wxArrayString lines = SplitLines(BytesToText(c.bytes));
        wxString joined;
        for (size_t i = 0; i < lines.size(); ++i)
            joined += (i ? "\r\n" : "") + lines[i];
        EXPECT_EQ(text, joined);
        if (c.expected)
            EXPECT_EQ(text, c.expected);
        else
            EXPECT_EQ(TextToBytes(text), std::string("\xE9t\xE9\0z", 5));
    }
    std::remove(path);
    ReadResult result = READ_OK;
    EXPECT_EQ(ReadLinesJoined(path, &result), "");
    EXPECT_EQ(result, READ_NO_FILE);
    result = READ_OK;
    EXPECT_EQ(ReadLinesJoinedBytes(path, &result), "");
    EXPECT_EQ(result, READ_NO_FILE);
    result = READ_OK;
    EXPECT_EQ(ReadLinesCrLfBytes(path, &result), "");
    EXPECT_EQ(result, READ_NO_FILE);
}
