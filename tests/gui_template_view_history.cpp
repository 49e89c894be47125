// The read-only template view is filled anew whenever the tree changes (each
// Open, each time the root is shown). It must not keep the texts it showed
// before: an undo history would hold every template of the session.
#include "harness/command_steps.h"
#include "harness/gui_harness.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"

#include <wx/stc/stc.h>

#include <algorithm>
#include <cstdio>
#include <string>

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

namespace {

// Puts text into the view as the root's template text; the bytes the view
// then holds.
std::string ShownBytes(MainFrame* frame, const wxString& text)
{
    wxArrayString rootValues;
    rootValues.Add(text);
    rootValues.Add("1");
    frame->m_agentTree->ResetToRoot(rootValues);
    frame->PutTemplateText();
    wxStyledTextCtrl* view = frame->m_templateView;
    return std::string(view->GetCharacterPointer(), size_t(view->GetLength()));
}

} // namespace

// A long text: the view holds exactly its UTF-8 bytes, also a "\r\n" and
// multi-byte letters at the 64K boundaries a text may be handed over at,
// and its lines are counted as in the text.
TEST_F(GuiTest, TemplateViewHoldsALongTextsUtf8BytesAcrossItsPieces)
{
    MainFrame* frame = CreateMainFrame();
    wxStyledTextCtrl* view = frame->m_templateView;
    const size_t piece = size_t(1) << 16;
    const wxString firstLine(wxUniChar('a'), piece - 1);
    const wxString secondLine(wxUniChar('b'), piece - 3);
    // The CR ends the first 64K characters and the LF begins the next; the
    // euro sign ends those.
    const wxString text = firstLine + "\r\n" + secondLine + wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC") +
                          "\r\n" + wxString::FromUTF8("\xC3\xBF") + "\"Agent Type\" 0\r\n";
    const std::string expected = std::string(piece - 1, 'a') + "\r\n" + std::string(piece - 3, 'b') +
                                 "\xC3\xA9\xE2\x82\xAC\r\n\xC3\xBF\"Agent Type\" 0\r\n";
    EXPECT_EQ(ShownBytes(frame, text), expected);
    ASSERT_EQ(view->GetLineCount(), 4);
    EXPECT_EQ(view->GetLineEndPosition(0), int(piece - 1));
    EXPECT_EQ(view->PositionFromLine(1), int(piece + 1));
    EXPECT_EQ(view->GetLineEndPosition(1), int(piece + 1 + piece - 3 + 5));
    EXPECT_EQ(view->GetLine(2), wxString::FromUTF8("\xC3\xBF") + "\"Agent Type\" 0\r\n");
    EXPECT_EQ(view->GetCurrentPos(), 0);
    EXPECT_EQ(view->GetFirstVisibleLine(), 0);
    EXPECT_TRUE(view->GetReadOnly());

    // A text of exactly one piece, and one of a piece and one character.
    EXPECT_EQ(ShownBytes(frame, wxString(wxUniChar('c'), piece)), std::string(piece, 'c'));
    EXPECT_EQ(ShownBytes(frame, wxString(wxUniChar('d'), piece) + wxString::FromUTF8("\xC3\xA9")),
              std::string(piece, 'd') + "\xC3\xA9");
}

// The view shows a text up to the first NUL character it holds, and an
// empty text as nothing.
TEST_F(GuiTest, TemplateViewShowsATextUpToItsFirstNul)
{
    MainFrame* frame = CreateMainFrame();
    EXPECT_EQ(ShownBytes(frame, wxString("shown\r\n\0hidden", 14)), "shown\r\n");
    EXPECT_EQ(ShownBytes(frame, wxString("\0hidden", 7)), "");
    EXPECT_EQ(ShownBytes(frame, "before"), "before");
    EXPECT_EQ(ShownBytes(frame, wxString()), "");
}

namespace {

// An agent for C3 as the program writes it; the first has an accented
// letter (one byte in the file, two in the view).
std::string WrittenAgent(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "agent%05d", index);
    const std::string n = name;
    return "group AGNT \"" + n + "\"\r\n\"Agent Type\" 0\r\n\r\n\"Agent Description\" \"" +
           (index == 0 ? "Caf\xE9" : "The agent " + n) +
           "\"\r\n\"Agent Animation File\" \"" + n + ".c16\"\r\n\"Agent Animation Gallery\" \"" + n +
           "\"\r\n\"Agent Animation String\" \"0 1 2 3\"\r\n\"Agent Bioenergy Value\" 100\r\n\r\n"
           "\"Script Count\" 1\r\n\"Script 1\" @ \"" + n + ".cos\"\r\n\r\n"
           "\"Dependency Count\" 1\r\n\"Dependency 1\" \"" + n + ".c16\"\r\n"
           "\"Dependency Category 1\" 2\r\n\r\n\r\n"
           "\"Remove script\" \"enum 2 21 1000 kill targ next\"\r\n\r\n\r\n"
           "inline FILE \"" + n + ".c16\" \"" + n + ".c16\"\r\n";
}

