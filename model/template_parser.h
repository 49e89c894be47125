// Reading a PRAY template's text into plain records: the agents and eggs
// the tree will show, each with the value lists its nodes hold. No window
// and no tree take part, so every rule of the reader can be checked with
// tables; AgentTree::ReadTemplate adopts the records into the tree.
//
// The text is walked once from left to right to find the groups. What each
// group holds is read on its own (on several threads for a large template),
// and then handed, in file order, to the group reader of its kind; all of
// them share one read context (the INLINE names collected once, the agents
// made so far).
#pragma once

#include "model/node_data.h"
#include "model/template_values.h"

#include <wx/string.h>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A script as the reader finds it beside the template. Its text is kept as
// a Cosfile node keeps it (CosTextOf): text when that is not empty (the
// message why the script is missing), else bytes, each the character of
// its code (a script that was read: a quarter of the memory of the text).
struct ScriptFile {
    wxString text;
    // Shared, not copied, with the other group that names the script.
    SharedBytes bytes;
    bool exists = false;  // COS_EXISTS
};

// Loads the script at a path (the template's folder followed by the name
// the template gives); AgentTree::ReadTemplate loads from disk, tests and
// the fuzzer from memory. A large template's groups are read on several
// threads at once, so a loader may be called from any of them, in any
// order.
using ScriptLoader = std::function<ScriptFile(const wxString& path)>;

// One agent: the agent node's entry, its Creatorinfo and Cosfile value
// lists by game, and the dependency lists of its groups.
struct AgentRecord {
    // A record that holds nothing, as one is left once the tree has taken
    // it over: it takes no memory of its own, so putting it in place of a
    // record frees that record's lists.
    AgentRecord();
    // A new agent read from a group of firstGame: every list has its
    // entries by game.
    explicit AgentRecord(int firstGame);
    // The name of the group that made the agent.
    wxString label;
    // The game of the group that made the agent; a twin fills the other.
    int firstGame;
    // The agent node's entry: [C3 script name, DS script name] and
    // [C3 on, DS on].
    wxArrayString scriptNames;
    wxArrayInt games;
    // By game; the list of a game no group was read for stays empty. Held
    // in place: a record is made for every agent of a template.
    std::array<wxArrayString, GAME_COUNT> properties;
    std::array<wxArrayString, GAME_COUNT> cosValues;
    // By game, the script's bytes beside its cos values (ScriptFile).
    std::array<SharedBytes, GAME_COUNT> cosBytes;
    // Each group's dependency files with their INLINE flags, in file order:
    // merged into the Additional files folder one after the other.
    std::vector<DependencyLists> files;
};

// One egg: its Egglayerinfo list and its files (no backgrounds).
struct EggRecord {
    wxArrayString properties;
    DependencyLists files;
};

// A child of the root, in the order the groups made them.
struct TemplateItemRef {
    bool egg;
    size_t index;  // into TemplateRecords::agents or ::eggs
};

struct TemplateRecords {
    // TemplateContent bits: 0 when the text holds no group.
    short content = 0;
    // Deques: what is read stays in place while later groups are added.
    std::deque<AgentRecord> agents;
    std::deque<EggRecord> eggs;
    std::vector<TemplateItemRef> items;
};

// The keys an agent group's script name is found under, without regard to
// the case of ASCII letters: the name's own and, for a name whose base ends
// in the group's game ("_c3", "_ds"), the other game's variant ("" when
// there is none). They are made while the group is read, on any thread, as
// UTF-8: a short name's key needs no allocation of its own. Their hashes
// are made with them.
struct TwinKeys {
    std::string name;
    std::string variant;
    size_t nameHash = 0;
    size_t variantHash = 0;
};
TwinKeys TwinKeysOf(const wxString& scriptName, int game);

// The agents of one read by the script name of the one game they hold so
// far, to find the agent a group of the other game completes without
// looking at every agent for every group.
class TwinIndex {
public:
    // Room for this many agents' entries, so their list is not copied as it
    // fills.
    void Reserve(size_t agents);

