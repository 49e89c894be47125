// The peers of bench_commands' whole-process rows: small programs that do
// what the user waits for with nothing more than the library.
//
//   bench_peer frame             a bare frame: start, shown, idle, exit
//   bench_peer open PATH         a frame with a text control set up as the
//                                program sets up its template view (no
//                                change notifications, no undo), handed the
//                                file's bytes as they are once the frame is
//                                shown and idle; then idle, exit
//
// Prints the length of the text shown at the end and the peak memory in KB.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stc/stc.h>

#include "bench/peak_memory.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class PeerApp : public wxApp {
public:
    bool OnInit() override
    {
        SetAppName("nestwick-peer");
        if (argc > 2 && std::strcmp(argv[1].utf8_str(), "open") == 0)
            m_path = argv[2].utf8_str();
        m_frame = new wxFrame(nullptr, wxID_ANY, "peer", wxPoint(50, 50), wxSize(800, 600));
        if (!m_path.empty()) {
            m_text = new wxStyledTextCtrl(m_frame, wxID_ANY);
            m_text->SetModEventMask(0);
            m_text->SetUndoCollection(false);
        }
        m_frame->Show(true);
        Bind(wxEVT_IDLE, &PeerApp::OnIdleStep, this);
        return true;
    }

private:
    void OnIdleStep(wxIdleEvent& event)
    {
        event.Skip();
        if (!m_path.empty()) {
            std::ifstream in(m_path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            m_path.clear();
            m_text->SetTextRaw(bytes.c_str());
            return;
        }
        Unbind(wxEVT_IDLE, &PeerApp::OnIdleStep, this);
        m_frame->Update();
        std::printf("%d %ld\n", m_text ? m_text->GetLength() : 0, bench::PeakResidentKb());
        std::fflush(stdout);
        m_frame->Close(true);
    }

    std::string m_path;
    wxFrame* m_frame = nullptr;
    wxStyledTextCtrl* m_text = nullptr;
};

} // namespace

wxIMPLEMENT_APP(PeerApp);
