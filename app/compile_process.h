// The PRAYBuilder run: the child process that reads the compiler's output
// and judges it.
#pragma once

#include "app/child_process.h"
#include "app/compile_progress_dialog.h"

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <string>

class AgentTree;

class CompileProcess : public wxEvtHandler {
public:
    CompileProcess();
    ~CompileProcess() override;

    // Starts the compiler on the template, in the given folder; 0 when it
    // runs, else the error number that says why not.
    int Start(const wxString& program, const wxString& templatePath, const wxString& folder);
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

    // Keeps polling while the compiler runs, so that it never blocks on a
    // full pipe however much it writes.
    void StartPolling();
    // Finishes the run when the compiler has ended, else reads what is
    // waiting; true when something was read (more may follow at once).
    bool Poll();
    // How often the run looks at the compiler (milliseconds; 0 when it no
    // longer does): often while the progress dialog is shown, now and then
    // once it is put away.
    int PollInterval() const;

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
    // The bytes of one stream read but not yet split into lines.
    struct PendingOutput {
        std::string bytes;
        size_t lineStart = 0;  // where the next line begins
        size_t scanFrom = 0;   // no line end lies between lineStart and this
        // Takes the next line that has its line end; a CR at the very end
        // ends a line only when the stream has ended.
        bool TakeLine(std::string& line, bool ended);
        // Takes what is left, the last line without a line end.
        bool TakeRest(std::string& line);
    };


    // Reads the next line of one stream when a whole line (or the last,
    // unterminated one) is there; false otherwise.
    bool NextLine(int stream, std::string& line);
    // Appends what is waiting on one stream; false when nothing was.
    bool ReadChunk(int stream);
    void OnPollTimer(wxTimerEvent& event);
    int PollIntervalWanted() const;
    // Puts the progress of the lines read so far into the dialog.
    void ShowProgress();
    // Reads the rest, shows the verdict, writes the log and lets the run
    // go.
    void FinishRun();
    // False when the log could not be written.
    bool WriteLog();
    // Tells the user in a box that this run has no log.
    void ReportUnwrittenLog();

    ChildProcess m_compiler;
    wxTimer m_pollTimer;
    PendingOutput m_pending[2];
    bool m_ended[2] = {false, false};
    // What the dialog is to show next: the gauge value and the beginning of
    // the last output line that kept the value within 100.
    int m_shownValue = 0;
    std::string m_shownLine;
    bool m_progressChanged = false;
};
