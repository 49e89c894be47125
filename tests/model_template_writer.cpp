// The format blocks of the template writer, without any window.
#include "model/template_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a category whose flag list may be shorter than its file list, as the inline test relies
// on; a file without a flag then has no flag at all.
DependencyCategory Category(const char* label, std::initializer_list<const char*> files,
                            std::initializer_list<int> flags)
{
    DependencyCategory category;
    category.label = label;
    for (const char* file : files)
        category.files.Add(file);
    for (int flag : flags)
        category.inlineFlags.Add(flag);
    return category;
}

// The text of a C3 group between the bioenergy line and the script lines.
std::string CameraPart(const wxString& x, const wxString& y)
{
    wxArrayString props;
    // Sizing to C3_PROP_COUNT keeps every index written below in range; the properties left unset
    // stay empty.
    props.resize(C3_PROP_COUNT);
    props[PROP_BIOENERGY] = "7";
    props[PROP_CAMERA_X] = x;
    props[PROP_CAMERA_Y] = y;
    std::string text = FormatAgentGroup(GAME_C3, props, wxArrayString(), "").ToStdString();
    const std::string from = "\"Agent Bioenergy Value\" 7";
    // The camera part starts right after the bioenergy line and ends at the blank line before
    // "Script Count". With no camera lines the substring is empty, e.g. for "0","0" begin equals
    // the end position.
    size_t begin = text.find(from) + from.size();
    return text.substr(begin, text.find("\r\n\r\n\"Script Count\"") - begin);
}

} // namespace

