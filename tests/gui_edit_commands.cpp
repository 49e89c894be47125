// The Edit menu driven through the main window's commands, with every
// dialog answered: adding agents and eggs, deleting them, adding files
// picked or typed, and deleting the selected files of a category.
#include "harness/command_steps.h"
#include "harness/gui_harness.h"

#include "app/add_files_dialog.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/ids.h"

#include <wx/checklst.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

using namespace testing_support;

namespace {

const std::string NEW_EGG_GROUP =
    "\r\n\r\n\r\n(- ooooooooooooooooooooo Next Agent ooooooooooooooooooooo -)\r\n\r\n"
    "group EGGS \"New Egg\"\r\n\"Agent Type\" 0\r\n\"Script Count\" 0\r\n\r\n"
    "\"Genetics File\" \"<filename w/o extension>*\"\r\n\"Egg Glyph File\" \"<filename>.c16\"\r\n"
    "\"Egg Glyph File 2\" \"<filename>.c16\"\r\n\"Egg Gallery male\" \"<filename>\"\r\n"
    "\"Egg Gallery female\" \"<filename>\"\r\n\"Egg Animation String\" \"104\"\r\n\r\n"
    "\"Dependency Count\" 0\r\n\r\n\r\n";

// Stores the value under "/Options/Default Agent Type" in the global wxConfig object. The tests
// call it before building a template, so the stored type decides whether creation and Add Agent
// ask an extra question (AGENTTYPE_ASK) or treat the agent as DS-only (AGENTTYPE_DS).
void SetDefaultAgentType(long type)
{
    wxConfigBase::Get()->Write("/Options/Default Agent Type", type);
}

// A script naming three images and two sounds, all of them beside it.
wxString WriteScriptWithFiles(const TempDir& dir, const wxString& name)
{
    // Each file the script names with gall or sndc is written next to it. The tests then expect
    // all five to appear under Images and Sounds with flag 1, as checked at the ASSERT in the
    // first delete-files test.
    for (const char* file : {"a.c16", "b.c16", "c.c16", "x.wav", "y.wav"})
        dir.Write(file, "data");
    return dir.Write(name, "gall \"a\"\r\ngall \"b\"\r\ngall \"c\"\r\n"
                           "sndc \"x\"\r\nsndc \"y\"\r\nscrp 2 15 1000 1\r\nendm\r\n");
}

// Clears the highlight first, because adding a row with SetSelection leaves the other rows
// selected in a multi-selection list. An empty vector therefore leaves no row highlighted.
void SelectRows(const std::vector<int>& rows)
{
    wxCheckListBox* list = g_mainFrame->m_fileCheckList;
    list->DeselectAll();
    for (int row : rows)
        list->SetSelection(row);
}

// Counts back from the newest recorded dialog: fromEnd 0 is the last one and 1 is the one before
// it. With four dialogs shown, fromEnd 1 reads index 2. Out of range gives an empty string, so the
// comparing EXPECT fails cleanly instead of indexing past the vector.
std::string MessageBefore(const DialogAnswers& answers, size_t fromEnd)
{
    const auto& shown = answers.Shown();
    return fromEnd < shown.size() ? shown[shown.size() - 1 - fromEnd].message.ToStdString()
                                  : std::string();
}

} // namespace

// ---- Add agent or egg ----

TEST_F(GuiTest, AddAgentFromAScriptAlreadyInTheTreeKeepsOneAgent)
{
    CreateMainFrame();
    TempDir dir;
    const wxString x = dir.Write("x.cos", "* x\r\n"), y = dir.Write("y.cos", "* y\r\n");
    NewFromScripts(answers, {x});
    ASSERT_EQ(TopLabels(), std::vector<std::string>{"x"});

    // The first question is answered with button 1, and x.cos, which is already in the tree, is
    // picked again. The kind question must still be recorded second from last, and the top level
    // must stay the single entry x.
    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddFile(x);
    SendCommand(ID_ADD_AGENT_OR_EGG);
    EXPECT_EQ(answers.Shown()[answers.Shown().size() - 2].className, "ChoiceButtonDialog");
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"x"});

    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddFile(y);
    SendCommand(ID_ADD_AGENT_OR_EGG);
    EXPECT_EQ(TopLabels(), (std::vector<std::string>{"x", "y"}));
    const std::string text = RootText();
    EXPECT_NE(text.find("group AGNT \"y\""), std::string::npos);
    // After y is added, the template view holds exactly the root's text. The template stays
    // TEMPLATE_NEW and g_templatePath is the folder of the picked scripts.
    EXPECT_EQ(Bytes(g_mainFrame->m_templateView->GetText()), text);
    EXPECT_TRUE(g_mainFrame->m_templateView->IsShown());
    EXPECT_EQ(g_mainFrame->m_newTemplate, TEMPLATE_NEW);
    EXPECT_EQ(g_templatePath, dir.Path());
}

