// The views of the right pane: which one shows for which node, their hints,
// and how the notebooks, panels and editors are built.
#include "harness/gui_harness.h"
#include "tree_fixture.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/cos_notebook.h"
#include "model/creator_info_notebook.h"
#include "model/ids.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

using namespace testing_support;
using namespace tree_fixture;

namespace {

// Fixture tree used by every test here: the root, an agent named "ball" with a folder node holding
// one image entry, and an egg named "Eggy". The node handles are kept so tests can select them
// directly.
class ViewsTest : public FrameWithViewsTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that frame and tree exist before the fixture adds its
        // nodes.
        FrameWithViewsTest::SetUp();
        MakeTestRoot(tree);
        agent = AddAgent(tree, "ball", true, true, "ball.cos", "ball.cos",
                         {{CATEGORY_IMAGES, {{"ball.c16", true}}}});
        // The first child of the agent's folder node is kept as images; in the first test,
        // selecting it must bring up the file check list.
        images = tree->GetChildAt(agent.folder, 0);
        egg = AddEgg(tree, "Eggy");
        // Handles the events queued by the additions before any test selects a node.
        PumpEvents(20);
    }

    // Lists every right-pane view the tests count. Some entries are null until they are made
    // lazily, as the start-up test expects.
    std::vector<wxWindow*> Views() const
    {
        return {frame->m_cosNotebook, frame->m_infoText, frame->m_agentPanel,
                frame->m_creatorInfoNotebook, frame->m_eggPanel, frame->m_fileCheckList,
                frame->m_templateView};
    }

    // Skips null entries as well as hidden views, so it also works on a freshly created frame. The
    // tests expect exactly one entry after a selection and none right after start.
    std::vector<wxWindow*> VisibleViews() const
    {
        std::vector<wxWindow*> shown;
        for (wxWindow* view : Views())
            if (view && view->IsShown())
                shown.push_back(view);
        return shown;
    }

    // Reads field 0 of the status bar, where the expected hint of the selected node appears.
    wxString Hint() const { return frame->GetStatusBar()->GetStatusText(0); }

    // Node handles returned by the tree_fixture helpers.
    AgentNodes agent;
    EggNodes egg;
    wxTreeItemId images;
};

} // namespace

// For each node kind, selecting it must leave exactly the matching view visible, put its hint in
// the status bar, and set the tree's m_shownKind to the kind stored in that node's record.
TEST_F(ViewsTest, EachNodeShowsExactlyOneViewWithItsHint)
{
    const wxString addHint =
        "Add images, sounds, genetics, etc. by 'Edit->Add mmedia or genetic files to current Agent or Egg'";
    // One row per node to select: a name for the failure trace, the node, the view that must be
    // the only one shown, and the status hint (empty for the egg node).
    struct Case {
        const char* what;
        wxTreeItemId item;
        wxWindow* view;
        wxString hint;
    } cases[] = {
        // A new root is selected without an event, so the walk starts elsewhere.
        {"agent", agent.agent, frame->m_agentPanel,
         "Mark the agent as C3 and/or DS here and give at least one cosfile"},
        {"creatorinfo", agent.creatorInfo, frame->m_creatorInfoNotebook,
         "Before editing a creatorinfo make sure you set the DS/C3 option in the agents topnode!"},
        {"cosfile", agent.cosFile, frame->m_cosNotebook,
         "You get basic editing features by rightclicking in the text window"},
        {"additional files", agent.folder, frame->m_infoText, addHint},
        {"images", images, frame->m_fileCheckList,
         "Check the box in front of a file to mark it as 'INLINE'"},
        {"egg", egg.egg, frame->m_infoText, ""},
        {"egglayerinfo", egg.eggInfo, frame->m_eggPanel, "Check the help for more information"},
        {"root", tree->GetRootItem(), frame->m_templateView, "Sorry, no editing here :-("},
    };
    // SCOPED_TRACE adds the case name to every failure message inside this iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree->SelectItem(c.item);
        std::vector<wxWindow*> shown = VisibleViews();
        // On failure, ASSERT leaves the whole test, so shown[0] is never read from an empty
        // vector.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.view);
        EXPECT_EQ(Hint(), c.hint);
        // The tree must record the kind of the node whose view it now shows, which is the kind
        // held in that node's record.
        EXPECT_EQ(tree->m_shownKind, Data(tree, c.item)->m_record.m_kind);
    }

    // A folder shows its hint text on light blue; the template view is locked.
    tree->SelectItem(agent.folder);
    // The info text view shows a fixed prompt for a folder, not the folder's contents.
    EXPECT_EQ(frame->m_infoText->GetValue(), "Please, choose an item");
    EXPECT_EQ(frame->m_infoText->GetBackgroundColour(), wxColour("LIGHT BLUE"));
    tree->SelectItem(tree->GetRootItem());
    // The root's template view must not accept edits.
    EXPECT_TRUE(frame->m_templateView->GetReadOnly());
}

