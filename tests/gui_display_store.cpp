// Showing nodes in their views and storing the edited views back: the
// stored forms of creator-info values, the agent panel, the egg panel, the
// Cosfile editors, the file check-list and the description languages.
#include "harness/gui_harness.h"
#include "tree_fixture.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/cos_notebook.h"
#include "model/creator_info_notebook.h"
#include "model/ids.h"
#include "model/program_info.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

using namespace testing_support;
using namespace tree_fixture;

namespace {

// The fixture is a frame with its views, a temporary directory used as the cos folder of a new
// template, and a freshly built test root. Selecting a node shows its view, and selecting another
// node stores that view back into the node that was shown; most tests use this to trigger storing.
class DisplayStoreTest : public FrameWithViewsTest {
protected:
    void SetUp() override
    {
        FrameWithViewsTest::SetUp();
        // Cached once; the creator-info notebook belongs to the frame and is reused for every
        // creator-info node.
        nb = frame->m_creatorInfoNotebook;
        // A new template: its cos folder is the template path itself.
        g_templatePath = dir.Path();
        frame->m_newTemplate = TEMPLATE_NEW;
        // Tests that rebuild the tree assign root again, since the earlier root item is then gone.
        root = MakeTestRoot(tree);
    }

    void TearDown() override
    {
        // g_templatePath is global, so it is cleared here; otherwise the next test would start
        // with this test's directory.
        g_templatePath.clear();
        GuiTest::TearDown();
    }

    // Returned by reference, so a test can write a stored value straight into the node's per-game
    // property list without going through the page.
    wxArrayString& PropsOf(const AgentNodes& a, int game)
    {
        return Data(tree, a.creatorInfo)->m_record.m_values[game];
    }
    wxArrayString& CosOf(const AgentNodes& a, int game)
    {
        // The same for the Cosfile node's per-game script entry, with COS_TEXT among its
        // positions.
        return Data(tree, a.cosFile)->m_record.m_values[game];
    }
    // The same with the script's text read through the node (CosText).
    wxArrayString CosWithTextOf(const AgentNodes& a, int game)
    {
        return CosValuesWithText(Data(tree, a.cosFile)->m_record, game);
    }

    // Shows a node's view, lets the test edit it, and stores it by moving
    // the selection to the root.
    void EditAndLeave(const wxTreeItemId& item, const std::function<void()>& edit)
    {
        // The order matters: selecting first fills the view from the node, the edit changes the
        // controls, and selecting the root stores the edited view back into the node.
        tree->SelectItem(item);
        edit();
        tree->SelectItem(root);
    }

    // The user picks a description language on the DS page.
    void ChooseLanguage(int index)
    {
        // Setting the selection sends no event by itself, so a combobox event with the index is
        // built and handled by the control; this runs the language change as a user pick would.
        nb->m_dsLanguage->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, ID_DESCRIPTION_LANGUAGE);
        event.SetEventObject(nb->m_dsLanguage);
        event.SetInt(index);
        nb->m_dsLanguage->HandleWindowEvent(event);
    }

    bool DeleteFilesEnabled() const
    {
        // Delete files exists as a menu item and as a tool; a mismatch between them is recorded as
        // a failure, and the menu's state is returned.
        const bool menu = frame->m_editMenu->IsEnabled(ID_DELETE_FILES);
        EXPECT_EQ(frame->m_toolBar->GetToolEnabled(ID_DELETE_FILES), menu);
        return menu;
    }
    bool SaveCosfileEnabled() const { return frame->m_fileMenu->IsEnabled(ID_SAVE_COSFILE); }

    TempDir dir;
    CreatorInfoNotebook* nb = nullptr;
    wxTreeItemId root;
};

} // namespace