TEST_F(GuiTest, AddAgentFromAnotherFolderIsRefusedAfterTheKindQuestion)
{
    CreateMainFrame();
    SetDefaultAgentType(AGENTTYPE_ASK);
    TempDir dir, other;
    // The extra argument answers the question that AGENTTYPE_ASK adds during creation. The outline
    // is captured so that the later refusals can be shown to leave the tree untouched.
    NewFromScripts(answers, {dir.Write("x.cos", "* x\r\n")}, ID_CHOICE_BUTTON1);
    const std::string outline = Outline(Tree()->GetRootItem());
    answers.ClearShown();

    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddFile(other.Write("z.cos", "* z\r\n"));
    // Under AGENTTYPE_ASK a second ChoiceButtonDialog follows the file pick. The OK answers the
    // error box that comes only after that second question.
    AnswerQuestion(answers, ID_CHOICE_BUTTON2);
    answers.AddCode(wxID_OK);
    SendCommand(ID_ADD_AGENT_OR_EGG);
    // Four dialogs are recorded after ClearShown, and the second question sits at index 2. So the
    // folder check runs only after both questions, and then it refuses z.cos from the other
    // folder.
    ASSERT_EQ(answers.Shown().size(), 4u);
    EXPECT_EQ(answers.Shown()[2].className, "ChoiceButtonDialog");
    EXPECT_EQ(answers.Last().title, "Pray error");
    EXPECT_EQ(answers.Last().message,
              "Please choose files which are in the same directory with the existing agent(s)!");
    EXPECT_EQ(Outline(Tree()->GetRootItem()), outline);

    // Closing the kind question adds nothing either.
    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    // y.cos is in the right folder, yet cancelling the second question still leaves the outline
    // unchanged.
    answers.AddFile(dir.Write("y.cos", "* y\r\n"));
    AnswerQuestion(answers, wxID_CANCEL);
    SendCommand(ID_ADD_AGENT_OR_EGG);
    EXPECT_EQ(Outline(Tree()->GetRootItem()), outline);
}

TEST_F(GuiTest, AddAgentToANewEggTemplateTakesTheScriptsFolder)
{
    CreateMainFrame();
    TempDir dir;
    NewEgg(answers);
    // A fresh egg template has no folder yet. Adding the first agent sets g_templatePath from the
    // picked script and creates the creator-info notebook.
    ASSERT_EQ(g_templatePath, "");
    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddFile(dir.Write("x.cos", "* x\r\n"));
    SendCommand(ID_ADD_AGENT_OR_EGG);
    EXPECT_EQ(TopLabels(), (std::vector<std::string>{"New Egg", "x"}));
    EXPECT_EQ(g_templatePath, dir.Path());
    EXPECT_NE(g_mainFrame->m_creatorInfoNotebook, nullptr);
}

TEST_F(GuiTest, AddEggAppendsItAndShowsTheTemplate)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {dir.Write("x.cos", "* x\r\n")});
    const std::string before = RootText();

    // Button 2 adds an egg without any file pick. The whole root text must equal the old text
    // followed by NEW_EGG_GROUP, byte for byte.
    AnswerQuestion(answers, ID_CHOICE_BUTTON2);
    SendCommand(ID_ADD_AGENT_OR_EGG);
    EXPECT_EQ(TopLabels(), (std::vector<std::string>{"x", "New Egg"}));
    EXPECT_EQ(RootText(), before + NEW_EGG_GROUP);
    EXPECT_EQ(Bytes(g_mainFrame->m_templateView->GetText()), RootText());
    EXPECT_TRUE(g_mainFrame->m_templateView->IsShown());
    EXPECT_NE(g_mainFrame->m_eggPanel, nullptr);

    // Button 3 and a cancelled question both leave the two entries as they were.
    AnswerQuestion(answers, ID_CHOICE_BUTTON3);
    SendCommand(ID_ADD_AGENT_OR_EGG);
    AnswerQuestion(answers, wxID_CANCEL);
    SendCommand(ID_ADD_AGENT_OR_EGG);
    EXPECT_EQ(TopLabels(), (std::vector<std::string>{"x", "New Egg"}));
}

