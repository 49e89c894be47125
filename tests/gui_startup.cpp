// Start-up: the start-up keys, the language dialog and catalogues, the
// welcome box and the defaults, run in-process as the application runs them.
#include "harness/drawn.h"
#include "harness/gui_harness.h"

#include "app/editor_app.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

using namespace testing_support;

namespace {

// The part of the welcome text after the greeting and the optional login name; the first test
// appends it last, leading spaces included, so the whole message must match exactly.
const char* const WELCOME_TAIL =
    "  \n\nPlease, give the full path to PRAYBuilder in File->Preferences.\n\n"
    "Click on File->Open and choose tux->tux_sample.txt to open an example agent.";

// The one global store that start-up reads and writes, so every key written here is what
// RunStartUp sees next.
wxConfigBase* Config()
{
    return wxConfigBase::Get();
}

wxString ReadString(const wxString& key)
{
    wxString value;
    Config()->Read(key, &value);
    return value;
}

// Seeds the store so that start-up shows neither the language dialog nor
// the welcome box.
void SeedQuietStart(const wxString& appFolder, const wxString& locid = "en")
{
    // With /First start false the welcome box stays away, and with a stored locid the language
    // dialog stays away, as the tests further down show for each key alone.
    Config()->Write("/App path", appFolder);
    Config()->Write("/First start", false);
    Config()->Write("locid", locid);
}

// Answers the language dialog with the entry at that position, after
// checking what the dialog offers and where it stands.
void AnswerLanguage(DialogAnswers& answers, int entry)
{
    // The callback gets the modal dialog and its return value becomes the dialog's result; a
    // dialog of another class is cancelled so the start-up still ends.
    answers.Add([entry](wxDialog* dialog) {
        wxSingleChoiceDialog* choice = wxDynamicCast(dialog, wxSingleChoiceDialog);
        EXPECT_TRUE(choice);
        if (!choice)
            return int(wxID_CANCEL);
        // Before the main window exists. (Its hidden parent frame is not
        // taken as a parent by the library, since it is not shown.)
        EXPECT_EQ(g_mainFrame, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Please choose your language");
        wxListBox* list = FindListBox(dialog);
        EXPECT_TRUE(list);
        if (list) {
            wxArrayString expected;
            expected.Add("English");
            expected.Add("Deutsch");
            // The French name is built from UTF-8 bytes so it matches with its cedilla whatever
            // the source file's encoding.
            expected.Add(wxString::FromUTF8("Fran\xC3\xA7" "ais"));
            EXPECT_EQ(list->GetStrings(), expected);
        }
        // The first entry comes preselected, and the dialog offers OK but no Cancel.
        EXPECT_EQ(choice->GetSelection(), 0);
        EXPECT_TRUE(dialog->FindWindow(wxID_OK));
        EXPECT_FALSE(dialog->FindWindow(wxID_CANCEL));
        // Changing the selection before returning OK is what start-up then reads as the chosen
        // language: 0 English, 1 German, 2 French.
        choice->SetSelection(entry);
        return int(wxID_OK);
    });
}

// Answers the welcome box after checking that it stands over the shown main
// window and that no default has been written yet.
void AnswerWelcome(DialogAnswers& answers)
{
    answers.Add([](wxDialog* dialog) {
        wxMessageDialog* box = wxDynamicCast(dialog, wxMessageDialog);
        EXPECT_TRUE(box);
        EXPECT_TRUE(g_mainFrame);
        EXPECT_EQ(dialog->GetParent(), g_mainFrame);
        if (g_mainFrame) {
            EXPECT_TRUE(g_mainFrame->IsShown());
        }
        if (box) {
            const long style = box->GetMessageDialogStyle();
            EXPECT_TRUE(style & wxOK);
            EXPECT_FALSE(style & (wxCANCEL | wxYES_NO));
            EXPECT_TRUE(style & wxICON_NONE);
        }
        // None of the three option defaults may exist while the welcome box is up; they are only
        // expected after it closes.
        EXPECT_FALSE(ConfigKeyExists(Config(), "/Options/Path to PRAYBuilder"));
        EXPECT_FALSE(ConfigKeyExists(Config(), "/Options/Default project path"));
        EXPECT_FALSE(ConfigKeyExists(Config(), "/Options/Default Agent Type"));
        return int(wxID_OK);
    });
}

// Needs the main frame to exist; index 0 is the first menu of the bar, used to tell which
// catalogue is in use.
wxString MenuLabel(int menu)
{
    return g_mainFrame->GetMenuBar()->GetMenuLabel(size_t(menu));
}

} // namespace

TEST_F(GuiTest, FirstStartAsksLanguageThenWelcomesAndWritesDefaults)
{
    TempDir program;
    AnswerLanguage(answers, 0);
    AnswerWelcome(answers);
    EditorApp::RunStartUp(Config(), program.Path());
    PumpEvents(50);

    // Exactly two dialogs: the language question first, then the welcome box at index 1.
    ASSERT_EQ(answers.Shown().size(), 2u);
    EXPECT_EQ(answers.Shown()[1].title, "Welcome");
    wxString expected = "Welcome to Nestwick 0.4.0";
    // The login name is added only when it is not empty; a login of x gives "..., x" followed by
    // the tail.
    if (!EditorApp::LoginName().empty())
        expected += ", " + EditorApp::LoginName();
    expected += WELCOME_TAIL;
    EXPECT_EQ(answers.Shown()[1].message, expected);

    EXPECT_EQ(ReadString("/App path"), program.Path());
    bool firstStart = true;
    EXPECT_TRUE(Config()->Read("/First start", &firstStart));
    EXPECT_FALSE(firstStart);
    EXPECT_EQ(ReadString("locid"), "en");
    EXPECT_EQ(ReadString("Language"), "English");
    // Each default comes from the program folder: the PRAYBuilder path is the folder itself, the
    // project path is the folder plus "/project", and the agent type is 3.
    EXPECT_EQ(ReadString("/Options/Path to PRAYBuilder"), program.Path());
    EXPECT_EQ(ReadString("/Options/Default project path"), program.Path() + "/project");
    EXPECT_EQ(Config()->ReadLong("/Options/Default Agent Type", -1), 3);

    // The hidden start-up frame is gone: the main window is the only one.
    ASSERT_TRUE(g_mainFrame);
    EXPECT_EQ(g_mainFrame->GetTitle(), "Nestwick 0.4.0");
    // One top-level window left means the hidden start-up frame was destroyed, not just hidden.
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u);
    EXPECT_EQ(wxTopLevelWindows.GetFirst()->GetData(), g_mainFrame);
}