TEST_F(DisplayStoreTest, DescriptionAndRemoveScriptAreStoredEscapedAndShownAsTyped)
{
    // The node starts with stored forms: a backslash before each quote, and \n written out as two
    // characters.
    AgentNodes ball = AddAgent(tree, "ball", true, false, "ball.cos", "");
    PropsOf(ball, GAME_C3)[PROP_DESCRIPTION] = "Old \\\"one\\\"\\nline";
    PropsOf(ball, GAME_C3)[PROP_REMOVE_SCRIPT] = "enum 1 \\\"x\\\"";

    tree->SelectItem(ball.creatorInfo);
    EXPECT_EQ(nb->m_c3Description->GetValue(), "Old \"one\"\nline");
    EXPECT_EQ(nb->m_c3RemoveScript->GetValue(), "enum 1 \"x\"");
    // While the page shows, the node holds the plain forms.
    EXPECT_EQ(PropsOf(ball, GAME_C3)[PROP_DESCRIPTION], "Old \"one\"\nline");

    const wxString typedDescription = "He said \"hi\"\nBye\tx";
    nb->m_c3Description->SetValue(typedDescription);
    // The typed remove script has surrounding blanks, a line break, plain quotes, and quotes
    // already preceded by backslashes.
    nb->m_c3RemoveScript->SetValue("  enum 2 15 1000 kill targ next\nscrx 2 15 1000 1 \"q\" \\\"r\\\"  ");
    tree->SelectItem(ball.cosFile);
    // Storing escapes quotes, line breaks and tabs. In the remove script, surrounding blanks are
    // trimmed, the line break is dropped with no space left behind ("next" + "scrx"), and the
    // quotes that already had backslashes get no second one.
    EXPECT_EQ(PropsOf(ball, GAME_C3)[PROP_DESCRIPTION], "He said \\\"hi\\\"\\nBye\\tx");
    EXPECT_EQ(PropsOf(ball, GAME_C3)[PROP_REMOVE_SCRIPT],
              "enum 2 15 1000 kill targ nextscrx 2 15 1000 1 \\\"q\\\" \\\"r\\\"");

    // The template shown for the root holds the escaped forms.
    tree->SelectItem(root);
    const wxString templateText = tree->GetTemplateText();
    // Template lines end in CRLF and hold each key and value in double quotes, with the value in
    // its stored, escaped form.
    EXPECT_NE(templateText.Find("\r\n\"Agent Description\" \"He said \\\"hi\\\"\\nBye\\tx\"\r\n"),
              wxNOT_FOUND);
    EXPECT_NE(templateText.Find("\"Remove script\" \"enum 2 15 1000 kill targ nextscrx 2 15 1000 1 "
                                "\\\"q\\\" \\\"r\\\"\"\r\n"),
              wxNOT_FOUND);
    EXPECT_EQ(frame->m_templateView->GetText(), templateText);

    // Back again: shown as typed; leaving untouched stores the same text.
    tree->SelectItem(ball.creatorInfo);
    EXPECT_EQ(nb->m_c3Description->GetValue(), typedDescription);
    // Coming back, both kinds of quotes show plain, so the page cannot tell which ones the user
    // had typed with backslashes.
    EXPECT_EQ(nb->m_c3RemoveScript->GetValue(), "enum 2 15 1000 kill targ nextscrx 2 15 1000 1 \"q\" \"r\"");
    tree->SelectItem(ball.agent);
    EXPECT_EQ(PropsOf(ball, GAME_C3)[PROP_DESCRIPTION], "He said \\\"hi\\\"\\nBye\\tx");
    EXPECT_EQ(PropsOf(ball, GAME_C3)[PROP_REMOVE_SCRIPT],
              "enum 2 15 1000 kill targ nextscrx 2 15 1000 1 \\\"q\\\" \\\"r\\\"");
}

TEST_F(DisplayStoreTest, PageValuesAreStoredInTheirStoredForms)
{
    AgentNodes both = AddAgent(tree, "both", true, true, "both.cos", "both.cos");
    EditAndLeave(both.creatorInfo, [&] {
        // Names, the animation file and the animation string are trimmed, and a blank animation
        // string is stored as "0"; the web URL is stored untrimmed, and the label keeps its line
        // break.
        nb->m_c3Name->SetValue("  Ball  ");
        nb->m_c3AnimationFile->SetValue(" anim.bmp ");
        nb->m_c3AnimationString->SetValue("   ");
        nb->m_dsName->SetValue(" Dsball");
        nb->m_dsAnimationString->SetValue("  1 2 3  ");
        nb->m_dsWebUrl->SetValue(" http://x.example ");
        nb->m_dsWebIcon->SetValue("icon.c16");
        nb->m_dsWebIconBase->SetValue("3");
        nb->m_dsWebIconAnimationString->SetValue("");
        nb->m_dsWebLabel->SetValue("two\nlines");
    });
    const wxArrayString& c3 = PropsOf(both, GAME_C3);
    const wxArrayString& ds = PropsOf(both, GAME_DS);
    EXPECT_EQ(c3[PROP_AGENT_NAME], "Ball");
    EXPECT_EQ(c3[PROP_ANIMATION_FILE], "anim.bmp");
    EXPECT_EQ(c3[PROP_ANIMATION_STRING], "0");
    EXPECT_EQ(ds[PROP_AGENT_NAME], "Dsball");
    EXPECT_EQ(ds[PROP_ANIMATION_STRING], "1 2 3");
    EXPECT_EQ(ds[PROP_WEB_URL], " http://x.example ");
    EXPECT_EQ(ds[PROP_WEB_ICON], "icon.c16");
    EXPECT_EQ(ds[PROP_WEB_ICON_BASE], "3");
    EXPECT_EQ(ds[PROP_WEB_ICON_ANIMATION_STRING], "");
    EXPECT_EQ(ds[PROP_WEB_LABEL], "two\nlines");
    // With both games on, the agent carries its C3 name.
    EXPECT_EQ(tree->GetItemText(both.agent), "Ball");
    // Storing writes values into the existing positions and never changes the length of either
    // list.
    EXPECT_EQ(c3.size(), size_t(C3_PROP_COUNT));
    EXPECT_EQ(ds.size(), size_t(DS_PROP_COUNT));

    // An agent made for DS only is labelled with its DS name.
    AgentNodes dsOnly = AddAgent(tree, "dsonly", false, true, "", "dsonly.cos");
    EditAndLeave(dsOnly.creatorInfo, [&] { nb->m_dsName->SetValue("  Dsname "); });
    EXPECT_EQ(tree->GetItemText(dsOnly.agent), "Dsname");
    // With neither game on, a C3 name alone still names it.
    AgentNodes neither = AddAgent(tree, "neither", true, false, "n.cos", "");
    // The C3 flag is cleared directly on the node, so neither game is on without going through the
    // agent panel.
    Data(tree, neither.agent)->m_record.m_flags[GAME_C3] = 0;
    EditAndLeave(neither.creatorInfo, [&] { nb->m_c3Name->SetValue("Cname"); });
    EXPECT_EQ(tree->GetItemText(neither.agent), "Cname");
}