// A newly created frame must not yet have the creatorinfo notebook, agent panel or egg panel; they
// are made on demand, hidden, and only once.
TEST_F(ViewsTest, RightAfterStartNoViewShowsAndLazyViewsAreMadeOnce)
{
    // Replaces the fixture's frame, so the fixture's tree and nodes are not used in this test.
    DestroyMainFrame();
    frame = CreateMainFrame();
    EXPECT_EQ(frame->m_creatorInfoNotebook, nullptr);
    EXPECT_EQ(frame->m_agentPanel, nullptr);
    EXPECT_EQ(frame->m_eggPanel, nullptr);
    // VisibleViews ignores the null entries, so this counts only the views that already exist.
    EXPECT_TRUE(VisibleViews().empty());
    // Selecting the placeholder root changes nothing.
    frame->m_agentTree->SelectItem(frame->m_agentTree->GetRootItem());
    EXPECT_TRUE(VisibleViews().empty());

    // Building the lazy views by hand must leave all of them hidden until a node selects one.
    frame->MakeAgentViews();
    frame->MakeEggPanel();
    CreatorInfoNotebook* notebook = frame->m_creatorInfoNotebook;
    wxPanel* eggPanel = frame->m_eggPanel;
    ASSERT_TRUE(notebook && frame->m_agentPanel && eggPanel);
    EXPECT_FALSE(notebook->IsShown());
    EXPECT_FALSE(frame->m_agentPanel->IsShown());
    EXPECT_FALSE(eggPanel->IsShown());
    // A second call must return the same objects, which the pointer comparisons below check.
    frame->MakeAgentViews();
    frame->MakeEggPanel();
    EXPECT_EQ(frame->m_creatorInfoNotebook, notebook);
    EXPECT_EQ(frame->m_eggPanel, eggPanel);
}

TEST_F(ViewsTest, SelectionAfterTheScannerAddedAnAgentStoresNothing)
{
    // The egg panel shows an edit; then the scanner adds an agent to the
    // tree, which stays. The view still showing is not stored into the node
    // that is left next.
    TempDir dir;
    // Writes a one-line script with DOS line ends into the temporary folder and returns its path.
    const wxString script = dir.Write("added.cos", "inst\r\n");
    tree->SelectItem(egg.eggInfo);
    // The edit stays in the egg panel's field; nothing has written it to the node yet.
    frame->m_eggNameText->SetValue("ZZZ");
    tree->AddAgentFromCosFile(script, true, AGENTTYPE_C3);
    ASSERT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 3u);  // ball, Eggy, added
    // Leaving the egg-info node here must not store "ZZZ". Neither the egg's tree label nor the
    // EGG_NAME value in row 0 of its record may change.
    tree->SelectItem(tree->GetRootItem());
    EXPECT_EQ(tree->GetItemText(egg.egg), "Eggy");
    EXPECT_EQ(Data(tree, egg.eggInfo)->m_record.m_values[0][EGG_NAME], "Eggy");
}

