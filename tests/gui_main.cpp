// The test program's start and the base fixture of the tests with windows:
// wxWidgets under a temporary HOME, the answer hook installed, and a check
// after each test that it used every queued answer.
#include "harness/gui_harness.h"

#include "harness/assert_handler.h"

#include "app/editor_app.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A test that changes the working folder must not leave the next test in
// this process in a removed temporary folder.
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

void AsUserTest::SetUp()
{
    GuiTest::SetUp();
    ASSERT_NE(geteuid(), 0u) << "this test needs the rights of an ordinary user; "
                                "tests/run_as_user.sh runs it as one";
}

void GuiTest::TearDown()
{
    testing_support::DestroyMainFrame();
    wxSetWorkingDirectory(WorkingFolderBeforeTest());
    EXPECT_EQ(answers.Pending(), 0u) << "queued dialog answers were not used";
    answers.Clear();
}

namespace {

// The program's own application class, for its handling of exceptions,
// without its start-up.
class TestApp : public EditorApp {
public:
    bool OnInit() override
    {
        SetAppName("nestwick");
        return true;
    }
};

// The display is opened a few times, with a pause between, before the
// library starts on it: a server refuses connections now and then, for
// instance while it resets after its last client left. The connection stays
// open until the library has its own, so the server is not left without
// clients (and reset) in between; the library itself is started once only.
Display* OpenDisplay()
{
    const int attempts = 5;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        if (attempt < attempts) {
            std::fprintf(stderr, "opening the display failed; trying again\n");
            usleep(200000 * attempt);
        }
    }
    return nullptr;
}

bool StartWx(int& argc, char** argv)
{
    Display* display = OpenDisplay();
    if (!display)
        return false;
    wxApp::SetInstance(new TestApp);
    const bool started = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    XCloseDisplay(display);
    return started;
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
    const char* tempFolder = std::getenv("TMPDIR");
    std::string rootTemplate = std::string(tempFolder && *tempFolder ? tempFolder : "/tmp") +
                               "/nestwick-test-XXXXXX";
    const char* root = mkdtemp(&rootTemplate[0]);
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

    if (!StartWx(argc, argv)) {
        std::fprintf(stderr, "cannot initialise wxWidgets (is there a display?)\n");
        return 2;
    }
    testing_support::FailTestsOnWxAssertions();
    // Every template text the tree keeps instead of generating it anew is
    // compared with a fresh one: a change that was not counted fails the test.
    AgentTree::SetTemplateCacheCheck(true);
    testing_support::Answers();

    int result = RUN_ALL_TESTS();

    testing_support::DestroyMainFrame();
    wxTheApp->OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
    return result;
}
