/*
 * Drives the preferences dialog through the main frame's ID_PREFERENCES command and checks both
 * what it shows and what it stores. Before each SendCommand, a test queues answers in the order
 * the dialogs will appear. AnswerPreferences reads the dialog's fields into a Shown record, lets
 * the test edit them, and ends the dialog with a given code. Later answers handle the boxes the
 * dialog opens in turn: the folder chooser after a Browse press, and the create-folder question
 * after OK. PreferencesTest wipes the option keys and builds a fresh main frame before each test.
 * Results are then read back from the store in memory or from the file on disk.
 */
#include "harness/gui_harness.h"
#include "harness/tree_builder.h"

#include "app/main_frame.h"
#include "app/preferences_dialog.h"
#include "model/agent_tree.h"
#include "model/ids.h"
#include "model/node_data.h"

#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <functional>

#include <gtk/gtk.h>

using namespace testing_support;

namespace {

// Absolute keys in the Options group. The "/App path" key, used below, sits outside this group.
const char* const KEY_PROJECT = "/Options/Default project path";
const char* const KEY_PRAYBUILDER = "/Options/Path to PRAYBuilder";
const char* const KEY_AGENT_TYPE = "/Options/Default Agent Type";
const char* const KEY_LINUX_MODE = "/Options/Linux mode";

wxConfigBase* Config()
{
    return wxConfigBase::Get();
}

wxString ReadString(const wxString& key)
{
    // A missing key reads as "<missing>", so a test can tell a missing key apart from one stored
    // as an empty string.
    wxString value = "<missing>";
    Config()->Read(key, &value);
    return value;
}

// The configuration store as it is on disk.
std::string StoreOnDisk()
{
    // The raw bytes of the store file in HOME, compared before and after a dialog to prove that
    // nothing reached the disk.
    return ReadBytes(wxGetHomeDir() + "/.nestwick");
}

// What the dialog showed, read while it was up.
struct Shown {
    wxString projectPath;
    wxString prayBuilderPath;
    // Starts at values other than the dialog's defaults (AGENTTYPE_C3, off), so a field that was
    // never read stands out.
    int agentType = -1;
    bool linuxMode = true;
};

// Answers the preferences dialog: records what it shows, lets the test
// change the fields, and ends it with the given code.
void AnswerPreferences(DialogAnswers& answers, Shown* shown,
                       std::function<void(PreferencesDialog*)> edit, int code)
{
    answers.Add([shown, edit, code](wxDialog* dialog) {
        // Anything other than a PreferencesDialog fails the test and is cancelled.
        auto* prefs = dynamic_cast<PreferencesDialog*>(dialog);
        EXPECT_TRUE(prefs);
        if (!prefs)
            return int(wxID_CANCEL);
        // The fields are recorded before the edit, so shown holds the dialog's starting state
        // rather than the edited one.
        if (shown) {
            shown->projectPath = prefs->m_projectPathText->GetValue();
            shown->prayBuilderPath = prefs->m_prayBuilderPathText->GetValue();
            shown->agentType = prefs->m_agentTypeRadioBox->GetSelection();
            shown->linuxMode = prefs->m_linuxModeCheckBox->GetValue();
        }
        if (edit)
            edit(prefs);
        return code;
    });
}

void SetFields(PreferencesDialog* prefs, const wxString& project, const wxString& prayBuilder,
               int agentType, bool linuxMode)
{
    prefs->m_projectPathText->SetValue(project);
    prefs->m_prayBuilderPathText->SetValue(prayBuilder);
    prefs->m_agentTypeRadioBox->SetSelection(agentType);
    prefs->m_linuxModeCheckBox->SetValue(linuxMode);
}

void PressBrowse(PreferencesDialog* prefs, int id)
{
    // Sends the button click synchronously. The folder chooser therefore opens, and is answered by
    // the next queued answer, before the edit callback continues.
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(prefs);
    prefs->GetEventHandler()->ProcessEvent(event);
}

wxString ChooserFolder(GtkFileChooser* chooser)
{
    // GTK returns a newly allocated string or null. It is freed with g_free, and null becomes an
    // empty wxString.
    char* folder = gtk_file_chooser_get_current_folder(chooser);
    wxString result = folder ? wxString::FromUTF8(folder) : wxString();
    g_free(folder);
    return result;
}

// Lets the native folder chooser come up, notes the folder it starts in and
// its message, then either picks `pick` (the folder shown when the user
// confirms) or cancels when `pick` is empty.
void AnswerFolderChooser(DialogAnswers& answers, wxString* start, wxString* message,
                         const wxString& pick)
{
    answers.Add([start, message, pick](wxDialog* dialog) {
        if (message)
            *message = dynamic_cast<wxDirDialog*>(dialog)->GetMessage();
        wxTheApp->CallAfter([dialog, start, pick]() {
            GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog->GetHandle());
            if (start) {
                // GTK sets the starting folder asynchronously, so this waits until the chooser
                // reports one.
                WaitFor([&] { return !ChooserFolder(chooser).empty(); });
                *start = ChooserFolder(chooser);
            }
            if (pick.empty()) {
                gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
                return;
            }
            // The chooser is told the folder to pick, and accepts only once it reports that folder
            // as current, because accepting takes the folder it shows.
            gtk_file_chooser_set_current_folder(chooser, pick.fn_str());
            WaitFor([&] { return ChooserFolder(chooser) == pick; });
            gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
        });
        // The dialog is not ended with a code here; the deferred GTK response ends it.
        return int(wxID_NONE);
    });
}

class PreferencesTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Several tests may share one process (and so one store).
        for (const char* key : {KEY_PROJECT, KEY_PRAYBUILDER, KEY_AGENT_TYPE, KEY_LINUX_MODE,
                                "/App path"})
            Config()->DeleteEntry(key, false);
        Config()->Flush();
        frame = CreateMainFrame();
    }

    // One agent (three children) and one egg (two) under a fresh root.
    void MakeAgentAndEgg()
    {
        AgentTree* tree = frame->m_agentTree;
        // Builds a fresh root, then one agent with the C3 game switched on and one egg. Their ids
        // are kept for the icon checks.
        MakeTestRoot(tree);
        TestAgent tux;
        tux.label = "Tux";
        tux.c3On = true;
        tux.c3Props = PropList(C3_PROP_COUNT, {{PROP_AGENT_NAME, "Tux"}});
        tux.c3Cos = CosValues("tux.cos", true);
        agent = AddTestAgent(tree, tux);
        egg = AddTestEgg(tree, EggProps("Egg"), {});
    }

    MainFrame* frame = nullptr;
    wxTreeItemId agent, egg;
};

} // namespace

TEST_F(PreferencesTest, ShowsTheStoredOptions)
{
    TempDir dir;
    Config()->Write(KEY_PROJECT, dir.Path());
    Config()->Write(KEY_PRAYBUILDER, "/opt/pray builder");
    Config()->Write(KEY_AGENT_TYPE, 2L);
    Config()->Write(KEY_LINUX_MODE, true);
    // "/App path" is written too, to show that it does not override a stored compiler folder.
    Config()->Write("/App path", "/somewhere/else");

    Shown shown;
    AnswerPreferences(answers, &shown, nullptr, wxID_CANCEL);
    SendCommand(ID_PREFERENCES);

    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Last().title, "Preferences");
    EXPECT_EQ(shown.projectPath, dir.Path());
    EXPECT_EQ(shown.prayBuilderPath, "/opt/pray builder");
    // The stored value 2 shows as AGENTTYPE_C3_AND_DS.
    EXPECT_EQ(shown.agentType, AGENTTYPE_C3_AND_DS);
    EXPECT_TRUE(shown.linuxMode);
}