// A template of count agents as the program writes it.
std::string WrittenTemplate(int count)
{
    std::string text = "\"en-GB\"\r\n\r\n";
    for (int i = 0; i < count; ++i) {
        if (i)
            text += "\r\n\r\n\r\n(- ooooooooooooooooooooo Next Agent ooooooooooooooooooooo -)\r\n\r\n";
        text += WrittenAgent(i);
    }
    return text;
}

// UTF-8 bytes of Latin-1 bytes.
std::string Utf8Of(const std::string& latin1)
{
    const wxString text(latin1.data(), wxConvISO8859_1, latin1.size());
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

} // namespace

// An opened template reaches the view in a document of its own, filled while
// the tree is laid out: the view holds the text's UTF-8 bytes and keeps them
// as it keeps any text (as UTF-8, with DOS line ends, read-only, without an
// undo history), shown from its top, also after the view was scrolled in the
// template opened before. A few agents, and enough to be written on several
// threads.
TEST_F(GuiTest, AnOpenedTemplateIsShownAsItsUtf8BytesFromTheTop)
{
    MainFrame* frame = CreateMainFrame();
    wxStyledTextCtrl* view = frame->m_templateView;
    TempDir dir;
    for (int count : {3, 1200}) {
        const std::string text = WrittenTemplate(count);
        // The scripts are beside the template: the text reads back as it is.
        for (int i = 0; i < count; ++i)
            dir.Write(wxString::Format("agent%05d.cos", i), "inst\r\n");
        OpenRecentTemplate(dir.Write(wxString::Format("t%d.txt", count), text));
        const std::string expected = Utf8Of(text);
        ASSERT_EQ(size_t(view->GetLength()), expected.size()) << count;
        EXPECT_EQ(std::string(view->GetCharacterPointer(), expected.size()), expected) << count;
        EXPECT_EQ(view->GetLineCount(), int(std::count(text.begin(), text.end(), '\n')) + 1);
        EXPECT_EQ(view->GetLine(5), wxString::FromUTF8("\"Agent Description\" \"Caf\xC3\xA9\"\r\n"));
        EXPECT_EQ(view->GetCodePage(), wxSTC_CP_UTF8);
        EXPECT_EQ(view->GetEOLMode(), wxSTC_EOL_CRLF);
        EXPECT_EQ(view->GetCurrentPos(), 0);
        EXPECT_EQ(view->GetFirstVisibleLine(), 0) << count;
        EXPECT_TRUE(view->IsShown());
        EXPECT_TRUE(view->GetReadOnly());
        // A read-only control never offers undo; ask the document itself.
        view->SetReadOnly(false);
        EXPECT_FALSE(view->CanUndo()) << count;
        EXPECT_FALSE(view->GetUndoCollection()) << count;
        view->SetReadOnly(true);
        view->ScrollToLine(40);
        ASSERT_GT(view->GetFirstVisibleLine(), 0);
    }
}

// Once the view shows all of the template text, it holds the text for the
// tree: the tree keeps no second copy, and gives the very bytes back when
// asked (Save, Compile). A text with a NUL character, which the view shows
// only in part, stays with the tree. Shown again, the text stays where the
// user scrolled it, and with the view.
TEST_F(GuiTest, TemplateViewHoldsTheTreesTextAndGivesItBack)
{
    MainFrame* frame = CreateMainFrame();
    AgentTree* tree = frame->m_agentTree;
    wxStyledTextCtrl* view = frame->m_templateView;
    // Over 2 MiB of lines, so that the view is filled a piece at a time;
    // each line holds an accented letter (two bytes in UTF-8).
    std::string longBytes;
    wxString longText;
    for (int i = 0; longBytes.size() < (size_t(5) << 19); ++i) {
        const std::string line =
            "\"Agent Description\" \"line " + std::to_string(i) + std::string(i % 97, 'x') + "\"";
        longBytes += line + "caf\xC3\xA9\r\n";
        longText << line << wxString::FromUTF8("caf\xC3\xA9") << "\r\n";
    }
    struct Case {
        wxString text;
        std::string bytes;  // the text in UTF-8
        std::string shown;  // what the view shows
        bool heldByView;
    };
    const Case cases[] = {
        {longText, longBytes, longBytes, true},
        {"\"en-GB\"\r\n\r\nshort", "\"en-GB\"\r\n\r\nshort", "\"en-GB\"\r\n\r\nshort", true},
        {wxString("shown\r\n\0hidden", 14), std::string("shown\r\n\0hidden", 14), "shown\r\n",
         false},
    };
    for (const Case& c : cases) {
        wxArrayString rootValues;
        rootValues.Add(c.text);
        rootValues.Add("1");
        tree->ResetToRoot(rootValues);
        frame->PutTemplateText();
        const std::string label = c.shown.substr(0, 20);
        EXPECT_EQ(std::string(view->GetCharacterPointer(), size_t(view->GetLength())), c.shown)
            << label;
        EXPECT_EQ(view->GetLineCount(), std::count(c.shown.begin(), c.shown.end(), '\n') + 1)
            << label;
        EXPECT_EQ(tree->TemplateTextInView(), c.heldByView) << label;
        EXPECT_EQ(tree->TemplateUtf8(), c.bytes) << label;
        EXPECT_FALSE(tree->TemplateTextInView()) << label;

        view->ScrollToLine(3);
        const int firstLine = view->GetFirstVisibleLine();
        frame->PutTemplateText();
        EXPECT_EQ(std::string(view->GetCharacterPointer(), size_t(view->GetLength())), c.shown)
            << label;
        EXPECT_EQ(view->GetFirstVisibleLine(), firstLine) << label;
        EXPECT_EQ(tree->TemplateTextInView(), c.heldByView) << label;
        EXPECT_EQ(tree->TemplateUtf8(), c.bytes) << label;
    }
}