TEST_F(GuiTest, AddEggWhileACreatorinfoShowsKeepsItsTextsEscaped)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {dir.Write("x.cos", "* x\r\n")});
    const wxTreeItemId info = ItemAt({"x", "Creatorinfo"});
    ASSERT_TRUE(info.IsOk());
    // The stored values hold backslash escapes as literal characters: "one\ntwo" is a backslash
    // followed by n. Adding an egg rewrites the root text, and the Creatorinfo shown at that
    // moment must be written back unchanged, not with a real line break, as the find for
    // "one\ntwo" with a newline checks.
    wxArrayString& props = Tree()->GetNodeData(info)->m_record.m_values[GAME_C3];
    props[PROP_DESCRIPTION] = "one\\ntwo \\\"quoted\\\"";
    props[PROP_REMOVE_SCRIPT] = "rtar 2 15 1000 \\\"x\\\"";
    Tree()->SelectItem(info);

    AnswerQuestion(answers, ID_CHOICE_BUTTON2);
    SendCommand(ID_ADD_AGENT_OR_EGG);
    const std::string text = RootText();
    EXPECT_NE(text.find("\"Agent Description\" \"one\\ntwo \\\"quoted\\\"\""), std::string::npos)
        << text;
    EXPECT_EQ(text.find("one\ntwo"), std::string::npos);
    EXPECT_NE(text.find("rtar 2 15 1000 \\\"x\\\""), std::string::npos) << text;
}

// ---- Delete agent or egg ----

TEST_F(GuiTest, DeleteAgentOrEggAsksAndMovesTheSelection)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {dir.Write("x.cos", "* x\r\n")});

    // With a single entry the command refuses with a Caution box, and the OK answers it.
    answers.AddCode(wxID_OK);
    SendCommand(ID_DELETE_AGENT_OR_EGG);
    EXPECT_EQ(answers.Last().title, "Caution");
    EXPECT_EQ(answers.Last().message, "You can not delete the last agent");
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"x"});

    AnswerQuestion(answers, ID_CHOICE_BUTTON2);
    SendCommand(ID_ADD_AGENT_OR_EGG);
    ASSERT_EQ(TopLabels(), (std::vector<std::string>{"x", "New Egg"}));

    // The root is not an agent, so this gives the "Please choose an agent" error instead of a
    // delete question.
    Tree()->SelectItem(Tree()->GetRootItem());
    answers.AddCode(wxID_OK);
    SendCommand(ID_DELETE_AGENT_OR_EGG);
    EXPECT_EQ(answers.Last().title, "Error");
    EXPECT_EQ(answers.Last().message, "Please choose an agent");

    // Selecting a child item is enough. The question names the top-level entry it belongs to, here
    // "New Egg", and answering No keeps both entries.
    Tree()->SelectItem(ItemAt({"New Egg", "Egglayerinfo"}));
    answers.AddCode(wxID_NO);
    SendCommand(ID_DELETE_AGENT_OR_EGG);
    EXPECT_EQ(answers.Last().title, "Caution");
    EXPECT_EQ(answers.Last().message, "Do you really want to delete this agent:\n\n    New Egg");
    EXPECT_EQ(TopLabels(), (std::vector<std::string>{"x", "New Egg"}));

    // Deleting the first entry selects the second.
    Tree()->SelectItem(ItemAt({"x", "Additional files"}));
    answers.AddCode(wxID_YES);
    SendCommand(ID_DELETE_AGENT_OR_EGG);
    EXPECT_EQ(answers.Last().message, "Do you really want to delete this agent:\n\n    x");
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"New Egg"});
    // After x, the first entry, is deleted, the selection moves to the remaining top-level item.
    EXPECT_EQ(Tree()->GetSelection(), ItemAt({"New Egg"}));
}

