// The agent tree control: its icons, the placeholder root, the agent icon
// switch and the order of sorted children.
#include "harness/gui_harness.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/ids.h"
#include "resources/bitmaps.h"

#include <wx/config.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Bundles the four images of one tree item so a single EXPECT_EQ compares every state at once;
// operator== needs all four fields to match.
struct Icons {
    int normal, selected, expanded, selectedExpanded;
    bool operator==(const Icons& o) const
    {
        return normal == o.normal && selected == o.selected && expanded == o.expanded &&
               selectedExpanded == o.selectedExpanded;
    }
};

// Lets gtest print a mismatched Icons in a failure message as the four indices joined by slashes,
// in field order: normal/selected/expanded/selectedExpanded.
std::ostream& operator<<(std::ostream& out, const Icons& icons)
{
    return out << icons.normal << "/" << icons.selected << "/" << icons.expanded << "/"
               << icons.selectedExpanded;
}

// Reads the image for each of the four wxTreeItemIcon states, in the same order as the Icons
// fields, so a brace-initialised expectation lines up with it.
Icons IconsOf(AgentTree* tree, const wxTreeItemId& item)
{
    return {tree->GetItemImage(item, wxTreeItemIcon_Normal),
            tree->GetItemImage(item, wxTreeItemIcon_Selected),
            tree->GetItemImage(item, wxTreeItemIcon_Expanded),
            tree->GetItemImage(item, wxTreeItemIcon_SelectedExpanded)};
}

// An agent as the tree holds it: three children.
wxTreeItemId AppendAgent(AgentTree* tree, const wxString& name)
{
    // The record's strings are the cos file name built from the agent's name ("bird" gives
    // "bird.cos") and an empty entry, with flags 1 and 0 beside them.
    wxArrayString strings;
    strings.Add(name + ".cos");
    strings.Add("");
    wxArrayInt flags;
    flags.Add(1);
    flags.Add(0);
    // AppendItem sets only the normal and selected images; the expanded pair is set just below so
    // that all four states show the agent node icon, which SetAgentIcons later replaces.
    wxTreeItemId agent = tree->AppendItem(tree->GetRootItem(), name, ICON_AGENTNODE,
                                          ICON_AGENTNODE_SEL,
                                          new AgentItemData(strings, flags, NODE_AGENT));
    tree->SetItemImage(agent, ICON_AGENTNODE, wxTreeItemIcon_Expanded);
    tree->SetItemImage(agent, ICON_AGENTNODE_SEL, wxTreeItemIcon_SelectedExpanded);
    // Creatorinfo must stay the first child: the icon-switch test reads child 0 and expects
    // ICON_CINFO.
    tree->AppendItem(agent, "Creatorinfo", ICON_CINFO, ICON_CINFO_SEL);
    tree->AppendItem(agent, "Cosfile", ICON_FILE, ICON_FILE_SEL);
    tree->AppendItem(agent, "Additional files", ICON_FOLDER, ICON_FOLDER_SEL);
    return agent;
}

// An egg as the tree holds it: two children.
wxTreeItemId AppendEgg(AgentTree* tree, const wxString& name)
{
    // Unlike an agent, the egg's data is built from a single string with the NODE_FOLDER kind; the
    // SetAgentIcons tests expect eggs to keep their egg icons.
    wxTreeItemId egg = tree->AppendItem(tree->GetRootItem(), name, ICON_EGG, ICON_EGG_SEL,
                                        new AgentItemData(wxString("hint"), NODE_FOLDER));
    tree->SetItemImage(egg, ICON_EGG, wxTreeItemIcon_Expanded);
    tree->SetItemImage(egg, ICON_EGG_SEL, wxTreeItemIcon_SelectedExpanded);
    tree->AppendItem(egg, "Egglayerinfo", ICON_EINFO, ICON_EINFO_SEL);
    tree->AppendItem(egg, "Additional files", ICON_FOLDER, ICON_FOLDER_SEL);
    return egg;
}

