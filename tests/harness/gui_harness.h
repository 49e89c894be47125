// Support for the tests that use real windows: wxWidgets is initialised
// once per test process (under Xvfb), HOME is a fresh temporary folder, so
// the configuration store is too, and modal dialogs are answered by the
// answers a test queues.
#pragma once

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class MainFrame;
class wxListBox;

namespace testing_support {

// A modal dialog the program showed, as the answer hook saw it.
struct ShownDialog {
    wxString className;  // e.g. "wxMessageDialog", "ChoiceButtonDialog"
    wxString title;
    wxString message;    // message boxes only
};

// Answers modal dialogs in the order they come. Each answer gets the dialog
// (to fill in a file dialog's path, tick boxes, ...) and returns the code
// ShowModal should return. A dialog with no answer queued fails the test and
// is cancelled.
class DialogAnswers : public wxModalDialogHook {
public:
    DialogAnswers();
    ~DialogAnswers() override;

    using Answer = std::function<int(wxDialog*)>;
    // Queue an answer.
    void Add(Answer answer);
    // Queue a plain return code.
    void AddCode(int code);
    // Queue an answer that lets the dialog come up on screen as a user
    // sees it, then runs inside its loop and returns the code the dialog
    // ends with (through the native box's own button for a message box),
    // or wxID_NONE when the answer itself ends the dialog.
    void AddWhileShown(Answer answer);
    // Queue a file dialog answer: the paths it hands back.
    void AddFiles(const std::vector<wxString>& paths);
    // Queue a file dialog answer for a single path.
    void AddFile(const wxString& path);

    size_t Pending() const { return m_answers.size(); }
    const std::vector<ShownDialog>& Shown() const { return m_shown; }
    // The last dialog shown; a default one when none was.
    ShownDialog Last() const;
    void ClearShown() { m_shown.clear(); }
    // Drops every answer still queued.
    void Clear() { m_answers.clear(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::deque<Answer> m_answers;
    std::vector<ShownDialog> m_shown;
    std::vector<wxDialog*> m_running;
};

// The answer hook every GUI test shares; it is emptied between tests.
DialogAnswers& Answers();

// The folder the test process keeps its temporary folders in: beside its
// HOME, not below it. The GTK 3.24 file chooser now and then aborts the
// process when it shows a folder below the home folder: its path bar frees
// the home button while that button's icon is still being looked up, and
// the lookup's answer then fails an assertion. Outside HOME the chooser
// shows no home button.
std::string& TestFilesRoot();

// A folder in the test process's temporary root (beside HOME) that is
// removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const wxString& Path() const { return m_path; }
    // The full path of a name inside the folder.
    wxString File(const wxString& name) const;
    // Writes bytes (not converted) to a file in the folder; returns its path.
    wxString Write(const wxString& name, const std::string& bytes) const;

private:
    wxString m_path;
};

// Reads a whole file as raw bytes ("" when it cannot be read).
std::string ReadBytes(const wxString& path);
// Writes bytes (not converted) to a file, making its folder when missing.
void WriteBytes(const wxString& path, const std::string& bytes);

// Creates the main window as the application does and makes it g_mainFrame.
MainFrame* CreateMainFrame();
// Destroys g_mainFrame (if any) and lets the destruction run.
void DestroyMainFrame();

// Processes pending events for about the given time.
void PumpEvents(int milliseconds = 50);
// Processes events until the predicate holds or the time is up. The time
// only guards against a hang: it is far beyond what a loaded machine needs.
bool WaitFor(const std::function<bool()>& predicate, int timeoutMilliseconds = 20000);

// Where the build puts the program, the compiler stand-in and catalogues.
wxString BinDir();
// The source tree (for fixtures).
wxString SourceDir();

// The first list box among a window's children; null when it has none.
wxListBox* FindListBox(wxWindow* window);

// Sends a menu or tool command to the main window, as a click would.
void SendCommand(int id);

} // namespace testing_support

// Base fixture: empties the answer hook and checks afterwards that every
// queued answer was used and no stray main window is left.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    testing_support::DialogAnswers& answers = testing_support::Answers();
};

// Tests of what the program does with files and folders the user has no
// rights to. Root's rights pass every such check, so these tests mean
// nothing as root: ctest runs them as an ordinary user when the suite runs
// as root (tests/run_as_user.sh), and they fail when run as root directly.
class AsUserTest : public GuiTest {
protected:
    void SetUp() override;
};