TEST_F(DisplayStoreTest, SpinControlsStoreTheirTextInRangeOrZero)
{
    AgentNodes both = AddAgent(tree, "both", true, true, "both.cos", "both.cos");
    // The first spin on each page (bioenergy on C3, the sprite's first image on DS) is 0..500 and
    // is read at PROP_BIOENERGY for both games; the camera spins are 0..10000.
    wxSpinCtrl* spins[GAME_COUNT][3] = {
        {nb->m_c3Bioenergy, nb->m_c3CameraX, nb->m_c3CameraY},
        {nb->m_dsSpriteFirstImage, nb->m_dsCameraX, nb->m_dsCameraY}};
    const int positions[3] = {PROP_BIOENERGY, PROP_CAMERA_X, PROP_CAMERA_Y};

    // Values typed (or stepped to) within the control's range.
    struct Typed {
        const char* text;
        const char* image;   // stored for a 0..500 control
        const char* camera;  // stored for a 0..10000 control
    } typed[] = {{"0", "0", "0"},       {"1", "1", "1"},     {"250", "250", "250"},
                 {"500", "500", "500"}, {"10000", "500", "10000"}, {"abc", "0", "0"},
                 {"", "0", "0"}};
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        EditAndLeave(both.creatorInfo, [&] {
            for (auto& page : spins)
                for (wxSpinCtrl* spin : page)
                    spin->SetValue(t.text);
        });
        for (int game : {GAME_C3, GAME_DS}) {
            const wxArrayString& props = PropsOf(both, game);
            EXPECT_EQ(props[PROP_BIOENERGY], t.image);
            EXPECT_EQ(props[PROP_CAMERA_X], t.camera);
            EXPECT_EQ(props[PROP_CAMERA_Y], t.camera);
        }
    }

    // Stored values (as a template may hold them) are shown as they are and
    // stored back as "not set" when they are out of range or no number; the
    // control's range comes back for the next node. (GTK does not keep a
    // text that is no number in the control.)
    struct Stored {
        const char* stored;
        const char* shown;
        const char* image;
        const char* camera;
    } stored[] = {{"600", "600", "0", "600"},         {"20000", "20000", "0", "0"},
                  {"-3", "-3", "0", "0"},             {"x1", nullptr, "0", "0"},
                  {"", "", "0", "0"},                 {"7", "7", "7", "7"},
                  {"99999999999999", "0", "0", "0"}};
    for (const Stored& v : stored) {
        SCOPED_TRACE(v.stored);
        for (int game : {GAME_C3, GAME_DS})
            for (int position : positions)
                PropsOf(both, game)[position] = v.stored;
        tree->SelectItem(both.creatorInfo);
        for (auto& page : spins) {
            for (wxSpinCtrl* spin : page) {
                // A null shown text means the displayed text differs between platforms, so only
                // the stored result is compared.
                if (v.shown) {
                    EXPECT_EQ(spin->GetTextValue(), v.shown);
                }
            }
        }
        tree->SelectItem(root);
        for (int game : {GAME_C3, GAME_DS}) {
            const wxArrayString& props = PropsOf(both, game);
            EXPECT_EQ(props[PROP_BIOENERGY], v.image);
            EXPECT_EQ(props[PROP_CAMERA_X], v.camera);
            EXPECT_EQ(props[PROP_CAMERA_Y], v.camera);
        }
    }
    tree->SelectItem(both.creatorInfo);
    // After out-of-range values were shown, each control has its own range again.
    EXPECT_EQ(nb->m_c3Bioenergy->GetMin(), 0);
    EXPECT_EQ(nb->m_c3Bioenergy->GetMax(), 500);
    EXPECT_EQ(nb->m_dsCameraX->GetMax(), 10000);
}

