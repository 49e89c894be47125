#include "model/template_parser.h"

#include "model/text_util.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <mutex>
#include <new>
#include <sched.h>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace {

// The name with every ASCII capital made small (AsciiLowerCase), in UTF-8.
std::string TwinKey(const wxString& name)
{
    std::string key;
    key.reserve(name.length());
    for (const wxUniChar c : name) {
        const wxUint32 code = c.GetValue();
        if (code >= 'A' && code <= 'Z')
            key += char(code + ('a' - 'A'));
        else if (code < 0x80)
            key += char(code);
        else {
            char encoded[4];
            key.append(encoded, EncodeUtf8(code, encoded));
        }
    }
    return key;
}

// Lists of one entry per game, allocated at that size: a list that grows
// by Add takes room for 16.
wxArrayString TwoEmpty()
{
    wxArrayString strings;
    strings.Alloc(GAME_COUNT);
    strings.Add(wxString(), GAME_COUNT);
    return strings;
}

wxArrayInt TwoZeros()
{
    wxArrayInt numbers;
    numbers.Alloc(GAME_COUNT);
    numbers.Add(0, GAME_COUNT);
    return numbers;
}

// The Cosfile values of a group: the script loaded from beside the
// template (a subfolder kept), the agent keeping only its file name; the
// script's bytes go to bytes.
wxArrayString CosValuesOfGroup(std::string_view groupText, const TemplateReadContext& context,
                               SharedBytes& bytes)
{
    const wxString scriptPath = ScriptPathPart(ScriptName(groupText));
    ScriptFile script = context.loadScript(context.templateFolder + scriptPath);
    // The text is swapped in, not copied.
    wxArrayString values = MakeCosValues(wxString(), script.exists, scriptPath);
    values[COS_TEXT].swap(script.text);
    bytes.swap(script.bytes);
    return values;
}

// The shared body of the C3 and DS group readers.
void AddAgentGroup(int game, GroupValues& values, TemplateReadContext& context)
{
    std::deque<AgentRecord>& agents = context.records.agents;
    size_t agent = context.twins.Find(agents, game, values.twinKeys);
    if (agent == TwinIndex::npos) {
        agent = agents.size();
        agents.emplace_back(game);
        agents[agent].label = values.properties[PROP_AGENT_NAME];
        context.records.items.push_back(TemplateItemRef{false, agent});
        context.twins.Add(agent, game, values.twinKeys);
    }
    // A new agent takes this game's slot; a twin, whose other game came
    // first, gets it filled. The names are copied here, not while the group
    // is read: the tree copies them again, and memory freed from a reading
    // thread's heap stays with that heap, which nothing uses after the read.
    AgentRecord& record = agents[agent];
    record.scriptNames[game] = values.cosValues[COS_FILE_NAME];
    record.games[game] = 1;
    record.properties[game].swap(values.properties);
    record.cosValues[game].swap(values.cosValues);
    record.cosBytes[game].swap(values.cosBytes);
    record.files.push_back(std::move(values.files));
    context.records.content |= TEMPLATE_AGENTS;
}

// Whether one of the path's steps (the parts between separators) is "..".
bool HasParentStep(const wxString& path)
{
    for (size_t start = 0;;) {
        const size_t end = path.find(wxFILE_SEP_PATH, start);
        const size_t stepEnd = end == wxString::npos ? path.length() : end;
        if (stepEnd - start == 2 && path[start] == '.' && path[start + 1] == '.')
            return true;
        if (end == wxString::npos)
            return false;
        start = end + 1;
    }
}

// Where a group's text lies in the template: from its name to the next
// keyword anywhere in the text, or to the end.
struct GroupSpan {
    GroupKind kind;
    size_t start;
    size_t end;
};

// The groups of a template, in file order. A keyword starts a group only
// when a quote (the one that opens the group's name) follows it. Without
// one the reading ends there, so a text whose first keyword has none holds
// no group and is no template.
std::vector<GroupSpan> FindGroups(const std::string& text)
{
    std::vector<GroupSpan> groups;
    GroupKeywordFinder keywords(text);
    size_t keywordPos = std::string::npos;
    GroupKind kind = keywords.Next(0, &keywordPos);
    size_t nameStart = GroupNameStart(text, keywordPos);
    while (kind != GROUP_NONE && nameStart != std::string::npos) {
        size_t nextPos = std::string::npos;
        const GroupKind nextKind = keywords.Next(nameStart, &nextPos);
        const size_t end = nextKind == GROUP_NONE ? text.length() : nextPos;
        groups.push_back(GroupSpan{kind, nameStart, end});
        kind = nextKind;
        nameStart = GroupNameStart(text, nextPos);
    }
    return groups;
}

