// How reading, writing and scanning scale with the size of a template.
//
// For 100, 1,000 and 10,000 agents a template and the agents' scripts (with
// an image each and a shared sound beside them) are made in a temporary
// folder. Reading must stay linear: 10,000 agents may cost about ten times
// what 1,000 cost, not a hundred.
//
// Run under a display:   xvfb-run -a build/bin/bench_template
#include "model/agent_tree.h"
#include "model/ids.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

AgentTree* g_tree = nullptr;
wxString g_workFolder;

void WriteFile(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.ToStdString(), std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string AgentName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "agent%05d", i);
    return name;
}

std::string Group(const std::string& keyword, const std::string& name)
{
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

// A folder with a template of count agents (C3 and DS each) and their
// scripts; made once per size.
struct Project {
    wxString folder;
    wxString templatePath;
    std::vector<wxString> scripts;
};

const Project& ProjectOf(int count)
{
    static std::map<int, std::unique_ptr<Project>> projects;
    std::unique_ptr<Project>& project = projects[count];
    if (project)
        return *project;
    project.reset(new Project);
    project->folder = g_workFolder + "/agents" + std::to_string(count);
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
    project->templatePath = project->folder + "/agents.txt";
    WriteFile(project->templatePath, text);
    return *project;
}

void ReadTemplate(benchmark::State& state)
{
    const Project& project = ProjectOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(g_tree->ReadTemplate(project.templatePath));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(wxFileName::GetSize(project.templatePath).GetValue());
}

void GenerateTemplate(benchmark::State& state)
{
    const Project& project = ProjectOf(int(state.range(0)));
    g_tree->ReadTemplate(project.templatePath);
    for (auto _ : state)
        g_tree->GenerateTemplate();
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["chars"] = double(g_tree->GetTemplateText().length());
}

void ScanScripts(benchmark::State& state)
{
    const Project& project = ProjectOf(int(state.range(0)));
    for (auto _ : state) {
        bool append = false;
        for (const wxString& script : project.scripts) {
            g_tree->AddAgentFromCosFile(script, append, AGENTTYPE_C3_AND_DS);
            append = true;
        }
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(ReadTemplate)->Apply(Sizes);
BENCHMARK(GenerateTemplate)->Apply(Sizes);
BENCHMARK(ScanScripts)->Apply(Sizes);

class BenchApp : public wxApp {
public:
    bool OnInit() override
    {
        SetAppName("nestwick");
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);

    // Everything, the configuration store included, lives in a temporary
    // HOME that is removed at the end.
    char homeTemplate[] = "/tmp/nestwick-bench-XXXXXX";
    char* home = mkdtemp(homeTemplate);
    if (!home) {
        std::perror("mkdtemp");
        return 2;
    }
    setenv("HOME", home, 1);
    g_workFolder = wxString(home) + "/work";

    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot initialise wxWidgets (is there a display?)\n");
        return 2;
    }
    // A hidden frame holds the tree, as the main window does.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    g_tree = new AgentTree(frame, ID_AGENT_TREE, wxDefaultPosition, wxSize(300, 500), "None opened");

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
