// What a user waits for, each set against a peer that does the same visible
// work with nothing more than it needs, and the ratio between them. Every
// figure is the median of paired runs whose order alternates (program first,
// then peer first), so a busy moment of the machine falls on both.
//
//   open       the program as a whole process (build/bin/bench_program:
//              exec, main window shown, the template opened through File's
//              list of recent files, idle, File -> Exit, the process's
//              end), 10,000 agents. Peer: a process that shows a frame with
//              a text control set up as the program's template view (no
//              change notifications, no undo) and hands it the file's bytes
//              as they are (build/bin/bench_peer), the same steps.
//   memory     the peak memory of those two processes (VmHWM: ru_maxrss
//              would count this benchmark's own memory in).
//   start-up   the program's whole process without the open against a bare
//              frame's.
//   save       File -> Save of 10,000 agents after a Creatorinfo field was
//              changed on its page. Peer: writing the same bytes through a
//              temporary file, fsync and rename.
//   new        File -> New from one script, from the moment the file
//              chooser has given the script until idle, in a process of its
//              own. Peer: one pass over the script's bytes finding the
//              words New looks for (the media commands with their file
//              names, the "scrp" lines of the remove script). For the 50 MB
//              script also the memory New added to the process's peak,
//              against the script's size.
//   compile    Edit -> Compile of the sample project until the verdict
//              shows. Peer: a small window doing the same visible steps
//              (its frame disabled, a progress dialog, the compiler started
//              with posix_spawn and its output read, the verdict shown).
//   output     Compile with a compiler that only prints 20 MB, once as one
//              line and once as short lines. Peer: the short lines; the
//              cost of the output must not depend on its line lengths.
//
// Dialogs are answered by the answer hook of the tests; the time one is up
// is a person's and is left out.
//
// Run under a display:   xvfb-run -a build/bin/bench_commands [runs] [rows...]
// where rows, when given, name the rows to measure: open (open, memory and
// start-up), new, save, compile, output. Without them every row is measured.
#include "bench/bench_support.h"
#include "bench/peak_memory.h"

#include "app/compile_process.h"
#include "app/compile_progress_dialog.h"
#include "app/main_frame.h"
#include "harness/command_steps.h"
#include "harness/compile_steps.h"
#include "model/agent_tree.h"
#include "model/config_keys.h"
#include "model/creator_info_notebook.h"
#include "model/ids.h"
#include "model/text_util.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}


// Sums the time modal dialogs are up. Registered before the answer hook, so
// it sees every dialog first and lets the answers decide.
class DialogClock : public wxModalDialogHook {
public:
    double TakeMs()
    {
        const double ms = m_upMs;
        m_upMs = 0;
        m_since.clear();
        return ms;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        m_since.emplace(dialog, Clock::now());
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        auto it = m_since.find(dialog);
        if (it == m_since.end())
            return;
        m_upMs += MsSince(it->second);
        m_since.erase(it);
        m_lastClosed = Clock::now();
    }

public:
    // When the latest dialog closed.
    Clock::time_point LastClosed() const { return m_lastClosed; }

private:
    Clock::time_point m_lastClosed;
    std::map<wxDialog*, Clock::time_point> m_since;
    double m_upMs = 0;
};

DialogClock& Dialogs()
{
    static DialogClock* clock = nullptr;
    if (!clock) {
        clock = new DialogClock;
        clock->Register();
        testing_support::Answers();
    }
    return *clock;
}

// Handles events until there are none and no window wants more idle time.
void RunUntilIdle()
{
    for (;;) {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        if (wxTheApp->ProcessIdle())
            continue;
        if (!wxTheApp->Pending() && !wxTheApp->HasPendingEvents())
            return;
    }
}