// The cos notebook has one styled editor per game. The editor margins are sized once, from the
// width of "9999" in the text font.
TEST_F(ViewsTest, CosNotebookHasTwoEditorPagesWithFixedMargins)
{
    CosNotebook* notebook = frame->m_cosNotebook;
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPageText(GAME_C3), "C3 Cos");
    EXPECT_EQ(notebook->GetPageText(GAME_DS), "DS Cos");
    EXPECT_EQ(notebook->GetId(), ID_COS_NOTEBOOK);
    EXPECT_EQ(notebook->GetName(), "notebook");
    // The first page is selected when the notebook is built.
    EXPECT_EQ(notebook->GetSelection(), 0);
    for (int game : {GAME_C3, GAME_DS}) {
        SCOPED_TRACE(game);
        wxStyledTextCtrl* editor = notebook->GetEditor(game);
        ASSERT_TRUE(editor);
        // The game constant doubles as the page index, and each page is the editor itself rather
        // than a panel around it.
        EXPECT_EQ(editor, notebook->GetPage(size_t(game)));
        EXPECT_TRUE(editor->GetText().empty());
        EXPECT_FALSE(editor->GetReadOnly());
        EXPECT_FALSE(editor->GetUseHorizontalScrollBar());
        EXPECT_EQ(editor->GetEOLMode(), wxSTC_EOL_CRLF);
        wxFont font = editor->StyleGetFont(0);
        // The line-number margin uses the same face as style 0, so the "9999" measurement matches
        // the digits drawn.
        EXPECT_EQ(editor->StyleGetFont(wxSTC_STYLE_LINENUMBER).GetFaceName(), font.GetFaceName());
        int w = 0, h = 0;
        // Worked sizes: if "9999" measures 32 px in this font, margin 0 is hidden, margin 1 shows
        // line numbers at 40 px (5 * 32 / 4), and margin 2 is 8 px (32 / 4).
        notebook->GetTextExtent("9999", &w, &h, nullptr, nullptr, &font);
        EXPECT_EQ(editor->GetMarginWidth(0), 0);
        EXPECT_EQ(editor->GetMarginType(1), wxSTC_MARGIN_NUMBER);
        EXPECT_EQ(editor->GetMarginWidth(1), 5 * w / 4);
        EXPECT_EQ(editor->GetMarginWidth(2), w / 4);

        // The margins never follow the script's length.
        wxString longScript;
        // 20000 lines need five-digit line numbers, one more digit than the measured "9999", yet
        // the margin width must not grow.
        for (int i = 0; i < 20000; ++i)
            longScript += "inst\r\n";
        editor->SetText(longScript);
        EXPECT_EQ(editor->GetMarginWidth(1), 5 * w / 4);
        // Typed line ends are DOS line ends, like those of a loaded script.
        editor->ClearAll();
        // With the EOL mode set to CRLF, NewLine inserts "\r\n", so the text reads "a\r\n".
        editor->AddText("a");
        editor->NewLine();
        EXPECT_EQ(editor->GetText(), "a\r\n");
    }
}