TEST_F(GuiTest, DeleteOfALaterEntrySelectsTheFirst)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {dir.Write("x.cos", "* x\r\n"), dir.Write("y.cos", "* y\r\n")});
    ASSERT_EQ(TopLabels(), (std::vector<std::string>{"x", "y"}));
    // Deleting y from one of its children moves the selection to x, the first entry.
    Tree()->SelectItem(ItemAt({"y", "Cosfile"}));
    answers.AddCode(wxID_YES);
    SendCommand(ID_DELETE_AGENT_OR_EGG);
    EXPECT_EQ(TopLabels(), std::vector<std::string>{"x"});
    EXPECT_EQ(Tree()->GetSelection(), ItemAt({"x"}));
}

// ---- Add files ----

TEST_F(GuiTest, TypedFilesAreSortedIntoCategoriesWithoutInlineMark)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {dir.Write("x.cos", "* x\r\n")});
    // With one entry, the target is that entry whatever is selected.
    Tree()->SelectItem(Tree()->GetRootItem());

    // No to "Do those files exist on your project path?" opens AddFilesDialog for typed names
    // instead of a file picker.
    answers.AddCode(wxID_NO);
    answers.Add([](wxDialog* dialog) {
        AddFilesDialog* files = wxDynamicCast(dialog, AddFilesDialog);
        EXPECT_TRUE(files);
        if (!files)
            return int(wxID_CANCEL);
        EXPECT_EQ(dialog->GetTitle(), "Type in the mmedia files WITH extension");
        // Each name is typed and the Add button event is sent directly to the dialog's handler, as
        // a click would. The upper-case extensions C16 and WAV still sort into Images and Sounds,
        // and .gno into Genetics.
        for (const char* name : {"pic.C16", "snd.WAV", "mum.gno"}) {
            files->m_fileNameText->SetValue(name);
            wxCommandEvent click(wxEVT_BUTTON, ID_ADDFILES_ADD);
            files->GetEventHandler()->ProcessEvent(click);
        }
        return int(wxID_OK);
    });
    SendCommand(ID_ADD_FILES);
    // The Choose question is second from last because the typed-name dialog is recorded after it.
    const ShownDialog choose = answers.Shown()[answers.Shown().size() - 2];
    EXPECT_EQ(choose.title, "Choose");
    EXPECT_EQ(choose.message, "Do those files exist on your project path?");

    const wxTreeItemId folder = ItemAt({"x", "Additional files"});
    // Typed files get flag 0. Each line of the outline is a category followed by name=flag pairs.
    EXPECT_EQ(Outline(folder), "Images pic.C16=0\nSounds snd.WAV=0\nGenetics mum.gno=0\n");
    EXPECT_EQ(Tree()->GetSelection(), folder);

    // Cancel in the dialog adds nothing.
    answers.AddCode(wxID_NO);
    answers.Add([](wxDialog* dialog) {
        static_cast<AddFilesDialog*>(dialog)->m_fileNameText->SetValue("other.wav");
        wxCommandEvent click(wxEVT_BUTTON, ID_ADDFILES_ADD);
        dialog->GetEventHandler()->ProcessEvent(click);
        return int(wxID_CANCEL);
    });
    SendCommand(ID_ADD_FILES);
    answers.AddCode(wxID_CANCEL);
    SendCommand(ID_ADD_FILES);
    EXPECT_EQ(Outline(folder), "Images pic.C16=0\nSounds snd.WAV=0\nGenetics mum.gno=0\n");
}

TEST_F(GuiTest, PickedFilesAreMarkedInlineAndMustComeFromTheTemplatesFolder)
{
    CreateMainFrame();
    TempDir dir, other;
    NewFromScripts(answers, {dir.Write("x.cos", "* x\r\n")});
    const wxString sound = dir.Write("Snd.Wav", "s"), image = dir.Write("i.c16", "i");
    const wxString stranger = other.Write("u.wav", "u");

    // From another folder: the box, then the command starts again.
    answers.AddCode(wxID_YES);
    answers.AddFile(stranger);
    answers.AddCode(wxID_OK);
    answers.AddCode(wxID_CANCEL);
    SendCommand(ID_ADD_FILES);
    EXPECT_EQ(MessageBefore(answers, 1),
              "Please choose files which are in the same directory with the agent concerned!");
    EXPECT_EQ(answers.Last().title, "Choose");
    const wxTreeItemId folder = ItemAt({"x", "Additional files"});
    EXPECT_EQ(Outline(folder), "");

    answers.AddCode(wxID_YES);
    answers.AddFiles({sound, image});
    SendCommand(ID_ADD_FILES);
    // Picked files get flag 1 and keep their case. They are listed Images before Sounds even
    // though the sound was picked first.
    EXPECT_EQ(Outline(folder), "Images i.c16=1\nSounds Snd.Wav=1\n");
    EXPECT_EQ(Tree()->GetSelection(), folder);
}

