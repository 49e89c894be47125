// Builds agent trees in code for tests, node for node as the program's own
// tree holds them: an "Agents" root with template data, agents with their
// Creatorinfo, Cosfile and Additional files children, eggs with their
// Egglayerinfo and Additional files children, and category nodes in the
// fixed order with file names and INLINE flags.
//
// Typical use (inside a GuiTest):
//
//     TestTreeWindow window;                 // a plain frame with an AgentTree
//     AgentTree* tree = window.Tree();
//     MakeTestRoot(tree);
//     TestAgent agent;
//     agent.label = "Dragon";
//     agent.c3On = true;
//     agent.c3Props = PropList(C3_PROP_COUNT, {{PROP_AGENT_NAME, "Dragon"}});
//     agent.c3Cos = CosValues("dragon.cos", true);
//     agent.files = {{CATEGORY_IMAGES, {{"dragon.c16", true}}}};
//     AddTestAgent(tree, agent);
//     AddTestEgg(tree, EggProps("Bluebell"), {});
//
// Nothing here checks the data: a test may build any tree it likes,
// including broken ones.
#pragma once

#include "model/agent_tree.h"

#include <wx/frame.h>

#include <initializer_list>
#include <utility>
#include <vector>

// One file of an Additional files folder.
struct TestFile {
    wxString name;
    bool isInline = false;
};

// One category node under an Additional files folder.  Give categories in
// the order Images, Sounds, Catalogues, Backgrounds, Genetics, as the
// program keeps them.
struct TestCategory {
    FileCategory category;
    std::vector<TestFile> files;
};

// Everything an agent node and its three children hold.
struct TestAgent {
    wxString label;          // the agent node's tree label
    bool c3On = false;       // the agent's game switches
    bool dsOn = false;
    wxArrayString c3Props;   // Creatorinfo lists (C3_PROP_COUNT / DS_PROP_COUNT
    wxArrayString dsProps;   // entries, or empty while the game was never on)
    wxArrayString c3Cos;     // Cosfile lists (COS_VALUE_COUNT entries, or
    wxArrayString dsCos;     // empty while the game is off)
    std::vector<TestCategory> files;
};

// A plain frame that holds an AgentTree (showing its placeholder root);
// the frame is destroyed with this object.
class TestTreeWindow {
public:
    TestTreeWindow();
    ~TestTreeWindow();
    AgentTree* Tree() const { return m_tree; }
    wxFrame* Frame() const { return m_frame; }

private:
    wxFrame* m_frame;
    AgentTree* m_tree;
};

// The translated label of a category node.
wxString CategoryLabel(FileCategory category);

// A property list of count entries, all "" but the given positions.
wxArrayString PropList(int count, std::initializer_list<std::pair<int, wxString>> values);
// A complete property list of one game (GAME_C3 or GAME_DS) with the
// numbers of a new agent: the name, the animation file and string, "0" for
// the bioenergy (on DS the sprite's first image) and the camera, then the
// further values given.
wxArrayString AgentProps(int game, const wxString& name, const wxString& animation,
                         const wxString& animationString = "0",
                         std::initializer_list<std::pair<int, wxString>> further = {});
// A Cosfile list for one game: [script text, "1"/"0", file name].
wxArrayString CosValues(const wxString& fileName, bool exists, const wxString& text = "* script\r\n");
// A Cosfile node's list for one game with the script's text at COS_TEXT,
// as the node gives it (CosText) wherever it keeps it.
wxArrayString CosValuesWithText(const AgentItemRecord& cosFile, int game);
// An egg property list: the given name and glyphs, animation string "104",
// no genetics files unless given.
wxArrayString EggProps(const wxString& name, const wxString& maleGlyph = "m.c16",
                       const wxString& femaleGlyph = "f.c16", const wxString& genetics = "",
                       const wxString& mother = "", const wxString& father = "");

// An agent for one game (GAME_C3 or GAME_DS) with its property list and an
// existing script of that name; the other game is off.
TestAgent OneGameAgent(const wxString& label, int game, const wxArrayString& props,
                       const wxString& script);

// Replaces the tree by an empty "Agents" root with the value list
// ["", "1"] and returns the root.
wxTreeItemId MakeTestRoot(AgentTree* tree);
// Appends an agent below the root; returns the agent node.
wxTreeItemId AddTestAgent(AgentTree* tree, const TestAgent& agent);
// Appends an egg below the root, labelled with eggProps[EGG_NAME]; returns
// the egg node.
wxTreeItemId AddTestEgg(AgentTree* tree, const wxArrayString& eggProps,
                        const std::vector<TestCategory>& files);
// Appends the category nodes of files below an Additional files folder.
void AddTestCategories(AgentTree* tree, const wxTreeItemId& folder,
                       const std::vector<TestCategory>& files);