// Checks the creatorinfo notebook: its two pages, the DS language choice, the spin ranges, the
// grid layout of each page, the tab order, and the sizes derived from measured text.
TEST_F(ViewsTest, CreatorInfoNotebookHasItsControlsInOrder)
{
    CreatorInfoNotebook* nb = frame->m_creatorInfoNotebook;
    ASSERT_EQ(nb->GetPageCount(), 2u);
    EXPECT_EQ(nb->GetPageText(GAME_C3), "C3 Creatorinfo");
    EXPECT_EQ(nb->GetPageText(GAME_DS), "DS Creatorinfo");
    EXPECT_EQ(nb->GetSelection(), 0);
    EXPECT_EQ(nb->GetId(), ID_CREATORINFO_NOTEBOOK);
    EXPECT_EQ(nb->GetName(), "notebook");
    // Page 0 must be the C3 page and page 1 the DS page, matching GAME_C3 and GAME_DS in the page
    // titles above.
    EXPECT_EQ(nb->GetPage(0), nb->m_c3Page);
    EXPECT_EQ(nb->GetPage(1), nb->m_dsPage);

    // The language choice: six languages, English first, read-only.
    wxComboBox* languages = nb->m_dsLanguage;
    EXPECT_EQ(languages->GetId(), ID_DESCRIPTION_LANGUAGE);
    ASSERT_EQ(languages->GetCount(), 6u);
    // The list order matters: index 0 must be "en", because the initial selection is 0.
    const char* codes[] = {"en", "de", "fr", "es", "it", "nl"};
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(languages->GetString(i), codes[i]);
    EXPECT_EQ(languages->GetSelection(), 0);
    EXPECT_TRUE(languages->HasFlag(wxCB_READONLY));

    // Spin ranges; the value wraps around at the ends.
    struct Spin {
        wxSpinCtrl* spin;
        int max;
    } spins[] = {{nb->m_c3Bioenergy, 500}, {nb->m_c3CameraX, 10000}, {nb->m_c3CameraY, 10000},
                 {nb->m_dsSpriteFirstImage, 500}, {nb->m_dsCameraX, 10000},
                 {nb->m_dsCameraY, 10000}};
    for (const Spin& s : spins) {
        EXPECT_EQ(s.spin->GetMin(), 0);
        EXPECT_EQ(s.spin->GetMax(), s.max);
        EXPECT_TRUE(s.spin->HasFlag(wxSP_WRAP));
        EXPECT_TRUE(s.spin->HasFlag(wxSP_ARROW_KEYS));
        // Every spin starts at the bottom of its range.
        EXPECT_EQ(s.spin->GetValue(), 0);
    }

    // Row by row: a spacer, the label, the control; the tab order follows
    // the order in which the controls were made.
    auto checkRows = [](wxFlexGridSizer* grid,
                        const std::vector<std::pair<wxString, wxWindow*>>& rows) {
        // Each grid has three columns with 10 px gaps. It starts with three 30x30 spacers, then
        // three items per row.
        EXPECT_EQ(grid->GetCols(), 3);
        EXPECT_EQ(grid->GetVGap(), 10);
        EXPECT_EQ(grid->GetHGap(), 10);
        // For n rows the count is 3 + 3n: 27 items for the 8 C3 rows, 42 for the 13 DS rows.
        ASSERT_EQ(grid->GetItemCount(), 3 + 3 * rows.size());
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(grid->GetItem(i)->GetSize(), wxSize(30, 30));
        for (size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(rows[r].first);
            // For row r the spacer is item 3 + 3r, the label 3 + 3r + 1 and the control 3 + 3r +
            // 2. Row 2, for example, uses items 9, 10 and 11.
            EXPECT_EQ(grid->GetItem(3 + 3 * r)->GetSize(), wxSize(30, 10));
            wxSizerItem* label = grid->GetItem(3 + 3 * r + 1);
            // The DS description row holds a nested sizer in its label cell instead of a window.
            // Its text is then checked separately, and its expected label here is "".
            if (label->IsWindow()) {
                wxStaticText* text = wxDynamicCast(label->GetWindow(), wxStaticText);
                ASSERT_TRUE(text);
                EXPECT_EQ(text->GetLabel(), rows[r].first);
            }
            EXPECT_EQ(grid->GetItem(3 + 3 * r + 2)->GetWindow(), rows[r].second);
        }
    };
    checkRows(nb->m_c3Sizer,
              {{"Agent Name", nb->m_c3Name},
               {"Agent Animation File", nb->m_c3AnimationFile},
               {"Agent Animation String", nb->m_c3AnimationString},
               {"Agent Bioenergy Value", nb->m_c3Bioenergy},
               {"Camera X", nb->m_c3CameraX},
               {"Camera Y", nb->m_c3CameraY},
               {"Agent Description", nb->m_c3Description},
               {"Remove Script", nb->m_c3RemoveScript}});
    checkRows(nb->m_dsSizer,
              {{"Agent Name", nb->m_dsName},
               {"Agent Animation File", nb->m_dsAnimationFile},
               {"Agent Animation String", nb->m_dsAnimationString},
               {"Agent Sprite First Image", nb->m_dsSpriteFirstImage},
               {"Camera X", nb->m_dsCameraX},
               {"Camera Y", nb->m_dsCameraY},
               {"Web URL", nb->m_dsWebUrl},
               {"Web Icon", nb->m_dsWebIcon},
               {"Web Icon Base", nb->m_dsWebIconBase},
               {"Web Icon Animation String", nb->m_dsWebIconAnimationString},
               {"Web Label", nb->m_dsWebLabel},
               {"", nb->m_dsDescription},
               {"Remove Script", nb->m_dsRemoveScript}});
    // The keyboard moves through the controls in the order they were made;
    // the labels come after them.
    auto firstChildren = [](wxWindow* page, size_t count) {
        // Keeps the first count entries of the page's child list, which wx holds in creation
        // order. The loop still walks the whole list but stops adding.
        std::vector<wxWindow*> children;
        for (wxWindow* child : page->GetChildren())
            if (children.size() < count)
                children.push_back(child);
        return children;
    };
    EXPECT_EQ(firstChildren(nb->m_c3Page, 8),
              (std::vector<wxWindow*>{nb->m_c3Name, nb->m_c3AnimationFile, nb->m_c3AnimationString,
                                      nb->m_c3Bioenergy, nb->m_c3CameraX, nb->m_c3CameraY,
                                      nb->m_c3Description, nb->m_c3RemoveScript}));
    // m_dsLanguage comes between the web label and the description because it is made at that
    // point, even though it sits in the label cell.
    EXPECT_EQ(firstChildren(nb->m_dsPage, 14),
              (std::vector<wxWindow*>{nb->m_dsName, nb->m_dsAnimationFile, nb->m_dsAnimationString,
                                      nb->m_dsSpriteFirstImage, nb->m_dsCameraX, nb->m_dsCameraY,
                                      nb->m_dsWebUrl, nb->m_dsWebIcon, nb->m_dsWebIconBase,
                                      nb->m_dsWebIconAnimationString, nb->m_dsWebLabel,
                                      nb->m_dsLanguage, nb->m_dsDescription, nb->m_dsRemoveScript}));

    // The description row holds the label, the language choice and a gap.
    wxFlexGridSizer* description = nb->m_dsDescriptionSizer;
    // 3 + 3 * 11 + 1 = 37 is the label cell of DS row 11, the description row.
    EXPECT_EQ(nb->m_dsSizer->GetItem(3 + 3 * 11 + 1)->GetSizer(), description);
    EXPECT_EQ(description->GetCols(), 1);
    ASSERT_EQ(description->GetItemCount(), 3u);
    EXPECT_EQ(wxDynamicCast(description->GetItem(size_t(0))->GetWindow(), wxStaticText)->GetLabel(),
              "Agent Description");
    EXPECT_EQ(description->GetItem(1)->GetWindow(), nb->m_dsLanguage);
    // The third item of the nested sizer is a 10x10 spacer below the language choice.
    EXPECT_EQ(description->GetItem(2)->GetSize(), wxSize(10, 10));

    // Multi-line boxes sit at the top of their rows; of their labels only
    // "Web Label" is centred.
    EXPECT_EQ(nb->m_c3Sizer->GetItem(3 + 3 * 6 + 2)->GetFlag() & wxALIGN_CENTER_VERTICAL, 0);
    EXPECT_EQ(nb->m_c3Sizer->GetItem(3 + 3 * 6 + 1)->GetFlag() & wxALIGN_CENTER_VERTICAL, 0);
    EXPECT_NE(nb->m_c3Sizer->GetItem(3 + 3 * 0 + 1)->GetFlag() & wxALIGN_CENTER_VERTICAL, 0);
    EXPECT_NE(nb->m_c3Sizer->GetItem(3 + 3 * 0 + 2)->GetFlag() & wxALIGN_CENTER_VERTICAL, 0);
    EXPECT_NE(nb->m_dsSizer->GetItem(3 + 3 * 10 + 1)->GetFlag() & wxALIGN_CENTER_VERTICAL, 0);
    EXPECT_EQ(nb->m_dsSizer->GetItem(3 + 3 * 10 + 2)->GetFlag() & wxALIGN_CENTER_VERTICAL, 0);

    // Sizes follow from measured texts.
    EXPECT_TRUE(nb->m_c3Description->IsMultiLine());
    EXPECT_TRUE(nb->m_dsWebLabel->IsMultiLine());
    EXPECT_TRUE(nb->m_dsWebUrl->IsSingleLine());
    // The C3 name field must be wider than the DS one.
    EXPECT_GT(nb->m_c3Name->GetMinSize().x, nb->m_dsName->GetMinSize().x);
    const wxSize c3Description = nb->m_c3Description->GetMinSize();
    // Each remove-script box is twice as wide as its description box and a third as tall. A 300x90
    // description gives 600x30.
    EXPECT_EQ(nb->m_c3RemoveScript->GetMinSize(), wxSize(2 * c3Description.x, c3Description.y / 3));
    const wxSize dsDescription = nb->m_dsDescription->GetMinSize();
    EXPECT_EQ(nb->m_dsRemoveScript->GetMinSize(), wxSize(2 * dsDescription.x, dsDescription.y / 3));
    EXPECT_EQ(dsDescription.x, c3Description.x);
    int aw = 0, t = 0;
    // t is the text height of the measured sample. The DS description box must be taller than the
    // C3 one by exactly t + 3, while both share one width.
    nb->GetTextExtent("Agenten zu lesen. Agent", &aw, &t);
    EXPECT_EQ(dsDescription.y - c3Description.y, t + 3);
    // Camera X must be as wide as the bioenergy spin.
    EXPECT_EQ(nb->m_c3CameraX->GetMinSize().x, nb->m_c3Bioenergy->GetMinSize().x);
}

