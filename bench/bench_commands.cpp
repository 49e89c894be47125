// What a user waits for: Open, Save, Compile and New through the main
// window and the commands' own code, each set against a peer measured in the
// same run, and the ratio between them.
//
//   open       the program started, its window shown, a template opened
//              through its entry in File's list of recent files until the
//              program is idle; each size in a process of its own. Peer: a
//              process that shows a frame and loads the same text into a
//              wxStyledTextCtrl. Like the peer, the program is given the
//              path: the file chooser is left out of these rows.
//   memory     the peak memory (ru_maxrss) of those two processes.
//   chooser    for information: the same open through File -> Open. GTK's
//              file chooser reads the template's folder (20,000 files here)
//              on threads of its own, some of it after it has closed.
//   save       File -> Save of the opened template. Peer: writing the same
//              bytes through a temporary file, fsync and rename.
//   compile    Edit -> Compile until the compiler has ended and the verdict
//              shows. Peer: the compiler stand-in run directly on the same
//              template, as from a shell.
//   output     Compile with a compiler that only prints 20 MB, once as one
//              line and once as short lines. Peer: the short lines; the
//              cost of the output must not depend on its line lengths.
//   new        File -> New from one large script until idle. Peer: reading
//              and scanning that script.
//
// The time a dialog is up (the file chooser reading a folder) is a person's,
// not the command's: it is left out. Dialogs are answered by the answer hook
// of the tests.
//
// Run under a display:   xvfb-run -a build/bin/bench_commands [runs]
#include "bench/bench_support.h"

#include "app/compile_process.h"
#include "app/main_frame.h"
#include "harness/command_steps.h"
#include "harness/compile_steps.h"
#include "model/cos_scanner.h"
#include "model/ids.h"
#include "model/text_util.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <spawn.h>
#include <sys/resource.h>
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

long PeakMemoryKb()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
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
    }

private:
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

// Runs a main loop, as the program's own, until done holds; it is asked
// whenever the loop falls idle.
template <typename Done>
void RunUntil(Done done)
{
    if (done())
        return;
    wxGUIEventLoop loop;
    auto check = [&loop, &done](wxIdleEvent& event) {
        event.Skip();
        if (done())
            loop.ScheduleExit();
    };
    wxTheApp->Bind(wxEVT_IDLE, check);
    loop.Run();
    wxTheApp->Unbind(wxEVT_IDLE, check);
}

void Show(wxFrame* frame)
{
    frame->Show(true);
    RunUntilIdle();
    frame->Update();
    RunUntilIdle();
}

// ---- The child processes of the open rows ----

int OpenInProgram(const wxString& path, Clock::time_point start, bool throughChooser)
{
    DialogClock& dialogs = Dialogs();
    g_mainFrame = new MainFrame("Nestwick", wxPoint(50, 50), wxSize(800, 600));
    Show(g_mainFrame);
    if (throughChooser)
        testing_support::OpenTemplate(testing_support::Answers(), path);
    else
        testing_support::OpenRecentTemplate(path);
    RunUntilIdle();
    const double ms = MsSince(start) - dialogs.TakeMs();
    const size_t length = g_mainFrame->m_templateView->GetLength();
    std::printf("%.3f %ld %zu\n", ms, PeakMemoryKb(), length);
    std::fflush(stdout);
    return 0;
}

int OpenInTextControl(const wxString& path, Clock::time_point start)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "peer", wxPoint(50, 50), wxSize(800, 600));
    wxStyledTextCtrl* text = new wxStyledTextCtrl(frame, wxID_ANY);
    Show(frame);
    wxString content;
    ReadFileText(path, content);
    text->SetText(content);
    RunUntilIdle();
    const double ms = MsSince(start);
    std::printf("%.3f %ld %zu\n", ms, PeakMemoryKb(), size_t(text->GetLength()));
    std::fflush(stdout);
    return 0;
}

struct ChildFigures {
    double ms = 0;
    double peakKb = 0;
};

// Runs this program as a child in the given mode; its figures.
ChildFigures RunChild(const char* mode, const wxString& path)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    const std::string command =
        std::string("'") + self + "' --child " + mode + " '" + path.ToStdString() + "'";
    ChildFigures figures;
    FILE* pipe = popen(command.c_str(), "r");
    size_t length = 0;
    if (!pipe || std::fscanf(pipe, "%lf %lf %zu", &figures.ms, &figures.peakKb, &length) != 3)
        std::fprintf(stderr, "the child '%s' gave no figures\n", mode);
    if (pipe)
        pclose(pipe);
    return figures;
}

// ---- Figures and their table ----

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Row {
    std::string what;
    double program;
    double peer;
    const char* unit;
    double goal;  // 0: no goal
};

std::vector<Row>& Rows()
{
    static std::vector<Row> rows;
    return rows;
}

void AddRow(const std::string& what, double program, double peer, const char* unit, double goal)
{
    Rows().push_back({what, program, peer, unit, goal});
    std::printf("  %-44s %10.1f %-3s %10.1f %-3s %6.2fx\n", what.c_str(), program, unit, peer, unit,
                peer > 0 ? program / peer : 0);
    std::fflush(stdout);
}

