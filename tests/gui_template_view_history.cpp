// The read-only template view is filled anew whenever the tree changes (each
// Open, each time the root is shown). It must not keep the texts it showed
// before: an undo history would hold every template of the session.
#include "harness/gui_harness.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"

#include <wx/stc/stc.h>

using namespace testing_support;

TEST_F(GuiTest, TemplateViewKeepsNoHistoryOfEarlierTexts)
{
    MainFrame* frame = CreateMainFrame();
    AgentTree* tree = frame->m_agentTree;
    for (const char* text : {"\"en-GB\"\r\n\r\nfirst", "\"en-GB\"\r\n\r\nsecond", "third"}) {
        wxArrayString rootValues;
        rootValues.Add(text);
        rootValues.Add("1");
        tree->ResetToRoot(rootValues);
        frame->PutTemplateText();
        wxStyledTextCtrl* view = frame->m_templateView;
        EXPECT_EQ(view->GetText(), text);
        EXPECT_TRUE(view->GetReadOnly());
        // A read-only control never offers undo; ask the document itself.
        view->SetReadOnly(false);
        EXPECT_FALSE(view->CanUndo()) << text;
        view->SetReadOnly(true);
    }
}
