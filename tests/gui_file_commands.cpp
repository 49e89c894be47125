// The File menu driven through the main window's commands, with every
// dialog answered: New, Open, the history, Save, Save as and Save cosfile,
// and what each of them leaves on disk and in the program's state.
#include "harness/command_steps.h"
#include "harness/gui_harness.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/cos_notebook.h"
#include "model/creator_info_notebook.h"
#include "model/ids.h"
#include "model/text_util.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// A script for a C3 agent with one image beside it.
const std::string DRAGON_COS = "* the dragon\r\n"
                               "new: simp 2 15 1000 \"dragon\" 1 0 0\r\n"
                               "scrp 2 15 1000 1\r\n"
                               "endm\r\n";

// The egg template that New -> "Egg" makes, as the writer puts it out.
const std::string NEW_EGG_TEXT =
    "\"en-GB\"\r\n\r\ngroup EGGS \"New Egg\"\r\n\"Agent Type\" 0\r\n\"Script Count\" 0\r\n\r\n"
    "\"Genetics File\" \"<filename w/o extension>*\"\r\n\"Egg Glyph File\" \"<filename>.c16\"\r\n"
    "\"Egg Glyph File 2\" \"<filename>.c16\"\r\n\"Egg Gallery male\" \"<filename>\"\r\n"
    "\"Egg Gallery female\" \"<filename>\"\r\n\"Egg Animation String\" \"104\"\r\n\r\n"
    "\"Dependency Count\" 0\r\n\r\n\r\n";

// An egg template as the writer makes it, so Save gives back the same bytes.
const std::string EGGY_TEXT =
    "\"en-GB\"\r\n\r\ngroup EGGS \"Eggy\"\r\n\"Agent Type\" 0\r\n\"Script Count\" 0\r\n\r\n"
    "\"Egg Glyph File\" \"m.c16\"\r\n\"Egg Glyph File 2\" \"f.c16\"\r\n"
    "\"Egg Gallery male\" \"m\"\r\n\"Egg Gallery female\" \"f\"\r\n"
    "\"Egg Animation String\" \"104\"\r\n\r\n\"Dependency Count\" 0\r\n\r\n\r\n";

// Writes the Eggy template as e.txt into dir and opens it; its path.
wxString OpenEggy(DialogAnswers& answers, const TempDir& dir)
{
    const wxString path = dir.Write("e.txt", EGGY_TEXT);
    OpenTemplate(answers, path);
    return path;
}

// A C3 agent group whose script is the given file.
std::string AgentTemplate(const std::string& name, const std::string& script,
                          const std::string& group = "AGNT")
{
    return "\"en-GB\"\r\n\r\ngroup " + group + " \"" + name + "\"\r\n\"Agent Type\" 0\r\n\r\n" +
           "\"Agent Animation File\" \"a.c16\"\r\n\"Agent Animation String\" \"0\"\r\n" +
           "\"Script Count\" 1\r\n\"Script 1\" @ \"" + script + "\"\r\n\r\n" +
           "\"Dependency Count\" 0\r\n\r\n\r\n";
}

void SetDefaultAgentType(long type)
{
    wxConfigBase::Get()->Write("/Options/Default Agent Type", type);
}

bool MenuEnabled(wxMenu* menu, int id)
{
    return menu->IsEnabled(id);
}

// Everything a cancelled command must leave as it was.
struct Snapshot {
    std::string outline;
    std::string text;
    wxString templatePath;
    int newTemplate;
    size_t historyCount;
};

Snapshot TakeSnapshot()
{
    return {Outline(Tree()->GetRootItem()), RootText(), g_templatePath,
            g_mainFrame->m_newTemplate, g_mainFrame->m_fileHistory->GetCount()};
}

void ExpectUnchanged(const Snapshot& before, const char* step)
{
    const Snapshot now = TakeSnapshot();
    EXPECT_EQ(now.outline, before.outline) << step;
    EXPECT_EQ(now.text, before.text) << step;
    EXPECT_EQ(now.templatePath, before.templatePath) << step;
    EXPECT_EQ(now.newTemplate, before.newTemplate) << step;
    EXPECT_EQ(now.historyCount, before.historyCount) << step;
}

} // namespace