// Runs the events as the program's own main loop does, until done holds;
// it is asked whenever the events have run out. The loop is not a GTK main
// loop of its own: GTK writes its list of recent files to disk (with an
// fsync) each time the outermost one ends, which the program's loop, never
// left during a command, does not.
template <typename Done>
void RunUntil(Done done)
{
    if (done())
        return;
    bool finished = false;
    auto check = [&finished, &done](wxIdleEvent& event) {
        event.Skip();
        finished = done();
    };
    wxTheApp->Bind(wxEVT_IDLE, check);
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    while (!finished)
        loop.Dispatch();  // waits for the next event
    wxTheApp->Unbind(wxEVT_IDLE, check);
}

// Handles the events of the windows for a while, so that a command starts
// on a screen drawn to its end, as a user's does: the frame of a window
// that was drawn shortly before waits for the next refresh of the screen.
void LetTheWindowsSettle()
{
    const Clock::time_point start = Clock::now();
    while (MsSince(start) < 50) {
        RunUntilIdle();
        usleep(1000);
    }
}

void Show(wxFrame* frame)
{
    frame->Show(true);
    RunUntilIdle();
    frame->Update();
    RunUntilIdle();
}

std::string ProgramFolder()
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    return wxPathOnly(self).ToStdString();
}

// ---- Figures and their table ----

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The ratio of each pair, so that the spread of the ratios shows how much
// the machine's load moved them.
std::vector<double> Ratios(const std::vector<double>& program, const std::vector<double>& peer)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < program.size() && i < peer.size(); ++i)
        ratios.push_back(peer[i] > 0 ? program[i] / peer[i] : 0);
    return ratios;
}

struct Row {
    std::string what;
    double program;
    double peer;
    const char* unit;
    double ratio;
    double lowRatio, highRatio;
    double goal;
};

std::vector<Row>& Rows()
{
    static std::vector<Row> rows;
    return rows;
}

// A row of paired figures: the medians, the median of the pairs' ratios
// and their spread.
void AddRow(const std::string& what, const std::vector<double>& program,
            const std::vector<double>& peer, const char* unit, double goal)
{
    const std::vector<double> ratios = Ratios(program, peer);
    Row row{what, Median(program), Median(peer), unit, Median(ratios), 0, 0, goal};
    if (!ratios.empty()) {
        row.lowRatio = *std::min_element(ratios.begin(), ratios.end());
        row.highRatio = *std::max_element(ratios.begin(), ratios.end());
    }
    Rows().push_back(row);
    std::printf("  %-50s %9.1f %-3s %9.1f %-3s %6.2fx (%.2f-%.2f) goal <= %.1fx\n", what.c_str(),
                row.program, unit, row.peer, unit, row.ratio, row.lowRatio, row.highRatio, goal);
    std::fflush(stdout);
}

void PrintTable(int runs)
{
    std::printf("\nMedians of %d paired runs, the order of each pair alternating.\n", runs);
    std::printf("%-52s %12s %12s %8s %13s %8s\n", "what", "program", "peer", "ratio",
                "ratio range", "goal");
    int missed = 0;
    for (const Row& row : Rows()) {
        char goal[32];
        std::snprintf(goal, sizeof goal, "<= %.1fx", row.goal);
        char range[32];
        std::snprintf(range, sizeof range, "%.2f-%.2f", row.lowRatio, row.highRatio);
        const bool met = row.ratio <= row.goal;
        if (!met)
            ++missed;
        std::printf("%-52s %9.1f %-2s %9.1f %-2s %7.2fx %13s %8s %s\n", row.what.c_str(),
                    row.program, row.unit, row.peer, row.unit, row.ratio, range, goal,
                    met ? "met" : "MISSED");
    }
    std::printf("\n%d of the goals missed\n", missed);
}

// Runs program and peer runs times each, in pairs whose order alternates.
void Paired(int runs, const std::function<void()>& program, const std::function<void()>& peer)
{
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            program();
            peer();
        } else {
            peer();
            program();
        }
    }
}

// ---- Whole processes ----

struct ProcessFigures {
    double ms = 0;
    std::string output;
};

