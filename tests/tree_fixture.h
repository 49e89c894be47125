// The view tests' handle on trees built with the shared tree builder: the
// item ids of an agent's or egg's children, and agents and eggs with the
// values the scanner and AddEgg give.
#pragma once

#include "harness/gui_harness.h"
#include "harness/tree_builder.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"

#include <wx/intl.h>

namespace tree_fixture {

struct AgentNodes {
    wxTreeItemId agent, creatorInfo, cosFile, folder;
};

struct EggNodes {
    wxTreeItemId egg, eggInfo, folder;
};

inline wxArrayString Strings(std::initializer_list<const char*> items)
{
    wxArrayString strings;
    for (const char* item : items)
        strings.Add(item);
    return strings;
}

// A property list as the scanner makes it.
inline wxArrayString ScannerProps(int game, const wxString& name)
{
    return AgentProps(game, name, _("<filename>.c16"));
}

// An agent for the games that are on; each game's script exists and holds
// "C3 script\r\n" resp. "DS script\r\n".
inline AgentNodes AddAgent(AgentTree* tree, const wxString& name, bool c3, bool ds,
                           const wxString& c3Cos, const wxString& dsCos,
                           const std::vector<TestCategory>& files = {})
{
    TestAgent agent;
    agent.label = name;
    agent.c3On = c3;
    agent.dsOn = ds;
    if (c3) {
        agent.c3Props = ScannerProps(GAME_C3, name);
        agent.c3Cos = CosValues(c3Cos, true, "C3 script\r\n");
    }
    if (ds) {
        agent.dsProps = ScannerProps(GAME_DS, name);
        agent.dsCos = CosValues(dsCos, true, "DS script\r\n");
    }
    agent.files = files;
    AgentNodes nodes;
    nodes.agent = AddTestAgent(tree, agent);
    nodes.creatorInfo = tree->GetChildAt(nodes.agent, 0);
    nodes.cosFile = tree->GetChildAt(nodes.agent, 1);
    nodes.folder = tree->GetChildAt(nodes.agent, 2);
    return nodes;
}

// An egg with the values of a new egg but its name.
inline EggNodes AddEgg(AgentTree* tree, const wxString& name)
{
    EggNodes nodes;
    nodes.egg = AddTestEgg(tree, EggProps(name, _("<filename>.c16"), _("<filename>.c16"),
                                          _("<filename w/o extension>*")), {});
    nodes.eggInfo = tree->GetChildAt(nodes.egg, 0);
    nodes.folder = tree->GetChildAt(nodes.egg, 1);
    return nodes;
}

inline AgentItemData* Data(AgentTree* tree, const wxTreeItemId& item)
{
    return tree->GetNodeData(item);
}

// A main window as the application makes it, with the agent views and the
// egg panel built.
class FrameWithViewsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        frame = testing_support::CreateMainFrame();
        tree = frame->m_agentTree;
        frame->MakeAgentViews();
        frame->MakeEggPanel();
    }

    MainFrame* frame = nullptr;
    AgentTree* tree = nullptr;
};

} // namespace tree_fixture