TEST_F(GuiTest, NewFromScriptThenSaveAndOpenGiveTheSameTemplate)
{
    CreateMainFrame();
    SetDefaultAgentType(AGENTTYPE_ASK);
    TempDir dir;
    const wxString script = dir.Write("dragon.cos", DRAGON_COS);
    dir.Write("dragon.c16", "image");

    NewFromScripts(answers, {script}, ID_CHOICE_BUTTON3);
    ASSERT_EQ(answers.Shown().size(), 3u);
    EXPECT_EQ(answers.Shown()[0].className, "ChoiceButtonDialog");
    EXPECT_EQ(answers.Shown()[0].title, "Agenttype");
    EXPECT_EQ(answers.Shown()[2].className, "ChoiceButtonDialog");

    MainFrame* frame = g_mainFrame;
    EXPECT_EQ(frame->m_newTemplate, TEMPLATE_NEW);
    EXPECT_EQ(g_templatePath, dir.Path());
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"dragon"});
    const std::string text = RootText();
    EXPECT_NE(text.find("group AGNT \"dragon\""), std::string::npos);
    EXPECT_NE(text.find("group DSAG \"dragon\""), std::string::npos);
    EXPECT_EQ(Bytes(frame->m_templateView->GetText()), text);
    EXPECT_TRUE(frame->m_templateView->IsShown());
    EXPECT_TRUE(MenuEnabled(frame->m_fileMenu, wxID_SAVE));
    EXPECT_TRUE(frame->m_toolBar->GetToolEnabled(ID_ADD_FILES));
    EXPECT_FALSE(MenuEnabled(frame->m_editMenu, ID_DELETE_FILES));
    EXPECT_FALSE(MenuEnabled(frame->m_fileMenu, ID_SAVE_COSFILE));

    // The first Save of a new template asks for its name.
    const wxString saved = dir.File("agent.txt");
    answers.AddFile(saved);
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(saved), text + "\r\n");
    EXPECT_EQ(frame->m_newTemplate, TEMPLATE_HAS_FILE);
    EXPECT_EQ(g_templatePath, saved);
    ASSERT_EQ(frame->m_fileHistory->GetCount(), 1u);
    EXPECT_EQ(frame->m_fileHistory->GetHistoryFile(0), saved);
    EXPECT_EQ(wxConfigBase::Get()->Read("file1"), saved);

    // Open must rebuild the tree from the file: a change that was never
    // saved is gone afterwards.
    const std::string outline = Outline(Tree()->GetRootItem());
    Tree()->SetItemText(ItemAt({"dragon"}), "unsaved");
    OpenTemplate(answers, saved);
    EXPECT_EQ(Outline(Tree()->GetRootItem()), outline);
    EXPECT_EQ(RootText(), text);
    EXPECT_EQ(frame->m_fileHistory->GetCount(), 1u);

    // Save of a template that has a file writes exactly its text.
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(saved), text);
}

TEST_F(GuiTest, NewWithSeveralScriptsAsksTheKindOnce)
{
    CreateMainFrame();
    SetDefaultAgentType(AGENTTYPE_ASK);
    TempDir dir;
    const wxString x = dir.Write("x.cos", "* x\r\n"), y = dir.Write("y.cos", "* y\r\n");
    NewFromScripts(answers, {x, y}, ID_CHOICE_BUTTON2);
    EXPECT_EQ(answers.Shown().size(), 3u);
    EXPECT_EQ(TopLabels(), (std::vector<std::string>{"x", "y"}));
    const std::string text = RootText();
    EXPECT_EQ(text.find("group AGNT"), std::string::npos);
    EXPECT_NE(text.find("group DSAG \"x\""), std::string::npos);
    EXPECT_NE(text.find("group DSAG \"y\""), std::string::npos);
}

namespace {

// Keeps a weak reference to each file chooser shown; the answers come
// after it.
class ChooserWatch : public wxModalDialogHook {
public:
    ChooserWatch() { Register(); }
    ~ChooserWatch() override { Unregister(); }
    wxWeakRef<wxDialog> chooser;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (wxDynamicCast(dialog, wxFileDialog))
            chooser = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// New's file chooser is off the screen when the command has made the
// template, and goes once the main window has been drawn.
TEST_F(GuiTest, NewLetsItsChooserGoOnceTheWindowIsDrawn)
{
    CreateMainFrame();
    SetDefaultAgentType(AGENTTYPE_C3);
    TempDir dir;
    const wxString script = dir.Write("x.cos", "* x\r\n");
    ChooserWatch watch;
    NewFromScripts(answers, {script});
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"x"});
    ASSERT_TRUE(watch.chooser);
    EXPECT_FALSE(watch.chooser->IsShown());

    // The program's own loop draws the window.
    wxGUIEventLoop loop;
    wxStopWatch clock;
    auto check = [&](wxIdleEvent& event) {
        event.Skip();
        event.RequestMore();
        if (!watch.chooser || clock.Time() > 20000)
            loop.ScheduleExit();
    };
    wxTheApp->Bind(wxEVT_IDLE, check);
    loop.Run();
    wxTheApp->Unbind(wxEVT_IDLE, check);
    EXPECT_FALSE(watch.chooser);
}