TEST(TemplateWriter, DependencyCategoryCodes)
{
    // Labels match case-sensitively ("images" gives -1). Under Genetics a name ending ".att" in
    // any case, or the bare name "att", gives 4; any other name gives 3, so "xatt" and "x.att.gen"
    // give 3. Any label not in the table gives -1.
    struct Row {
        const char* label;
        const char* file;
        int code;
    } rows[] = {
        {"Images", "a.c16", 2},        {"Sounds", "a.wav", 1},
        {"Backgrounds", "a.blk", 6},   {"Catalogues", "a.catalogue", 7},
        {"Genetics", "x.gen", 3},      {"Genetics", "x.att", 4},
        {"Genetics", "x.ATT", 4},      {"Genetics", "x.Att", 4},
        {"Genetics", "att", 4},        {"Genetics", "x.att.gen", 3},
        {"Genetics", "x.gen.att", 4},  {"Genetics", "xatt", 3},
        {"Images", "x.att", 2},        {"images", "a.c16", -1},
        {"Genetic", "x.gen", -1},      {"Additional files", "a.c16", -1},
        {"", "a.c16", -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DependencyCategoryCode(row.label, row.file), row.code)
            << row.label << " / " << row.file;
}

TEST(TemplateWriter, EmptyFolderGivesCountZero)
{
    wxArrayString inlineLines;
    // Even with no categories the count line and the two closing blank lines are written, and no
    // inline line is collected.
    EXPECT_EQ(FormatDependencyBlock({}, inlineLines), "\"Dependency Count\" 0\r\n\r\n\r\n");
    EXPECT_TRUE(inlineLines.empty());
}

TEST(TemplateWriter, NumberingRunsOnAcrossCategoriesAndSkipsUnknownLabels)
{
    wxArrayString inlineLines;
    // "Other" has code -1, so z.txt is neither numbered nor counted and its flag of 1 adds no
    // inline line. Numbering runs on across categories: c.wav becomes Dependency 3, not 1.
    wxString block = FormatDependencyBlock(
        {Category("Images", {"a.c16", "b.c16"}, {0, 1}), Category("Other", {"z.txt"}, {1}),
         Category("Sounds", {"c.wav"}, {1})},
        inlineLines);
    EXPECT_EQ(block, "\"Dependency Count\" 3\r\n"
                     "\"Dependency 1\" \"a.c16\"\r\n\"Dependency Category 1\" 2\r\n"
                     "\"Dependency 2\" \"b.c16\"\r\n\"Dependency Category 2\" 2\r\n"
                     "\"Dependency 3\" \"c.wav\"\r\n\"Dependency Category 3\" 1\r\n"
                     "\r\n\r\n");
    // Only files flagged 1 give inline lines, in the order written: b.c16 and then c.wav, while
    // a.c16 is flagged 0.
    ASSERT_EQ(inlineLines.size(), 2u);
    EXPECT_EQ(inlineLines[0], "inline FILE \"b.c16\" \"b.c16\"\r\n");
    EXPECT_EQ(inlineLines[1], "inline FILE \"c.wav\" \"c.wav\"\r\n");
}

TEST(TemplateWriter, InlineLinesAlreadyCollectedAreNotAddedAgain)
{
    // The second group of an agent lists the same folder again.
    wxArrayString inlineLines;
    // This line matches b.c16 exactly, so only B.c16 is appended. The comparison is
    // case-sensitive, and d.c16 has no flag, so it adds no line.
    inlineLines.Add("inline FILE \"b.c16\" \"b.c16\"\r\n");
    // A missing flag counts as not INLINE.
    FormatDependencyBlock({Category("Images", {"b.c16", "B.c16", "d.c16"}, {1, 1})}, inlineLines);
    ASSERT_EQ(inlineLines.size(), 2u);
    EXPECT_EQ(inlineLines[1], "inline FILE \"B.c16\" \"B.c16\"\r\n");
}

TEST(TemplateWriter, ManyDependenciesAreNumberedInPlainDecimal)
{
    DependencyCategory images;
    images.label = "Images";
    // The same name 1234 times is listed 1234 times; duplicates within the block are not merged.
    for (int i = 0; i < 1234; ++i) {
        images.files.Add("f.c16");
        images.inlineFlags.Add(0);
    }
    wxArrayString inlineLines;
    wxString block = FormatDependencyBlock({images}, inlineLines);
    EXPECT_TRUE(block.StartsWith("\"Dependency Count\" 1234\r\n"));
    // The last entry keeps category 2 and closes with the same two blank lines as a short block.
    EXPECT_NE(block.Find("\"Dependency Category 1234\" 2\r\n\r\n\r\n"), wxNOT_FOUND);
}

TEST(TemplateWriter, CameraLinesWhenEitherValueIsSet)
{
    // Camera lines are left out only when both values are exactly the text "0". The test is on the
    // text, not the number, so "00" and "" each count as set, and both lines are then written.
    EXPECT_EQ(CameraPart("0", "0"), "");
    EXPECT_EQ(CameraPart("0", "120"), "\r\n\"Camera X\" 0\r\n\"Camera Y\" 120");
    EXPECT_EQ(CameraPart("5", "0"), "\r\n\"Camera X\" 5\r\n\"Camera Y\" 0");
    // An empty value is not "0" and is written as it is.
    EXPECT_EQ(CameraPart("", "0"), "\r\n\"Camera X\" \r\n\"Camera Y\" 0");
    EXPECT_EQ(CameraPart("00", "0"), "\r\n\"Camera X\" 00\r\n\"Camera Y\" 0");
}

TEST(TemplateWriter, GalleryIsTheNameBeforeItsLastDot)
{
    struct Row {
        const char* file;
        const char* gallery;
    } rows[] = {{"anim.c16", "anim"}, {"my.anim.c16", "my.anim"}, {"anim", "anim"}, {"", ""},
                {".c16", ""}};
    for (const Row& row : rows) {
        wxArrayString props;
        props.resize(C3_PROP_COUNT);
        props[PROP_ANIMATION_FILE] = row.file;
        wxString text = FormatAgentGroup(GAME_C3, props, wxArrayString(), "");
        EXPECT_NE(text.Find(wxString("\"Agent Animation Gallery\" \"") + row.gallery + "\"\r\n"),
                  wxNOT_FOUND)
            << row.file;

        wxArrayString egg;
        egg.resize(EGG_PROP_COUNT);
        egg[EGG_GLYPH_FILE] = row.file;
        // The egg glyph file gives the male gallery by the same last-dot rule.
        EXPECT_NE(FormatEggGroup(egg, "").Find(wxString("\"Egg Gallery male\" \"") + row.gallery +
                                               "\"\r\n"),
                  wxNOT_FOUND)
            << row.file;
    }
}

TEST(TemplateWriter, EggGeneticsLinesEachOnlyWhenSet)
{
    wxArrayString egg;
    egg.resize(EGG_PROP_COUNT);
    egg[EGG_FATHER_GENETIC_FILE] = "dad";
    egg[EGG_NAME] = "E";
    // "Father Genetic File" is followed directly by "Egg Glyph File", so an empty genetics value
    // writes no line. The glyph line is still written when empty.
    EXPECT_TRUE(FormatEggGroup(egg, "").StartsWith(
        "group EGGS \"E\"\r\n\"Agent Type\" 0\r\n\"Script Count\" 0\r\n\r\n"
        "\"Father Genetic File\" \"dad\"\r\n\"Egg Glyph File\" \"\"\r\n"));
}

TEST(TemplateWriter, ValuesAreWrittenAsStored)
{
    // No escaping, no trimming: the stored forms are already what the
    // template needs.
    wxArrayString props;
    props.resize(DS_PROP_COUNT);
    props[PROP_AGENT_NAME] = "  name \\ ";
    // PROP_DESCRIPTION + 3 is the field written as "Agent Description-es".
    props[PROP_DESCRIPTION + 3] = "uno\\ndos \\\"tres\\\"\\t";
    props[PROP_REMOVE_SCRIPT] = "kill targ \\\"x\\\"";
    wxArrayString cos;
    cos.Add("");
    cos.Add("1");
    cos.Add(" a b.cos ");
    wxString text = FormatAgentGroup(GAME_DS, props, cos, "DEPS");
    EXPECT_TRUE(text.StartsWith("group DSAG \"  name \\ \"\r\n"));
    EXPECT_NE(text.Find("\r\n\"Agent Description-es\" \"uno\\ndos \\\"tres\\\"\\t\"\r\n"), wxNOT_FOUND);
    // The third entry, spaces and all, is written as "Script 1". It is followed by the dependency
    // text passed in, then the remove script and two blank lines.
    EXPECT_TRUE(text.EndsWith("\"Script 1\" @ \" a b.cos \"\r\n\r\nDEPS"
                              "\"Remove script\" \"kill targ \\\"x\\\"\"\r\n\r\n\r\n"));
}