TEST_F(DisplayStoreTest, DescriptionLanguagesStayApart)
{
    AgentNodes ds = AddAgent(tree, "ds", false, true, "", "ds.cos");
    // Language l keeps its description at PROP_DESCRIPTION + l, each in stored form; index 0 is
    // "en", 1 is "de" and 2 is "fr".
    PropsOf(ds, GAME_DS)[PROP_DESCRIPTION] = "Hello";
    PropsOf(ds, GAME_DS)[PROP_DESCRIPTION + 1] = "Hallo\\nWelt";
    PropsOf(ds, GAME_DS)[PROP_DESCRIPTION + 2] = "Bonjour \\\"toi\\\"";

    tree->SelectItem(ds.creatorInfo);
    EXPECT_EQ(nb->m_dsLanguage->GetValue(), "en");
    EXPECT_EQ(nb->m_dsDescription->GetValue(), "Hello");
    nb->m_dsDescription->SetValue("Hello\tthere \"en\"\nbye");

    // Switching stores the current text, escaped, into the old language's slot, then shows the new
    // language's text unescaped. The choice is kept on the frame, not on the node.
    ChooseLanguage(1);
    EXPECT_EQ(frame->m_descriptionLanguage, 1);
    EXPECT_EQ(nb->m_dsDescription->GetValue(), "Hallo\nWelt");
    EXPECT_EQ(PropsOf(ds, GAME_DS)[PROP_DESCRIPTION], "Hello\\tthere \\\"en\\\"\\nbye");
    nb->m_dsDescription->SetValue("Hallo\nWelt!");

    ChooseLanguage(0);
    EXPECT_EQ(nb->m_dsDescription->GetValue(), "Hello\tthere \"en\"\nbye");
    EXPECT_EQ(PropsOf(ds, GAME_DS)[PROP_DESCRIPTION + 1], "Hallo\\nWelt!");

    tree->SelectItem(root);
    const wxArrayString& props = PropsOf(ds, GAME_DS);
    EXPECT_EQ(props[PROP_DESCRIPTION], "Hello\\tthere \\\"en\\\"\\nbye");
    EXPECT_EQ(props[PROP_DESCRIPTION + 1], "Hallo\\nWelt!");
    EXPECT_EQ(props[PROP_DESCRIPTION + 2], "Bonjour \\\"toi\\\"");
    // Languages never shown stay empty strings.
    for (int l = 3; l < DESCRIPTION_LANGUAGE_COUNT; ++l)
        EXPECT_EQ(props[PROP_DESCRIPTION + l], "");
    EXPECT_NE(tree->GetTemplateText().Find("\"Agent Description-de\" \"Hallo\\nWelt!\"\r\n"),
              wxNOT_FOUND);

    // On an agent not made for DS the choice only changes the language.
    AgentNodes c3 = AddAgent(tree, "c3", true, false, "c3.cos", "");
    PropsOf(c3, GAME_C3)[PROP_DESCRIPTION] = "C3 text";
    tree->SelectItem(c3.creatorInfo);
    ChooseLanguage(2);
    EXPECT_EQ(frame->m_descriptionLanguage, 2);
    // The DS list of a C3-only agent stays empty: no slot is filled for the old language, and the
    // DS page shows nothing.
    EXPECT_TRUE(PropsOf(c3, GAME_DS).empty());
    EXPECT_EQ(nb->m_dsDescription->GetValue(), "");
    tree->SelectItem(c3.agent);
    EXPECT_EQ(PropsOf(c3, GAME_C3)[PROP_DESCRIPTION], "C3 text");

    // The next DS node opens in the language chosen last.
    tree->SelectItem(ds.creatorInfo);
    // The frame's language carries over to the next DS node, which then shows "fr".
    EXPECT_EQ(nb->m_dsLanguage->GetValue(), "fr");
    EXPECT_EQ(nb->m_dsDescription->GetValue(), "Bonjour \"toi\"");
    tree->SelectItem(root);
    EXPECT_EQ(PropsOf(ds, GAME_DS)[PROP_DESCRIPTION + 2], "Bonjour \\\"toi\\\"");
    EXPECT_EQ(PropsOf(ds, GAME_DS)[PROP_DESCRIPTION], "Hello\\tthere \\\"en\\\"\\nbye");
}

TEST_F(DisplayStoreTest, AnimationFileIsRecordedUnderImages)
{
    dir.Write("Pic.C16", "sprite");
    AgentNodes ball = AddAgent(tree, "ball", true, false, "ball.cos", "");
    auto setAnimation = [&](const wxString& file) {
        EditAndLeave(ball.creatorInfo, [&] { nb->m_c3AnimationFile->SetValue(file); });
    };
    // The Images category is always the folder's first child in these cases, so the lambda reads
    // child 0.
    auto imagesOf = [&](const AgentNodes& a) { return Data(tree, tree->GetChildAt(a.folder, 0)); };

    setAnimation(" Pic.C16 ");
    ASSERT_EQ(tree->GetChildrenCount(ball.folder, false), 1u);
    EXPECT_EQ(tree->GetItemText(tree->GetChildAt(ball.folder, 0)), "Images");
    AgentItemData* images = imagesOf(ball);
    EXPECT_EQ(images->m_record.m_kind, NODE_FILE_CATEGORY);
    // Written as "Pic.C16": the surrounding blanks are trimmed, and the case is kept.
    EXPECT_EQ(images->m_record.m_strings, Strings({"Pic.C16"}));
    ASSERT_EQ(images->m_record.m_flags.size(), 1u);
    // Flag 1 because Pic.C16 exists in the template directory; walk.S16 below does not, so its
    // flag is 0.
    EXPECT_EQ(images->m_record.m_flags[0], 1);

    // Another case of the same name, other extensions and the placeholder
    // add nothing; a new sprite is appended, not INLINE when it is missing.
    for (const char* ignored : {"pic.c16", "anim.bmp", "<filename>.c16", "<FILENAME>.C16", "noext", ""})
        setAnimation(ignored);
    EXPECT_EQ(images->m_record.m_strings.size(), 1u);
    setAnimation("walk.S16");
    ASSERT_EQ(images->m_record.m_strings.size(), 2u);
    EXPECT_EQ(images->m_record.m_strings[1], "walk.S16");
    EXPECT_EQ(images->m_record.m_flags[1], 0);
    EXPECT_EQ(tree->GetChildrenCount(ball.folder, false), 1u);

    // Images is put before a Sounds category, so it stays the first.
    AgentNodes noisy = AddAgent(tree, "noisy", false, true, "", "noisy.cos",
                                {{CATEGORY_SOUNDS, {{"bang.wav", true}}}});
    EditAndLeave(noisy.creatorInfo, [&] { nb->m_dsAnimationFile->SetValue("noisy.c16"); });
    ASSERT_EQ(tree->GetChildrenCount(noisy.folder, false), 2u);
    EXPECT_EQ(tree->GetItemText(tree->GetChildAt(noisy.folder, 0)), "Images");
    EXPECT_EQ(tree->GetItemText(tree->GetChildAt(noisy.folder, 1)), "Sounds");
    EXPECT_EQ(imagesOf(noisy)->m_record.m_strings, Strings({"noisy.c16"}));
}