TEST_F(PreferencesTest, ShowsDefaultsWhenTheKeysAreMissing)
{
    Config()->Write("/App path", "/the/program/folder");
    Shown shown;
    AnswerPreferences(answers, &shown, nullptr, wxID_CANCEL);
    SendCommand(ID_PREFERENCES);
    // With no keys, the dialog shows "." for the project folder, the "/App path" value for the
    // compiler folder, AGENTTYPE_C3 for the type, and Linux mode off.
    EXPECT_EQ(shown.projectPath, ".");
    EXPECT_EQ(shown.prayBuilderPath, "/the/program/folder");
    EXPECT_EQ(shown.agentType, AGENTTYPE_C3);
    EXPECT_FALSE(shown.linuxMode);

    // Without "/App path" the compiler folder is empty.
    Config()->DeleteEntry("/App path");
    AnswerPreferences(answers, &shown, nullptr, wxID_CANCEL);
    SendCommand(ID_PREFERENCES);
    EXPECT_EQ(shown.prayBuilderPath, "");
}

TEST_F(PreferencesTest, UnknownStoredAgentTypeSelectsTheFirstChoice)
{
    // A bad index would trip the radio box's assertion, which fails the test.
    for (long stored : {7L, -1L, 4L, 3L}) {
        Config()->Write(KEY_AGENT_TYPE, stored);
        Shown shown;
        AnswerPreferences(answers, &shown, nullptr, wxID_CANCEL);
        SendCommand(ID_PREFERENCES);
        // Only 3 is a valid index among the four radio choices; 7, -1 and 4 all fall back to the
        // first choice.
        EXPECT_EQ(shown.agentType, stored == 3L ? AGENTTYPE_ASK : AGENTTYPE_C3) << stored;
    }
}

TEST_F(PreferencesTest, DialogHasThreePagesAndNoCloseBox)
{
    // Checks that the dialog has no close box and no system menu, three named notebook pages with
    // the first selected, four radio choices, and both Browse buttons.
    answers.Add([](wxDialog* dialog) {
        EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX));
        EXPECT_FALSE(dialog->HasFlag(wxSYSTEM_MENU));
        auto* notebook = dynamic_cast<wxNotebook*>(dialog->FindWindow(ID_PREFERENCES_NOTEBOOK));
        EXPECT_TRUE(notebook);
        if (notebook) {
            EXPECT_EQ(notebook->GetPageCount(), 3u);
            EXPECT_EQ(notebook->GetPageText(0), "Directories");
            EXPECT_EQ(notebook->GetPageText(1), "Default Agenttype");
            EXPECT_EQ(notebook->GetPageText(2), "Fun");
            EXPECT_EQ(notebook->GetSelection(), 0);
        }
        auto* prefs = dynamic_cast<PreferencesDialog*>(dialog);
        EXPECT_EQ(prefs->m_agentTypeRadioBox->GetCount(), 4u);
        EXPECT_EQ(prefs->m_agentTypeRadioBox->GetString(3), "Ask me every time");
        EXPECT_EQ(prefs->m_linuxModeCheckBox->GetLabel(), "Switch Linux mode on ;-)");
        EXPECT_TRUE(dialog->FindWindow(ID_BROWSE_PROJECT_PATH));
        EXPECT_TRUE(dialog->FindWindow(ID_BROWSE_PRAYBUILDER_PATH));
        EXPECT_TRUE(dialog->FindWindow(wxID_OK));
        EXPECT_TRUE(dialog->FindWindow(wxID_CANCEL));
        return int(wxID_CANCEL);
    });
    SendCommand(ID_PREFERENCES);
}