TEST_F(GuiTest, AddFilesWithSeveralEntriesNeedsAnEntrySelected)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {dir.Write("x.cos", "* x\r\n"), dir.Write("y.cos", "* y\r\n")});
    // With two entries and the root selected there is no target agent, so the command shows an
    // error.
    Tree()->SelectItem(Tree()->GetRootItem());
    answers.AddCode(wxID_OK);
    SendCommand(ID_ADD_FILES);
    EXPECT_EQ(answers.Last().title, "Error");
    EXPECT_EQ(answers.Last().message, "Please choose an agent");

    // Selecting a child of y targets y alone: back.blk goes under Backgrounds there, and x stays
    // empty.
    Tree()->SelectItem(ItemAt({"y", "Creatorinfo"}));
    answers.AddCode(wxID_NO);
    answers.Add([](wxDialog* dialog) {
        static_cast<AddFilesDialog*>(dialog)->m_fileNameText->SetValue("back.blk");
        wxCommandEvent click(wxEVT_BUTTON, ID_ADDFILES_ADD);
        dialog->GetEventHandler()->ProcessEvent(click);
        return int(wxID_OK);
    });
    SendCommand(ID_ADD_FILES);
    EXPECT_EQ(Outline(ItemAt({"y", "Additional files"})), "Backgrounds back.blk=0\n");
    EXPECT_EQ(Outline(ItemAt({"x", "Additional files"})), "");
}

// ---- Delete files ----

TEST_F(GuiTest, DeleteFilesKeepsTheAnimationFileWithItsCaution)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {WriteScriptWithFiles(dir, "s.cos")});
    const wxTreeItemId images = ItemAt({"s", "Additional files", "Images"});
    ASSERT_TRUE(images.IsOk()) << Outline(Tree()->GetRootItem());
    ASSERT_EQ(Outline(ItemAt({"s", "Additional files"})),
              "Images a.c16=1 b.c16=1 c.c16=1\nSounds x.wav=1 y.wav=1\n");
    Tree()->SelectItem(images);
    MainFrame* frame = g_mainFrame;
    // The command is enabled only while a file category is selected, so the test asserts that
    // first.
    ASSERT_TRUE(frame->m_editMenu->IsEnabled(ID_DELETE_FILES));

    // No highlighted row: nothing happens.
    SelectRows({});
    SendCommand(ID_DELETE_FILES);
    EXPECT_EQ(Tree()->GetSelection(), images);

    // An unticked row stays unticked: the marks are stored first.
    frame->m_fileCheckList->Check(2, false);
    // Rows 0 and 1 are highlighted. The question lists them from the last row up, b.c16 then
    // a.c16. The Caution box then says a.c16 is kept as the Agent Animation File, so only b.c16
    // goes.
    SelectRows({0, 1});
    answers.AddCode(wxID_YES);
    answers.AddCode(wxID_OK);
    SendCommand(ID_DELETE_FILES);
    EXPECT_EQ(MessageBefore(answers, 1),
              "Do you really want to delete these Images?\n\n   b.c16\n   a.c16");
    EXPECT_EQ(answers.Last().title, "Caution");
    EXPECT_EQ(answers.Last().message,
              "Can not delete \"a.c16\"\nbecause it is the Agent Animation File");
    const wxTreeItemId folder = ItemAt({"s", "Additional files"});
    // c.c16 keeps the cleared tick stored as flag 0. The selection moves up to the folder, and
    // Delete Files is disabled in both the menu and the toolbar.
    EXPECT_EQ(Outline(folder), "Images a.c16=1 c.c16=0\nSounds x.wav=1 y.wav=1\n");
    EXPECT_EQ(Tree()->GetSelection(), folder);
    EXPECT_FALSE(frame->m_editMenu->IsEnabled(ID_DELETE_FILES));
    EXPECT_FALSE(frame->m_toolBar->GetToolEnabled(ID_DELETE_FILES));
}