// An opened template of several megabytes reaches the view in a document
// filled a piece at a time while the tree is laid out: the view holds the
// text for the tree, byte for byte, and the tree gives it back.
TEST_F(GuiTest, AnOpenedTemplatesTextIsHeldByTheView)
{
    MainFrame* frame = CreateMainFrame();
    AgentTree* tree = frame->m_agentTree;
    wxStyledTextCtrl* view = frame->m_templateView;
    TempDir dir;
    const int count = 4000;
    const std::string text = WrittenTemplate(count);
    ASSERT_GT(text.size(), size_t(2) << 20);
    for (int i = 0; i < count; ++i)
        dir.Write(wxString::Format("agent%05d.cos", i), "inst\r\n");
    OpenRecentTemplate(dir.Write("big.txt", text));
    const std::string expected = Utf8Of(text);
    EXPECT_TRUE(tree->TemplateTextInView());
    ASSERT_EQ(size_t(view->GetLength()), expected.size());
    EXPECT_EQ(std::string(view->GetCharacterPointer(), expected.size()), expected);
    EXPECT_EQ(view->GetLineCount(), int(std::count(text.begin(), text.end(), '\n')) + 1);
    EXPECT_EQ(tree->TemplateUtf8(), expected);
}

// Should the view lose the text it holds for the tree, the tree makes its
// text again from its nodes.
TEST_F(GuiTest, TreeMakesItsTextAgainWhenTheViewLostIt)
{
    MainFrame* frame = CreateMainFrame();
    AgentTree* tree = frame->m_agentTree;
    TempDir dir;
    const wxString path = dir.Write("agents.txt",
                                    "\"en-GB\"\r\n\r\ngroup AGNT \"one\"\r\n\"Agent Type\" 0\r\n"
                                    "\"Script Count\" 1\r\n\"Script 1\" @ \"one.cos\"\r\n\r\n");
    OpenRecentTemplate(path);
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"one"});
    std::string fresh;
    tree->WriteTemplate(fresh, 1);
    ASSERT_TRUE(tree->TemplateTextInView());
    frame->m_templateView->SetReadOnly(false);
    frame->m_templateView->ClearAll();
    EXPECT_EQ(tree->TemplateUtf8(), fresh);
}

// A text made again in parts after a change (the template is being edited)
// stays with the tree, which the next Save needs; written whole again (an
// Open), it goes to the view once more. The view shows the text either way.
TEST_F(GuiTest, TextMadeAgainInPartsStaysWithTheTree)
{
    MainFrame* frame = CreateMainFrame();
    AgentTree* tree = frame->m_agentTree;
    TempDir dir;
    const std::string group = "\"Agent Type\" 0\r\n\"Script Count\" 1\r\n\"Script 1\" @ \"";
    const wxString path = dir.Write("agents.txt", "\"en-GB\"\r\n\r\ngroup AGNT \"one\"\r\n" + group +
                                                      "one.cos\"\r\n\r\ngroup AGNT \"two\"\r\n" +
                                                      group + "two.cos\"\r\n\r\n");
    OpenRecentTemplate(path);
    ASSERT_EQ(TopLabels(), (std::vector<std::string>{"one", "two"}));
    ASSERT_TRUE(tree->TemplateTextInView());

    const wxTreeItemId info = ItemAt({"two", "Creatorinfo"});
    ASSERT_TRUE(info.IsOk());
    tree->GetNodeData(info)->m_record.m_values[GAME_C3][PROP_DESCRIPTION] = "Changed.";
    tree->SelectRoot();
    std::string fresh;
    tree->WriteTemplate(fresh, 1);
    ASSERT_NE(fresh.find("\"Agent Description\" \"Changed.\""), std::string::npos);
    wxStyledTextCtrl* view = frame->m_templateView;
    EXPECT_EQ(std::string(view->GetCharacterPointer(), size_t(view->GetLength())), fresh);
    EXPECT_FALSE(tree->TemplateTextInView());
    EXPECT_EQ(tree->TemplateUtf8(), fresh);

    OpenRecentTemplate(path);
    EXPECT_TRUE(tree->TemplateTextInView());
    EXPECT_EQ(tree->TemplateUtf8().find("Changed."), std::string::npos);
}