TEST_F(PreferencesTest, OkStoresFoldersWithoutOneTrailingSeparator)
{
    TempDir dir;
    struct Case {
        wxString typed, stored;
    };
    const Case cases[] = {
        {dir.Path(), dir.Path()},
        {dir.Path() + "/", dir.Path()},
        {dir.Path() + "//", dir.Path() + "/"},  // only one is removed
        {"/", "/"},                              // the root keeps its separator
    };
    for (const Case& c : cases) {
        // Each pass queues its own answer and types the same text into both fields, so that both
        // keys are checked against the same expectation.
        AnswerPreferences(answers, nullptr, [&](PreferencesDialog* prefs) {
            SetFields(prefs, c.typed, c.typed, AGENTTYPE_DS, false);
        }, wxID_OK);
        SendCommand(ID_PREFERENCES);
        EXPECT_EQ(ReadString(KEY_PROJECT), c.stored) << c.typed;
        EXPECT_EQ(ReadString(KEY_PRAYBUILDER), c.stored) << c.typed;
    }
    EXPECT_EQ(Config()->ReadLong(KEY_AGENT_TYPE, -1), AGENTTYPE_DS);
    // One dialog per case: no existing folder, the root "/" included, brings up the create-folder
    // question.
    EXPECT_EQ(answers.Shown().size(), 4u) << "an existing folder needs no question";
}

TEST_F(PreferencesTest, OkWritesAllFourOptionsToDisk)
{
    TempDir dir;
    AnswerPreferences(answers, nullptr, [&](PreferencesDialog* prefs) {
        SetFields(prefs, dir.Path() + "/", "/opt/pb/", AGENTTYPE_ASK, true);
    }, wxID_OK);
    SendCommand(ID_PREFERENCES);

    // The store is flushed at once, so nothing is lost if the program dies:
    // a second reader of the file sees all four options.
    wxFileConfig disk(wxString(), wxString(), wxGetHomeDir() + "/.nestwick", wxString(),
                      wxCONFIG_USE_LOCAL_FILE);
    wxString text;
    EXPECT_TRUE(disk.Read(KEY_PROJECT, &text));
    EXPECT_EQ(text, dir.Path());
    EXPECT_TRUE(disk.Read(KEY_PRAYBUILDER, &text));
    EXPECT_EQ(text, "/opt/pb");
    EXPECT_EQ(disk.ReadLong(KEY_AGENT_TYPE, -1), AGENTTYPE_ASK);
    // The project path loses its trailing separator. The compiler path "/opt/pb/" is stored as
    // "/opt/pb".
    EXPECT_TRUE(disk.ReadBool(KEY_LINUX_MODE, false));
}

TEST_F(PreferencesTest, MissingProjectFolderIsCreatedOnYes)
{
    TempDir dir;
    const wxString missing = dir.Path() + "/new projects/tux";  // two levels
    AnswerPreferences(answers, nullptr, [&](PreferencesDialog* prefs) {
        SetFields(prefs, missing + "/", "/opt/pb", AGENTTYPE_C3, false);
    }, wxID_OK);
    // After OK, a missing folder brings up a Yes/No question with a question icon and no Cancel;
    // this answer says Yes.
    answers.Add([](wxDialog* dialog) {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        EXPECT_TRUE(box);
        if (box) {
            long style = box->GetMessageDialogStyle();
            EXPECT_TRUE(style & wxYES_NO);
            EXPECT_TRUE(style & wxICON_QUESTION);
            EXPECT_FALSE(style & wxCANCEL);
        }
        return int(wxID_YES);
    });
    SendCommand(ID_PREFERENCES);

    EXPECT_EQ(answers.Last().title, "Create directory");
    // The message quotes the folder exactly as typed, trailing slash included, while the stored
    // key drops the slash. Both missing levels are created.
    EXPECT_EQ(answers.Last().message,
              "The directory  \n\n" + missing + "/\n\ndoes not exist\nCreate it now?");
    EXPECT_TRUE(wxDirExists(missing));
    EXPECT_EQ(ReadString(KEY_PROJECT), missing);
    EXPECT_EQ(ReadString(KEY_PRAYBUILDER), "/opt/pb");
}