TEST_F(GuiTest, StartUpKeysAreOnDiskRightAfterStartUp)
{
    TempDir program;
    AnswerLanguage(answers, 1);
    AnswerWelcome(answers);
    EditorApp::RunStartUp(Config(), program.Path());

    // Nothing has been closed yet: the store must already be written.
    const std::string store = ReadBytes(wxGetHomeDir() + "/.nestwick");
    EXPECT_NE(store.find("locid=de\n"), std::string::npos) << store;
    EXPECT_NE(store.find("Language=Deutsch\n"), std::string::npos) << store;
    EXPECT_NE(store.find("First\\ start=0\n"), std::string::npos) << store;
    EXPECT_NE(store.find("[Options]\n"), std::string::npos) << store;
    EXPECT_NE(store.find("Default\\ Agent\\ Type=3\n"), std::string::npos) << store;
}

TEST_F(GuiTest, ChoosingFrancaisStoresCodeAndNameWithoutCedilla)
{
    AnswerLanguage(answers, 2);
    answers.AddCode(wxID_OK);
    // The AddCode above answers the welcome box, which is shown in French here.
    EditorApp::RunStartUp(Config(), BinDir());
    EXPECT_EQ(ReadString("locid"), "fr");
    // The stored name is the plain-letter form, while the dialog showed it with a cedilla.
    EXPECT_EQ(ReadString("Language"), "Francais");
    // The French catalogue is in use from the main window on.
    EXPECT_EQ(MenuLabel(0), "&Fichier");
    EXPECT_TRUE(answers.Last().message.StartsWith("Bienvenue"));
}

TEST_F(GuiTest, LanguageDialogClosedWithoutOkLeavesEnglish)
{
    answers.Add([](wxDialog* dialog) {
        // The user moves to "Deutsch" but closes the dialog with its close
        // box.
        wxTheApp->CallAfter([dialog]() {
            wxListBox* list = FindListBox(dialog);
            EXPECT_TRUE(list);
            if (list)
                list->SetSelection(1);
            dialog->Close();
        });
        return int(wxID_NONE);
    });
    answers.AddCode(wxID_OK);
    EditorApp::RunStartUp(Config(), BinDir());
    // A selection made without OK is not taken: the code and name stay English.
    EXPECT_EQ(ReadString("locid"), "en");
    EXPECT_EQ(ReadString("Language"), "English");
    EXPECT_EQ(MenuLabel(0), "&File");
}