void PrintTable()
{
    std::printf("\n%-46s %12s %12s %8s %8s\n", "what (median)", "program", "peer", "ratio",
                "goal");
    int missed = 0;
    for (const Row& row : Rows()) {
        const double ratio = row.peer > 0 ? row.program / row.peer : 0;
        char goal[32] = "-";
        if (row.goal > 0)
            std::snprintf(goal, sizeof goal, "<= %.2fx", row.goal);
        const bool met = row.goal <= 0 || ratio <= row.goal;
        if (!met)
            ++missed;
        std::printf("%-46s %9.1f %-2s %9.1f %-2s %7.2fx %8s %s\n", row.what.c_str(), row.program,
                    row.unit, row.peer, row.unit, ratio, goal, met ? "" : "MISSED");
    }
    std::printf("\n%d of the goals missed\n", missed);
}

// ---- The rows measured in this process ----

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

void MeasureSave(const bench::Project& project, int runs)
{
    testing_support::OpenTemplate(testing_support::Answers(), project.templatePath);
    RunUntilIdle();
    Dialogs().TakeMs();
    const std::string peerPath = (project.folder + "/peer.txt").ToStdString();
    std::vector<double> program, peer;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point start = Clock::now();
        testing_support::SendCommand(wxID_SAVE);
        RunUntilIdle();
        program.push_back(MsSince(start));

        const std::string bytes = testing_support::ReadBytes(project.templatePath);
        start = Clock::now();
        WriteThroughTempFileDirectly(peerPath, bytes);
        peer.push_back(MsSince(start));
    }
    const std::string saved = testing_support::ReadBytes(project.templatePath);
    const std::string shown = TextToBytes(g_mainFrame->m_templateView->GetText());
    if (shown != saved)
        std::printf("  (!) the template view does not show what Save wrote\n");
    if (saved != testing_support::ReadBytes(project.templatePath + ".orig"))
        std::printf("  (!) Save did not write the opened bytes back\n");
    AddRow("save " + std::to_string(project.scripts.size()) + " agents", Median(program),
           Median(peer), "ms", 5.0);
}

// The compiler run as from a shell, with its output thrown away. It is
// started with posix_spawn: a fork would first copy this process, which has
// held templates of 10,000 agents, and its exec would then tear the copy
// down again; that costs several milliseconds that are no part of running
// the compiler.
double RunCompilerDirectly(const wxString& compiler, const wxString& templatePath)
{
    const std::string program = compiler.ToStdString();
    const std::string path = templatePath.ToStdString();
    const std::string folder = wxPathOnly(templatePath).ToStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()),
                          nullptr};
    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    int status = 0;
    if (error == 0)
        waitpid(pid, &status, 0);
    const double ms = MsSince(start);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("  (!) the compiler run directly failed\n");
    return ms;
}

// Adds the row of Compile against the compiler run directly (with that
// goal); the program's figure.
double MeasureCompile(const std::string& what, const wxString& templatePath, int runs,
                      double goal = 1.5, const wxString& compilerFolder = testing_support::BinDir())
{
    const wxString compiler = compilerFolder + "/praybuilder";
    wxConfigBase::Get()->Write("/Options/Path to PRAYBuilder", compilerFolder);
    testing_support::OpenTemplate(testing_support::Answers(), templatePath);
    RunUntilIdle();
    Dialogs().TakeMs();
    std::vector<double> program, peer;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point start = Clock::now();
        CompileProgressDialog* dialog = testing_support::StartCompile();
        if (!dialog) {
            std::printf("  (!) Compile showed no progress dialog\n");
            return 0;
        }
        RunUntil([dialog]() { return dialog->m_okButton->IsEnabled(); });
        program.push_back(MsSince(start) - Dialogs().TakeMs());
        if (dialog->m_label->GetLabel() != "Compiling successful :-)")
            std::printf("  (!) the compile failed: %s\n", dialog->m_label->GetLabel().utf8_str().data());
        testing_support::PressProgressOk(dialog);
        RunUntilIdle();

        peer.push_back(RunCompilerDirectly(compiler, g_templatePath));
    }
    AddRow("compile " + what, Median(program), Median(peer), "ms", goal);
    return Median(program);
}

// A compiler in folder that prints the bytes of output.
void MakeTalkingCompiler(const wxString& folder, const std::string& output)
{
    wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    bench::WriteFile(folder + "/output", output);
    bench::WriteFile(folder + "/praybuilder", "#!/bin/sh\ncat \"$(dirname \"$0\")/output\"\n");
    chmod((folder + "/praybuilder").fn_str(), 0755);
}

