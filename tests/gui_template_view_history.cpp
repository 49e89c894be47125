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

// The view is filled again only when the text differs from what it shows,
// down to a single accented letter (which the control keeps as two bytes);
// the same text again leaves it as it is, scrolled where it was.
TEST_F(GuiTest, TemplateViewIsFilledAgainOnlyForADifferentText)
{
    MainFrame* frame = CreateMainFrame();
    AgentTree* tree = frame->m_agentTree;
    wxStyledTextCtrl* view = frame->m_templateView;
    wxString lines;
    for (int i = 0; i < 200; ++i)
        lines << "\"Agent Description\" \"line " << i << "\"\r\n";
    const wxString texts[] = {
        lines + wxString::FromUTF8("caf\xC3\xA9"),       // e acute
        lines + wxString::FromUTF8("caf\xC3\xA8"),       // e grave: the second byte differs
        lines + wxString::FromUTF8("caf\xC3\xA8") + "!", // one more character
        lines + "caf",                                   // one fewer
        wxString(),
    };
    for (const wxString& text : texts) {
        wxArrayString rootValues;
        rootValues.Add(text);
        rootValues.Add("1");
        tree->ResetToRoot(rootValues);
        frame->PutTemplateText();
        EXPECT_EQ(view->GetText(), text);
        EXPECT_TRUE(view->GetReadOnly());
    }

    wxArrayString rootValues;
    rootValues.Add(texts[0]);
    rootValues.Add("1");
    tree->ResetToRoot(rootValues);
    frame->PutTemplateText();
    view->ScrollToLine(100);
    const int firstLine = view->GetFirstVisibleLine();
    ASSERT_GT(firstLine, 0);
    frame->PutTemplateText();
    EXPECT_EQ(view->GetText(), texts[0]);
    EXPECT_EQ(view->GetFirstVisibleLine(), firstLine);
}
