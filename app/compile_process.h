// The PRAYBuilder run: the child process that reads the compiler's output
// and judges it.
#pragma once

#include "app/compile_progress_dialog.h"

#include <wx/process.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <string>

class AgentTree;

class CompileProcess : public wxProcess {
public:
    explicit CompileProcess(wxWindow* parent);
    ~CompileProcess() override;

    // Lets the compiler write more before it has to wait for the program
    // to read (where the system allows it).
    void WidenPipes();
    // How far the gauge moves per output line: the compiler of the tree's
    // template is expected to print a number of lines that follows from
    // its agents, eggs and inline files.
    void SizeProgressSteps(const AgentTree* tree);
    // Shows the progress dialog over parent, which it disables until the
    // dialog is dismissed.
    void ShowProgressDialog(wxWindow* parent);

    // Reads the next line of each stream that has one waiting; false when
    // neither had.
    bool ReadOutput();
    // Reads what is waiting (for a bounded time) and shows the progress it
    // brought; false when nothing was waiting.
    bool ReadAvailable();
    void OnTerminate(int pid, int status) override;

    // Keeps reading the output while the compiler runs, so that it never
    // blocks on a full pipe however much it writes.
    void StartPolling();

    // The text of the result, with an over-wide failure line broken once.
    static wxString VerdictText(const wxString& lastLine, wxWindow* measure, int limit);

    // The dialog goes with its parent window; the reference empties then.
    wxWeakRef<CompileProgressDialog> m_progressDialog;
    float m_progressStep = 0;
    float m_progress = 0;
    // The output is kept as the compiler's bytes, the log's as they are.
    std::string m_lastLine;
    std::string m_output;
    // Where the log goes: beside the template this run compiles.
    wxString m_logPath;
    // What a line of standard error follows in the log.
    std::string m_errorOutputLabel;

private:
    // Reads the next line of one stream when a whole line (or the last,
    // unterminated one) is there; false otherwise.
    bool NextLine(int stream, std::string& line);
    // Appends what is waiting on one stream; false when nothing was.
    bool ReadChunk(int stream);
    void OnPollTimer(wxTimerEvent& event);
    // Puts the progress of the lines read so far into the dialog.
    void ShowProgress();
    // Reads the rest, shows the verdict, writes the log, deletes itself.
    void FinishRun();
    void WriteLog();

    wxTimer m_pollTimer;
    std::string m_pending[2];  // bytes read but not yet split into lines
    bool m_ended[2] = {false, false};
    bool m_polling = false;     // the run is set up and polled
    bool m_endedEarly = false;  // the end came before that
    // What the dialog is to show next: the gauge value and the line of the
    // last output line that kept the value within 100.
    int m_shownValue = 0;
    std::string m_shownLine;
    bool m_progressChanged = false;
};