// The two values handed to ResetToRoot wherever a test needs a root that agents and eggs can be
// appended under.
wxArrayString RootValues()
{
    wxArrayString values;
    values.Add("");
    values.Add("1");
    return values;
}

} // namespace

TEST_F(GuiTest, TreeStartsWithThePlaceholderRootAndItsIcons)
{
    AgentTree* tree = CreateMainFrame()->m_agentTree;
    EXPECT_EQ(wxString(tree->GetClassInfo()->GetClassName()), "AgentTree");
    EXPECT_EQ(wxString(tree->GetClassInfo()->GetBaseClassName1()), "wxTreeCtrl");
    // The window name is left at the wxTreeCtrl default even though the class is AgentTree.
    EXPECT_EQ(tree->GetName(), "wxTreeCtrl");
    const long style = tree->GetWindowStyleFlag();
    EXPECT_TRUE(style & wxTR_HAS_BUTTONS);
    // wxTR_HIDE_ROOT must be off, or the "None opened" placeholder root would not be visible.
    EXPECT_FALSE(style & (wxTR_EDIT_LABELS | wxTR_MULTIPLE | wxTR_HIDE_ROOT));
    EXPECT_EQ(tree->m_shownKind, NODE_NONE);

    wxTreeItemId root = tree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(tree->GetItemText(root), "None opened");
    // The cast reaches the base-class GetItemData, so the check sees the raw data pointer, which
    // must be null on the placeholder.
    EXPECT_EQ(static_cast<wxTreeCtrl*>(tree)->GetItemData(root), nullptr);
    EXPECT_EQ(tree->GetChildrenCount(root), 0u);
    // The root uses plain folder icons, with the open-folder variants for its expanded states.
    EXPECT_EQ(IconsOf(tree, root), (Icons{ICON_FOLDER, ICON_FOLDER_SEL, ICON_FOLDER_OPEN,
                                          ICON_FOLDER_OPEN_SEL}));
}

