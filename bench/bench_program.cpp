// The program itself as a user runs it, for the whole-process rows of
// bench_commands: EditorApp starts as in app/main.cpp, then, once the main
// window is shown and the program idle, the template first in File's list
// of recent files is opened through that entry (when asked for), and once
// the program is idle again it is closed as File -> Exit closes it. The
// process ends the way the program ends, teardown included.
//
//   bench_program start          start, shown, idle, exit
//   bench_program open           the same with the open of recent file 1
//
// The configuration (no first start, the language, the recent file) is
// prepared by bench_commands in the HOME it gives. Prints the length of the
// text the template view shows at the end, so the caller can tell the open
// happened, and the process's peak memory in KB.
#include "app/editor_app.h"
#include "app/main_frame.h"
#include "bench/peak_memory.h"

#include <wx/stc/stc.h>

#include <cstdio>
#include <cstring>

namespace {

class BenchProgramApp : public EditorApp {
public:
    bool OnInit() override
    {
        m_open = argc > 1 && std::strcmp(argv[1].utf8_str(), "open") == 0;
        if (!EditorApp::OnInit())
            return false;
        Bind(wxEVT_IDLE, &BenchProgramApp::OnIdleStep, this);
        return true;
    }

private:
    // Each step comes at the next idle time, as a user acts on a window
    // that has settled.
    void OnIdleStep(wxIdleEvent& event)
    {
        event.Skip();
        if (!g_mainFrame)
            return;
        if (m_open) {
            m_open = false;
            wxCommandEvent recent(wxEVT_MENU, wxID_FILE1);
            g_mainFrame->GetEventHandler()->ProcessEvent(recent);
            return;
        }
        Unbind(wxEVT_IDLE, &BenchProgramApp::OnIdleStep, this);
        // What the user sees is drawn before the program is left.
        g_mainFrame->Update();
        std::printf("%d %ld\n", g_mainFrame->m_templateView->GetLength(), bench::PeakResidentKb());
        std::fflush(stdout);
        wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
        g_mainFrame->GetEventHandler()->ProcessEvent(exit);
    }

    bool m_open = false;
};

} // namespace

// The program's own application object is EditorApp (wxGetApp() gives it);
// the driver is made in its place before the library starts.
wxIMPLEMENT_APP_NO_MAIN(EditorApp);

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchProgramApp);
    return wxEntry(argc, argv);
}