// Runs a program to its end with HOME set to home; the time from before
// its start until it has ended and what it printed.
ProcessFigures RunProcess(const std::vector<std::string>& arguments, const std::string& home)
{
    std::vector<std::string> environment{"HOME=" + home};
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "HOME=", 5) != 0)
            environment.push_back(*variable);
    std::vector<char*> envp, argv;
    for (std::string& variable : environment)
        envp.push_back(&variable[0]);
    envp.push_back(nullptr);
    std::vector<std::string> args = arguments;
    for (std::string& argument : args)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);

    int out[2];
    ProcessFigures figures;
    if (pipe(out) != 0)
        return figures;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    close(out[1]);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        close(out[0]);
        std::printf("  (!) %s could not be started\n", arguments[0].c_str());
        return figures;
    }
    // What the process prints is small; reading it as it comes keeps the
    // process from waiting on a full pipe.
    char buffer[4096];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        figures.output.append(buffer, size_t(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    figures.ms = MsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("  (!) %s ended with status %d\n", arguments[0].c_str(), status);
    return figures;
}

// A HOME for the program's processes: started before (no language
// question, no welcome box), with path first in File's list of recent
// files.
std::string PreparedHome(const wxString& root, const wxString& path)
{
    const wxString home = root + "/program-home";
    wxFileName::Mkdir(home, 0700, wxPATH_MKDIR_FULL);
    wxFileConfig config(wxEmptyString, wxEmptyString, home + "/.nestwick", wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    config.Write(KEY_APP_PATH, wxString(ProgramFolder()));
    config.Write(KEY_FIRST_START, false);
    config.Write(KEY_LOCALE_ID, wxString("en"));
    config.Write(KEY_LANGUAGE, wxString("English"));
    config.Write(wxString::Format(KEY_HISTORY_ENTRY_FORMAT, 1), path);
    config.Flush();
    return home.ToStdString();
}

void MeasureWholeProcesses(const wxString& root, const bench::Project& project, int runs)
{
    const std::string bin = ProgramFolder();
    const std::string path = project.templatePath.ToStdString();
    const std::string home = PreparedHome(root, project.templatePath);
    const std::string peerHome = (root + "/home").ToStdString();

    std::vector<double> program, peer, programMb, peerMb;
    // Each process prints the length of the text it shows and its peak
    // memory in KB.
    auto note = [](const ProcessFigures& figures, std::vector<double>& ms,
                   std::vector<double>& mb, const char* who) {
        long shown = 0, peakKb = 0;
        if (std::sscanf(figures.output.c_str(), "%ld %ld", &shown, &peakKb) != 2 || shown <= 0)
            std::printf("  (!) the %s showed no text after the open: %s\n", who,
                        figures.output.c_str());
        ms.push_back(figures.ms);
        mb.push_back(double(peakKb) / 1024);
    };
    Paired(
        runs,
        [&]() {
            // Each open starts from the same stored list of recent files.
            PreparedHome(root, project.templatePath);
            note(RunProcess({bin + "/bench_program", "open"}, home), program, programMb,
                 "program");
        },
        [&]() {
            note(RunProcess({bin + "/bench_peer", "open", path}, peerHome), peer, peerMb, "peer");
        });
    const std::string agents = std::to_string(project.scripts.size());
    AddRow("open " + agents + " agents, whole process", program, peer, "ms", 2.0);
    AddRow("peak memory of that open", programMb, peerMb, "MB", 2.0);

    program.clear();
    peer.clear();
    Paired(
        runs,
        [&]() { program.push_back(RunProcess({bin + "/bench_program", "start"}, home).ms); },
        [&]() { peer.push_back(RunProcess({bin + "/bench_peer", "frame"}, peerHome).ms); });
    AddRow("start-up to idle and exit, whole process", program, peer, "ms", 1.1);
}

// ---- Save after an edit ----

void WriteThroughTempFileDirectly(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".peer-tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
        if (w <= 0)
            break;
        done += size_t(w);
    }
    fsync(fd);
    close(fd);
    std::rename(temp.c_str(), path.c_str());
}

// Clicks the first agent's Creatorinfo node and types a description of its
// C3 group, as a user changes a field.
void EditCreatorInfo(const wxString& description)
{
    AgentTree* tree = testing_support::Tree();
    wxTreeItemIdValue cookie;
    const wxTreeItemId agent = tree->GetFirstChild(tree->GetRootItem(), cookie);
    const wxTreeItemId info = testing_support::ChildByLabel(agent, "Creatorinfo");
    tree->SelectItem(tree->GetRootItem());
    tree->SelectItem(info);
    RunUntilIdle();
    g_mainFrame->m_creatorInfoNotebook->m_c3Description->SetValue(description);
    RunUntilIdle();
}

void MeasureSave(const bench::Project& project, int runs)
{
    testing_support::OpenRecentTemplate(project.templatePath);
    RunUntilIdle();
    const std::string peerPath = (project.folder + "/peer.txt").ToStdString();
    std::vector<double> program, peer;
    int edits = 0;
    wxString description;
    Paired(
        runs,
        [&]() {
            description = wxString::Format("The first agent, changed %d times.", ++edits);
            EditCreatorInfo(description);
            Dialogs().TakeMs();
            const Clock::time_point start = Clock::now();
            testing_support::SendCommand(wxID_SAVE);
            RunUntilIdle();
            program.push_back(MsSince(start) - Dialogs().TakeMs());
        },
        [&]() {
            const std::string bytes = testing_support::ReadBytes(project.templatePath);
            const Clock::time_point start = Clock::now();
            WriteThroughTempFileDirectly(peerPath, bytes);
            peer.push_back(MsSince(start));
        });
    const std::string saved = testing_support::ReadBytes(project.templatePath);
    if (saved.find(TextToBytes(description)) == std::string::npos)
        std::printf("  (!) Save did not write the changed field\n");
    AddRow("save " + std::to_string(project.scripts.size()) + " agents after an edit", program,
           peer, "ms", 2.0);
}

// ---- New ----

// One pass over a script's bytes finding what New looks for: the media
// commands (lower or upper case) with the quoted file name after them, and
// the class numbers of each "scrp" line, from which the remove script is
// built; each file named is then looked up beside the script once.
struct WordScan {
    std::set<std::string> files;
    std::string removeScript;
};

bool IsWordAt(const char* at, const char* lower, const char* upper)
{
    return std::memcmp(at, lower, 4) == 0 || std::memcmp(at, upper, 4) == 0;
}

std::string QuotedAfter(const std::string& bytes, size_t from)
{
    const size_t open = bytes.find('"', from);
    const size_t lineEnd = bytes.find('\n', from);
    if (open == std::string::npos || open > lineEnd)
        return std::string();
    const size_t close = bytes.find('"', open + 1);
    return close == std::string::npos ? std::string() : bytes.substr(open + 1, close - open - 1);
}

WordScan ScanWordsOnePass(const std::string& bytes, const std::string& folder)
{
    static const char* const MEDIA[][2] = {{"gall", "GALL"}, {"new:", "NEW:"}, {"pat:", "PAT:"},
                                           {"sndc", "SNDC"}, {"snde", "SNDE"}, {"sndl", "SNDL"},
                                           {"sndq", "SNDQ"}, {"addb", "ADDB"}, {"addm", "ADDM"},
                                           {"gene", "GENE"}};
    WordScan scan;
    const char* text = bytes.data();
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        switch (text[i]) {
        case 's':
        case 'S':
            if (IsWordAt(text + i, "scrp", "SCRP")) {
                const size_t lineEnd = std::min(bytes.find('\r', i), bytes.find('\n', i));
                scan.removeScript += " scrx" + bytes.substr(i + 4, lineEnd - i - 4);
                continue;
            }
            break;
        case 'g':
        case 'G':
        case 'n':
        case 'N':
        case 'p':
        case 'P':
        case 'a':
        case 'A':
            break;
        default:
            continue;
        }
        for (const auto& word : MEDIA)
            if (IsWordAt(text + i, word[0], word[1])) {
                const std::string name = QuotedAfter(bytes, i + 4);
                if (!name.empty())
                    scan.files.insert(name);
                break;
            }
    }
    for (const std::string& name : scan.files)
        (void)access((folder + name + ".wav").c_str(), F_OK);
    return scan;
}

