// Fuzzes the template parser with any template text, without a window, a
// tree or a disk: scripts come from a loader that answers from the path
// alone. (fuzz_template_reader drives the whole read into a main window.)
//
// Besides "no crash, no hang, no leak", the records must be what the tree
// can adopt:
//  - the content bits tell whether agents and eggs were read, and every
//    agent and egg is a child of the root exactly once;
//  - an agent is on for at least one game, its first among them, and holds
//    a property list of its game's length, Cosfile values and one list of
//    files per group for each game it is on for, nothing for the others;
//  - the loader is asked once for every two agent groups that name the same
//    script (the C3 and the DS group of an agent share one reading), always
//    for a path inside the template's folder, and the Cosfile values keep
//    what it answered;
//  - file lists run parallel to their flags, with names of their
//    category, and an egg has no backgrounds.
#include "fuzz_support.h"

#include "model/template_parser.h"
#include "model/text_util.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

const wxString TEMPLATE_FOLDER = "project" + wxString(wxFILE_SEP_PATH);
const wxString TEMPLATE_PATH = TEMPLATE_FOLDER + "agent.txt";

// The loads by path, counted from every thread that reads groups.
std::mutex g_loadsLock;
std::map<wxString, size_t> g_loads;
const std::string* g_input = nullptr;

// The input, for the report of a failed check (made only then).
std::string Input()
{
    return fuzz_support::Printable(*g_input);
}

// Whether a script "lies beside the template": decided by the path alone,
// so a run can be repeated, and both answers come up.
ScriptFile LoadScript(const wxString& path)
{
    {
        std::lock_guard<std::mutex> lock(g_loadsLock);
        ++g_loads[path];
    }
    // A script there is given as its bytes (as one read from disk), a
    // missing one's text as text.
    const wxString text = "script " + path;
    ScriptFile script;
    script.exists = path.length() % 2 == 0;
    if (script.exists && HoldsOnlyLatin1(text))
        script.bytes = TextToBytes(text);
    else
        script.text = text;
    return script;
}

std::string Show(const wxString& text)
{
    return fuzz_support::Printable(TextToBytes(text));
}

void CheckFileLists(const DependencyLists& lists, bool backgrounds)
{
    FUZZ_CHECK(lists.files.size() == size_t(CATEGORY_COUNT), Input());
    FUZZ_CHECK(lists.inlineFlags.size() == size_t(CATEGORY_COUNT), Input());
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        const wxArrayString& names = lists.files[category];
        const wxArrayInt& flags = lists.inlineFlags[category];
        FUZZ_CHECK(names.size() == flags.size(), Input());
        for (size_t i = 0; i < names.size(); ++i) {
            FUZZ_CHECK(CategoryOfFile(names[i]) == category,
                       Input() + "\n--- file: " + Show(names[i]));
            FUZZ_CHECK(flags[i] == 0 || flags[i] == 1, Input());
        }
    }
    if (!backgrounds)
        FUZZ_CHECK(lists.files[CATEGORY_BACKGROUNDS].empty(), Input());
}

// Whether the path has a ".." step.
bool HasParentStep(const wxString& path)
{
    for (size_t at = path.find(".."); at != wxString::npos; at = path.find("..", at + 1)) {
        const bool stepStart = at == 0 || path[at - 1] == wxFILE_SEP_PATH;
        const bool stepEnd = at + 2 == path.length() || path[at + 2] == wxFILE_SEP_PATH;
        if (stepStart && stepEnd)
            return true;
    }
    return false;
}

// The path the loader was asked for lies inside the template's folder.
void CheckScriptPath(const wxString& asked)
{
    const size_t folder = TEMPLATE_FOLDER.length();
    FUZZ_CHECK(asked.StartsWith(TEMPLATE_FOLDER), Input() + "\n--- asked: " + Show(asked));
    FUZZ_CHECK(asked.length() == folder || asked[folder] != wxFILE_SEP_PATH,
               Input() + "\n--- asked: " + Show(asked));
    FUZZ_CHECK(!HasParentStep(asked), Input() + "\n--- asked: " + Show(asked));
}

