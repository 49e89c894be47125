// Trees for the validation, errors-dialog and compile tests, built with the
// shared tree builder: agents and eggs with the values these tests vary.
#pragma once

#include "harness/gui_harness.h"
#include "harness/tree_builder.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/node_data.h"

#include <ostream>
#include <utility>
#include <vector>

// Test failures show wxString values as text.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.ToStdString() << '"';
}

namespace compile_fixture {

// One file of an Additional files folder.
struct File {
    FileCategory category;
    wxString name;
    bool isInline;
};

// An egg property list, genetics files first.
inline wxArrayString EggValues(const wxString& name, const wxString& genetics,
                               const wxString& mother, const wxString& father,
                               const wxString& male = "m.c16", const wxString& female = "f.c16",
                               const wxString& animation = "104")
{
    wxArrayString e = EggProps(name, male, female, genetics, mother, father);
    e[EGG_ANIMATION_STRING] = animation;
    return e;
}

// Starts a new tree whose root holds the given template text.
inline wxTreeItemId NewTree(AgentTree* tree, const wxString& text = wxString())
{
    wxTreeItemId root = MakeTestRoot(tree);
    tree->GetNodeData(root)->m_record.m_values[0][ROOT_TEMPLATE_TEXT] = text;
    return root;
}

// The files grouped into categories, in the program's category order.
inline std::vector<TestCategory> Categories(const std::vector<File>& files)
{
    std::vector<TestCategory> categories;
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        TestCategory c{FileCategory(category), {}};
        for (const File& f : files)
            if (f.category == category)
                c.files.push_back(TestFile{f.name, f.isInline});
        if (!c.files.empty())
            categories.push_back(c);
    }
    return categories;
}

// An agent; a null property list means the game is off.
inline wxTreeItemId AddAgent(AgentTree* tree, const wxString& label, const wxArrayString* c3,
                             const wxArrayString* ds, const std::vector<File>& files = {},
                             const wxString& cosName = "a.cos", bool cosExists = true)
{
    TestAgent agent;
    agent.label = label;
    agent.c3On = c3 != nullptr;
    agent.dsOn = ds != nullptr;
    if (c3) {
        agent.c3Props = *c3;
        agent.c3Cos = CosValues(cosName, cosExists);
    }
    if (ds) {
        agent.dsProps = *ds;
        agent.dsCos = CosValues(cosName, cosExists);
    }
    agent.files = Categories(files);
    return AddTestAgent(tree, agent);
}

inline wxTreeItemId AddEgg(AgentTree* tree, const wxArrayString& props,
                           const std::vector<File>& files = {})
{
    return AddTestEgg(tree, props, Categories(files));
}

// The property list of one game of the agent at 0-based position.
inline wxArrayString& AgentList(AgentTree* tree, size_t position, int game)
{
    wxTreeItemId agent = tree->GetChildAt(tree->GetRootItem(), position);
    return tree->GetNodeData(tree->GetChildAt(agent, 0))->m_record.m_values[size_t(game)];
}

inline wxArrayString& EggList(AgentTree* tree, size_t position)
{
    wxTreeItemId egg = tree->GetChildAt(tree->GetRootItem(), position);
    return tree->GetNodeData(tree->GetChildAt(egg, 0))->m_record.m_values[0];
}

// The category record of an item's folder with that label.
inline AgentItemRecord* Category(AgentTree* tree, size_t position, FileCategory category)
{
    wxTreeItemId item = tree->GetChildAt(tree->GetRootItem(), position);
    wxTreeItemId folder = tree->GetLastChild(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(folder, cookie); c.IsOk();
         c = tree->GetNextChild(folder, cookie))
        if (tree->GetItemText(c) == CategoryLabel(category))
            return &tree->GetNodeData(c)->m_record;
    return nullptr;
}

// The rows of the "Pray errors" list as the main window holds them: each
// row's text and its state.
using Rows = std::vector<std::pair<wxString, int>>;

inline Rows CurrentRows()
{
    Rows rows;
    for (size_t i = 0; i < g_mainFrame->m_errorTexts.size(); ++i)
        rows.emplace_back(g_mainFrame->m_errorTexts[i], g_mainFrame->m_errorStates[i]);
    return rows;
}

// Makes the tree a template of one C3 agent "Bob" saved as agent.txt in
// folder (made when missing), with its script bob.cos and its INLINE image
// bob.c16 beside it.
inline void UseOneAgentTemplate(AgentTree* tree, const wxString& folder)
{
    testing_support::WriteBytes(folder + "/bob.cos", "inst\r\n");
    testing_support::WriteBytes(folder + "/bob.c16", std::string("C16\0\x01", 5));
    NewTree(tree);
    const wxArrayString c3 = AgentProps(GAME_C3, "Bob", "bob.c16");
    AddAgent(tree, "Bob", &c3, nullptr, {{CATEGORY_IMAGES, "bob.c16", true}}, "bob.cos");
    tree->GenerateTemplate();
    g_templatePath = folder + "/agent.txt";
    g_mainFrame->m_newTemplate = TEMPLATE_HAS_FILE;
}

// A template of one egg with nothing but its name, which the template check
// finds errors in.
inline void UseEggWithErrors(AgentTree* tree)
{
    NewTree(tree);
    AddEgg(tree, EggValues("Eggy", "", "", ""));
    tree->GenerateTemplate();
}

// A main window holding a new, empty template that has a file: agent.txt
// in a temporary folder.
class TemplateInFolderTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        testing_support::CreateMainFrame();
        tree = g_mainFrame->m_agentTree;
        NewTree(tree);
        g_templatePath = dir.File("agent.txt");
        g_mainFrame->m_newTemplate = TEMPLATE_HAS_FILE;
    }

    AgentTree* tree = nullptr;
    testing_support::TempDir dir;
};

} // namespace compile_fixture