namespace {

// What a view shows and where, control by control: class, label, place,
// size, whether shown, the value of a field or box, and how far a page
// scrolls.
std::string Appearance(wxWindow* window, int depth = 0)
{
    std::ostringstream out;
    out << std::string(size_t(depth), ' ') << wxString(window->GetClassInfo()->GetClassName()) << " '"
        << window->GetLabel() << "' " << window->GetPosition().x << ',' << window->GetPosition().y
        << ' ' << window->GetSize().x << 'x' << window->GetSize().y
        << (window->IsShown() ? " shown" : " hidden");
    if (wxTextCtrl* field = wxDynamicCast(window, wxTextCtrl))
        out << " value '" << field->GetValue() << "'";
    if (wxCheckBox* box = wxDynamicCast(window, wxCheckBox))
        out << (box->GetValue() ? " ticked" : " clear");
    if (wxScrolledWindow* page = wxDynamicCast(window, wxScrolledWindow))
        out << " virtual " << page->GetVirtualSize().x << 'x' << page->GetVirtualSize().y
            << " at " << page->GetViewStart().y;
    out << '\n';
    for (wxWindow* child : window->GetChildren())
        out << Appearance(child, depth + 1);
    return out.str();
}

} // namespace

// After New and after Open, the agent panel and the Creatorinfo notebook
// are made when an agent's node first shows them: they come up filled and
// in their places, exactly as views made before the template was.
TEST_F(GuiTest, AgentViewsMadeWhenFirstShownLookAsViewsMadeBefore)
{
    TempDir dir;
    const wxString script = dir.Write("x.cos", DRAGON_COS);
    const wxString path = dir.Write("x.txt", "\"en-GB\"\r\n\r\ngroup AGNT \"x\"\r\n\"Agent Type\" 0\r\n"
                                             "\"Script Count\" 1\r\n\"Script 1\" @ \"x.cos\"\r\n"
                                             "\"Dependency Count\" 0\r\n");
    struct Case {
        const char* command;
        std::function<void()> makeTemplate;
        bool ds;
    };
    const Case cases[] = {
        {"New", [&]() { NewFromScripts(answers, {script}, ID_CHOICE_BUTTON3); }, true},
        {"Open", [&]() { OpenTemplate(answers, path); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto showAgentViews = [&](bool madeBefore) {
            MainFrame* frame = CreateMainFrame();
            SetDefaultAgentType(AGENTTYPE_ASK);
            if (madeBefore)
                frame->MakeAgentViews();
            c.makeTemplate();
            std::string shown;
            Tree()->SelectItem(ItemAt({"x"}));
            EXPECT_TRUE(frame->m_agentPanel && frame->m_agentPanel->IsShown());
            if (frame->m_agentPanel) {
                EXPECT_EQ(frame->m_agentPanel->GetSize(), frame->m_rightPane->GetClientSize());
                EXPECT_TRUE(frame->m_c3CheckBox->GetValue());
                EXPECT_EQ(frame->m_dsCheckBox->GetValue(), c.ds);
                EXPECT_EQ(frame->m_c3CosFileText->GetValue(), "x.cos");
                shown += Appearance(frame->m_agentPanel);
            }
            Tree()->SelectItem(ItemAt({"x", "Creatorinfo"}));
            CreatorInfoNotebook* notebook = frame->m_creatorInfoNotebook;
            EXPECT_TRUE(notebook && notebook->IsShown());
            if (notebook) {
                EXPECT_EQ(notebook->GetSize(), frame->m_rightPane->GetClientSize());
                EXPECT_EQ(notebook->m_c3Name->GetValue(), "x");
                shown += Appearance(notebook);
            }
            DestroyMainFrame();
            return shown;
        };
        const std::string madeWhenShown = showAgentViews(false);
        EXPECT_EQ(madeWhenShown, showAgentViews(true));
    }
}

TEST_F(GuiTest, NewEggIsSavedAnywhereWithOneMoreLineEnd)
{
    CreateMainFrame();
    NewEgg(answers);
    MainFrame* frame = g_mainFrame;
    EXPECT_EQ(frame->m_newTemplate, TEMPLATE_NEW);
    EXPECT_EQ(g_templatePath, "");
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"New Egg"});
    EXPECT_EQ(RootText(), NEW_EGG_TEXT);
    EXPECT_EQ(frame->m_creatorInfoNotebook, nullptr);
    EXPECT_NE(frame->m_eggPanel, nullptr);

    TempDir dir;
    const wxString saved = dir.File("sub/n.txt");
    wxFileName::Mkdir(dir.File("sub"));
    answers.AddFile(saved);
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(saved), NEW_EGG_TEXT + "\r\n");
    EXPECT_EQ(frame->m_newTemplate, TEMPLATE_HAS_FILE);
    EXPECT_EQ(g_templatePath, saved);

    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(saved), NEW_EGG_TEXT);
}