TEST_F(GuiTest, TreeImageListHoldsTheTwentyFourNamedIconsMasked)
{
    AgentTree* tree = CreateMainFrame()->m_agentTree;
    wxImageList* images = tree->GetImageList();
    ASSERT_TRUE(images);
    // The list the control reports is the very object the tree keeps in m_imageList.
    EXPECT_EQ(images, tree->m_imageList);
    ASSERT_EQ(images->GetImageCount(), TREE_ICON_COUNT);
    // Position i here must match TREE_ICON_NAMES[i]; folder_open_sel sits after cinfo_sel rather
    // than next to folder_open.
    const char* const names[] = {"file", "file_sel", "folder", "folder_sel", "folder_open",
                                 "images", "images_sel", "sound", "sound_sel", "back",
                                 "back_sel", "cinfo", "cinfo_sel", "folder_open_sel", "gen",
                                 "gen_sel", "egg", "egg_sel", "agentnode", "agentnode_sel",
                                 "tux", "tux_sel", "einfo", "einfo_sel"};
    for (int i = 0; i < TREE_ICON_COUNT; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_STREQ(TREE_ICON_NAMES[i], names[i]);
        EXPECT_TRUE(HasNamedBitmap(names[i]));
        int w = 0, h = 0;
        images->GetSize(i, w, h);
        EXPECT_EQ(w, 16);
        EXPECT_EQ(h, 16);
        // Each image is its named picture with magenta made transparent.
        wxImage named = LoadNamedBitmap(names[i]).ConvertToImage();
        wxImage shown = images->GetBitmap(i).ConvertToImage();
        ASSERT_EQ(named.GetSize(), shown.GetSize());
        int magenta = 0, mismatches = 0;
        // Pixel by pixel: a pixel is magenta in the named picture exactly when it is transparent
        // in the list, and other pixels keep their red and blue; green is not compared.
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool isMagenta = named.GetRed(x, y) == 255 && named.GetGreen(x, y) == 0 &&
                                       named.GetBlue(x, y) == 255;
                magenta += isMagenta;
                if (isMagenta != shown.IsTransparent(x, y))
                    ++mismatches;
                else if (!isMagenta && (named.GetRed(x, y) != shown.GetRed(x, y) ||
                                        named.GetBlue(x, y) != shown.GetBlue(x, y)))
                    ++mismatches;
            }
        }
        // At least one magenta pixel per icon keeps the mask comparison from passing on a picture
        // with nothing to mask.
        EXPECT_GT(magenta, 0);
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(GuiTest, SetAgentIconsSwitchesAgentsOnly)
{
    AgentTree* tree = CreateMainFrame()->m_agentTree;

    // On the placeholder tree there is nothing to switch.
    tree->SetAgentIcons(true);
    // With only the placeholder, the switch leaves the root's folder icons unchanged.
    EXPECT_EQ(IconsOf(tree, tree->GetRootItem()),
              (Icons{ICON_FOLDER, ICON_FOLDER_SEL, ICON_FOLDER_OPEN, ICON_FOLDER_OPEN_SEL}));

    // An egg sits between two agents so the test shows that switching reaches agents on both sides
    // of it.
    tree->ResetToRoot(RootValues());
    wxTreeItemId agent = AppendAgent(tree, "bird");
    wxTreeItemId egg = AppendEgg(tree, "New Egg");
    wxTreeItemId other = AppendAgent(tree, "ant");
    // An egg's expanded states reuse its normal and selected images.
    const Icons eggIcons{ICON_EGG, ICON_EGG_SEL, ICON_EGG, ICON_EGG_SEL};

    // Switching on gives each agent the tux icon in all four states.
    tree->SetAgentIcons(true);
    for (const wxTreeItemId& item : {agent, other})
        EXPECT_EQ(IconsOf(tree, item), (Icons{ICON_TUX, ICON_TUX_SEL, ICON_TUX, ICON_TUX_SEL}));
    EXPECT_EQ(IconsOf(tree, egg), eggIcons);
    // The agents' children keep theirs.
    EXPECT_EQ(tree->GetItemImage(tree->GetChildAt(agent, 0)), ICON_CINFO);

    // Switching off restores the agent node icon in all four states, whatever was set before.
    tree->SetAgentIcons(false);
    for (const wxTreeItemId& item : {agent, other})
        EXPECT_EQ(IconsOf(tree, item),
                  (Icons{ICON_AGENTNODE, ICON_AGENTNODE_SEL, ICON_AGENTNODE, ICON_AGENTNODE_SEL}));
    EXPECT_EQ(IconsOf(tree, egg), eggIcons);
}

TEST_F(GuiTest, SetAgentIconsLeavesATreeOfEggsAlone)
{
    AgentTree* tree = CreateMainFrame()->m_agentTree;
    tree->ResetToRoot(RootValues());
    wxTreeItemId first = AppendEgg(tree, "New Egg");
    wxTreeItemId second = AppendEgg(tree, "Bird");
    tree->SetAgentIcons(true);
    for (const wxTreeItemId& egg : {first, second})
        EXPECT_EQ(IconsOf(tree, egg), (Icons{ICON_EGG, ICON_EGG_SEL, ICON_EGG, ICON_EGG_SEL}));
}