TEST_F(DisplayStoreTest, AgentPanelStoresGamesAndReadsCosFilesAnew)
{
    dir.Write("x.cos", "scrp 2 15 1000 1\n");
    dir.Write("y_ds.cos", "inst\r\n");
    AgentNodes x = AddAgent(tree, "x", true, false, "x.cos", "");
    PropsOf(x, GAME_C3)[PROP_DESCRIPTION] = "kept";

    tree->SelectItem(x.agent);
    EXPECT_TRUE(frame->m_c3CheckBox->GetValue());
    EXPECT_FALSE(frame->m_dsCheckBox->GetValue());
    EXPECT_EQ(frame->m_c3CosFileText->GetValue(), "x.cos");
    EXPECT_EQ(frame->m_dsCosFileText->GetValue(), "");

    // DS on with no DS name: 20 new DS entries, the DS script read from the
    // C3 file.
    frame->m_dsCheckBox->SetValue(true);
    tree->SelectItem(root);
    AgentItemData* agent = Data(tree, x.agent);
    EXPECT_EQ(agent->m_record.m_flags[GAME_DS], 1);
    const wxArrayString& dsProps = PropsOf(x, GAME_DS);
    ASSERT_EQ(dsProps.size(), size_t(DS_PROP_COUNT));
    for (int i = 0; i < DS_PROP_COUNT; ++i) {
        const bool number = i == PROP_ANIMATION_STRING || i == PROP_SPRITE_FIRST_IMAGE ||
                            i == PROP_CAMERA_X || i == PROP_CAMERA_Y;
        EXPECT_EQ(dsProps[i], number ? "0" : "") << i;
    }
    // CosValues takes a name, whether the file exists, and the text; the file's "\n" comes back as
    // "\r\n" in the text read through the node.
    EXPECT_EQ(CosWithTextOf(x, GAME_DS), CosValues("x.cos", true, "scrp 2 15 1000 1\r\n"));
    EXPECT_EQ(CosWithTextOf(x, GAME_C3), CosValues("x.cos", true, "scrp 2 15 1000 1\r\n"));

    // A typed path keeps only the file name; the DS script comes from it.
    EditAndLeave(x.agent, [&] { frame->m_dsCosFileText->SetValue("sub/dir/y_ds.cos"); });
    // Anything before the last slash is dropped, so the node records only the bare file name.
    EXPECT_EQ(agent->m_record.m_strings[GAME_DS], "y_ds.cos");
    EXPECT_EQ(CosWithTextOf(x, GAME_DS), CosValues("y_ds.cos", true, "inst\r\n"));

    // C3 off: its script list goes, its properties stay.
    EditAndLeave(x.agent, [&] { frame->m_c3CheckBox->SetValue(false); });
    EXPECT_EQ(agent->m_record.m_flags[GAME_C3], 0);
    EXPECT_TRUE(CosOf(x, GAME_C3).empty());
    ASSERT_EQ(PropsOf(x, GAME_C3).size(), size_t(C3_PROP_COUNT));
    EXPECT_EQ(PropsOf(x, GAME_C3)[PROP_DESCRIPTION], "kept");
    // The C3 properties, including the agent name "x", survive while C3 is off; only the script
    // entry is removed.
    EXPECT_EQ(PropsOf(x, GAME_C3)[PROP_AGENT_NAME], "x");

    // C3 on again without any name; a missing script is recorded as missing.
    EditAndLeave(x.agent, [&] {
        frame->m_c3CheckBox->SetValue(true);
        frame->m_c3CosFileText->SetValue("");
        frame->m_dsCosFileText->SetValue("");
    });
    // With no cos name for either game, both entries get the same empty name, are marked missing,
    // and carry a hint text.
    const wxArrayString noName = CosValues("", false, "Give at least one cosfile in the agents topnode!");
    EXPECT_EQ(CosWithTextOf(x, GAME_C3), noName);
    EXPECT_EQ(CosWithTextOf(x, GAME_DS), noName);
    EXPECT_EQ(PropsOf(x, GAME_C3)[PROP_DESCRIPTION], "kept");
    EditAndLeave(x.agent, [&] { frame->m_c3CosFileText->SetValue("nope.cos"); });
    // For a file absent from the directory, the stored text equals what ReadCosFile returns for
    // it, a notice beginning with the sentence below.
    EXPECT_EQ(CosWithTextOf(x, GAME_C3),
              CosValues("nope.cos", false, tree->ReadCosFile(dir.File("nope.cos"))));
    EXPECT_TRUE(CosWithTextOf(x, GAME_C3)[COS_TEXT].StartsWith("The following file doesn't exist!"));
    EXPECT_EQ(tree->GetItemText(x.agent), "x");
}