// File -> New from one script in a process of its own (this program as a
// child): the time from the file chooser's end, when the user has given the
// script, until idle; and the peak memory before and after.
int NewInProgram(const wxString& script)
{
    g_mainFrame = new MainFrame("Nestwick", wxPoint(50, 50), wxSize(800, 600));
    Show(g_mainFrame);
    DialogClock& dialogs = Dialogs();
    const long before = bench::PeakResidentKb();
    testing_support::NewFromScripts(testing_support::Answers(), {script});
    RunUntilIdle();
    // What the user sees is drawn.
    g_mainFrame->Update();
    RunUntilIdle();
    const double ms = MsSince(dialogs.LastClosed());
    std::printf("%.3f %ld %ld %zu\n", ms, before, bench::PeakResidentKb(),
                testing_support::TopLabels().size());
    std::fflush(stdout);
    return 0;
}

void MeasureNew(const wxString& folder, const std::string& what, size_t bytes, int runs,
                bool memoryRow)
{
    const wxString script = folder + "/large.cos";
    const std::string text = bench::LargeScript(bytes);
    bench::WriteFile(script, text);
    const std::string self = ProgramFolder() + "/bench_commands";
    std::vector<double> program, peer, programKb, scriptKb;
    Paired(
        runs,
        [&]() {
            const ProcessFigures figures =
                RunProcess({self, "--child", "new", script.ToStdString()}, getenv("HOME"));
            double ms = 0, before = 0, after = 0, agents = 0;
            if (std::sscanf(figures.output.c_str(), "%lf %lf %lf %lf", &ms, &before, &after,
                            &agents) != 4 || agents != 1)
                std::printf("  (!) New made no agent: %s\n", figures.output.c_str());
            program.push_back(ms);
            programKb.push_back((after - before) / 1024);
            scriptKb.push_back(double(text.size()) / (1024 * 1024));
        },
        [&]() {
            const Clock::time_point start = Clock::now();
            std::string read;
            ReadRegularFile(script, read);
            const WordScan scan = ScanWordsOnePass(read, wxPathOnly(script).ToStdString() + "/");
            peer.push_back(MsSince(start));
            if (scan.removeScript.empty())
                std::printf("  (!) the scan found no scrp line\n");
        });
    AddRow("new from a " + what + " script", program, peer, "ms", 3.0);
    if (memoryRow)
        AddRow("  memory New added, against the script's size", programKb, scriptKb, "MB", 4.0);
}