TEST_F(GuiTest, RootChildrenSortWithCase)
{
    AgentTree* tree = CreateMainFrame()->m_agentTree;
    // ResetToRoot returns the new root item, whose children are sorted below.
    wxTreeItemId root = tree->ResetToRoot(RootValues());
    AppendAgent(tree, "zeta");
    AppendAgent(tree, "Alpha");
    AppendEgg(tree, "New Egg");
    AppendAgent(tree, "beta");
    // Expected order "Alpha", "New Egg", "beta", "zeta": the sort is case-sensitive, capitals
    // before lower case, and eggs sort by text together with agents.
    tree->SortChildren(root);
    std::vector<wxString> order;
    // Passing false counts only direct children, not each node's own children.
    for (size_t i = 0; i < tree->GetChildrenCount(root, false); ++i)
        order.push_back(tree->GetItemText(tree->GetChildAt(root, i)));
    EXPECT_EQ(order, (std::vector<wxString>{"Alpha", "New Egg", "beta", "zeta"}));
}

TEST_F(GuiTest, ClassInfoCreatorsMakeWindowlessObjects)
{
    // The run-time class information can make both windows without a
    // window; destroying them stores nothing.
    std::unique_ptr<wxObject> tree(wxCreateDynamicObject("AgentTree"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(static_cast<AgentTree*>(tree.get())->m_imageList, nullptr);
    tree.reset();

    std::unique_ptr<wxObject> frame(wxCreateDynamicObject("MainFrame"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(wxString(frame->GetClassInfo()->GetBaseClassName1()), "wxFrame");
    frame.reset();
    // Destroying the windowless frame must not write the /posX entry to the configuration.
    EXPECT_FALSE(wxConfigBase::Get()->HasEntry("/posX"));
}

namespace compiled_in {

// One compiled-in picture: its lookup name and its XPM lines; the included file supplies the
// kPictures array iterated below.
struct NamedPicture {
    const char* name;
    const char* const* xpm;
};
#include "resources/pictures.inc"

} // namespace compiled_in

// Every compiled-in picture comes out exactly as the library's own reader of
// its XPM makes it: the same size and pixels, no mask, no alpha.
TEST_F(GuiTest, NamedPicturesHaveThePixelsOfTheirXpm)
{
    for (const compiled_in::NamedPicture& picture : compiled_in::kPictures) {
        SCOPED_TRACE(picture.name);
        const wxBitmap loaded = LoadNamedBitmap(picture.name);
        const wxBitmap expected(wxImage(picture.xpm));
        // The loaded bitmap has no mask; magenta becomes transparent only in the tree's image
        // list, as the image-list test checks.
        EXPECT_FALSE(loaded.GetMask());
        EXPECT_EQ(loaded.HasAlpha(), expected.HasAlpha());
        const wxImage shown = loaded.ConvertToImage(), read = expected.ConvertToImage();
        ASSERT_EQ(shown.GetSize(), read.GetSize());
        ASSERT_TRUE(shown.IsOk() && !shown.HasAlpha() && !shown.HasMask());
        // Three bytes per RGB pixel, so a 24×24 picture compares 1728 bytes; comparing as strings
        // makes any differing byte fail the check.
        const size_t bytes = size_t(shown.GetWidth()) * size_t(shown.GetHeight()) * 3;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown.GetData()), bytes),
                  std::string(reinterpret_cast<const char*>(read.GetData()), bytes));
    }
    // The colours as the XPM writes them: "a c #FF00FF", "b c #8C5A28",
    // "c c #FAC896" in the first rows of the Add Agent tool's picture.
    const wxImage addAgent = LoadNamedBitmap("addagent").ConvertToImage();
    // The three pixels below are read as (x, y), column first.
    ASSERT_EQ(addAgent.GetSize(), wxSize(24, 24));
    const auto rgb = [&addAgent](int x, int y) {
        return std::vector<int>{addAgent.GetRed(x, y), addAgent.GetGreen(x, y), addAgent.GetBlue(x, y)};
    };
    EXPECT_EQ(rgb(0, 0), (std::vector<int>{0xFF, 0x00, 0xFF}));
    EXPECT_EQ(rgb(7, 3), (std::vector<int>{0x8C, 0x5A, 0x28}));
    EXPECT_EQ(rgb(8, 4), (std::vector<int>{0xFA, 0xC8, 0x96}));
}