// Save writes the text the root already holds while nothing has changed
// since it was made; every change in between has to reach the file.
TEST_F(GuiTest, SaveWritesEveryChangeMadeSinceTheTextWasMade)
{
    CreateMainFrame();
    TempDir dir;
    const wxString path = OpenEggy(answers, dir);
    MainFrame* frame = g_mainFrame;
    AgentTree* tree = Tree();
    const wxTreeItemId root = tree->GetRootItem();

    // The file and a template generated anew agree.
    auto expectSavedAsGenerated = [&](const char* step) {
        SendCommand(wxID_SAVE);
        const std::string saved = ReadBytes(path);
        tree->GenerateTemplate();
        EXPECT_EQ(saved, RootText()) << step;
        return saved;
    };
    auto expectShown = [&](const std::string& saved) {
        EXPECT_EQ(tree->GetSelection(), root);
        EXPECT_EQ(Bytes(frame->m_templateView->GetText()), saved);
    };

    EXPECT_EQ(expectSavedAsGenerated("unchanged"), EGGY_TEXT);
    expectShown(EGGY_TEXT);

    // Typed into the egg panel, saved while the panel still shows.
    tree->SelectItem(ItemAt({"Eggy", "Egglayerinfo"}));
    frame->m_eggAnimationText->SetValue("7 8");
    const std::string typed = expectSavedAsGenerated("egg panel");
    EXPECT_NE(typed.find("\"Egg Animation String\" \"7 8\""), std::string::npos);

    tree->SelectItem(root);
    expectShown(typed);
    EXPECT_EQ(expectSavedAsGenerated("root shown again"), typed);

    // A new egg while the root shows.
    AnswerQuestion(answers, ID_CHOICE_BUTTON2);
    SendCommand(ID_ADD_AGENT_OR_EGG);
    tree->SelectItem(root);
    EXPECT_NE(expectSavedAsGenerated("egg added").find("group EGGS \"New Egg\""),
              std::string::npos);

    // Node data changed through the tree's own operations.
    const wxTreeItemId added = ChildByLabel(root, "New Egg");
    ASSERT_TRUE(added.IsOk());
    tree->GetNodeData(tree->GetChildAt(added, 0))->m_record.m_values[0][EGG_NAME] = "Renamed";
    EXPECT_NE(expectSavedAsGenerated("node data").find("group EGGS \"Renamed\""),
              std::string::npos);

    tree->Delete(added);
    EXPECT_EQ(expectSavedAsGenerated("egg deleted"), typed);
}

TEST_F(GuiTest, SaveAsWritesOneMoreLineEndAndOnlyIntoTheTemplatesFolder)
{
    CreateMainFrame();
    TempDir dir;
    const wxString original = OpenEggy(answers, dir);
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"Eggy"});
    ASSERT_EQ(RootText(), EGGY_TEXT);

    // Another folder: the box, then the dialog again, which is cancelled.
    TempDir other;
    answers.AddFile(other.File("x.txt"));
    answers.AddCode(wxID_OK);
    answers.AddCode(wxID_CANCEL);
    SendCommand(wxID_SAVEAS);
    ASSERT_EQ(answers.Shown().size() >= 2, true);
    const ShownDialog box = answers.Shown()[answers.Shown().size() - 2];
    EXPECT_EQ(box.title, "Pray error");
    EXPECT_EQ(box.message, "The template has to be in the same directory\nwith the cosfile(s) and additional file(s)!");
    EXPECT_FALSE(wxFileExists(other.File("x.txt")));
    EXPECT_EQ(g_templatePath, original);

    const wxString copy = dir.File("g.txt");
    answers.AddFile(copy);
    SendCommand(wxID_SAVEAS);
    EXPECT_EQ(ReadBytes(copy), EGGY_TEXT + "\r\n");
    EXPECT_EQ(ReadBytes(original), EGGY_TEXT);
    EXPECT_EQ(g_templatePath, copy);
    EXPECT_EQ(g_mainFrame->m_fileHistory->GetHistoryFile(0), copy);

    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(copy), EGGY_TEXT);
}

TEST_F(GuiTest, CancelledCommandsChangeNothing)
{
    CreateMainFrame();
    SetDefaultAgentType(AGENTTYPE_ASK);
    TempDir dir;
    const wxString original = OpenEggy(answers, dir);
    const wxString script = dir.Write("x.cos", "* x\r\n");
    const Snapshot before = TakeSnapshot();

    AnswerQuestion(answers, wxID_CANCEL);
    SendCommand(wxID_NEW);
    ExpectUnchanged(before, "New, question closed");

    AnswerQuestion(answers, ID_CHOICE_BUTTON3);
    SendCommand(wxID_NEW);
    ExpectUnchanged(before, "New, Nothing");

    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddCode(wxID_CANCEL);
    SendCommand(wxID_NEW);
    ExpectUnchanged(before, "New, file dialog cancelled");

    NewFromScripts(answers, {script}, wxID_CANCEL);
    ExpectUnchanged(before, "New, agent kind question closed");

    answers.AddCode(wxID_CANCEL);
    SendCommand(wxID_OPEN);
    ExpectUnchanged(before, "Open cancelled");

    answers.AddCode(wxID_CANCEL);
    SendCommand(wxID_SAVEAS);
    ExpectUnchanged(before, "Save as cancelled");
    EXPECT_EQ(ReadBytes(original), EGGY_TEXT);

    // The next Save still goes to the open template.
    dir.Write("e.txt", "changed");
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(original), EGGY_TEXT);
}