TEST_F(PreferencesTest, MissingProjectFolderAnsweredNoKeepsTheOldPathOnly)
{
    TempDir dir;
    Config()->Write(KEY_PROJECT, "/old/projects");
    Config()->Write(KEY_PRAYBUILDER, "/old/pb");
    Config()->Write(KEY_AGENT_TYPE, 0L);
    const wxString missing = dir.Path() + "/nowhere";
    AnswerPreferences(answers, nullptr, [&](PreferencesDialog* prefs) {
        SetFields(prefs, missing, "/new/pb/", AGENTTYPE_C3_AND_DS, true);
    }, wxID_OK);
    // Answering No keeps only the old project path. The compiler path, agent type and Linux mode
    // from this dialog are still stored.
    answers.AddCode(wxID_NO);
    SendCommand(ID_PREFERENCES);

    EXPECT_EQ(answers.Last().title, "Create directory");
    EXPECT_FALSE(wxDirExists(missing));
    EXPECT_EQ(ReadString(KEY_PROJECT), "/old/projects");
    EXPECT_EQ(ReadString(KEY_PRAYBUILDER), "/new/pb");
    EXPECT_EQ(Config()->ReadLong(KEY_AGENT_TYPE, -1), AGENTTYPE_C3_AND_DS);
    EXPECT_TRUE(Config()->ReadBool(KEY_LINUX_MODE, false));
}

TEST_F(PreferencesTest, EmptyProjectFieldCountsAsMissingFolder)
{
    Config()->Write(KEY_PROJECT, "/old/projects");
    AnswerPreferences(answers, nullptr, [&](PreferencesDialog* prefs) {
        SetFields(prefs, "", "/pb", AGENTTYPE_C3, false);
    }, wxID_OK);
    answers.AddCode(wxID_NO);
    SendCommand(ID_PREFERENCES);
    // An empty field gives a message with nothing between the blank lines, and the old path is
    // kept.
    EXPECT_EQ(answers.Last().message, "The directory  \n\n\n\ndoes not exist\nCreate it now?");
    EXPECT_EQ(ReadString(KEY_PROJECT), "/old/projects");
}

TEST_F(PreferencesTest, CancelStoresNothingEvenAfterBrowsing)
{
    TempDir stored, picked;
    Config()->Write(KEY_PROJECT, stored.Path());
    Config()->Write(KEY_PRAYBUILDER, "/pb");
    Config()->Write(KEY_AGENT_TYPE, 1L);
    Config()->Flush();
    const std::string before = StoreOnDisk();

    // Browse fills the project field with the picked folder, checked inside the callback. Cancel
    // must still write nothing, leaving the store file byte for byte the same.
    AnswerPreferences(answers, nullptr, [&](PreferencesDialog* prefs) {
        SetFields(prefs, "/typed", "/typed/pb", AGENTTYPE_ASK, true);
        PressBrowse(prefs, ID_BROWSE_PROJECT_PATH);
        EXPECT_EQ(prefs->m_projectPathText->GetValue(), picked.Path());
    }, wxID_CANCEL);
    AnswerFolderChooser(answers, nullptr, nullptr, picked.Path());
    SendCommand(ID_PREFERENCES);

    EXPECT_EQ(StoreOnDisk(), before);
    EXPECT_EQ(ReadString(KEY_PROJECT), stored.Path());
    EXPECT_EQ(Config()->ReadLong(KEY_AGENT_TYPE, -1), 1);
    // Linux mode was never stored before, and Cancel does not store it either.
    EXPECT_FALSE(Config()->HasEntry(KEY_LINUX_MODE));
}