// Checks one game of an agent, counting its script's path in named;
// returns how many groups it took (0 or 1).
size_t CheckGame(const AgentRecord& agent, int game, std::map<wxString, size_t>& named)
{
    if (!agent.games[game]) {
        FUZZ_CHECK(agent.properties[game].empty() && agent.cosValues[game].empty(), Input());
        FUZZ_CHECK(agent.scriptNames[game].empty(), Input());
        return 0;
    }
    FUZZ_CHECK(agent.games[game] == 1, Input());
    const size_t props = game == GAME_C3 ? C3_PROP_COUNT : DS_PROP_COUNT;
    FUZZ_CHECK(agent.properties[game].size() == props, Input());
    const wxArrayString& cos = agent.cosValues[game];
    FUZZ_CHECK(cos.size() == size_t(COS_VALUE_COUNT) || cos.size() == size_t(COS_VALUE_COUNT) + 1,
               Input());
    // The agent's own name never holds a separator: Save cosfile writes
    // into the template's folder (or the subfolder of the fourth entry).
    const wxString& name = cos[COS_FILE_NAME];
    FUZZ_CHECK(name == agent.scriptNames[game], Input());
    FUZZ_CHECK(name.find(wxFILE_SEP_PATH) == wxString::npos, Input() + "\n--- name: " + Show(name));
    const wxString below = cos.size() > size_t(COS_RELATIVE_PATH) ? cos[COS_RELATIVE_PATH] : name;
    if (cos.size() > size_t(COS_RELATIVE_PATH))
        FUZZ_CHECK(below.EndsWith(wxString(wxFILE_SEP_PATH) + name) && below != name, Input());
    // The script was loaded from there, and its answer kept.
    const wxString path = TEMPLATE_FOLDER + below;
    CheckScriptPath(path);
    ++named[path];
    const wxString text = CosTextOf(cos, agent.cosBytes[game]);
    FUZZ_CHECK(text == "script " + path, Input() + "\n--- text: " + Show(text));
    FUZZ_CHECK(cos[COS_EXISTS] == (path.length() % 2 == 0 ? "1" : "0"), Input());
    return 1;
}

void CheckRecords(const TemplateRecords& records)
{
    short found = 0;
    std::vector<int> agentSeen(records.agents.size()), eggSeen(records.eggs.size());
    for (const TemplateItemRef& item : records.items) {
        std::vector<int>& seen = item.egg ? eggSeen : agentSeen;
        FUZZ_CHECK(item.index < seen.size(), Input());
        FUZZ_CHECK(seen[item.index]++ == 0, Input());
        found |= item.egg ? TEMPLATE_EGGS : TEMPLATE_AGENTS;
    }
    FUZZ_CHECK(records.items.size() == records.agents.size() + records.eggs.size(), Input());
    FUZZ_CHECK(found == records.content, Input());

    std::map<wxString, size_t> named;
    for (const AgentRecord& agent : records.agents) {
        FUZZ_CHECK(agent.scriptNames.size() == size_t(GAME_COUNT), Input());
        FUZZ_CHECK(agent.games.size() == size_t(GAME_COUNT), Input());
        FUZZ_CHECK(agent.properties.size() == size_t(GAME_COUNT), Input());
        FUZZ_CHECK(agent.cosValues.size() == size_t(GAME_COUNT), Input());
        FUZZ_CHECK(agent.firstGame == GAME_C3 || agent.firstGame == GAME_DS, Input());
        FUZZ_CHECK(agent.games[agent.firstGame] == 1, Input());
        FUZZ_CHECK(agent.label == agent.properties[agent.firstGame][PROP_AGENT_NAME], Input());
        const size_t groups = CheckGame(agent, GAME_C3, named) + CheckGame(agent, GAME_DS, named);
        FUZZ_CHECK(agent.files.size() == groups, Input());
        for (const DependencyLists& lists : agent.files)
            CheckFileLists(lists, true);
    }
    for (const EggRecord& egg : records.eggs) {
        FUZZ_CHECK(egg.properties.size() == size_t(EGG_PROP_COUNT), Input());
        CheckFileLists(egg.files, false);
    }

    // One load for every two groups that name a script, none for a script
    // no group names.
    FUZZ_CHECK(g_loads.size() == named.size(), Input());
    for (const auto& script : named)
        FUZZ_CHECK(g_loads[script.first] == (script.second + 1) / 2,
                   Input() + "\n--- script: " + Show(script.first));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzz_support::Bytes(data, size);
    g_input = &text;
    g_loads.clear();
    CheckRecords(ReadTemplateRecords(text, TEMPLATE_PATH, LoadScript));
    return 0;
}