TEST_F(DisplayStoreTest, EggPanelStoresTrimmedAnimationAndNameAsTyped)
{
    EggNodes egg = AddEgg(tree, "New Egg");
    tree->SelectItem(egg.eggInfo);
    EXPECT_EQ(frame->m_eggNameText->GetValue(), "New Egg");
    // A new egg shows placeholder file names and the animation string "104".
    EXPECT_EQ(frame->m_geneticsFileText->GetValue(), "<filename w/o extension>*");
    EXPECT_EQ(frame->m_eggGlyphMaleText->GetValue(), "<filename>.c16");
    EXPECT_EQ(frame->m_eggAnimationText->GetValue(), "104");

    frame->m_eggNameText->SetValue(" Eggy ");
    frame->m_eggAnimationText->SetValue("  12 13  ");
    frame->m_geneticsFileText->SetValue("mum");
    frame->m_motherGeneticFileText->SetValue(" ma ");
    frame->m_fatherGeneticFileText->SetValue("pa");
    frame->m_eggGlyphFemaleText->SetValue("f.c16");
    tree->SelectItem(root);
    const wxArrayString& values = Data(tree, egg.eggInfo)->m_record.m_values[0];
    // Positions in the stored list: genetics, mother, father, male glyph, female glyph, animation,
    // name. Only the animation is trimmed; the mother's file and the name keep their blanks, and
    // the untrimmed name also labels the egg.
    const char* expected[] = {"mum", " ma ", "pa", "<filename>.c16", "f.c16", "12 13", " Eggy "};
    ASSERT_EQ(values.size(), size_t(EGG_PROP_COUNT));
    for (int i = 0; i < EGG_PROP_COUNT; ++i)
        EXPECT_EQ(values[i], expected[i]) << i;
    EXPECT_EQ(tree->GetItemText(egg.egg), " Eggy ");

    EditAndLeave(egg.eggInfo, [&] {
        EXPECT_EQ(frame->m_eggNameText->GetValue(), " Eggy ");
        frame->m_eggAnimationText->SetValue("  ");
    });
    // A blank animation string is stored as "104", not as the "12 13" held before.
    EXPECT_EQ(Data(tree, egg.eggInfo)->m_record.m_values[0][EGG_ANIMATION_STRING], "104");
}

TEST_F(DisplayStoreTest, CosfileViewShowsMissingScriptsRedAndNeverStoresThem)
{
    AgentNodes ball = AddAgent(tree, "ball", true, true, "ball_c3.cos", "ball_ds.cos");
    const wxString missing = "The following file doesn't exist!\n\n\t  x\n\nPlease copy the file\r\n";
    // The C3 entry is marked missing and carries the notice; the DS entry exists and has a real
    // script.
    CosOf(ball, GAME_C3) = CosValues("ball_c3.cos", false, missing);
    CosOf(ball, GAME_DS) = CosValues("ball_ds.cos", true, "inst\r\nendm\r\n");
    CosNotebook* notebook = frame->m_cosNotebook;
    wxStyledTextCtrl* c3 = notebook->GetEditor(GAME_C3);
    wxStyledTextCtrl* ds = notebook->GetEditor(GAME_DS);

    tree->SelectItem(ball.cosFile);
    // The page of the existing DS script is selected. The missing C3 script is shown read-only on
    // red, and Save cosfile stays off.
    EXPECT_EQ(notebook->GetSelection(), GAME_DS);
    EXPECT_EQ(ds->GetText(), "inst\r\nendm\r\n");
    EXPECT_FALSE(ds->GetReadOnly());
    EXPECT_EQ(ds->StyleGetBackground(wxSTC_STYLE_DEFAULT), wxColour("WHITE"));
    EXPECT_EQ(c3->GetText(), missing);
    EXPECT_TRUE(c3->GetReadOnly());
    EXPECT_EQ(c3->StyleGetBackground(wxSTC_STYLE_DEFAULT), wxColour("RED"));
    EXPECT_EQ(c3->StyleGetBackground(0), wxColour(255, 0, 0));
    EXPECT_FALSE(SaveCosfileEnabled());
    // Filling the editors is not recorded as an edit, so Undo has nothing to undo.
    EXPECT_FALSE(c3->CanUndo());
    EXPECT_FALSE(ds->CanUndo());

    // Leaving stores the edited DS script, never the red C3 text.
    ds->SetText("edited\r\n");
    // Read-only is lifted here so the test proves that storing skips the missing page itself, and
    // does not merely rely on the user being unable to type.
    c3->SetReadOnly(false);
    c3->SetText("must not be stored");
    tree->SelectItem(ball.folder);
    EXPECT_EQ(CosWithTextOf(ball, GAME_DS)[COS_TEXT], "edited\r\n");
    EXPECT_EQ(CosWithTextOf(ball, GAME_C3)[COS_TEXT], missing);

    // An existing C3 script: its page is selected and Save cosfile enabled;
    // Undo cannot bring back the script shown before.
    AgentNodes other = AddAgent(tree, "other", true, false, "other.cos", "");
    tree->SelectItem(other.cosFile);
    EXPECT_EQ(notebook->GetSelection(), GAME_C3);
    EXPECT_EQ(c3->GetText(), "C3 script\r\n");
    EXPECT_FALSE(c3->GetReadOnly());
    EXPECT_EQ(c3->StyleGetBackground(wxSTC_STYLE_DEFAULT), wxColour("WHITE"));
    EXPECT_TRUE(ds->GetText().empty());
    EXPECT_FALSE(c3->CanUndo());
    EXPECT_TRUE(SaveCosfileEnabled());
    // Typing into the empty page of a game that is off changes no node.
    ds->SetText("stray");
    tree->SelectItem(other.agent);
    // Leaving the Cosfile view turns Save cosfile off again.
    EXPECT_FALSE(SaveCosfileEnabled());
    // The DS page's stray text is dropped: the DS entry of this C3-only agent stays empty.
    EXPECT_TRUE(CosOf(other, GAME_DS).empty());
    EXPECT_EQ(CosWithTextOf(other, GAME_C3)[COS_TEXT], "C3 script\r\n");

    // Both games off: the orange hint in place of the editors.
    EditAndLeave(other.agent, [&] { frame->m_c3CheckBox->SetValue(false); });
    EXPECT_TRUE(CosOf(other, GAME_C3).empty());
    tree->SelectItem(other.cosFile);
    EXPECT_TRUE(frame->m_infoText->IsShown());
    EXPECT_FALSE(notebook->IsShown());
    EXPECT_EQ(frame->m_infoText->GetValue(), "You must specify whether it is an agent for DS or/and C3!");
    // The hint box replaces the notebook, orange for this case and light blue for a folder.
    EXPECT_EQ(frame->m_infoText->GetBackgroundColour(), wxColour("ORANGE"));
    EXPECT_FALSE(SaveCosfileEnabled());
    // A folder shows its hint on light blue again.
    tree->SelectItem(other.folder);
    EXPECT_EQ(frame->m_infoText->GetBackgroundColour(), wxColour("LIGHT BLUE"));
}

