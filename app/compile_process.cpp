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

#include <cerrno>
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
// Once the user has put the progress dialog away nobody waits for the
// verdict: the run is then looked after now and then, not every
// millisecond.
const int HIDDEN_POLL_INTERVAL_MS = 100;
// The progress label and the verdict show this many characters of a line
// at most; the log holds the whole line.
const size_t SHOWN_LINE_LENGTH = 300;
// What the compiler may write before it waits for the program to read: the
// output of about 5,000 agents, so it runs on while the dialog is being made.
const int PIPE_BYTES = 1 << 20;

// The compiler program inside the configured PRAYBuilder folder.
wxString CompilerProgramPath()
{
    wxString folder = PrayBuilderFolderSetting();
    if (folder.empty() || folder.Last() != wxFILE_SEP_PATH)
        folder += wxFILE_SEP_PATH;
    return folder + "praybuilder" + EXECUTABLE_SUFFIX;
}

// The beginning of an output line that the window shows, marked as cut
// when the line is longer.
wxString ShownPart(const std::string& line)
{
    if (line.size() <= SHOWN_LINE_LENGTH)
        return BytesToText(line);
    return BytesToText(line.substr(0, SHOWN_LINE_LENGTH)) + wxString(wxUniChar(0x2026));
}

// How often "inline FILE" occurs in the text.
int CountInlineFiles(const std::string& text)
{
    const std::string key = "inline FILE";
    int count = 0;
    size_t pos = text.find(key);
    while (pos != std::string::npos) {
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
        start = ProjectFolderSetting();
    wxFileDialog dialog(frame, _("Give a filename"), start, "agent.txt",
                        _("Pray template files (*.txt)|*.txt|All files (*)|*"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    UseInterfaceLabels(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxString path = dialog.GetPath();
    if (!frame->WriteNewTemplateFile(path))
        return false;
    g_templatePath = path;
    frame->m_newTemplate = TEMPLATE_HAS_FILE;
    return true;
}

// Destroys the progress dialogs of parent's that earlier runs left put
// away, so that they do not pile up while the main window is open.
void DestroyPutAwayProgressDialogs(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        CompileProgressDialog* dialog = dynamic_cast<CompileProgressDialog*>(child);
        if (dialog && !dialog->IsBeingDeleted() && !dialog->IsShown())
            dialog->Destroy();
    }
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
                           3.0f + 4.0f * float(CountInlineFiles(tree->TemplateUtf8()));
    m_progressStep = 100.0f / expected;
    m_progress = 0;
}

int CompileProcess::Start(const wxString& program, const wxString& templatePath,
                          const wxString& folder)
{
    return m_compiler.Start(program, templatePath, folder, PIPE_BYTES);
}

void CompileProcess::ShowProgressDialog(wxWindow* parent)
{
    int w = 0, h = 0;
    g_mainFrame->GetTextExtent("Something went wrong:", &w, &h);
    DestroyPutAwayProgressDialogs(parent);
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
    m_pollTimer.Start(PollIntervalWanted());
}

int CompileProcess::PollIntervalWanted() const
{
    return m_progressDialog && m_progressDialog->IsShown() ? POLL_INTERVAL_MS
                                                           : HIDDEN_POLL_INTERVAL_MS;
}

int CompileProcess::PollInterval() const
{
    return m_pollTimer.IsRunning() ? m_pollTimer.GetInterval() : 0;
}

bool CompileProcess::Poll()
{
    if (m_compiler.HasEnded()) {
        FinishRun();
        return false;
    }
    if (m_pollTimer.IsRunning() && m_pollTimer.GetInterval() != PollIntervalWanted())
        m_pollTimer.Start(PollIntervalWanted());
    return ReadAvailable();
}

bool CompileProcess::PendingOutput::TakeLine(std::string& line, bool ended)
{
    // Only the bytes that came since the last look are searched, so a line
    // costs its length however many pieces it arrives in.
    const size_t eol = bytes.find_first_of("\r\n", scanFrom);
    if (eol == std::string::npos) {
        scanFrom = bytes.size();
        return false;
    }
    // A CR at the very end may be the first half of a CR LF.
    if (bytes[eol] == '\r' && eol + 1 == bytes.size() && !ended) {
        scanFrom = eol;
        return false;
    }
    const size_t length =
        bytes[eol] == '\r' && eol + 1 < bytes.size() && bytes[eol + 1] == '\n' ? 2 : 1;
    line.assign(bytes, lineStart, eol - lineStart);
    lineStart = scanFrom = eol + length;
    // What was taken goes once it is the larger part, so each byte is moved
    // a bounded number of times.
    if (lineStart > bytes.size() / 2) {
        bytes.erase(0, lineStart);
        scanFrom -= lineStart;
        lineStart = 0;
    }
    return true;
}

bool CompileProcess::PendingOutput::TakeRest(std::string& line)
{
    if (lineStart >= bytes.size())
        return false;
    line.assign(bytes, lineStart, std::string::npos);
    bytes.clear();
    lineStart = scanFrom = 0;
    return true;
}

bool CompileProcess::NextLine(int stream, std::string& line)
{
    PendingOutput& pending = m_pending[stream];
    do {
        if (pending.TakeLine(line, m_ended[stream]))
            return true;
    } while (ReadChunk(stream));
    // The last line of a stream may lack its line end; the end of the
    // stream itself is no line.
    return m_ended[stream] && (pending.TakeLine(line, true) || pending.TakeRest(line));
}

bool CompileProcess::ReadChunk(int stream)
{
    if (m_ended[stream])
        return false;
    // Only what is waiting is read, so no read ever waits for the compiler.
    switch (m_compiler.Read(ChildProcess::Stream(stream), m_pending[stream].bytes)) {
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
        // Enough of it to show, and to tell that there is more.
        m_shownLine.assign(m_lastLine, 0, SHOWN_LINE_LENGTH + 1);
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
        m_progressDialog->SetProgress(m_shownValue, ShownPart(m_shownLine));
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
    // The compiler has ended: Compile may start the next run, and the rest
    // of the output is read here.
    if (g_mainFrame && g_mainFrame->m_compileProcess == this)
        g_mainFrame->m_compileProcess = nullptr;
    while (ReadOutput()) {
    }
    ShowProgress();
    if (m_progressDialog) {
        const int limit = m_progressDialog->GetClientSize().GetWidth() - 40;
        m_progressDialog->Finish(VerdictText(ShownPart(m_lastLine), m_progressDialog, limit));
    }
    if (!WriteLog())
        ReportUnwrittenLog();
    // The object is deleted when the program is next idle, not under the
    // timer event that may have come here.
    wxTheApp->ScheduleForDestruction(this);
}

bool CompileProcess::WriteLog()
{
    const wxDateTime now = wxDateTime::Now();
    const wxString header =
        _("PRAYBuilder output from ") + now.Format("%x") + ", " + now.Format("%X") + "\r\n\r\n";
    const std::string content = TextToBytes(header) + m_output + "\r\n";
    // The log is made again by the next run: it does not wait for the disk.
    return WriteBytesThroughTemp(m_logPath, content, WRITE_UNSYNCED) == WRITE_OK;
}

void CompileProcess::ReportUnwrittenLog()
{
    // A file that is there (a write-protected log, say) is the user's: it
    // stays, and the box says that it is not this run's log.
    wxString message = wxString::Format(_("Couldn't write the compiler log '%s'."), m_logPath);
    if (wxFileExists(m_logPath))
        message += "\n" + _("The file there was left as it was: it does not hold this run's output.");
    wxWindow* parent = g_mainFrame;
    if (m_progressDialog && m_progressDialog->IsShown())
        parent = m_progressDialog;
    ShowMessageBox(message, _("File error"), wxOK | wxICON_EXCLAMATION | wxCENTRE, parent);
}

// ---- The command ----

namespace {

// Why the compiler program could not be started.
wxString StartFailureText(const wxString& program, int error)
{
    // A script whose first line names a program that is not there fails as
    // if the script itself were missing.
    const wxString interpreter = error == ENOENT ? ScriptInterpreter(program) : wxString();
    if (!interpreter.empty() && wxFileExists(program))
        return wxString::Format(
            _("Couldn't start PRAYBuilder '%s': the program '%s' that its first line names to run it is missing."),
            program, interpreter);
    return wxString::Format(_("Couldn't start PRAYBuilder '%s'"), program) + " (" +
           wxSysErrorMsgStr(unsigned(error)) + ")";
}

// Writes the template and starts PRAYBuilder on it in the template's folder,
// with its output redirected. The run; null when none was started (a box or
// the library has said why).
CompileProcess* StartCompiler(MainFrame* frame)
{
    // PRAYBuilder must not compile an older file than the one the user sees.
    // A file that holds the text already is left as it is.
    if (!frame->WriteTemplateIfChanged(g_templatePath))
        return nullptr;

    const wxString program = CompilerProgramPath();
    if (!wxFileExists(program)) {
        ShowMessageBox(_("Give the full path where PRAYBuilder is!"), _("PRAYBuilder not found"),
                       wxOK | wxICON_EXCLAMATION | wxCENTRE, frame);
        return nullptr;
    }
    // The compiler runs in the template's folder; this program's own
    // working folder stays as it is. (Cut at the separator only: a
    // backslash is an ordinary character of a file name here.)
    wxString folder = CutAtLastSeparator(g_templatePath);
    if (folder.empty())
        folder = wxFILE_SEP_PATH;

    // The program and the template path go to the compiler as they are, as
    // two arguments: no shell and no quoting can change what runs.
    CompileProcess* process = new CompileProcess;
    if (const int error = process->Start(program, g_templatePath, folder)) {
        delete process;
        ShowMessageBox(StartFailureText(program, error), _("PRAYBuilder error"),
                       wxOK | wxICON_EXCLAMATION | wxCENTRE, frame);
        return nullptr;
    }
    frame->m_compileProcess = process;
    return process;
}

} // namespace

void MainFrame::OnCompile(wxCommandEvent&)
{
    // One compiler at a time: a second one would compile the template the
    // first one is reading and write the same log. (Once the user has put
    // the progress dialog away, the main window takes commands again while
    // the compiler runs.)
    if (m_compileProcess) {
        ShowMessageBox(_("PRAYBuilder is still compiling. Compile again when it has finished."),
                       _("Compilation Progress"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
        return;
    }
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