// Checks that the agent panel places its controls from the size of the C3 label and that all egg
// fields share one size, stacked in label order.
TEST_F(ViewsTest, AgentAndEggPanelsAreBuiltFromMeasuredTexts)
{
    const wxString c3Label = "is (also) a C3 agent with the following cosfile:";
    EXPECT_EQ(frame->m_c3CheckBox->GetLabel(), c3Label);
    EXPECT_EQ(frame->m_dsCheckBox->GetLabel(), "is (also) a DS agent with the following cosfile:");
    EXPECT_EQ(frame->m_c3CheckBox->GetId(), ID_C3_AGENT_CHECKBOX);
    EXPECT_EQ(frame->m_dsCheckBox->GetId(), ID_DS_AGENT_CHECKBOX);
    int w = 0, h = 0;
    frame->GetTextExtent(c3Label, &w, &h);
    // Offsets derive from the label height h. With h = 17, the controls sit at (20,20), (50,54),
    // (20,91) and (50,125).
    EXPECT_EQ(frame->m_c3CheckBox->GetPosition(), wxPoint(20, 20));
    EXPECT_EQ(frame->m_c3CosFileText->GetPosition(), wxPoint(50, 2 * h + 20));
    EXPECT_EQ(frame->m_dsCheckBox->GetPosition(), wxPoint(20, 3 * h + 40));
    EXPECT_EQ(frame->m_dsCosFileText->GetPosition(), wxPoint(50, 5 * h + 40));
    // Both cosfile fields are exactly as wide as the measured C3 label.
    EXPECT_EQ(frame->m_c3CosFileText->GetSize().x, w);
    EXPECT_EQ(frame->m_dsCosFileText->GetSize().x, w);
    const wxString tip =
        "If you want to use different cosfiles for C3/DS then name them: '<name>_c3.cos' and '<name>_ds.cos'";
    EXPECT_EQ(frame->m_c3CosFileText->GetToolTipText(), tip);
    EXPECT_EQ(frame->m_dsCosFileText->GetToolTipText(), tip);
    EXPECT_EQ(frame->m_fileCheckList->GetToolTipText(), "Check the box to mark a file as 'INLINE'");

    const char* labels[] = {"Egg Name", "Genetics File", "Mother Genetic File (DS)",
                            "Father Genetic File (DS)", "Egg Glyph File (male)",
                            "Egg Glyph File (female)", "Egg Animation String"};
    wxTextCtrl* fields[] = {frame->m_eggNameText, frame->m_geneticsFileText,
                            frame->m_motherGeneticFileText, frame->m_fatherGeneticFileText,
                            frame->m_eggGlyphMaleText, frame->m_eggGlyphFemaleText,
                            frame->m_eggAnimationText};
    wxFlexGridSizer* grid = frame->m_eggSizer;
    // Like the creatorinfo grids, the egg grid is three spacers followed by spacer, label and
    // field for each of 7 rows: 24 items.
    ASSERT_EQ(grid->GetItemCount(), 3u + 3u * 7u);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(wxDynamicCast(grid->GetItem(3 + 3 * i + 1)->GetWindow(), wxStaticText)->GetLabel(),
                  labels[i]);
        EXPECT_EQ(grid->GetItem(3 + 3 * i + 2)->GetWindow(), fields[i]);
        // Every field must share the minimum size of the first one.
        EXPECT_EQ(fields[i]->GetMinSize(), fields[0]->GetMinSize());
        // Fields stand below each other, in the order of the labels.
        if (i > 0) {
            EXPECT_GT(fields[i]->GetPosition().y, fields[i - 1]->GetPosition().y);
        }
    }
}