// Reads a group's values into values (which a wxArrayString assignment
// would copy).
void ReadSpanValues(const std::string& text, const GroupSpan& span,
                    const TemplateReadContext& context, GroupValues& values)
{
    const std::string_view group = std::string_view(text).substr(span.start, span.end - span.start);
    GroupValues read = ReadGroupValues(span.kind, group, context);
    values.properties.swap(read.properties);
    values.cosValues.swap(read.cosValues);
    values.cosBytes.swap(read.cosBytes);
    values.files = std::move(read.files);
    values.twinKeys = std::move(read.twinKeys);
}

// Hands the script over, its text swapped rather than copied (a wxString
// that is moved is copied).
void TakeScript(ScriptFile& to, ScriptFile& from)
{
    to.exists = from.exists;
    to.text.swap(from.text);
    to.bytes.swap(from.bytes);
}

// Each script is read from disk once per template, although the C3 and the
// DS group of an agent both name it, perhaps on two threads at once. The
// first group to ask reads it and leaves a copy for the second, which takes
// the copy over (the text copied, the bytes shared: both groups keep the
// same bytes); a script named a third time is read again. Every reading
// thread asks for each of its scripts, so the lock is held only to look in
// the list: the copy is made, and the taken-over entry freed, outside it,
// and the paths are spread over several lists, each with its own lock.
class ScriptsReadOnce {
public:
    explicit ScriptsReadOnce(const ScriptLoader& load) : m_load(load) {}

    ScriptFile Load(const wxString& path)
    {
        // Every way out returns this one script, so it is not copied on its
        // way to the caller.
        ScriptFile script;
        const std::wstring key = path.ToStdWstring();
        Shard& shard = m_shards[std::hash<std::wstring>()(key) % SHARDS];
        std::unique_lock<std::mutex> lock(shard.lock);
        auto waiting = [&shard, &key]() {
            const auto it = shard.scripts.find(key);
            return it == shard.scripts.end() || it->second.read;
        };
        shard.readDone.wait(lock, waiting);
        const auto it = shard.scripts.find(key);
        if (it != shard.scripts.end()) {
            auto taken = shard.scripts.extract(it);
            lock.unlock();
            TakeScript(script, taken.mapped().script);
            return script;
        }
        shard.scripts[key];
        lock.unlock();
        try {
            ScriptFile loaded = m_load(path);
            ScriptFile copy = loaded;
            lock.lock();
            Entry& entry = shard.scripts[key];
            entry.read = true;
            TakeScript(entry.script, copy);
            lock.unlock();
            shard.readDone.notify_all();
            TakeScript(script, loaded);
            return script;
        } catch (...) {
            if (!lock.owns_lock())
                lock.lock();
            shard.scripts.erase(key);
            lock.unlock();
            shard.readDone.notify_all();
            throw;
        }
    }

private:
    struct Entry {
        bool read = false;
        ScriptFile script;
    };
    struct Shard {
        std::mutex lock;
        std::condition_variable readDone;
        std::unordered_map<std::wstring, Entry> scripts;
    };
    static constexpr size_t SHARDS = 64;
    const ScriptLoader& m_load;
    Shard m_shards[SHARDS];
};

// Below this many groups a template is read on one thread: starting the
// others would cost more than they save.
const size_t GROUPS_PER_THREAD = 64;

unsigned ThreadsFor(size_t groups, unsigned asked)
{
    if (asked == 0) {
        const unsigned cores = UsableCores();
        asked = unsigned(std::min<size_t>(cores, groups / GROUPS_PER_THREAD));
    }
    return std::max(1u, unsigned(std::min<size_t>(asked, groups)));
}

// The reading threads allocate much and quickly. Each thread's heap grows
// by a call into the kernel that holds up every other thread (and the page
// faults of all of them); by default it grows 128 KB at a time. Larger steps
// take address space only: memory is still used as it is touched. The step
// is also what a heap keeps of the memory freed at its end, though, which
// would stay with the process for good: once the groups are read, the heaps
// go back to the usual step.
class HeapsGrowInLargeSteps {
public:
    HeapsGrowInLargeSteps() { SetStep(16 << 20); }
    ~HeapsGrowInLargeSteps() { SetStep(128 << 10); }
    HeapsGrowInLargeSteps(const HeapsGrowInLargeSteps&) = delete;
    HeapsGrowInLargeSteps& operator=(const HeapsGrowInLargeSteps&) = delete;

private:
    static void SetStep(int bytes)
    {
#ifdef __GLIBC__
        mallopt(M_TOP_PAD, bytes);
#else
        (void)bytes;
#endif
    }
};

