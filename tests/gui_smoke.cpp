/*
 * Smoke checks of the main window and of the harness's file-dialog answers. Each test first
 * creates the main frame, which sets g_mainFrame, and the later tests use it as the dialogs'
 * parent. The first test checks the frame's title and the root label of a tree with nothing
 * opened. The others queue one or more paths on the answers object before ShowModal, then read
 * them back through the dialog's own getters, so the answer must be queued before the dialog is
 * shown.
 */
#include "harness/gui_harness.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"

#include <wx/filedlg.h>

using namespace testing_support;

TEST_F(GuiTest, MainWindowStartsWithPlaceholderTree)
{
    MainFrame* frame = CreateMainFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTitle(), "Nestwick 0.4.0");
    EXPECT_EQ(frame->m_agentTree->GetItemText(frame->m_agentTree->GetRootItem()), "None opened");
}

TEST_F(GuiTest, FileDialogAnswerHandsBackPaths)
{
    CreateMainFrame();
    TempDir dir;
    wxString x = dir.Write("x.cos", "x");
    answers.AddFile(x);
    wxFileDialog dialog(g_mainFrame, "Choose", dir.Path(), "", "*.cos",
                        wxFD_OPEN | wxFD_MULTIPLE);
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    wxArrayString paths, names;
    dialog.GetPaths(paths);
    dialog.GetFilenames(names);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], x);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "x.cos");
}

TEST_F(GuiTest, FileDialogAnswerHandsBackSeveralPaths)
{
    CreateMainFrame();
    TempDir dir;
    // The space in "a b.cos" checks that a name holding a space still comes back as one whole
    // path.
    wxString a = dir.Write("a b.cos", "x"), b = dir.Write("c.cos", "y");
    answers.AddFiles({a, b});
    wxFileDialog dialog(g_mainFrame, "Choose", dir.Path(), "", "*.cos",
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    wxArrayString paths;
    dialog.GetPaths(paths);
    ASSERT_EQ(paths.size(), 2u);
    // Sorting makes the check independent of the order the dialog returns the paths in; "a b.cos"
    // sorts before "c.cos".
    paths.Sort();
    EXPECT_EQ(paths[0], a);
    EXPECT_EQ(paths[1], b);
}

TEST_F(GuiTest, SaveDialogAnswerHandsBackPath)
{
    CreateMainFrame();
    TempDir dir;
    wxString target = dir.Write("agent.txt", "old");
    answers.AddFile(target);
    // The target already exists and overwrite prompting is on, yet the queued answer is still
    // expected to give OK and the same path.
    wxFileDialog dialog(g_mainFrame, "Give", dir.Path(), "agent.txt", "*.txt",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetPath(), target);
}