    void Add(size_t agent, int game, const TwinKeys& keys);

    // The first agent (in the order they were added) that holds the other
    // game's part of this script and whose own slot for game is still free;
    // npos when there is none.
    size_t Find(const std::deque<AgentRecord>& agents, int game, const TwinKeys& keys);

    static constexpr size_t npos = size_t(-1);

private:
    // The agents of all names in the order they were added; each name's
    // entries are chained from one to the next.
    struct Entry {
        size_t agent;
        size_t next;
    };
    // The first and last entry of one name; entries before first are taken
    // for good.
    struct Chain {
        size_t first;
        size_t last;
    };
    // One game's names: each with its hash and chain, found through an
    // open table of their positions (plus one; 0 is a free slot). The
    // table is at most half full; its size is a power of two.
    struct Names {
        std::vector<std::string> keys;
        std::vector<size_t> hashes;
        std::vector<Chain> chains;
        std::vector<size_t> table;
    };

    // The position in names.keys of the key; npos when it is not there.
    static size_t Position(const Names& names, const std::string& key, size_t hash);
    static void Insert(Names& names, size_t position);
    // The position in m_entries of the first free agent; npos for none.
    size_t FirstFree(const std::deque<AgentRecord>& agents, int heldGame, int game,
                     const std::string& key, size_t hash);

    Names m_byName[GAME_COUNT];
    std::vector<Entry> m_entries;
};

// What the group readers of one read share. It is made once per template.
struct TemplateReadContext {
    // inlineNames are those of the whole text (taken over).
    TemplateReadContext(InlineNames& inlineNames, const wxString& templatePath,
                        const ScriptLoader& loadScript);

    InlineNames inlineNames;
    // The template's folder with its separator ("" for a bare file name).
    wxString templateFolder;
    ScriptLoader loadScript;
    TwinIndex twins;
    TemplateRecords records;
};

// What one group's text (from its name to the next keyword, as the
// template's bytes) holds, read
// without looking at any other group: its property list (Creatorinfo or
// Egglayerinfo), for an agent group its Cosfile values with the script
// loaded, and its dependency files.
struct GroupValues {
    wxArrayString properties;
    wxArrayString cosValues;
    SharedBytes cosBytes;
    DependencyLists files;
    // An agent group's script name as its twin is found by, made here
    // rather than while the groups are put together one after the other.
    TwinKeys twinKeys;
};
GroupValues ReadGroupValues(GroupKind kind, std::string_view groupText,
                            const TemplateReadContext& context);

// The group readers, called once per group in file order. Each takes the
// values of its group and adds them to the context's records: an AGNT or
// DSAG group a new agent or the other game of its twin, an EGGS group a new
// egg.
void ReadC3Group(GroupValues& values, TemplateReadContext& context);
void ReadDSGroup(GroupValues& values, TemplateReadContext& context);
void ReadEggGroup(GroupValues& values, TemplateReadContext& context);

// The whole template text (the file's lines joined with CR LF, as bytes)
// read into records; templatePath is the file's path, beside which the
// scripts are loaded. The groups' values are read on up to threads threads
// (0: as many as the machine has cores, once the template has enough groups
// to be worth it); the records are the same for any number.
TemplateRecords ReadTemplateRecords(const std::string& text, const wxString& templatePath,
                                    const ScriptLoader& loadScript, unsigned threads = 0);

// The CPUs this process may run on (taskset, a container's share), which
// may be fewer than the machine has.
unsigned UsableCores();

// The script's path below the template's folder, as the template names it
// (a backslash taken as the folder separator). A name that would lead out
// of that folder (an absolute path or a ".." step) keeps only its file
// name (none when that is ".." itself), so neither reading nor Save cosfile
// ever touches a file elsewhere.
wxString ScriptPathPart(wxString name);