TEST_F(GuiTest, OpeningAFileThatIsNoTemplateKeepsTheCurrentOne)
{
    CreateMainFrame();
    TempDir dir;
    const wxString original = OpenEggy(answers, dir);
    const wxString notes = dir.Write("notes.txt", "hello\r\n");
    const Snapshot before = TakeSnapshot();

    OpenRefusedFile(answers, notes);
    EXPECT_EQ(answers.Last().title, "File error");
    EXPECT_EQ(answers.Last().message, "This doesn't seem to be a valid pray template!");
    ExpectUnchanged(before, "Open of a file that is no template");

    dir.Write("e.txt", "changed");
    SendCommand(wxID_SAVE);
    EXPECT_EQ(ReadBytes(original), EGGY_TEXT);
    EXPECT_EQ(ReadBytes(notes), "hello\r\n");
}

TEST_F(GuiTest, HistoryEntriesOpenTemplatesAndForgetDeletedFiles)
{
    // Start-up always leaves keys at the root of the store. (wxFileConfig of
    // wxWidgets 3.2.2 breaks when every root entry is deleted and one is
    // written again, which rewriting the history would do in a store that
    // holds nothing else.)
    wxConfigBase::Get()->Write("/First start", false);
    CreateMainFrame();
    TempDir dir;
    const wxString first = dir.Write("e.txt", EGGY_TEXT);
    const wxString second = dir.Write("f.txt", AgentTemplate("Bob", "bob.cos"));
    dir.Write("bob.cos", "* bob\r\n");
    OpenTemplate(answers, first);
    OpenTemplate(answers, second);
    MainFrame* frame = g_mainFrame;
    ASSERT_EQ(frame->m_fileHistory->GetCount(), 2u);
    EXPECT_EQ(frame->m_fileHistory->GetHistoryFile(0), second);

    // The second entry opens the first template; the history keeps its order.
    SendCommand(wxID_FILE2);
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"Eggy"});
    EXPECT_EQ(g_templatePath, first);
    EXPECT_EQ(frame->m_newTemplate, TEMPLATE_HAS_FILE);
    EXPECT_EQ(frame->m_fileHistory->GetHistoryFile(0), second);
    EXPECT_TRUE(MenuEnabled(frame->m_fileMenu, wxID_SAVEAS));

    SendCommand(wxID_FILE1);
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"Bob"});
    ASSERT_TRUE(wxRemoveFile(first));
    const Snapshot before = TakeSnapshot();

    answers.AddCode(wxID_CANCEL);
    SendCommand(wxID_FILE2);
    EXPECT_EQ(answers.Last().title, "File error");
    EXPECT_EQ(answers.Last().message,
              "The file '" + first + "' no longer exists!\nDo you want to remove it from the history?");
    ExpectUnchanged(before, "missing history file kept");

    answers.AddCode(wxID_OK);
    SendCommand(wxID_FILE2);
    ASSERT_EQ(frame->m_fileHistory->GetCount(), 1u);
    EXPECT_EQ(frame->m_fileHistory->GetHistoryFile(0), second);
    EXPECT_EQ(g_templatePath, second);
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"Bob"});
    EXPECT_EQ(wxConfigBase::Get()->Read("file1"), second);
    EXPECT_FALSE(wxConfigBase::Get()->HasEntry("file2"));
}

TEST_F(GuiTest, OpenEnablesTheTemplateCommandsButNotTheNodeCommands)
{
    CreateMainFrame();
    MainFrame* frame = g_mainFrame;
    EXPECT_FALSE(MenuEnabled(frame->m_fileMenu, wxID_SAVEAS));
    TempDir dir;
    OpenEggy(answers, dir);
    for (int id : {int(wxID_SAVE), int(ID_COMPILE), int(ID_ADD_AGENT_OR_EGG),
                   int(ID_DELETE_AGENT_OR_EGG), int(ID_ADD_FILES)})
        EXPECT_TRUE(frame->m_toolBar->GetToolEnabled(id)) << id;
    EXPECT_FALSE(frame->m_toolBar->GetToolEnabled(ID_DELETE_FILES));
    EXPECT_TRUE(MenuEnabled(frame->m_fileMenu, wxID_SAVE));
    EXPECT_TRUE(MenuEnabled(frame->m_fileMenu, wxID_SAVEAS));
    EXPECT_FALSE(MenuEnabled(frame->m_fileMenu, ID_SAVE_COSFILE));
    for (int id : {int(ID_ADD_AGENT_OR_EGG), int(ID_DELETE_AGENT_OR_EGG), int(ID_ADD_FILES),
                   int(ID_COMPILE)})
        EXPECT_TRUE(MenuEnabled(frame->m_editMenu, id)) << id;
    EXPECT_FALSE(MenuEnabled(frame->m_editMenu, ID_DELETE_FILES));
}

