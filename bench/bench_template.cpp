// How reading, writing and scanning scale with the size of a template.
//
// For 100, 1,000 and 10,000 agents a template and the agents' scripts (with
// an image each and a shared sound beside them) are made in a temporary
// folder. Reading must stay linear: 10,000 agents may cost about ten times
// what 1,000 cost, not a hundred.
//
// Run under a display:   xvfb-run -a build/bin/bench_template
#include "bench/bench_support.h"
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

const bench::Project& ProjectOf(int count)
{
    return bench::ProjectOf(g_workFolder, count);
}

void ReadTemplate(benchmark::State& state)
{
    const bench::Project& project = ProjectOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(g_tree->ReadTemplate(project.templatePath));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(wxFileName::GetSize(project.templatePath).GetValue());
}

void GenerateTemplate(benchmark::State& state)
{
    const bench::Project& project = ProjectOf(int(state.range(0)));
    g_tree->ReadTemplate(project.templatePath);
    for (auto _ : state)
        g_tree->GenerateTemplate();
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["chars"] = double(g_tree->GetTemplateText().length());
}

void ScanScripts(benchmark::State& state)
{
    const bench::Project& project = ProjectOf(int(state.range(0)));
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

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);

    // Everything, the configuration store included, lives in a temporary
    // HOME that is removed at the end.
    const wxString root = bench::StartTemporaryHome();
    if (root.empty())
        return 2;
    g_workFolder = root + "/work";
    if (!bench::StartWx(argc, argv))
        return 2;
    // A hidden frame holds the tree, as the main window does.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    g_tree = new AgentTree(frame, ID_AGENT_TREE, wxDefaultPosition, wxSize(300, 500), "None opened");

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    frame->Destroy();
    bench::EndWx();
    bench::EndTemporaryHome(root);
    return 0;
}
