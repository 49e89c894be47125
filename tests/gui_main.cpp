// The test program's start and the base fixture of the tests with windows:
// wxWidgets under a temporary HOME, the answer hook installed, and a check
// after each test that it used every queued answer.
#include "harness/gui_harness.h"

#include "app/main_frame.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// Compile makes the template's folder the program's working folder; the
// next test in this process must not start in a removed temporary folder.
wxString& WorkingFolderBeforeTest()
{
    static wxString folder;
    return folder;
}

} // namespace

void GuiTest::SetUp()
{
    answers.ClearShown();
    WorkingFolderBeforeTest() = wxGetCwd();
}

void GuiTest::TearDown()
{
    testing_support::DestroyMainFrame();
    wxSetWorkingDirectory(WorkingFolderBeforeTest());
    EXPECT_EQ(answers.Pending(), 0u) << "queued dialog answers were not used";
    answers.Clear();
}

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override
    {
        SetAppName("nestwick");
        return true;
    }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE() << "wxWidgets assertion in " << func << " (" << file << ":" << line
                  << "): " << cond << " " << msg;
}

bool Listing(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // InitGoogleTest takes the gtest flags out of argv, so look first.
    const bool listing = Listing(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    // A fresh temporary root holds HOME, and so the configuration store, and
    // beside it the temporary folders of the tests; nothing touches the
    // user's real home.
    char rootTemplate[] = "/tmp/nestwick-test-XXXXXX";
    const char* root = mkdtemp(rootTemplate);
    if (!root) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::string home = std::string(root) + "/home";
    testing_support::TestFilesRoot() = std::string(root) + "/files";
    if (mkdir(home.c_str(), 0700) != 0 || mkdir(testing_support::TestFilesRoot().c_str(), 0700) != 0) {
        std::perror("mkdir");
        return 2;
    }
    setenv("HOME", home.c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot initialise wxWidgets (is there a display?)\n");
        return 2;
    }
    wxSetAssertHandler(FailOnAssert);
    testing_support::Answers();

    int result = RUN_ALL_TESTS();

    testing_support::DestroyMainFrame();
    wxTheApp->OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
    return result;
}