TEST_F(GuiTest, SaveCosFileWritesTheEditedScriptToTheLoadedFile)
{
    CreateMainFrame();
    TempDir dir;
    const wxString script = dir.Write("a.cos", "scrp 2 15 1000 1\nendm");
    const wxString tpl = dir.Write("a.txt", AgentTemplate("A", "a.cos"));
    OpenTemplate(answers, tpl);

    // Right after Open no Cosfile node is showing: nothing is written.
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(ReadBytes(script), "scrp 2 15 1000 1\nendm");

    const wxTreeItemId cosNode = ItemAt({"A", "Cosfile"});
    ASSERT_TRUE(cosNode.IsOk()) << Outline(Tree()->GetRootItem());
    Tree()->SelectItem(cosNode);
    MainFrame* frame = g_mainFrame;
    ASSERT_EQ(frame->m_cosNotebook->GetSelection(), GAME_C3);
    EXPECT_TRUE(MenuEnabled(frame->m_fileMenu, ID_SAVE_COSFILE));

    // Unedited, the script gets DOS line ends, one after every line.
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(ReadBytes(script), "scrp 2 15 1000 1\r\nendm\r\n");
    EXPECT_TRUE(answers.Shown().size() == 1u) << "no box on success";

    wxStyledTextCtrl* editor = frame->m_cosNotebook->GetEditor(GAME_C3);
    editor->SetText("* edited\r\nscrp 2 15 1000 1\r\nendm\r\n");
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(ReadBytes(script), "* edited\r\nscrp 2 15 1000 1\r\nendm\r\n");
    AgentItemData* data = Tree()->GetNodeData(cosNode);
    EXPECT_EQ(Bytes(data->m_record.CosText(GAME_C3)), "* edited\r\nscrp 2 15 1000 1\r\nendm\r\n");
}

