// The Compile command: store the view, give a new template its file,
// validate and correct, write the template, then run PRAYBuilder on it with
// its output read into a progress dialog and a log beside the template.
#include "app/compile_process.h"

#include "app/interface_labels.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/config_keys.h"
#include "model/ids.h"
#include "model/text_util.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <string>

namespace {

#ifdef __WINDOWS__
const char* const EXECUTABLE_SUFFIX = ".exe";
#else
const char* const EXECUTABLE_SUFFIX = "";
#endif

enum { STREAM_OUT = 0, STREAM_ERR = 1 };

// While the compiler runs its output is read whenever the program is idle;
// this timer wakes the program for it and looks whether the compiler has
// ended. The interval bounds how late the verdict follows the compiler's
// end, and how long a full pipe may hold the compiler up: a compiler that
// writes much would otherwise wait on every pipe full. One read may take
// this long before the window gets its turn again.
const int POLL_INTERVAL_MS = 1;
const int POLL_BUDGET_MS = 40;
// What the compiler may write before it waits for the program to read: the
// output of about 5,000 agents, so it runs on while the dialog is being made.
const int PIPE_BYTES = 1 << 20;

// The compiler program inside the configured PRAYBuilder folder.
wxString CompilerProgramPath()
{
    wxString folder = wxConfigBase::Get()->Read(KEY_PRAYBUILDER_PATH, wxString());
    if (folder.empty() || folder.Last() != wxFILE_SEP_PATH)
        folder += wxFILE_SEP_PATH;
    return folder + "praybuilder" + EXECUTABLE_SUFFIX;
}

// How often "inline FILE" occurs in the text.
int CountInlineFiles(const wxString& text)
{
    const wxString key = "inline FILE";
    int count = 0;
    size_t pos = text.find(key);
    while (pos != wxString::npos) {
        ++count;
        pos = text.find(key, pos + key.length());
    }
    return count;
}

// A template that has no file yet gets one wherever the user chooses.
bool SaveNewTemplateFirst(MainFrame* frame)
{
    wxString start = g_templatePath;
    if (start.empty())
        start = wxConfigBase::Get()->Read(KEY_PROJECT_PATH, wxString());
    wxFileDialog dialog(frame, _("Give a filename"), start, "agent.txt",
                        _("Pray template files (*.txt)|*.txt|All files (*)|*"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    UseInterfaceLabels(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxString path = dialog.GetPath();
    if (!frame->WriteNewTemplateFile(path, frame->m_agentTree->GetTemplateText()))
        return false;
    g_templatePath = path;
    frame->m_newTemplate = TEMPLATE_HAS_FILE;
    return true;
}

} // namespace

// ---- The compiler process ----

CompileProcess::CompileProcess() : m_pollTimer(this)
{
    m_logPath = JoinPath(CutAtLastSeparator(g_templatePath), _("prayoutput.info"));
    m_errorOutputLabel = TextToBytes(_("Error output:  "));
    Bind(wxEVT_TIMER, &CompileProcess::OnPollTimer, this);
}

void CompileProcess::SizeProgressSteps(const AgentTree* tree)
{
    // The compiler prints about three opening lines, six per agent or egg
    // and four per inline file.
    const float expected = 6.0f * float(tree->GetChildrenCount(tree->GetRootItem(), false)) +
                           3.0f + 4.0f * float(CountInlineFiles(tree->GetTemplateText()));
    m_progressStep = 100.0f / expected;
    m_progress = 0;
}

int CompileProcess::Start(const wxString& program, const wxString& templatePath)
{
    return m_compiler.Start(program, templatePath, PIPE_BYTES);
}

void CompileProcess::ShowProgressDialog(wxWindow* parent)
{
    int w = 0, h = 0;
    g_mainFrame->GetTextExtent("Something went wrong:", &w, &h);
    m_progressDialog = new CompileProgressDialog(parent, 2 * w, 4 * h + 65);
    m_progressDialog->Show();
    m_progressDialog->TakeFocus();
}

CompileProcess::~CompileProcess()
{
    m_pollTimer.Stop();
    if (g_mainFrame && g_mainFrame->m_compileProcess == this)
        g_mainFrame->m_compileProcess = nullptr;
}

void CompileProcess::StartPolling()
{
    m_pollTimer.Start(POLL_INTERVAL_MS);
}

bool CompileProcess::Poll()
{
    if (m_compiler.HasEnded()) {
        FinishRun();
        return false;
    }
    return ReadAvailable();
}

bool CompileProcess::NextLine(int stream, std::string& line)
{
    std::string& pending = m_pending[stream];
    for (;;) {
        const size_t eol = pending.find_first_of("\r\n");
        // A CR at the very end may be the first half of a CR LF.
        const bool crAtEnd = eol != std::string::npos && pending[eol] == '\r' &&
                             eol + 1 == pending.size() && !m_ended[stream];
        if (eol != std::string::npos && !crAtEnd) {
            const size_t length =
                pending[eol] == '\r' && eol + 1 < pending.size() && pending[eol + 1] == '\n' ? 2
                                                                                             : 1;
            line.assign(pending, 0, eol);
            pending.erase(0, eol + length);
            return true;
        }
        if (ReadChunk(stream))
            continue;
        if (m_ended[stream] && crAtEnd)
            continue;
        // The last line of a stream may lack its line end; the end of the
        // stream itself is no line.
        if (m_ended[stream] && eol == std::string::npos && !pending.empty()) {
            line = pending;
            pending.clear();
            return true;
        }
        return false;
    }
}

bool CompileProcess::ReadChunk(int stream)
{
    if (m_ended[stream])
        return false;
    // Only what is waiting is read, so no read ever waits for the compiler.
    switch (m_compiler.Read(ChildProcess::Stream(stream), m_pending[stream])) {
    case ChildProcess::READ_SOME:
        return true;
    case ChildProcess::READ_NOTHING_YET:
        return false;
    case ChildProcess::READ_END:
        break;
    }
    m_ended[stream] = true;
    return false;
}

bool CompileProcess::ReadOutput()
{
    bool outputLine = false, errorLine = false;
    std::string line;
    if (NextLine(STREAM_OUT, line)) {
        m_output.append(line).append("\r\n");
        m_lastLine.swap(line);
        m_progress += m_progressStep;
        outputLine = true;
    }
    if (NextLine(STREAM_ERR, line)) {
        m_output.append("\r\n\r\n").append(m_errorOutputLabel).append(line).append("\r\n");
        errorLine = true;
    }
    // Past 100 the gauge and the label no longer follow the output.
    const int value = int(m_progress);
    if (outputLine && value <= 100) {
        m_shownValue = value;
        m_shownLine = m_lastLine;
        m_progressChanged = true;
    }
    return outputLine || errorLine;
}

bool CompileProcess::ReadAvailable()
{
    wxStopWatch watch;
    bool read = false;
    while (watch.Time() < POLL_BUDGET_MS && ReadOutput())
        read = true;
    ShowProgress();
    return read;
}

void CompileProcess::ShowProgress()
{
    // The dialog shows the state after the lines read so far; the lines
    // between two looks would only be drawn over.
    if (m_progressChanged && m_progressDialog)
        m_progressDialog->SetProgress(m_shownValue, BytesToText(m_shownLine));
    m_progressChanged = false;
}

void CompileProcess::OnPollTimer(wxTimerEvent&)
{
    Poll();
}

wxString CompileProcess::VerdictText(const wxString& lastLine, wxWindow* measure, int limit)
{
    if (lastLine.StartsWith("Done"))
        return _("Compiling successful :-)");
    const wxString message = _("Ooh, something went wrong:\n");
    if (!measure || measure->GetTextExtent(lastLine).GetWidth() <= limit)
        return message + lastLine;
    // Break once, at the last blank that keeps the first line (its blank
    // included) within the limit; when not even the first word fits, after
    // the first word. A line without a blank stays whole.
    size_t breakAt = wxString::npos;
    for (size_t i = 0; i < lastLine.length(); ++i) {
        if (lastLine[i] != ' ')
            continue;
        if (measure->GetTextExtent(lastLine.Left(i + 1)).GetWidth() <= limit) {
            breakAt = i;
        } else {
            if (breakAt == wxString::npos)
                breakAt = i;
            break;
        }
    }
    if (breakAt == wxString::npos)
        return message + lastLine;
    return message + lastLine.Left(breakAt) + "\n" + lastLine.Mid(breakAt + 1);
}

void CompileProcess::FinishRun()
{
    m_pollTimer.Stop();
    while (ReadOutput()) {
    }
    ShowProgress();
    if (m_progressDialog) {
        const int limit = m_progressDialog->GetClientSize().GetWidth() - 40;
        m_progressDialog->Finish(VerdictText(BytesToText(m_lastLine), m_progressDialog, limit));
    }
    WriteLog();
    // Nothing reads the output any more. The object is deleted when the
    // program is next idle, not under the timer event that may have come
    // here.
    if (g_mainFrame && g_mainFrame->m_compileProcess == this)
        g_mainFrame->m_compileProcess = nullptr;
    wxTheApp->ScheduleForDestruction(this);
}

void CompileProcess::WriteLog()
{
    const wxDateTime now = wxDateTime::Now();
    const wxString header =
        _("PRAYBuilder output from ") + now.Format("%x") + ", " + now.Format("%X") + "\r\n\r\n";
    const std::string content = TextToBytes(header) + m_output + "\r\n";
    // The log is made again by the next run: it does not wait for the disk.
    if (WriteBytesThroughTemp(m_logPath, content, WRITE_UNSYNCED) != WRITE_OK) {
        // An old log must not pass for this run's.
        if (wxFileExists(m_logPath))
            wxRemoveFile(m_logPath);
        wxLogError(_("Couldn't write the compiler log '%s'."), m_logPath);
    }
}

// ---- The command ----

namespace {

// Writes the template and starts PRAYBuilder on it in the template's folder,
// with its output redirected. The run; null when none was started (a box or
// the library has said why).
CompileProcess* StartCompiler(MainFrame* frame)
{
    // PRAYBuilder must not compile an older file than the one the user sees.
    // A file that holds the text already is left as it is.
    const wxString& text = frame->m_agentTree->GetTemplateText();
    if (!FileHoldsText(g_templatePath, text) && !frame->WriteThroughTempFile(g_templatePath, text))
        return nullptr;

    const wxString program = CompilerProgramPath();
    if (!wxFileExists(program)) {
        ShowMessageBox(_("Give the full path where PRAYBuilder is!"), _("PRAYBuilder not found"),
                       wxOK | wxICON_EXCLAMATION | wxCENTRE, frame);
        return nullptr;
    }
    // The compiler runs in the template's folder. (Cut at the separator
    // only: a backslash is an ordinary character of a file name here.)
    wxString folder = CutAtLastSeparator(g_templatePath);
    if (folder.empty())
        folder = wxFILE_SEP_PATH;
    if (!wxSetWorkingDirectory(folder))
        return nullptr;

    // The program and the template path go to the compiler as they are, as
    // two arguments: no shell and no quoting can change what runs.
    CompileProcess* process = new CompileProcess;
    if (const int error = process->Start(program, g_templatePath)) {
        delete process;
        wxLogSysError(error, _("Couldn't start PRAYBuilder '%s'"), program);
        return nullptr;
    }
    frame->m_compileProcess = process;
    return process;
}

} // namespace

void MainFrame::OnCompile(wxCommandEvent&)
{
    wxTreeItemId root = m_agentTree->GetRootItem();
    if (!root.IsOk() || !m_agentTree->NodeData(root))
        return;
    m_agentTree->SaveCurrentPanel();

    if (m_newTemplate == TEMPLATE_NEW && !SaveNewTemplateFirst(this))
        return;
    const TemplateCheck check = CheckTemplate();
    if (check.cancelled) {
        ShowCheckedTemplate(check);
        return;
    }
    // The compiler gets the corrected template at once; the window catches
    // up while it runs.
    m_agentTree->UpdateTemplate();
    CompileProcess* process = StartCompiler(this);
    ShowCheckedTemplate(check);
    if (!process)
        return;
    process->SizeProgressSteps(m_agentTree);
    process->ShowProgressDialog(this);
    process->StartPolling();
}

void MainFrame::OnIdle(wxIdleEvent& event)
{
    // The run clears the pointer when it ends.
    if (m_compileProcess && m_compileProcess->Poll())
        event.RequestMore();
}