// ---- Compile ----

// The peer of Compile: a small window that does what the user sees of a
// run. Its frame is disabled, a progress dialog shows its label and gauge,
// the compiler is started with posix_spawn and its output read as it comes,
// and its last line is shown as the verdict with the dialog's Ok enabled.
class CompilePeer {
public:
    CompilePeer()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "compile peer", wxPoint(50, 50), wxSize(800, 600));
        new wxTextCtrl(m_frame, wxID_ANY, "a template", wxDefaultPosition, wxDefaultSize,
                       wxTE_MULTILINE);
        Show(m_frame);
    }
    ~CompilePeer() { m_frame->Destroy(); }

    // The time from the command to the verdict on screen.
    double Run(const wxString& compiler, const wxString& templatePath)
    {
        LetTheWindowsSettle();
        const Clock::time_point start = Clock::now();
        m_frame->Disable();
        wxDialog* dialog = new wxDialog(m_frame, wxID_ANY, "Compilation Progress");
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        wxStaticText* label = new wxStaticText(dialog, wxID_ANY, "Starting compilation...");
        wxGauge* gauge = new wxGauge(dialog, wxID_ANY, 100);
        wxButton* ok = new wxButton(dialog, wxID_OK, "Ok");
        ok->Disable();
        sizer->Add(label, 0, wxALL, 10);
        sizer->Add(gauge, 0, wxALL | wxEXPAND, 10);
        sizer->Add(ok, 0, wxALL | wxALIGN_CENTER, 10);
        dialog->SetSizerAndFit(sizer);
        dialog->Show();
        const std::string lastLine = RunCompiler(compiler, templatePath, gauge);
        label->SetLabel(wxString::FromUTF8(lastLine));
        ok->Enable();
        RunUntilIdle();
        dialog->Update();
        const double ms = MsSince(start);
        if (lastLine.compare(0, 4, "Done") != 0)
            std::printf("  (!) the peer's compiler run failed: %s\n", lastLine.c_str());
        m_frame->Enable();
        dialog->Destroy();
        RunUntilIdle();
        return ms;
    }