namespace {

// What a script page holds, as the bytes of its UTF-8.
std::string PageBytes(wxStyledTextCtrl* editor)
{
    return std::string(editor->GetCharacterPointer(), size_t(editor->GetLength()));
}

std::string ReplacedCrLfByLf(std::string text)
{
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

// Both script pages of the Cosfile node show the text of kept (each byte
// the character of its code), and again after leaving them stored it; Save
// cosfile then writes kept over the script.
void ExpectPagesShowAndSaveScript(const wxTreeItemId& cosNode, const wxString& script,
                                  const std::string& kept)
{
    const std::string shown(BytesToText(kept).utf8_str());
    for (int visit = 0; visit < 2; ++visit) {
        Tree()->SelectItem(cosNode);
        CosNotebook* notebook = g_mainFrame->m_cosNotebook;
        EXPECT_EQ(PageBytes(notebook->GetEditor(GAME_C3)), shown) << visit;
        EXPECT_EQ(PageBytes(notebook->GetEditor(GAME_DS)), shown) << visit;
        Tree()->SelectItem(Tree()->GetRootItem());
    }
    Tree()->SelectItem(cosNode);
    WriteBytes(script, "overwritten");
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(ReadBytes(script), kept);
}

std::string ReplacedLfByCrLf(const std::string& text)
{
    std::string replaced;
    for (const char c : text) {
        if (c == '\n')
            replaced += '\r';
        replaced += c;
    }
    return replaced;
}

} // namespace

// New takes every byte of its script as the character of its code: the
// scan finds names and scrp lines with such letters, both script pages
// show them, and Save cosfile writes the script back byte for byte (every
// line ended by CR LF), a script over 1 MiB as well.
TEST_F(GuiTest, NewShowsAndSavesEveryByteOfItsScript)
{
    CreateMainFrame();
    SetDefaultAgentType(AGENTTYPE_C3_AND_DS);
    std::string high;
    for (int code = 0x80; code <= 0xFF; ++code)
        high += char(code);
    const std::string small =
        "* " + high + "\r\nsndc \"\xE9t\xE9\"\r\nscrp 1 2 3 \xFF\r\nendm\r\n";
    std::string large = small;
    while (large.size() <= (size_t(1) << 20))
        large += "  setv va00 1 * \xE4\xF6\xFC\r\n";
    const struct Case {
        const char* title;
        std::string bytes;
        std::string kept;
    } cases[] = {
        {"Latin-1 letters, CR LF line ends", small, small},
        {"LF line ends and none after the last line",
         ReplacedCrLfByLf(small.substr(0, small.size() - 2)), small},
        {"over 1 MiB, CR LF line ends", large, large},
        {"over 1 MiB, LF line ends", ReplacedCrLfByLf(large), large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        const wxString script = dir.Write("s.cos", c.bytes);
        NewFromScripts(answers, {script});
        ASSERT_EQ(TopLabels(), std::vector<std::string>{"s"});
        const std::string text = RootText();
        EXPECT_NE(text.find("\"\xE9t\xE9.wav\""), std::string::npos) << text;
        EXPECT_NE(text.find("\"Remove script\" \"enum 1 2 3 \xFF kill targ next  scrx 1 2 3 \xFF\""),
                  std::string::npos)
            << text;

        const wxTreeItemId cosNode = ItemAt({"s", "Cosfile"});
        ASSERT_TRUE(cosNode.IsOk());
        ExpectPagesShowAndSaveScript(cosNode, script, c.kept);
    }
}

// Open reads each script once for both games of a twin, every byte as the
// character of its code and every line ended by CR LF: both script pages
// show that text, and Save cosfile writes it back byte for byte.
TEST_F(GuiTest, OpenShowsAndSavesEveryByteOfItsScripts)
{
    CreateMainFrame();
    std::string high;
    for (int code = 0x80; code <= 0xFF; ++code)
        high += char(code);
    std::string large = "* large\n";
    while (large.size() <= (size_t(1) << 20))
        large += "  setv va00 1 * \xE4\xF6\xFC\n";
    const struct Case {
        const char* title;
        std::string bytes;
        std::string kept;
    } cases[] = {
        {"Latin-1 letters, CR LF line ends", "* " + high + "\r\nsndc \"\xE9t\xE9\"\r\nendm\r\n",
         "* " + high + "\r\nsndc \"\xE9t\xE9\"\r\nendm\r\n"},
        {"LF, lone CR, CR LF, none after the last line", "a\xFF\nb\rc\r\n\r\n\xE9",
         "a\xFF\r\nb\r\nc\r\n\r\n\xE9\r\n"},
        {"a lone CR at the end", "x\r", "x\r\n"},
        {"empty", "", "\r\n"},
        {"over 1 MiB, LF line ends", large, ReplacedLfByCrLf(large)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        const wxString script = dir.Write("s.cos", c.bytes);
        const std::string twin =
            AgentTemplate("S", "s.cos") + AgentTemplate("S", "s.cos", "DSAG").substr(11);
        OpenTemplate(answers, dir.Write("s.txt", twin));
        ASSERT_EQ(TopLabels(), std::vector<std::string>{"S"});

        const wxTreeItemId cosNode = ItemAt({"S", "Cosfile"});
        ASSERT_TRUE(cosNode.IsOk());
        ExpectPagesShowAndSaveScript(cosNode, script, c.kept);
    }
}

TEST_F(GuiTest, SaveCosFileKeepsTheScriptsSubfolder)
{
    CreateMainFrame();
    TempDir dir;
    const wxString script = dir.Write("sub/b.cos", "* b\r\n");
    OpenTemplate(answers, dir.Write("b.txt", AgentTemplate("B", "sub/b.cos")));
    const wxTreeItemId cosNode = ItemAt({"B", "Cosfile"});
    ASSERT_TRUE(cosNode.IsOk()) << Outline(Tree()->GetRootItem());
    Tree()->SelectItem(cosNode);
    g_mainFrame->m_cosNotebook->GetEditor(GAME_C3)->SetText("* b edited\r\n");
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(ReadBytes(script), "* b edited\r\n");
    EXPECT_FALSE(wxFileExists(dir.File("b.cos")));
}

TEST_F(GuiTest, SaveCosFileOfAScriptBothGamesUseUpdatesTheOtherPage)
{
    CreateMainFrame();
    TempDir dir;
    const wxString script = dir.Write("bob.cos", "* bob\r\n");
    const std::string both = AgentTemplate("Bob", "bob.cos") +
                             AgentTemplate("Bob", "bob.cos", "DSAG").substr(11);
    OpenTemplate(answers, dir.Write("bob.txt", both));
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"Bob"});
    const wxTreeItemId cosNode = ItemAt({"Bob", "Cosfile"});
    ASSERT_TRUE(cosNode.IsOk());
    Tree()->SelectItem(cosNode);
    CosNotebook* notebook = g_mainFrame->m_cosNotebook;
    ASSERT_EQ(notebook->GetSelection(), GAME_C3);

    notebook->GetEditor(GAME_C3)->SetText("* bob edited\r\n");
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(ReadBytes(script), "* bob edited\r\n");
    AgentItemData* data = Tree()->GetNodeData(cosNode);
    EXPECT_EQ(Bytes(data->m_record.CosText(GAME_DS)), "* bob edited\r\n");
    EXPECT_EQ(Bytes(notebook->GetEditor(GAME_DS)->GetText()), "* bob edited\r\n");

    // Saving the other page now writes the same text, not the old one.
    notebook->SetSelection(GAME_DS);
    SendCommand(ID_SAVE_COSFILE);
    EXPECT_EQ(ReadBytes(script), "* bob edited\r\n");
}

TEST_F(AsUserTest, SaveIntoAReadOnlyFolderShowsTheErrorAndKeepsTheOldFile)
{
    CreateMainFrame();
    TempDir dir;
    const wxString folder = dir.File("ro");
    const wxString original = dir.Write("ro/e.txt", "\"en-GB\"\r\n\r\ngroup EGGS \"Old\"\r\n");
    OpenTemplate(answers, original);
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"Old"});
    ASSERT_EQ(chmod(folder.fn_str(), 0555), 0);
    struct Restore {
        wxString path;
        ~Restore() { chmod(path.fn_str(), 0755); }
    } restore{folder};

    answers.AddCode(wxID_OK);
    SendCommand(wxID_SAVE);
    EXPECT_EQ(answers.Last().title, "File error");
    EXPECT_EQ(answers.Last().message, "Couldn't write the file, maybe too less memory");
    EXPECT_EQ(ReadBytes(original), "\"en-GB\"\r\n\r\ngroup EGGS \"Old\"\r\n");
    wxArrayString left;
    wxDir::GetAllFiles(folder, &left);
    EXPECT_EQ(left.size(), 1u) << "no temporary file is left behind";
}

