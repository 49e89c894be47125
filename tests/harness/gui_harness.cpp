#include "harness/gui_harness.h"

#include "harness/assert_handler.h"

#include "app/main_frame.h"
#include "model/program_info.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <gtk/gtk.h>

namespace testing_support {

namespace {

// The GTK answer of a message box that the library turns into the code.
GtkResponseType GtkResponseOf(int code)
{
    switch (code) {
    case wxID_YES:
        return GTK_RESPONSE_YES;
    case wxID_NO:
        return GTK_RESPONSE_NO;
    case wxID_OK:
        return GTK_RESPONSE_OK;
    default:
        return GTK_RESPONSE_CANCEL;
    }
}

unsigned SelectedCount(GtkFileChooser* chooser)
{
    GSList* list = gtk_file_chooser_get_filenames(chooser);
    unsigned n = list ? g_slist_length(list) : 0;
    if (list)
        g_slist_free_full(list, g_free);
    return n;
}

// True when exactly the file at path is selected.
bool OnlySelected(GtkFileChooser* chooser, const wxString& path)
{
    GSList* list = gtk_file_chooser_get_filenames(chooser);
    if (!list)
        return false;
    bool only = g_slist_length(list) == 1 &&
                wxString::FromUTF8(static_cast<const char*>(list->data)) == path;
    g_slist_free_full(list, g_free);
    return only;
}

// With a path, waits until exactly that file is selected (the chooser may
// have selected another file of the folder by itself); without one, until
// count files are selected.
void WaitForSelection(GtkFileChooser* chooser, const wxString& path, unsigned count)
{
    wxStopWatch watch;
    auto done = [&]() {
        return path.empty() ? SelectedCount(chooser) >= count : OnlySelected(chooser, path);
    };
    while (!done() && watch.Time() < 5000) {
        if (!path.empty()) {
            gtk_file_chooser_unselect_all(chooser);
            gtk_file_chooser_select_filename(chooser, path.fn_str());
        }
        for (int k = 0; k < 20; ++k)
            gtk_main_iteration_do(0);
        wxMilliSleep(5);
    }
}

// The rows selected in the chooser's file list (the tree view that has the
// focus), or -1 when the focus is elsewhere.
int ListSelectedCount(wxDialog* dialog)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog->GetHandle()));
    if (!focus || !GTK_IS_TREE_VIEW(focus))
        return -1;
    return gtk_tree_selection_count_selected_rows(gtk_tree_view_get_selection(GTK_TREE_VIEW(focus)));
}

// The chooser answers with what its file list has selected. After it was
// sent to another folder than the one it opened in, the list can still be
// loading while the chooser already reports the selection; accepting then
// would be ignored and leave the dialog open. So wait for the list too, and
// select again should the load have dropped the selection.
void WaitForFileList(wxDialog* dialog, GtkFileChooser* chooser, const wxString& path, unsigned count)
{
    wxStopWatch watch;
    long lastSelect = 0;
    for (;;) {
        const int selected = ListSelectedCount(dialog);
        if (selected < 0 || unsigned(selected) >= count || watch.Time() > 5000)
            return;
        if (watch.Time() - lastSelect >= 1000) {
            if (count == 1) {
                gtk_file_chooser_unselect_all(chooser);
                gtk_file_chooser_select_filename(chooser, path.fn_str());
            } else
                gtk_file_chooser_select_all(chooser);
            lastSelect = watch.Time();
        }
        for (int k = 0; k < 20; ++k)
            gtk_main_iteration_do(0);
        wxMilliSleep(5);
    }
}

void AnswerGtkChooser(wxDialog* dialog, const std::vector<wxString>& paths)
{
    GtkDialog* chooserDialog = GTK_DIALOG(dialog->GetHandle());
    if (paths.empty()) {
        gtk_dialog_response(chooserDialog, GTK_RESPONSE_ACCEPT);
        return;
    }
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(chooserDialog);
    const GtkFileChooserAction action = gtk_file_chooser_get_action(chooser);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
    wxString folder = wxPathOnly(paths.front());
    gtk_file_chooser_set_current_folder(chooser, folder.fn_str());
    if (action == GTK_FILE_CHOOSER_ACTION_SAVE)
        gtk_file_chooser_set_current_name(chooser, wxFileNameFromPath(paths.front()).utf8_str());

    // Right after a change of folder the chooser may still be loading it: it
    // can drop the selection or ignore the answer then. So select and answer
    // again until the dialog ends.
    wxStopWatch watch;
    do {
        if (action != GTK_FILE_CHOOSER_ACTION_SAVE) {
            // Wait until the first file is selected. Several files are
            // chosen by selecting all that the dialog's filter shows, so a
            // test that picks several files keeps exactly those (of that
            // type) in their folder.
            WaitForSelection(chooser, paths.front(), 1);
            if (paths.size() > 1 && action != GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER) {
                gtk_file_chooser_select_all(chooser);
                WaitForSelection(chooser, wxString(), unsigned(paths.size()));
            }
            WaitForFileList(dialog, chooser, paths.front(), unsigned(paths.size()));
        }
        gtk_dialog_response(chooserDialog, GTK_RESPONSE_ACCEPT);
        wxStopWatch wait;
        while (dialog->IsModal() && wait.Time() < 200) {
            for (int k = 0; k < 20; ++k)
                gtk_main_iteration_do(0);
            wxMilliSleep(5);
        }
    } while (dialog->IsModal() && watch.Time() < 10000);
}

} // namespace