// A DS agent whose script is missing: its page comes up, red and read-only,
// whichever page was up before.
TEST_F(ViewsTest, MissingScriptOfADsAgentShowsTheDsPage)
{
    // The new agent is made without a C3 cosfile, and the DS values of its cosfile node are
    // replaced by a script the test treats as missing.
    AgentNodes ds = AddAgent(tree, "dsonly", false, true, "", "ds.cos");
    Data(tree, ds.cosFile)->m_record.m_values[GAME_DS] = CosValues("ds.cos", false, "missing\r\n");
    CosNotebook* notebook = frame->m_cosNotebook;
    // Turning to the C3 page first proves that the selection below moves the notebook to the DS
    // page.
    notebook->SetSelection(GAME_C3);
    tree->SelectItem(ds.cosFile);
    EXPECT_TRUE(notebook->IsShown());
    EXPECT_EQ(notebook->GetSelection(), GAME_DS);
    EXPECT_EQ(notebook->GetEditor(GAME_DS)->GetText(), "missing\r\n");
    // The editor shows the stored text but must not accept edits.
    EXPECT_TRUE(notebook->GetEditor(GAME_DS)->GetReadOnly());
}

TEST_F(ViewsTest, TurningCosPagesSwitchesSaveCosfile)
{
    // C3 script present, DS script missing, both games on.
    AgentItemData* cos = Data(tree, agent.cosFile);
    cos->m_record.m_values[GAME_DS] = CosValues("ball.cos", false, "missing\r\n");
    tree->SelectItem(agent.cosFile);
    CosNotebook* notebook = frame->m_cosNotebook;
    EXPECT_EQ(notebook->GetSelection(), GAME_C3);
    // Turning pages enables and disables Save cosfile without reselecting the node.
    EXPECT_TRUE(frame->m_fileMenu->IsEnabled(ID_SAVE_COSFILE));
    notebook->SetSelection(GAME_DS);
    EXPECT_FALSE(frame->m_fileMenu->IsEnabled(ID_SAVE_COSFILE));
    notebook->SetSelection(GAME_C3);
    EXPECT_TRUE(frame->m_fileMenu->IsEnabled(ID_SAVE_COSFILE));

    // The page of a game the agent is not made for never enables it.
    Data(tree, agent.agent)->m_record.m_flags[GAME_DS] = 0;
    cos->m_record.m_values[GAME_DS] = CosValues("ball.cos", true, "DS script\r\n");
    notebook->SetSelection(GAME_DS);
    EXPECT_FALSE(frame->m_fileMenu->IsEnabled(ID_SAVE_COSFILE));

    // Another node's view turns Save cosfile off.
    notebook->SetSelection(GAME_C3);
    EXPECT_TRUE(frame->m_fileMenu->IsEnabled(ID_SAVE_COSFILE));
    // Selecting the agent node shows the agent panel, which must turn Save cosfile off even though
    // the C3 page allowed it.
    tree->SelectItem(agent.agent);
    EXPECT_FALSE(frame->m_fileMenu->IsEnabled(ID_SAVE_COSFILE));
}