void MeasureCompilerOutput(const wxString& work, const wxString& templatePath, int runs)
{
    const size_t size = 20 * 1000 * 1000;
    std::string shortLines;
    while (shortLines.size() < size)
        shortLines += std::string(79, 'x') + "\n";
    MakeTalkingCompiler(work + "/one-line", std::string(shortLines.size() - 1, 'x') + "\nDone\n");
    MakeTalkingCompiler(work + "/short-lines", shortLines + "Done\n");
    const double one = MeasureCompile("printing 20 MB as one line", templatePath, runs, 0,
                                      work + "/one-line");
    const double many = MeasureCompile("printing 20 MB as short lines", templatePath, runs, 0,
                                       work + "/short-lines");
    AddRow("output of 20 MB, one line against short lines", one, many, "ms", 1.5);
}

void MeasureNew(const wxString& folder, int runs)
{
    const wxString script = folder + "/large.cos";
    bench::WriteFile(script, bench::LargeScript(4400 * 1000));
    std::vector<double> program, peer;
    for (int run = 0; run < runs; ++run) {
        Dialogs().TakeMs();
        Clock::time_point start = Clock::now();
        testing_support::NewFromScripts(testing_support::Answers(), {script});
        RunUntilIdle();
        program.push_back(MsSince(start) - Dialogs().TakeMs());

        start = Clock::now();
        const wxString text = ReadLinesJoined(script);
        const CosScanResult scan = ScanCosScript(text, folder + "/");
        peer.push_back(MsSince(start));
    }
    AddRow("new from a 4.4 MB script", Median(program), Median(peer), "ms", 3.0);
}

void CopySample(const wxString& to)
{
    wxFileName::Mkdir(to, 0777, wxPATH_MKDIR_FULL);
    const wxString sample = testing_support::BinDir() + "/project/tux";
    for (const char* name : {"tux_sample.txt", "tux.cos", "tux.c16", "tux_hi.wav", "tux_step.wav"})
        wxCopyFile(sample + "/" + name, to + "/" + name);
}

int RunAll(int argc, char** argv, int runs)
{
    const wxString root = bench::StartTemporaryHome();
    if (root.empty())
        return 2;
    const wxString work = root + "/work";
    // The program's folder: the compiler stand-in and the sample lie there.
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    setenv("NESTWICK_BIN_DIR", wxPathOnly(self).utf8_str().data(), 1);

    // Holding the display open keeps the X server from resetting each time
    // a child process ends.
    if (!bench::StartWx(argc, argv))
        return 2;
    Dialogs();

    std::printf("Each figure is the median of %d runs.\n\n", runs);
    std::printf("  %-44s %14s %14s %7s\n", "what", "program", "peer", "ratio");
    std::map<int, double> openMs;
    for (int count : {1000, 10000}) {
        const bench::Project& project = bench::ProjectOf(work, count);
        std::vector<double> program, peer, programKb, peerKb;
        for (int run = 0; run < runs; ++run) {
            const ChildFigures mine = RunChild("open", project.templatePath);
            const ChildFigures theirs = RunChild("peer-open", project.templatePath);
            program.push_back(mine.ms);
            peer.push_back(theirs.ms);
            programKb.push_back(mine.peakKb);
            peerKb.push_back(theirs.peakKb);
        }
        openMs[count] = Median(program);
        AddRow("open " + std::to_string(count) + " agents (start, shown, idle)", Median(program),
               Median(peer), "ms", count == 10000 ? 1.3 : 0);
        if (count == 10000) {
            AddRow("peak memory, open 10000 agents", Median(programKb) / 1024, Median(peerKb) / 1024,
                   "MB", 1.25);
            std::vector<double> chooser;
            for (int run = 0; run < runs; ++run)
                chooser.push_back(RunChild("open-chooser", project.templatePath).ms);
            AddRow("  the same through the file chooser", Median(chooser), Median(peer), "ms", 0);
        }
    }
    AddRow("growth of the open, 1000 to 10000 agents", openMs[10000], openMs[1000], "ms", 10.5);

    g_mainFrame = new MainFrame("Nestwick", wxPoint(50, 50), wxSize(800, 600));
    Show(g_mainFrame);

    const bench::Project& large = bench::ProjectOf(work, 10000);
    wxCopyFile(large.templatePath, large.templatePath + ".orig");
    MeasureSave(large, runs);

    CopySample(work + "/sample");
    MeasureCompile("the sample project", work + "/sample/tux_sample.txt", runs);
    MeasureCompile("1000 agents", bench::ProjectOf(work, 1000).templatePath, runs);

    MeasureCompilerOutput(work, work + "/sample/tux_sample.txt", runs);

    wxFileName::Mkdir(work + "/script", 0777, wxPATH_MKDIR_FULL);
    MeasureNew(work + "/script", runs);

    testing_support::DestroyMainFrame();
    PrintTable();
    bench::EndWx();
    bench::EndTemporaryHome(root);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Clock::time_point start = Clock::now();
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        const std::string mode = argv[2];
        const wxString path = wxString::FromUTF8(argv[3]);
        int wxArgc = 1;
        if (!bench::StartWx(wxArgc, argv))
            return 2;
        const int result = mode == "peer-open" ? OpenInTextControl(path, start)
                                               : OpenInProgram(path, start, mode == "open-chooser");
        // The figures are out; the process ends without tearing anything down.
        std::_Exit(result);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    return RunAll(argc, argv, runs);
}