private:
    // Runs the compiler in the template's folder, reading its output while
    // the window goes on; its last line.
    std::string RunCompiler(const wxString& compiler, const wxString& templatePath, wxGauge* gauge)
    {
        const std::string program = compiler.ToStdString();
        const std::string path = templatePath.ToStdString();
        const std::string folder = wxPathOnly(templatePath).ToStdString();
        int out[2];
        if (pipe(out) != 0)
            return std::string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()),
                              nullptr};
        pid_t pid = -1;
        const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string output;
        if (error == 0) {
            int lines = 0;
            for (;;) {
                struct pollfd ready = {out[0], POLLIN, 0};
                if (poll(&ready, 1, 1) > 0) {
                    char buffer[65536];
                    const ssize_t got = read(out[0], buffer, sizeof buffer);
                    if (got <= 0)
                        break;
                    output.append(buffer, size_t(got));
                    lines += int(std::count(buffer, buffer + got, '\n'));
                    gauge->SetValue(std::min(lines, gauge->GetRange()));
                }
                while (wxTheApp->Pending())
                    wxTheApp->Dispatch();
            }
            int status = 0;
            waitpid(pid, &status, 0);
        }
        close(out[0]);
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
            output.pop_back();
        const size_t lineStart = output.find_last_of('\n');
        return lineStart == std::string::npos ? output : output.substr(lineStart + 1);
    }

    wxFrame* m_frame;
};

// One Edit -> Compile of the open template with the compiler in folder,
// from the command until the verdict shows; its time.
double CompileInProgram(const wxString& compilerFolder)
{
    wxConfigBase::Get()->Write(KEY_PRAYBUILDER_PATH, compilerFolder);
    LetTheWindowsSettle();
    Dialogs().TakeMs();
    const Clock::time_point start = Clock::now();
    CompileProgressDialog* dialog = testing_support::StartCompile();
    if (!dialog) {
        std::printf("  (!) Compile showed no progress dialog\n");
        return 0;
    }
    RunUntil([dialog]() { return dialog->m_okButton->IsEnabled(); });
    dialog->Update();
    const double ms = MsSince(start) - Dialogs().TakeMs();
    if (dialog->m_label->GetLabel() != "Compiling successful :-)")
        std::printf("  (!) the compile failed: %.200s\n",
                    dialog->m_label->GetLabel().utf8_str().data());
    testing_support::PressProgressOk(dialog);
    RunUntilIdle();
    return ms;
}

void MeasureCompile(const wxString& templatePath, int runs)
{
    // Both sides handle their windows' events while they wait (the peer
    // through the active loop): each draws its own windows in its own time.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const wxString compiler = testing_support::BinDir() + "/praybuilder";
    testing_support::OpenRecentTemplate(templatePath);
    RunUntilIdle();
    CompilePeer compilePeer;
    std::vector<double> program, peer;
    Paired(
        runs, [&]() { program.push_back(CompileInProgram(testing_support::BinDir())); },
        [&]() { peer.push_back(compilePeer.Run(compiler, templatePath)); });
    AddRow("compile the sample project", program, peer, "ms", 1.2);
}

// A compiler in folder that prints the bytes of output.
void MakeTalkingCompiler(const wxString& folder, const std::string& output)
{
    wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    bench::WriteFile(folder + "/output", output);
    bench::WriteFile(folder + "/praybuilder", "#!/bin/sh\ncat \"$(dirname \"$0\")/output\"\n");
    chmod((folder + "/praybuilder").fn_str(), 0755);
}