// GTK's rows are taller than the library reckons: the list must still show
// all three languages without scrolling.
TEST_F(GuiTest, LanguageDialogShowsEveryLanguage)
{
    // AddWhileShown gives the check a dialog that is already on screen, so the listbox's real row
    // heights can be measured; WaitFor polls until all three rows show whole.
    answers.AddWhileShown([](wxDialog* dialog) {
        wxListBox* list = FindListBox(dialog);
        EXPECT_TRUE(list);
        if (list) {
            EXPECT_TRUE(WaitFor([list]() { return WholeRowsShown(list) == 3; }))
                << WholeRowsShown(list) << " rows shown";
        }
        return int(wxID_OK);
    });
    answers.AddCode(wxID_OK);
    EditorApp::RunStartUp(Config(), BinDir());
    EXPECT_EQ(ReadString("locid"), "en");
}

TEST_F(GuiTest, StoredLanguageWithoutFirstStartKeyOnlyWelcomes)
{
    // A stored locid but no /First start key: the language dialog is skipped, the welcome box
    // still shows, and /First start is then written false.
    Config()->Write("locid", "en");
    answers.AddCode(wxID_OK);
    EditorApp::RunStartUp(Config(), BinDir());
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].className, "wxMessageDialog");
    EXPECT_EQ(answers.Shown()[0].title, "Welcome");
    bool firstStart = true;
    Config()->Read("/First start", &firstStart);
    EXPECT_FALSE(firstStart);
    // Language is written only when the language dialog was answered, so it stays absent here.
    EXPECT_FALSE(ConfigKeyExists(Config(), "Language"));
}

TEST_F(GuiTest, FirstStartFlagDecidesTheWelcomeBox)
{
    struct Case {
        bool stored;
        size_t boxes;
    };
    // A stored true gives one welcome box, a stored false none; either way /First start ends
    // false.
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.stored);
        // Each pass clears the record of shown dialogs and destroys the main frame, so the second
        // start is counted and built on its own.
        answers.ClearShown();
        Config()->Write("locid", "en");
        Config()->Write("/First start", c.stored);
        if (c.boxes)
            answers.AddCode(wxID_OK);
        EditorApp::RunStartUp(Config(), BinDir());
        EXPECT_EQ(answers.Shown().size(), c.boxes);
        bool firstStart = true;
        Config()->Read("/First start", &firstStart);
        EXPECT_FALSE(firstStart);
        DestroyMainFrame();
    }
}

TEST_F(GuiTest, StoredGermanGivesGermanTexts)
{
    SeedQuietStart(BinDir(), "de");
    // The program folder passed is /nowhere while the stored app path is the build folder, so the
    // German texts must be found through the stored path.
    EditorApp::RunStartUp(Config(), "/nowhere");
    ASSERT_TRUE(g_mainFrame);
    EXPECT_EQ(g_mainFrame->GetTitle(), "Nestwick 0.4.0");
    EXPECT_EQ(MenuLabel(0), "&Datei");
    EXPECT_EQ(MenuLabel(1), "&Bearbeiten");
    EXPECT_EQ(g_mainFrame->GetMenuBar()->GetLabel(wxID_OPEN), wxString::FromUTF8("Ö&ffnen"));
    EXPECT_EQ(g_mainFrame->GetToolBar()->GetToolShortHelp(wxID_NEW), "Neue Vorlagendatei");
    EXPECT_EQ(g_mainFrame->GetStatusBar()->GetStatusText(0), "Willkommen bei Nestwick 0.4.0");
    AgentTree* tree = g_mainFrame->m_agentTree;
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), wxString::FromUTF8("Nichts geöffnet"));
}