TEST_F(AsUserTest, FailedFirstSaveLeavesTheTemplateUnsaved)
{
    CreateMainFrame();
    TempDir dir;
    const wxString folder = dir.File("ro");
    const wxString script = dir.Write("ro/x.cos", "* x\r\n");
    NewFromScripts(answers, {script});
    ASSERT_EQ(g_templatePath, folder);
    ASSERT_EQ(chmod(folder.fn_str(), 0555), 0);
    struct Restore {
        wxString path;
        ~Restore() { chmod(path.fn_str(), 0755); }
    } restore{folder};

    const Snapshot before = TakeSnapshot();
    answers.AddFile(dir.File("ro/agent.txt"));
    answers.AddCode(wxID_OK);
    SendCommand(wxID_SAVE);
    EXPECT_EQ(answers.Last().title, "File error");
    EXPECT_FALSE(wxFileExists(dir.File("ro/agent.txt")));
    ExpectUnchanged(before, "failed first save");
    EXPECT_EQ(g_mainFrame->m_newTemplate, TEMPLATE_NEW);
}

TEST_F(GuiTest, SaveOverAFolderOfTheSameNameReportsTheFailedReplace)
{
    CreateMainFrame();
    TempDir dir;
    const wxString target = dir.Write("w/e.txt", EGGY_TEXT);
    OpenTemplate(answers, target);
    ASSERT_TRUE(wxRemoveFile(target));
    dir.Write("w/e.txt/keep", "x");

    answers.AddCode(wxID_OK);
    SendCommand(wxID_SAVE);
    EXPECT_EQ(answers.Last().title, "File error");
    EXPECT_EQ(answers.Last().message,
              "Couldn't delete the old file (maybe it's writeprotected?) or rename the temporary file");
    EXPECT_EQ(ReadBytes(dir.File("w/e.txt/keep")), "x");
    wxArrayString left;
    wxDir::GetAllFiles(dir.File("w"), &left);
    EXPECT_EQ(left.size(), 1u) << "no temporary file is left behind";
    EXPECT_EQ(g_templatePath, target);
}

TEST_F(GuiTest, FailedFirstSaveOfANewEggChangesNothing)
{
    // /proc takes no new files, whatever rights the tests run with.
    if (!wxDirExists("/proc"))
        GTEST_SKIP() << "no /proc";
    CreateMainFrame();
    NewEgg(answers);
    const Snapshot before = TakeSnapshot();
    answers.AddFile("/proc/nestwick-agent.txt");
    answers.AddCode(wxID_OK);
    SendCommand(wxID_SAVE);
    EXPECT_EQ(answers.Last().title, "File error");
    EXPECT_EQ(answers.Last().message, "Couldn't write the file, maybe too less memory");
    ExpectUnchanged(before, "failed first save");
    EXPECT_EQ(g_mainFrame->m_newTemplate, TEMPLATE_NEW);
    EXPECT_EQ(g_templatePath, "");
}

// A template of letters above 0x7F: Save writes each as its one Latin-1
// byte, the lines ending in "\r\n"; the view shows them in UTF-8.
TEST_F(GuiTest, SaveWritesLettersAsLatin1BytesAndTheViewShowsThem)
{
    CreateMainFrame();
    TempDir dir;
    std::string eggy = EGGY_TEXT;
    eggy.replace(eggy.find("Eggy"), 4, "Egg\xE9");
    const wxString path = dir.Write("e.txt", eggy);
    OpenTemplate(answers, path);
    MainFrame* frame = g_mainFrame;
    AgentTree* tree = Tree();

    tree->SelectItem(ItemAt({wxString(L"Egg\u00E9"), "Egglayerinfo"}));
    frame->m_eggAnimationText->SetValue(wxString::FromUTF8("\xC3\xA4 \xC3\xBF"));
    SendCommand(wxID_SAVE);
    std::string expected = eggy;
    expected.replace(expected.find("\"104\""), 5, "\"\xE4 \xFF\"");
    EXPECT_EQ(ReadBytes(path), expected);

    tree->SelectItem(tree->GetRootItem());
    wxStyledTextCtrl* view = frame->m_templateView;
    std::string shown = EGGY_TEXT;
    shown.replace(shown.find("Eggy"), 4, "Egg\xC3\xA9");
    shown.replace(shown.find("\"104\""), 5, "\"\xC3\xA4 \xC3\xBF\"");
    EXPECT_EQ(std::string(view->GetCharacterPointer(), size_t(view->GetLength())), shown);
    EXPECT_EQ(view->GetLine(2), wxString::FromUTF8("group EGGS \"Egg\xC3\xA9\"\r\n"));
}