// Compile of the open template with a compiler that prints 20 MB as one
// line, against the same with 20 MB of short lines: the cost of the output
// must not depend on its line lengths.
void MeasureCompilerOutput(const wxString& work, int runs)
{
    const size_t size = 20 * 1000 * 1000;
    std::string shortLines;
    while (shortLines.size() < size)
        shortLines += std::string(79, 'x') + "\n";
    MakeTalkingCompiler(work + "/one-line", std::string(shortLines.size() - 1, 'x') + "\nDone\n");
    MakeTalkingCompiler(work + "/short-lines", shortLines + "Done\n");
    std::vector<double> one, many;
    Paired(
        runs, [&]() { one.push_back(CompileInProgram(work + "/one-line")); },
        [&]() { many.push_back(CompileInProgram(work + "/short-lines")); });
    AddRow("output of 20 MB, one line against short lines", one, many, "ms", 1.5);
}

void CopySample(const wxString& to)
{
    wxFileName::Mkdir(to, 0777, wxPATH_MKDIR_FULL);
    const wxString sample = testing_support::BinDir() + "/project/tux";
    for (const char* name : {"tux_sample.txt", "tux.cos", "tux.c16", "tux_hi.wav", "tux_step.wav"})
        wxCopyFile(sample + "/" + name, to + "/" + name);
}

// Whether the rows named what are to be measured: all are when none were
// named on the command line.
bool Wanted(const std::vector<std::string>& rows, const char* what)
{
    return rows.empty() || std::find(rows.begin(), rows.end(), what) != rows.end();
}

int RunAll(int argc, char** argv, int runs, const std::vector<std::string>& rows)
{
    const wxString root = bench::StartTemporaryHome();
    if (root.empty())
        return 2;
    const wxString work = root + "/work";
    // The program's folder: the compiler stand-in and the sample lie there.
    setenv("NESTWICK_BIN_DIR", ProgramFolder().c_str(), 1);

    // Holding the display open keeps the X server from resetting each time
    // a child process ends.
    if (!bench::StartWx(argc, argv))
        return 2;
    Dialogs();

    std::printf("Paired runs: %d; the order of each pair alternates.\n\n", runs);
    std::printf("  %-50s %13s %13s %7s\n", "what", "program", "peer", "ratio");
    if (Wanted(rows, "open"))
        MeasureWholeProcesses(root, bench::ProjectOf(work, 10000), runs);

    if (Wanted(rows, "new")) {
        wxFileName::Mkdir(work + "/script", 0777, wxPATH_MKDIR_FULL);
        MeasureNew(work + "/script", "4.4 MB", 4400 * 1000, runs, false);
        MeasureNew(work + "/script", "50 MB", 50 * 1000 * 1000, runs, true);
        wxRemoveFile(work + "/script/large.cos");
    }

    g_mainFrame = new MainFrame("Nestwick", wxPoint(50, 50), wxSize(800, 600));
    Show(g_mainFrame);
    if (Wanted(rows, "save"))
        MeasureSave(bench::ProjectOf(work, 10000), runs);

    if (Wanted(rows, "compile")) {
        CopySample(work + "/sample");
        MeasureCompile(work + "/sample/tux_sample.txt", runs);
    }
    if (Wanted(rows, "output"))
        MeasureCompilerOutput(work, runs);

    testing_support::DestroyMainFrame();
    PrintTable(runs);
    bench::EndWx();
    bench::EndTemporaryHome(root);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "new") == 0) {
        int wxArgc = 1;
        if (!bench::StartWx(wxArgc, argv))
            return 2;
        const int result = NewInProgram(wxString::FromUTF8(argv[3]));
        // The figures are out; the process ends without tearing anything down.
        std::_Exit(result);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<std::string> rows;
    for (int i = 2; i < argc; ++i)
        rows.push_back(argv[i]);
    // The toolkit is given only the program's name: the rest are this
    // benchmark's own.
    int wxArgc = 1;
    return RunAll(wxArgc, argv, runs, rows);
}