DialogAnswers::DialogAnswers() {}
DialogAnswers::~DialogAnswers() {}

void DialogAnswers::Add(Answer answer)
{
    m_answers.push_back(std::move(answer));
}

void DialogAnswers::AddCode(int code)
{
    Add([code](wxDialog*) { return code; });
}

void DialogAnswers::AddWhileShown(Answer answer)
{
    Add([answer](wxDialog* dialog) {
        wxTheApp->CallAfter([dialog, answer]() {
            WaitFor([dialog]() { return gtk_widget_get_mapped(dialog->GetHandle()) != 0; });
            PumpEvents(20);
            const int code = answer(dialog);
            if (code == wxID_NONE)
                return;
            if (wxDynamicCast(dialog, wxMessageDialog))
                gtk_dialog_response(GTK_DIALOG(dialog->GetHandle()), GtkResponseOf(code));
            else if (dialog->IsModal())
                dialog->EndModal(code);
        });
        return int(wxID_NONE);
    });
}

void DialogAnswers::AddFiles(const std::vector<wxString>& paths)
{
    Add([paths](wxDialog* dialog) {
        // The GTK file chooser only hands back what is selected in it, so the
        // dialog really runs: once it is up, the paths are selected in it
        // and it is confirmed as a user would.
        wxTheApp->CallAfter([dialog, paths]() { AnswerGtkChooser(dialog, paths); });
        return int(wxID_NONE);
    });
}

void DialogAnswers::AddFile(const wxString& path)
{
    AddFiles({path});
}

ShownDialog DialogAnswers::Last() const
{
    return m_shown.empty() ? ShownDialog() : m_shown.back();
}

int DialogAnswers::Enter(wxDialog* dialog)
{
    // A dialog that an answer lets run may come through here a second time
    // (the native file dialog and its base both ask).
    if (std::find(m_running.begin(), m_running.end(), dialog) != m_running.end())
        return wxID_NONE;
    ShownDialog shown;
    shown.className = dialog->GetClassInfo()->GetClassName();
    shown.title = dialog->GetTitle();
    if (wxMessageDialog* box = wxDynamicCast(dialog, wxMessageDialog)) {
        shown.message = box->GetMessage();
        shown.title = box->GetTitle();
    }
    m_shown.push_back(shown);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected modal dialog " << shown.className << " \""
                      << shown.title << "\": " << shown.message;
        return wxID_CANCEL;
    }
    Answer answer = m_answers.front();
    m_answers.pop_front();
    int code = answer(dialog);
    if (code == wxID_NONE)
        m_running.push_back(dialog);
    return code;
}

void DialogAnswers::Exit(wxDialog* dialog)
{
    m_running.erase(std::remove(m_running.begin(), m_running.end(), dialog), m_running.end());
}

std::string& TestFilesRoot()
{
    static std::string root;
    return root;
}

DialogAnswers& Answers()
{
    static DialogAnswers* answers = nullptr;
    if (!answers) {
        answers = new DialogAnswers;
        answers->Register();
    }
    return *answers;
}

TempDir::TempDir()
{
    const wxString base = TestFilesRoot();
    std::string pattern = (base + "/testXXXXXX").ToStdString();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    char* made = mkdtemp(buffer.data());
    m_path = made ? wxString(made) : base;
}

TempDir::~TempDir()
{
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString TempDir::File(const wxString& name) const
{
    return m_path + "/" + name;
}

wxString TempDir::Write(const wxString& name, const std::string& bytes) const
{
    const wxString path = File(name);
    WriteBytes(path, bytes);
    return path;
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFileName::Mkdir(wxPathOnly(path), 0777, wxPATH_MKDIR_FULL);
    std::ofstream out(path.ToStdString(), std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

MainFrame* CreateMainFrame()
{
    g_mainFrame = new MainFrame(NESTWICK_TITLE, wxPoint(50, 50), wxSize(800, 600));
    g_mainFrame->Show(true);
    PumpEvents(20);
    return g_mainFrame;
}

void DestroyMainFrame()
{
    if (g_mainFrame) {
        MainFrame* frame = g_mainFrame;
        frame->Destroy();
        PumpEvents(20);
        g_mainFrame = nullptr;
    }
}

void PumpEvents(int milliseconds)
{
    wxStopWatch watch;
    do {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(1);
    } while (watch.Time() < milliseconds);
}

bool WaitFor(const std::function<bool()>& predicate, int timeoutMilliseconds)
{
    wxStopWatch watch;
    while (!predicate()) {
        if (watch.Time() > timeoutMilliseconds)
            return false;
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(2);
    }
    return true;
}

wxString BinDir()
{
    const char* dir = std::getenv("NESTWICK_BIN_DIR");
    return dir ? wxString(dir) : wxString();
}

wxString SourceDir()
{
    const char* dir = std::getenv("NESTWICK_SOURCE_DIR");
    return dir ? wxString(dir) : wxString();
}

wxListBox* FindListBox(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        if (wxListBox* list = wxDynamicCast(child, wxListBox))
            return list;
    return nullptr;
}

void SendCommand(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(g_mainFrame);
    g_mainFrame->GetEventHandler()->ProcessEvent(event);
}

} // namespace testing_support
