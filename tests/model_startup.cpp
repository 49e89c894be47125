// Start-up texts and folders that need no window.
#include "app/editor_app.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdlib>

TEST(StartUp, WelcomeTextWithAndWithoutLoginName)
{
    // The text that follows the greeting. When a login name is given, it comes after a comma.
    const wxString tail =
        "  \n\nPlease, give the full path to PRAYBuilder in File->Preferences.\n\n"
        "Click on File->Open and choose tux->tux_sample.txt to open an example agent.";
    EXPECT_EQ(EditorApp::WelcomeText("tester"), "Welcome to Nestwick 0.4.0, tester" + tail);
    EXPECT_EQ(EditorApp::WelcomeText(""), "Welcome to Nestwick 0.4.0" + tail);
}

TEST(StartUp, DefaultProjectFolderPrefersAnExistingProjects)
{
    char pattern[] = "/tmp/nestwick-model-XXXXXX";
    // mkdtemp replaces the XXXXXX in place and returns null on failure.
    ASSERT_TRUE(mkdtemp(pattern));
    const wxString app(pattern);
    // Without a Projects folder the "project" path is returned, whether or not it exists.
    EXPECT_EQ(EditorApp::DefaultProjectFolder(app), app + "/project");
    // Case counts: "projects" is not "Projects".
    ASSERT_TRUE(wxMkdir(app + "/projects"));
    EXPECT_EQ(EditorApp::DefaultProjectFolder(app), app + "/project");
    ASSERT_TRUE(wxMkdir(app + "/Projects"));
    EXPECT_EQ(EditorApp::DefaultProjectFolder(app), app + "/Projects");
    // Removes the temporary folder together with the folders made in it.
    wxFileName::Rmdir(app, wxPATH_RMDIR_RECURSIVE);
}

TEST(StartUp, ProgramFolderIsWhereTheExecutableLies)
{
    const wxString folder = EditorApp::ProgramFolder();
    EXPECT_TRUE(wxIsAbsolutePath(folder)) << folder;
    // The executable must be named model_tests for this check to find it.
    EXPECT_TRUE(wxFileExists(folder + "/model_tests")) << folder;
}