// Checks how a creatorinfo page scrolls: a resize keeps the scroll position, while
// LayoutCreatorInfoNotebook returns the page to its origin.
TEST_F(ViewsTest, CreatorInfoPagesScrollBackToTheirOrigin)
{
    CreatorInfoNotebook* nb = frame->m_creatorInfoNotebook;
    tree->SelectItem(agent.creatorInfo);
    // A small frame makes the page need scrolling.
    frame->SetSize(wxSize(500, 300));
    PumpEvents(50);
    // namePlace and grid are read after this call, so they hold the unscrolled layout.
    frame->LayoutCreatorInfoNotebook();
    const wxPoint namePlace = nb->m_c3Name->GetPosition();
    const wxSize grid = nb->m_c3Sizer->GetMinSize();
    int ux = 0, uy = 0;
    nb->m_c3Page->GetScrollPixelsPerUnit(&ux, &uy);
    // The scroll unit is 15 px in both directions.
    EXPECT_EQ(ux, 15);
    EXPECT_EQ(uy, 15);
    int vx = 0, vy = 0;
    nb->m_c3Page->GetVirtualSize(&vx, &vy);
    // The virtual height is the grid's minimum height plus 30, rounded down to a multiple of 15. A
    // grid 400 px high gives 430, then 420.
    EXPECT_EQ(vy, (grid.y + 30) / 15 * 15);

    // A resize keeps the scroll position, with the controls where they belong.
    nb->m_c3Page->Scroll(0, 4);
    frame->SetSize(wxSize(520, 320));
    PumpEvents(50);
    int sx = 0, sy = 0;
    nb->m_c3Page->GetViewStart(&sx, &sy);
    EXPECT_EQ(sy, 4);
    // CalcScrolledPosition shifts namePlace up by the scroll offset, 60 px here, which is where
    // the control must now appear.
    EXPECT_EQ(nb->m_c3Name->GetPosition(), nb->m_c3Page->CalcScrolledPosition(namePlace));

    // The sash puts the page back at its top-left corner.
    frame->LayoutCreatorInfoNotebook();
    nb->m_c3Page->GetViewStart(&sx, &sy);
    EXPECT_EQ(sy, 0);
    // At view start 0 the control returns to the position it had before scrolling.
    EXPECT_EQ(nb->m_c3Name->GetPosition(), namePlace);
}