TEST_F(PreferencesTest, BrowseStartsAtTheStoredFolderNotTheTypedOne)
{
    TempDir project, prayBuilder, typed;
    Config()->Write(KEY_PROJECT, project.Path());
    Config()->Write(KEY_PRAYBUILDER, prayBuilder.Path());

    wxString projectStart, projectMessage, prayBuilderStart, prayBuilderMessage;
    AnswerPreferences(answers, nullptr, [&](PreferencesDialog* prefs) {
        // The typed folder differs from both stored folders, so the chooser's starting folder
        // shows which one it came from.
        SetFields(prefs, typed.Path(), typed.Path(), AGENTTYPE_C3, false);
        PressBrowse(prefs, ID_BROWSE_PROJECT_PATH);
        PressBrowse(prefs, ID_BROWSE_PRAYBUILDER_PATH);
        // Cancelled choosers leave the typed text.
        EXPECT_EQ(prefs->m_projectPathText->GetValue(), typed.Path());
        EXPECT_EQ(prefs->m_prayBuilderPathText->GetValue(), typed.Path());
    }, wxID_CANCEL);
    // Queued in the order the buttons are pressed. Both choosers cancel and record the folder they
    // started in and their message.
    AnswerFolderChooser(answers, &projectStart, &projectMessage, wxString());
    AnswerFolderChooser(answers, &prayBuilderStart, &prayBuilderMessage, wxString());
    SendCommand(ID_PREFERENCES);

    EXPECT_EQ(projectStart, project.Path());
    EXPECT_EQ(projectMessage, "Choose a default projects path");
    EXPECT_EQ(prayBuilderStart, prayBuilder.Path());
    EXPECT_EQ(prayBuilderMessage, "Choose the path of PRAYBuilder");
}

TEST_F(PreferencesTest, BrowsePicksTheCompilerFolder)
{
    TempDir picked;
    AnswerPreferences(answers, nullptr, [&](PreferencesDialog* prefs) {
        // OK is pressed with the project field untouched; only the compiler folder changes,
        // through the chooser.
        PressBrowse(prefs, ID_BROWSE_PRAYBUILDER_PATH);
    }, wxID_OK);
    AnswerFolderChooser(answers, nullptr, nullptr, picked.Path());
    SendCommand(ID_PREFERENCES);
    EXPECT_EQ(ReadString(KEY_PRAYBUILDER), picked.Path());
    EXPECT_EQ(ReadString(KEY_PROJECT), ".");  // the working folder exists
}

TEST_F(PreferencesTest, LinuxModeSwitchesAgentIconsAtOnce)
{
    MakeAgentAndEgg();
    AgentTree* tree = frame->m_agentTree;
    TempDir dir;
    // Runs the dialog with OK, a valid existing project folder and the given Linux mode.
    auto runWith = [&](bool linuxMode) {
        AnswerPreferences(answers, nullptr, [&, linuxMode](PreferencesDialog* prefs) {
            SetFields(prefs, dir.Path(), "/pb", AGENTTYPE_C3, linuxMode);
        }, wxID_OK);
        SendCommand(ID_PREFERENCES);
    };

    runWith(true);
    // Linux mode changes the agent's normal and selected icons at once; the egg keeps ICON_EGG.
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_Normal), ICON_TUX);
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_Selected), ICON_TUX_SEL);
    EXPECT_EQ(tree->GetItemImage(egg, wxTreeItemIcon_Normal), ICON_EGG);
    EXPECT_TRUE(Config()->ReadBool(KEY_LINUX_MODE, false));

    // Ok without a change leaves the icons alone (marked here to see it).
    tree->SetItemImage(agent, ICON_GEN, wxTreeItemIcon_Normal);
    runWith(true);
    // The icon marked above survives, showing that the icons are reset only when the mode actually
    // changes.
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_Normal), ICON_GEN);

    runWith(false);
    // Turning the mode off gives the agent its agent-node icons again.
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_Normal), ICON_AGENTNODE);
    EXPECT_EQ(tree->GetItemImage(agent, wxTreeItemIcon_Selected), ICON_AGENTNODE_SEL);
    EXPECT_FALSE(Config()->ReadBool(KEY_LINUX_MODE, true));
}