TEST_F(GuiTest, DeleteFilesAnswerNoKeepsEverything)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {WriteScriptWithFiles(dir, "s.cos")});
    Tree()->SelectItem(ItemAt({"s", "Additional files", "Sounds"}));
    SelectRows({1});
    // No to the question removes nothing, and no Caution box follows, so only one answer is
    // queued.
    answers.AddCode(wxID_NO);
    SendCommand(ID_DELETE_FILES);
    EXPECT_EQ(answers.Last().message, "Do you really want to delete these Sounds?\n\n   y.wav");
    EXPECT_EQ(Outline(ItemAt({"s", "Additional files"})),
              "Images a.c16=1 b.c16=1 c.c16=1\nSounds x.wav=1 y.wav=1\n");
}

TEST_F(GuiTest, DeleteFilesProtectsTheAnimationFileOfADSOnlyAgent)
{
    CreateMainFrame();
    // For a DS-only agent the same animation file is protected: from rows 0 and 2, only c.c16 is
    // removed.
    SetDefaultAgentType(AGENTTYPE_DS);
    TempDir dir;
    NewFromScripts(answers, {WriteScriptWithFiles(dir, "s.cos")});
    Tree()->SelectItem(ItemAt({"s", "Additional files", "Images"}));
    SelectRows({0, 2});
    answers.AddCode(wxID_YES);
    answers.AddCode(wxID_OK);
    SendCommand(ID_DELETE_FILES);
    EXPECT_EQ(answers.Last().message,
              "Can not delete \"a.c16\"\nbecause it is the Agent Animation File");
    EXPECT_EQ(Outline(ItemAt({"s", "Additional files"})),
              "Images a.c16=1 b.c16=1\nSounds x.wav=1 y.wav=1\n");
}

TEST_F(GuiTest, DeleteFilesRemovesTheRowsAndAnEmptiedCategory)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {WriteScriptWithFiles(dir, "s.cos")});
    const wxTreeItemId folder = ItemAt({"s", "Additional files"});

    Tree()->SelectItem(ItemAt({"s", "Additional files", "Images"}));
    SelectRows({1, 2});
    answers.AddCode(wxID_YES);
    SendCommand(ID_DELETE_FILES);
    // Deleting b.c16 and c.c16 leaves a.c16, the one file there, without any Caution box.
    EXPECT_EQ(Outline(folder), "Images a.c16=1\nSounds x.wav=1 y.wav=1\n");

    Tree()->SelectItem(ItemAt({"s", "Additional files", "Sounds"}));
    // Removing every row of Sounds removes the Sounds category itself, and the selection moves to
    // the folder.
    SelectRows({0, 1});
    answers.AddCode(wxID_YES);
    SendCommand(ID_DELETE_FILES);
    EXPECT_EQ(Outline(folder), "Images a.c16=1\n");
    EXPECT_EQ(Tree()->GetSelection(), folder);
}

TEST_F(GuiTest, DeleteFilesRemovesRowsByPositionWhenNamesRepeat)
{
    CreateMainFrame();
    TempDir dir;
    NewFromScripts(answers, {WriteScriptWithFiles(dir, "s.cos")});
    const wxTreeItemId sounds = ItemAt({"s", "Additional files", "Sounds"});
    // Names and flags are replaced in parallel arrays, so both must get three entries. The two
    // a.wav rows differ only by position and flag.
    AgentItemRecord& record = Tree()->GetNodeData(sounds)->m_record;
    record.m_strings = wxArrayString();
    for (const char* name : {"a.wav", "b.wav", "a.wav"})
        record.m_strings.Add(name);
    record.m_flags = wxArrayInt();
    for (int flag : {1, 0, 0})
        record.m_flags.Add(flag);
    Tree()->SelectItem(sounds);
    // Rows 1 and 2 are b.wav and the second a.wav. What remains is the first a.wav with flag 1,
    // which shows that rows are removed by position, not by name.
    SelectRows({1, 2});
    answers.AddCode(wxID_YES);
    SendCommand(ID_DELETE_FILES);
    EXPECT_EQ(Outline(ItemAt({"s", "Additional files"})),
              "Images a.c16=1 b.c16=1 c.c16=1\nSounds a.wav=1\n");
}