TEST_F(DisplayStoreTest, FileCheckListTicksBecomeInlineFlags)
{
    AgentNodes ball = AddAgent(tree, "ball", true, false, "ball.cos", "",
                               {{CATEGORY_IMAGES, {{"a.c16", true}, {"b.c16", false}, {"c.c16", false}}}});
    const wxTreeItemId images = tree->GetChildAt(ball.folder, 0);
    const wxArrayString files = Strings({"a.c16", "b.c16", "c.c16"});

    // Delete files is on only while a file category's check list is shown.
    EXPECT_FALSE(DeleteFilesEnabled());
    tree->SelectItem(images);
    wxCheckListBox* list = frame->m_fileCheckList;
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "a.c16");
    EXPECT_EQ(list->GetString(2), "c.c16");
    EXPECT_TRUE(list->IsChecked(0));
    EXPECT_FALSE(list->IsChecked(1));
    EXPECT_FALSE(list->IsChecked(2));
    EXPECT_TRUE(DeleteFilesEnabled());

    list->Check(0, false);
    list->Check(2, true);
    tree->SelectItem(ball.folder);
    // Ticks are stored in list order as 1 or 0, and the file names are left unchanged.
    const wxArrayInt& stored = Data(tree, images)->m_record.m_flags;
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], 0);
    EXPECT_EQ(stored[1], 0);
    EXPECT_EQ(stored[2], 1);
    EXPECT_EQ(Data(tree, images)->m_record.m_strings, files);
    EXPECT_FALSE(DeleteFilesEnabled());

    // A rebuilt tree stores nothing, and the next view turns Delete files off.
    tree->SelectItem(images);
    EXPECT_TRUE(DeleteFilesEnabled());
    // This tick is never stored: the tree is rebuilt before any selection change, so no old node
    // receives it.
    list->Check(1, true);
    root = MakeTestRoot(tree);
    AgentNodes fresh = AddAgent(tree, "fresh", true, false, "fresh.cos", "");
    tree->SelectItem(fresh.agent);
    EXPECT_FALSE(DeleteFilesEnabled());
}

TEST_F(DisplayStoreTest, SaveCurrentPanelStoresTheSelectedNodesView)
{
    AgentNodes ball = AddAgent(tree, "ball", true, false, "ball.cos", "",
                               {{CATEGORY_IMAGES, {{"a.c16", false}}}});
    const wxTreeItemId images = tree->GetChildAt(ball.folder, 0);
    EggNodes egg = AddEgg(tree, "Egg");

    // Agent: the panel's switches.
    tree->SelectItem(ball.agent);
    frame->m_dsCheckBox->SetValue(true);
    // SaveCurrentPanel stores the shown view without changing the selection; turning DS on here
    // fills the DS properties just as leaving the node would.
    tree->SaveCurrentPanel();
    EXPECT_EQ(Data(tree, ball.agent)->m_record.m_flags[GAME_DS], 1);
    EXPECT_EQ(PropsOf(ball, GAME_DS).size(), size_t(DS_PROP_COUNT));

    // Creatorinfo: both pages, stored while the page keeps showing.
    tree->SelectItem(ball.creatorInfo);
    nb->m_c3Description->SetValue("line\nbreak");
    nb->m_dsName->SetValue(" ds ");
    tree->SaveCurrentPanel();
    EXPECT_EQ(PropsOf(ball, GAME_C3)[PROP_DESCRIPTION], "line\\nbreak");
    EXPECT_EQ(PropsOf(ball, GAME_DS)[PROP_AGENT_NAME], "ds");
    EXPECT_TRUE(nb->IsShown());

    // Egglayerinfo: the fields and the egg's label.
    tree->SelectItem(egg.eggInfo);
    frame->m_eggNameText->SetValue("Saved egg");
    frame->m_eggAnimationText->SetValue("");
    tree->SaveCurrentPanel();
    EXPECT_EQ(tree->GetItemText(egg.egg), "Saved egg");
    // The egg's label follows the name field at once, and a blank animation string is stored as
    // "104", as on leaving the node.
    EXPECT_EQ(Data(tree, egg.eggInfo)->m_record.m_values[0][EGG_ANIMATION_STRING], "104");

    // File category: the ticks; Delete files stays on.
    tree->SelectItem(images);
    frame->m_fileCheckList->Check(0, true);
    tree->SaveCurrentPanel();
    EXPECT_EQ(Data(tree, images)->m_record.m_flags[0], 1);
    EXPECT_TRUE(DeleteFilesEnabled());

    // Cosfile, folder, root and no selection store nothing.
    tree->SelectItem(ball.cosFile);
    // The editor gets text that differs from the record, so an unchanged record shows that
    // SaveCurrentPanel does not store scripts.
    const wxString script = CosWithTextOf(ball, GAME_C3)[COS_TEXT];
    frame->m_cosNotebook->GetEditor(GAME_C3)->SetText("unsaved edit");
    tree->SaveCurrentPanel();
    EXPECT_EQ(CosWithTextOf(ball, GAME_C3)[COS_TEXT], script);
    tree->SelectItem(ball.folder);
    tree->SaveCurrentPanel();
    tree->SelectItem(root);
    tree->SaveCurrentPanel();
    tree->UnselectAll();
    tree->SaveCurrentPanel();
    // None of these nodes, nor the case with no selection, changes the agent's label.
    EXPECT_EQ(tree->GetItemText(ball.agent), "ball");
}

