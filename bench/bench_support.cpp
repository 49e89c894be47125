/*
 * Implements the helpers the benchmarks share: a temporary folder holding HOME, with HOME and the
 * GSettings backend pointed at it; wxWidgets started and stopped around an application object that
 * only sets the application name; and agent projects written to disk on demand. ProjectOf builds
 * one CRLF template from a C3 group and a DS group per agent, and writes each agent's script and
 * image beside it. Each project is cached by agent count, so later benchmarks reuse the same
 * files.
 */
#include "bench/bench_support.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

namespace bench {

namespace {

std::string AgentName(int i)
{
    char name[32];
    // Zero padding keeps names the same width up to 99999, so 42 gives agent00042.
    std::snprintf(name, sizeof name, "agent%05d", i);
    return name;
}

std::string Group(const std::string& keyword, const std::string& name)
{
    // Only AGNT is treated as C3. Any other keyword gets the " DS" suffix, a German description
    // and sprite and camera fields instead of bioenergy.
    const bool c3 = keyword == "AGNT";
    std::string g = "group " + keyword + " \"" + name + (c3 ? "" : " DS") + "\"\r\n\"Agent Type\" 0\r\n\r\n";
    g += "\"Agent Description\" \"The agent " + name + ".\\nIt moves about.\"\r\n";
    if (!c3)
        g += "\"Agent Description-de\" \"Der Agent " + name + ".\"\r\n";
    g += "\"Agent Animation File\" \"" + name + ".c16\"\r\n"
         "\"Agent Animation Gallery\" \"" + name + "\"\r\n"
         "\"Agent Animation String\" \"0 1 2 3\"\r\n";
    g += c3 ? "\"Agent Bioenergy Value\" 100\r\n" : "\"Agent Sprite First Image\" 0\r\n\"Camera X\" 0\r\n\"Camera Y\" 120\r\n";
    g += "\r\n\"Script Count\" 1\r\n\"Script 1\" @ \"" + name + ".cos\"\r\n\r\n"
         "\"Dependency Count\" 2\r\n"
         "\"Dependency 1\" \"" + name + ".c16\"\r\n\"Dependency Category 1\" 2\r\n"
         "\"Dependency 2\" \"shared.wav\"\r\n\"Dependency Category 2\" 1\r\n\r\n\r\n"
         "\"Remove script\" \"enum 2 21 1000 kill targ next  scrx 2 21 1000 1\"\r\n\r\n\r\n";
    return g;
}

std::string Script(const std::string& name, int i)
{
    // Each agent gets its own class number: agent 0 gets 1000 and agent 5 gets 1005.
    std::string classNumber = std::to_string(1000 + i);
    return "* " + name + "\r\n"
           "inst\r\n"
           "new: simp 2 21 " + classNumber + " \"" + name + "\" 4 0 500\r\n"
           "mvto 100 100\r\n"
           "scrp 2 21 " + classNumber + " 1\r\n"
           "  sndc \"shared\"\r\n"
           "  anim [0 1 2 3]\r\n"
           "endm\r\n"
           "rscr\r\n"
           "enum 2 21 " + classNumber + " kill targ next\r\n";
}

} // namespace

wxString StartTemporaryHome()
{
    // mkdtemp rewrites the XXXXXX in place, so this must be a writable array rather than a string
    // literal.
    char rootTemplate[] = "/tmp/nestwick-bench-XXXXXX";
    char* root = mkdtemp(rootTemplate);
    if (!root) {
        std::perror("mkdtemp");
        return wxString();
    }
    const wxString home = wxString(root) + "/home";
    wxFileName::Mkdir(home, 0700);
    setenv("HOME", home.fn_str(), 1);
    // The memory backend keeps GLib settings from being read from or written to disk.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    return root;
}

void EndTemporaryHome(const wxString& root)
{
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override
    {
        SetAppName("nestwick");
        return true;
    }
};

} // namespace

bool StartWx(int& argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    // wxEntryStart initialises the library without running an event loop; CallOnInit then runs
    // BenchApp::OnInit.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot initialise wxWidgets (is there a display?)\n");
        return false;
    }
    return true;
}

void EndWx()
{
    // Events still queued are handled before OnExit and library cleanup tear the application down.
    wxTheApp->ProcessPendingEvents();
    wxTheApp->OnExit();
    wxEntryCleanup();
}

void WriteFile(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.ToStdString(), std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

const Project& ProjectOf(const wxString& folder, int count)
{
    // The cache is keyed by count alone, so a later call with the same count but another folder
    // returns the first project.
    static std::map<int, std::unique_ptr<Project>> projects;
    std::unique_ptr<Project>& project = projects[count];
    if (project)
        return *project;
    project.reset(new Project);
    project->folder = folder + "/agents" + std::to_string(count);
    project->templatePath = project->folder + "/agents.txt";
    wxFileName::Mkdir(project->folder, 0777, wxPATH_MKDIR_FULL);
    WriteFile(project->folder + "/shared.wav", "RIFF");
    std::string text = "\"en-GB\"\r\n\r\n";
    const std::string separator =
        "\r\n\r\n\r\n(- ooooooooooooooooooooo Next Agent ooooooooooooooooooooo -)\r\n\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string name = AgentName(i);
        if (i)
            text += separator;
        text += Group("AGNT", name) + Group("DSAG", name) + "inline FILE \"" + name + ".c16\" \"" +
                name + ".c16\"\r\ninline FILE \"shared.wav\" \"shared.wav\"\r\n";
        wxString script = project->folder + "/" + name + ".cos";
        WriteFile(script, Script(name, i));
        WriteFile(project->folder + "/" + name + ".c16", "C16");
        project->scripts.push_back(script);
    }
    WriteFile(project->templatePath, text);
    return *project;
}

std::string LargeScript(size_t bytes)
{
    std::string text = "* A large script\r\ninst\r\nnew: simp 2 21 1000 \"large\" 4 0 500\r\n";
    // Whole event blocks are appended until the size reaches bytes, so the result can overshoot by
    // up to one block plus the closing lines. Event numbers cycle from 1 to 200, so i = 200 gives
    // event 1 again.
    for (int i = 0; text.size() < bytes; ++i) {
        const std::string event = std::to_string(i % 200 + 1);
        text += "scrp 2 21 1000 " + event + "\r\n  sndc \"shared\"\r\n";
        for (int line = 0; line < 20; ++line)
            text += "  setv va" + std::to_string(line % 100) + " " + std::to_string(i + line) +
                    "\r\n  doif va00 gt 10 addv va01 1 endi\r\n";
        text += "endm\r\n";
    }
    text += "rscr\r\nenum 2 21 1000 kill targ next\r\n";
    return text;
}

} // namespace bench