// Below this many bytes the whole text is walked on one thread.
const size_t BYTES_FOR_TWO_WALKS = 1 << 20;

// The groups of the text (FindGroups) and its INLINE names: two walks over
// the whole text, at once on two threads for a large text when threads
// (as ReadTemplateRecords takes it) allows more than one.
InlineNames FindGroupsAndInlineNames(const std::string& text, std::vector<GroupSpan>& groups,
                                     unsigned threads)
{
    const bool twoWalks =
        threads != 1 && text.size() >= BYTES_FOR_TWO_WALKS && UsableCores() > 1;
    if (!twoWalks) {
        groups = FindGroups(text);
        return InlineNames(text);
    }
    std::unique_ptr<InlineNames> names;
    std::exception_ptr failure;
    std::thread collector;
    try {
        collector = std::thread([&]() {
            try {
                names.reset(new InlineNames(text));
            } catch (...) {
                failure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // Without the thread, both walks are made here.
    }
    try {
        groups = FindGroups(text);
    } catch (...) {
        if (collector.joinable())
            collector.join();
        throw;
    }
    if (collector.joinable())
        collector.join();
    else
        names.reset(new InlineNames(text));
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*names);
}

// Hands a group's values to the group reader of its kind.
void PutGroup(GroupKind kind, GroupValues& values, TemplateReadContext& context)
{
    switch (kind) {
    case GROUP_AGNT:
        ReadC3Group(values, context);
        break;
    case GROUP_DSAG:
        ReadDSGroup(values, context);
        break;
    default:
        ReadEggGroup(values, context);
        break;
    }
}

// Room for every group's values, taken from the system by this thread and
// returned as a whole. Memory the reading threads' heaps give stays with
// those heaps once freed, and nothing uses them after the read; and made
// here at once, the values would be laid out in all of the room before any
// thread starts. A reading thread makes each group's values in their place
// before it reads them, and this thread takes them apart once handed over.
class GroupValuesRoom {
public:
    explicit GroupValuesRoom(size_t count)
        : m_room(std::allocator<GroupValues>().allocate(count)), m_made(count, 0), m_count(count)
    {
    }
    GroupValuesRoom(const GroupValuesRoom&) = delete;
    GroupValuesRoom& operator=(const GroupValuesRoom&) = delete;
    ~GroupValuesRoom()
    {
        for (size_t i = 0; i < m_count; ++i)
            Unmake(i);
        std::allocator<GroupValues>().deallocate(m_room, m_count);
    }

    GroupValues& Make(size_t i)
    {
        new (m_room + i) GroupValues();
        m_made[i] = 1;
        return m_room[i];
    }
    GroupValues& operator[](size_t i) { return m_room[i]; }
    void Unmake(size_t i)
    {
        if (!m_made[i])
            return;
        m_room[i].~GroupValues();
        m_made[i] = 0;
    }

private:
    GroupValues* m_room;
    // One flag a group, each set and cleared by one thread at a time.
    std::vector<char> m_made;
    size_t m_count;
};

// Reads the values of every group, each on its own, and hands them in file
// order to the group readers. The values are read on the given number of
// threads, which take the groups in small batches as they come free. This
// thread hands each batch over as soon as it and all before it are read,
// and reads a batch itself while the next one to hand over is not ready, so
// the groups are put together while the others are still being read. An
// exception (no memory) stops them all and is thrown again here.
void ReadAndPutGroups(const std::string& text, const std::vector<GroupSpan>& groups,
                      TemplateReadContext& context, unsigned threads)
{
    if (threads <= 1) {
        for (const GroupSpan& group : groups) {
            GroupValues values;
            ReadSpanValues(text, group, context, values);
            PutGroup(group.kind, values, context);
        }
        return;
    }
    const HeapsGrowInLargeSteps largeSteps;
    const size_t batch = 16;
    const size_t batches = (groups.size() + batch - 1) / batch;
    // Each group's values, from when it is read until it is handed over.
    GroupValuesRoom values(groups.size());
    std::unique_ptr<std::atomic<bool>[]> read(new std::atomic<bool>[batches]);
    for (size_t b = 0; b < batches; ++b)
        read[b] = false;
    std::atomic<size_t> next(0);
    std::atomic<bool> failed(false);
    std::exception_ptr failure;
    // Guards failure, and the wait for a batch to be read.
    std::mutex lock;
    std::condition_variable batchRead;
    auto wakeThisThread = [&]() {
        { std::lock_guard<std::mutex> guard(lock); }
        batchRead.notify_one();
    };
    auto fail = [&]() {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!failure)
                failure = std::current_exception();
            failed = true;
        }
        batchRead.notify_one();
    };
    // The readers only look at the context's shared parts (the INLINE
    // names, the folder, the loader); only this thread adds records.
    const TemplateReadContext& shared = context;
    auto readBatch = [&](size_t b) {
        const size_t to = std::min(groups.size(), (b + 1) * batch);
        for (size_t i = b * batch; i < to; ++i)
            ReadSpanValues(text, groups[i], shared, values.Make(i));
        read[b] = true;
    };
    auto work = [&]() {
        try {
            for (;;) {
                const size_t b = next.fetch_add(1);
                if (b >= batches || failed)
                    return;
                readBatch(b);
                wakeThisThread();
            }
        } catch (...) {
            fail();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (unsigned i = 1; i < threads; ++i) {
        // A thread the system refuses (too many processes for the user,
        // say) is done without: the threads that did start, this one at
        // least, read every group.
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    try {
        for (size_t put = 0; put < batches && !failed;) {
            if (read[put]) {
                const size_t to = std::min(groups.size(), (put + 1) * batch);
                for (size_t i = put * batch; i < to; ++i) {
                    PutGroup(groups[i].kind, values[i], context);
                    values.Unmake(i);
                }
                ++put;
                continue;
            }
            const size_t b = next.fetch_add(1);
            if (b < batches) {
                readBatch(b);
                continue;
            }
            // Every batch is taken: wait until the next one is read.
            std::unique_lock<std::mutex> waiting(lock);
            batchRead.wait(waiting, [&]() { return read[put] || failed; });
        }
    } catch (...) {
        fail();
    }
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

AgentRecord::AgentRecord() : firstGame(GAME_C3) {}

AgentRecord::AgentRecord(int firstGame)
    : firstGame(firstGame), scriptNames(TwoEmpty()), games(TwoZeros())
{
    // Most agents are read from a group of each game.
    files.reserve(GAME_COUNT);
}

// ---- Twins ----

TwinKeys TwinKeysOf(const wxString& scriptName, int game)
{
    TwinKeys keys;
    keys.name = TwinKey(scriptName);
    keys.nameHash = std::hash<std::string>()(keys.name);
    const wxString variant = TwinVariant(scriptName, game);
    if (!variant.empty()) {
        keys.variant = TwinKey(variant);
        keys.variantHash = std::hash<std::string>()(keys.variant);
    }
    return keys;
}

void TwinIndex::Reserve(size_t agents)
{
    m_entries.reserve(agents);
}

size_t TwinIndex::Position(const Names& names, const std::string& key, size_t hash)
{
    if (names.table.empty())
        return npos;
    const size_t mask = names.table.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const size_t held = names.table[slot];
        if (held == 0)
            return npos;
        if (names.hashes[held - 1] == hash && names.keys[held - 1] == key)
            return held - 1;
    }
}

void TwinIndex::Insert(Names& names, size_t position)
{
    const size_t mask = names.table.size() - 1;
    size_t slot = names.hashes[position] & mask;
    while (names.table[slot] != 0)
        slot = (slot + 1) & mask;
    names.table[slot] = position + 1;
}

void TwinIndex::Add(size_t agent, int game, const TwinKeys& keys)
{
    const size_t added = m_entries.size();
    m_entries.push_back(Entry{agent, npos});
    Names& names = m_byName[game];
    const size_t known = Position(names, keys.name, keys.nameHash);
    if (known != npos) {
        Chain& chain = names.chains[known];
        if (chain.first == npos)
            chain.first = added;
        else
            m_entries[chain.last].next = added;
        chain.last = added;
        return;
    }
    names.keys.push_back(keys.name);
    names.hashes.push_back(keys.nameHash);
    names.chains.push_back(Chain{added, added});
    if (2 * names.keys.size() > names.table.size()) {
        // Twice as large, and every name placed again.
        names.table.assign(std::max<size_t>(64, 2 * names.table.size()), 0);
        for (size_t position = 0; position < names.keys.size(); ++position)
            Insert(names, position);
    } else {
        Insert(names, names.keys.size() - 1);
    }
}

size_t TwinIndex::Find(const std::deque<AgentRecord>& agents, int game, const TwinKeys& keys)
{
    const int other = game == GAME_C3 ? GAME_DS : GAME_C3;
    // Entries are numbered in the order they were added.
    size_t best = FirstFree(agents, other, game, keys.name, keys.nameHash);
    if (!keys.variant.empty())
        best = std::min(best, FirstFree(agents, other, game, keys.variant, keys.variantHash));
    return best == npos ? npos : m_entries[best].agent;
}

// Agents whose slot for game is taken stay taken, so they are passed over
// once and for all.
size_t TwinIndex::FirstFree(const std::deque<AgentRecord>& agents, int heldGame, int game,
                            const std::string& key, size_t hash)
{
    Names& names = m_byName[heldGame];
    const size_t position = Position(names, key, hash);
    if (position == npos)
        return npos;
    Chain& chain = names.chains[position];
    while (chain.first != npos && agents[m_entries[chain.first].agent].games[game] != 0)
        chain.first = m_entries[chain.first].next;
    return chain.first;
}

// ---- The group readers ----

TemplateReadContext::TemplateReadContext(InlineNames& inlineNames, const wxString& templatePath,
                                         const ScriptLoader& loadScript)
    : inlineNames(std::move(inlineNames)), templateFolder(FolderWithSeparator(templatePath)),
      loadScript(loadScript)
{
}

GroupValues ReadGroupValues(GroupKind kind, std::string_view groupText,
                            const TemplateReadContext& context)
{
    // The lists are swapped in: a wxArrayString is copied when assigned.
    GroupValues values;
    if (kind == GROUP_EGGS) {
        wxArrayString properties = EggPropertiesFromGroup(groupText);
        values.properties.swap(properties);
        // An egg has no backgrounds; every other file is kept, twice if listed twice.
        values.files = ReadDependencies(groupText, context.inlineNames, false);
        return values;
    }
    wxArrayString properties =
        AgentPropertiesFromGroup(groupText, kind == GROUP_AGNT ? GAME_C3 : GAME_DS);
    values.properties.swap(properties);
    wxArrayString cosValues = CosValuesOfGroup(groupText, context, values.cosBytes);
    values.cosValues.swap(cosValues);
    values.twinKeys =
        TwinKeysOf(values.cosValues[COS_FILE_NAME], kind == GROUP_AGNT ? GAME_C3 : GAME_DS);
    values.files = ReadDependencies(groupText, context.inlineNames, true);
    return values;
}

void ReadC3Group(GroupValues& values, TemplateReadContext& context)
{
    AddAgentGroup(GAME_C3, values, context);
}

void ReadDSGroup(GroupValues& values, TemplateReadContext& context)
{
    AddAgentGroup(GAME_DS, values, context);
}

void ReadEggGroup(GroupValues& values, TemplateReadContext& context)
{
    std::deque<EggRecord>& eggs = context.records.eggs;
    context.records.items.push_back(TemplateItemRef{true, eggs.size()});
    eggs.emplace_back();
    eggs.back().properties.swap(values.properties);
    eggs.back().files = std::move(values.files);
    context.records.content |= TEMPLATE_EGGS;
}

TemplateRecords ReadTemplateRecords(const std::string& text, const wxString& templatePath,
                                    const ScriptLoader& loadScript, unsigned threads)
{
    ScriptsReadOnce scripts(loadScript);
    std::vector<GroupSpan> groups;
    InlineNames inlineNames = FindGroupsAndInlineNames(text, groups, threads);
    TemplateReadContext context(inlineNames, templatePath,
                                [&scripts](const wxString& path) { return scripts.Load(path); });
    context.twins.Reserve(groups.size());
    ReadAndPutGroups(text, groups, context, ThreadsFor(groups.size(), threads));
    return std::move(context.records);
}

wxString ScriptPathPart(wxString name)
{
    if (wxFILE_SEP_PATH != '\\')
        name.Replace(wxS("\\"), wxString(wxFILE_SEP_PATH));
    const bool leavesFolder = name.StartsWith(wxString(wxFILE_SEP_PATH)) || HasParentStep(name);
    if (!leavesFolder)
        return name;
    // A bare ".." would still be the folder above: it names no script.
    const wxString fileName = FileNamePart(name);
    return fileName == wxS("..") ? wxString() : fileName;
}

unsigned UsableCores()
{
#ifdef __linux__
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        return unsigned(std::max(1, CPU_COUNT(&cpus)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}