TEST_F(DisplayStoreTest, ShownCreatorInfoCanBePutBackIntoItsStoredForm)
{
    AgentNodes both = AddAgent(tree, "both", true, true, "both.cos", "both.cos");
    PropsOf(both, GAME_C3)[PROP_DESCRIPTION] = "a\\nb \\\"c\\\"";
    PropsOf(both, GAME_C3)[PROP_REMOVE_SCRIPT] = "x \\\"q\\\"";
    PropsOf(both, GAME_DS)[PROP_DESCRIPTION] = "en\\tx";
    PropsOf(both, GAME_DS)[PROP_REMOVE_SCRIPT] = "y \\\"r\\\"";
    // Showing the page replaces the node's values with their plain forms, as the two checks below
    // confirm.
    tree->SelectItem(both.creatorInfo);
    EXPECT_EQ(PropsOf(both, GAME_C3)[PROP_DESCRIPTION], "a\nb \"c\"");
    EXPECT_EQ(PropsOf(both, GAME_DS)[PROP_DESCRIPTION], "en\tx");

    // RestoreStoredForms escapes the shown plain values again, in both games' description and
    // remove script.
    tree->RestoreStoredForms();
    EXPECT_EQ(PropsOf(both, GAME_C3)[PROP_DESCRIPTION], "a\\nb \\\"c\\\"");
    EXPECT_EQ(PropsOf(both, GAME_C3)[PROP_REMOVE_SCRIPT], "x \\\"q\\\"");
    EXPECT_EQ(PropsOf(both, GAME_DS)[PROP_DESCRIPTION], "en\\tx");
    EXPECT_EQ(PropsOf(both, GAME_DS)[PROP_REMOVE_SCRIPT], "y \\\"r\\\"");
    // The template regenerated now holds no raw line break or tab inside a value.
    tree->GenerateTemplate();
    EXPECT_NE(tree->GetTemplateText().Find("\"Agent Description\" \"a\\nb \\\"c\\\"\"\r\n"), wxNOT_FOUND);
    EXPECT_EQ(tree->GetTemplateText().Find("\t"), wxNOT_FOUND);
    // Twice does no harm, and storing the page afterwards gives the same.
    tree->RestoreStoredForms();
    // A second call leaves already escaped values unchanged, with no doubled backslashes, and
    // storing the page on leaving the node gives the same forms.
    EXPECT_EQ(PropsOf(both, GAME_C3)[PROP_DESCRIPTION], "a\\nb \\\"c\\\"");
    tree->SelectItem(root);
    EXPECT_EQ(PropsOf(both, GAME_C3)[PROP_DESCRIPTION], "a\\nb \\\"c\\\"");
    EXPECT_EQ(PropsOf(both, GAME_DS)[PROP_REMOVE_SCRIPT], "y \\\"r\\\"");
}

TEST_F(DisplayStoreTest, UnknownKindShowsTheProgramErrorAndStoresNothingAfter)
{
    AgentNodes ball = AddAgent(tree, "ball", true, false, "ball.cos", "");
    tree->SelectItem(ball.agent);
    // The OK answer is queued before the selection that raises the error box, so the box is
    // answered when it appears.
    answers.AddCode(wxID_OK);
    AgentItemData* broken = Data(tree, ball.folder);
    // 42 is not a node kind the views handle, so showing the folder takes the error path.
    broken->m_record.m_kind = 42;
    tree->SelectItem(ball.folder);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Last().title, "Programm error");
    EXPECT_EQ(answers.Last().message,
              wxString("Something went wrong:\nDisplay data\nPlease send an email with this message to\n ") +
                  NESTWICK_AUTHOR_MAIL);
    // The unknown kind is still recorded as the shown kind, and the agent panel shown before stays
    // visible.
    EXPECT_EQ(tree->m_shownKind, 42);
    EXPECT_TRUE(frame->m_agentPanel->IsShown());
}