TEST_F(GuiTest, UnknownOrEmptyOrEnglishCodeKeepsEnglishWithoutErrorBox)
{
    for (const char* code : {"xx", "", "en"}) {
        SCOPED_TRACE(code);
        SeedQuietStart(BinDir(), code);
        EditorApp::RunStartUp(Config(), BinDir());
        // Pumping gives time for a logged error's box to appear, which the empty Shown() list then
        // rules out.
        PumpEvents(50);  // a logged error would show its box now
        ASSERT_TRUE(g_mainFrame);
        EXPECT_EQ(MenuLabel(0), "&File");
        EXPECT_EQ(g_mainFrame->GetMenuBar()->GetLabel(wxID_EXIT), "E&xit");
        EXPECT_TRUE(answers.Shown().empty());
        DestroyMainFrame();
    }
}

TEST_F(GuiTest, ExistingOptionsAreNeverOverwritten)
{
    SeedQuietStart(BinDir());
    Config()->Write("/Options/Path to PRAYBuilder", "/opt/pb");
    Config()->Write("/Options/Default project path", "/srv/p");
    // A stored type of 1 differs from the default 3, so any overwrite would show.
    Config()->Write("/Options/Default Agent Type", 1L);
    EditorApp::RunStartUp(Config(), BinDir());
    EXPECT_EQ(ReadString("/Options/Path to PRAYBuilder"), "/opt/pb");
    EXPECT_EQ(ReadString("/Options/Default project path"), "/srv/p");
    EXPECT_EQ(Config()->ReadLong("/Options/Default Agent Type", -1), 1);
}

TEST_F(GuiTest, MissingOptionsAreFilledBesidePresentOnes)
{
    SeedQuietStart(BinDir());
    // 0 is a present value, not an absent one, and must survive while the two missing path options
    // are filled in.
    Config()->Write("/Options/Default Agent Type", 0L);
    EditorApp::RunStartUp(Config(), BinDir());
    EXPECT_EQ(Config()->ReadLong("/Options/Default Agent Type", -1), 0);
    EXPECT_EQ(ReadString("/Options/Path to PRAYBuilder"), BinDir());
    EXPECT_EQ(ReadString("/Options/Default project path"), BinDir() + "/project");
}

TEST_F(GuiTest, StoredAppPathWinsOverTheProgramFolder)
{
    struct Case {
        const char* made;  // what stands at <app>/Projects
        const char* project;
    };
    // Nothing at Projects gives "/project"; a folder named Projects gives "/Projects"; a plain
    // file named Projects gives "/Projects" as well.
    for (Case c : {Case{"", "/project"}, Case{"folder", "/Projects"}, Case{"file", "/Projects"}}) {
        SCOPED_TRACE(c.made);
        TempDir app, program;
        if (wxString(c.made) == "folder")
            wxFileName::Mkdir(app.File("Projects"));
        if (wxString(c.made) == "file")
            app.Write("Projects", "x");
        // Removing the options group on each pass makes start-up write the defaults afresh from
        // this pass's folders.
        Config()->DeleteGroup("/Options");
        SeedQuietStart(app.Path());
        EditorApp::RunStartUp(Config(), program.Path());
        EXPECT_EQ(ReadString("/App path"), app.Path());
        EXPECT_EQ(ReadString("/Options/Path to PRAYBuilder"), app.Path());
        // Every expected value uses the stored app folder, never the program folder passed to
        // RunStartUp.
        EXPECT_EQ(ReadString("/Options/Default project path"), app.Path() + c.project);
        DestroyMainFrame();
    }
}

TEST_F(GuiTest, MissingAppPathStoresTheProgramFolder)
{
    Config()->Write("/First start", false);
    Config()->Write("locid", "en");
    TempDir program;
    // With no stored App path, start-up stores the program folder it was given and derives the
    // PRAYBuilder default from it.
    EditorApp::RunStartUp(Config(), program.Path());
    EXPECT_EQ(ReadString("/App path"), program.Path());
    EXPECT_EQ(ReadString("/Options/Path to PRAYBuilder"), program.Path());
}

TEST_F(GuiTest, GermanProjectsFolderIsFoundByItsTranslatedName)
{
    TempDir app;
    wxFileName::Mkdir(app.File("Projekte"));
    // The catalogues come from the build folder, the projects from another.
    EditorApp::InitLocale("de", BinDir());
    // With the German catalogue loaded, an existing "Projekte" folder is chosen; in the build
    // folder the untranslated "/project" is expected.
    EXPECT_EQ(EditorApp::DefaultProjectFolder(app.Path()), app.Path() + "/Projekte");
    EXPECT_EQ(EditorApp::DefaultProjectFolder(BinDir()), BinDir() + "/project");
}
