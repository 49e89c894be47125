// Reading a template's text into records: which groups are found, which
// agents and eggs they make in which order, how C3 and DS groups pair up,
// where scripts are loaded from and which files each group brings.
#include "model/template_parser.h"
#include "model/text_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <grp.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sched.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A group as the writer makes it, cut down to what the reader looks at.
std::string Group(const std::string& keyword, const std::string& name, const std::string& script,
                  const std::vector<std::string>& files = {})
{
    std::string text = "group " + keyword + " \"" + name + "\"\r\n\"Agent Type\" 0\r\n";
    if (keyword != "EGGS")
        text += "\"Script Count\" 1\r\n\"Script 1\" @ \"" + script + "\"\r\n";
    text += "\"Dependency Count\" " + std::to_string(files.size()) + "\r\n";
    for (size_t i = 0; i < files.size(); ++i)
        text += "\"Dependency " + std::to_string(i + 1) + "\" \"" + files[i] +
                "\"\r\n\"Dependency Category " + std::to_string(i + 1) + "\" 2\r\n";
    return text + "\r\n";
}

std::string C3(const std::string& name, const std::string& script,
               const std::vector<std::string>& files = {})
{
    return Group("AGNT", name, script, files);
}

std::string DS(const std::string& name, const std::string& script,
               const std::vector<std::string>& files = {})
{
    return Group("DSAG", name, script, files);
}

std::string Egg(const std::string& name, const std::vector<std::string>& files = {})
{
    return Group("EGGS", name, "", files);
}

// Scripts held in memory by path, given as their bytes, as a script read
// from disk is; every path asked for is noted (in the order asked when the
// groups are read on one thread).
struct Scripts {
    std::map<wxString, wxString> files;
    std::vector<wxString> asked;
    std::mutex askedLock;

    ScriptLoader Loader()
    {
        return [this](const wxString& path) {
            {
                std::lock_guard<std::mutex> lock(askedLock);
                asked.push_back(path);
            }
            ScriptFile script;
            std::map<wxString, wxString>::const_iterator it = files.find(path);
            if (it == files.end()) {
                script.text = "missing " + path;
                return script;
            }
            script.bytes = TextToBytes(it->second);
            script.exists = true;
            return script;
        };
    }
};

TemplateRecords Parse(const std::string& text, const wxString& templatePath = "t.txt")
{
    Scripts none;
    return ReadTemplateRecords(text, templatePath, none.Loader());
}

wxString Label(const TemplateRecords& records, const TemplateItemRef& item)
{
    return item.egg ? records.eggs[item.index].properties[EGG_NAME]
                    : records.agents[item.index].label;
}

// The children of the root in the order they are made, an egg's label
// marked with "egg:".
std::vector<wxString> Items(const TemplateRecords& records)
{
    std::vector<wxString> items;
    for (const TemplateItemRef& item : records.items)
        items.push_back((item.egg ? "egg:" : "") + Label(records, item));
    return items;
}

} // namespace

TEST(TemplateParser, GroupsAreReadInFileOrder)
{
    struct Case {
        std::string text;
        short content;
        std::vector<wxString> items;
    };
    const Case cases[] = {
        {"", 0, {}},
        {"\"en-GB\"\r\n\r\nhello world", 0, {}},
        // Keywords count only in capitals.
        {"group agnt \"a\"\r\ngroup dsag \"b\"\r\ngroup eggs \"c\"", 0, {}},
        // A keyword with no quote after it starts no group and ends the reading.
        {"\"en-GB\"\r\n\r\ngroup AGNT", 0, {}},
        {Egg("A") + Egg("B") + "DSAG\r\nEGGS", TEMPLATE_EGGS, {"egg:A", "egg:B"}},
        {"group EGGS \"Solo\"", TEMPLATE_EGGS, {"egg:Solo"}},
        {DS("D", "d.cos"), TEMPLATE_AGENTS, {"D"}},
        {C3("A", "a.cos") + DS("D", "other.cos"), TEMPLATE_AGENTS, {"A", "D"}},
        // Not sorted: the tree sorts once the records are adopted.
        {Egg("b") + C3("a", "a.cos") + DS("Z", "z.cos") + Egg("Apple"),
         TEMPLATE_AGENTS | TEMPLATE_EGGS,
         {"egg:b", "a", "Z", "egg:Apple"}},
        // A keyword inside a value splits the group there; the egg's name
        // runs between the next two quotes.
        {C3("Hen", "hen.cos") + "\"Agent Description\" \"Lays EGGS daily.\"\r\n",
         TEMPLATE_AGENTS | TEMPLATE_EGGS,
         {"Hen", "egg:\r\n"}},
    };
    for (const Case& c : cases) {
        const TemplateRecords records = Parse(c.text);
        EXPECT_EQ(records.content, c.content) << c.text;
        EXPECT_EQ(Items(records), c.items) << c.text;
    }
    const TemplateRecords hen = Parse(C3("Hen", "hen.cos") + "\"Agent Description\" \"Lays EGGS\"");
    EXPECT_EQ(hen.agents[0].properties[GAME_C3][PROP_DESCRIPTION], "Lays ");
}

TEST(TemplateParser, GroupsOfTheTwoGamesPairUp)
{
    struct Agent {
        const char* label;
        const char* c3Script;  // nullptr: the agent is off for that game
        const char* dsScript;
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<Agent> agents;
    };
    const Case cases[] = {
        {"endings swapped, names without case", C3("Dragon", "x_c3.cos") + DS("Drake", "X_DS.COS"),
         {{"Dragon", "x_c3.cos", "X_DS.COS"}}},
        {"the DS group first", DS("Drake", "X_DS.COS") + C3("Dragon", "x_c3.cos"),
         {{"Drake", "x_c3.cos", "X_DS.COS"}}},
        {"an egg between", C3("Dragon", "x_c3.cos") + Egg("Egg") + DS("Drake", "x_ds.cos"),
         {{"Dragon", "x_c3.cos", "x_ds.cos"}}},
        {"one name for both", DS("B", "same.cos") + C3("A", "SAME.cos"),
         {{"B", "SAME.cos", "same.cos"}}},
        {"no script name in either", "group AGNT \"Bare\"\r\ngroup DSAG \"Bare DS\"",
         {{"Bare", "", ""}}},
        {"two C3 groups", C3("One", "d.cos") + C3("Two", "d.cos"),
         {{"One", "d.cos", nullptr}, {"Two", "d.cos", nullptr}}},
        {"unrelated names", C3("Dragon", "dragon.cos") + DS("Dragon", "other.cos"),
         {{"Dragon", "dragon.cos", nullptr}, {"Dragon", nullptr, "other.cos"}}},
        {"a C3 group never takes an earlier C3 agent's _ds name",
         C3("P", "p_ds.cos") + C3("Q", "p_c3.cos"),
         {{"P", "p_ds.cos", nullptr}, {"Q", "p_c3.cos", nullptr}}},
        {"a DS ending in a C3 group is no ending", C3("P", "p_ds.cos") + DS("Q", "p_c3.cos"),
         {{"P", "p_ds.cos", nullptr}, {"Q", nullptr, "p_c3.cos"}}},
        {"a full agent is not taken over",
         C3("Dragon", "d.cos") + DS("Dragon DS", "d.cos") + C3("Zebra", "d.cos") +
             DS("Zebra DS", "d.cos"),
         {{"Dragon", "d.cos", "d.cos"}, {"Zebra", "d.cos", "d.cos"}}},
        {"the earliest free agent, by ending or by name",
         C3("A", "x_c3.cos") + C3("B", "x_ds.cos") + DS("C", "x_ds.cos") + DS("D", "X_DS.cos") +
             DS("E", "x_ds.cos"),
         {{"A", "x_c3.cos", "x_ds.cos"},
          {"B", "x_ds.cos", "X_DS.cos"},
          {"E", nullptr, "x_ds.cos"}}},
    };
    for (const Case& c : cases) {
        const TemplateRecords records = Parse(c.text);
        ASSERT_EQ(records.agents.size(), c.agents.size()) << c.what;
        for (size_t i = 0; i < c.agents.size(); ++i) {
            const Agent& expected = c.agents[i];
            const AgentRecord& agent = records.agents[i];
            EXPECT_EQ(agent.label, expected.label) << c.what;
            const char* scripts[GAME_COUNT] = {expected.c3Script, expected.dsScript};
            for (int game = GAME_C3; game < GAME_COUNT; ++game) {
                const bool on = scripts[game] != nullptr;
                EXPECT_EQ(agent.games[game], on ? 1 : 0) << c.what << " " << game;
                EXPECT_EQ(agent.scriptNames[game], on ? scripts[game] : "") << c.what;
                // The lists of a game are there exactly when the agent is on for it.
                EXPECT_EQ(agent.properties[game].size(),
                          !on ? 0u : size_t(game == GAME_C3 ? C3_PROP_COUNT : DS_PROP_COUNT))
                    << c.what;
                EXPECT_EQ(agent.cosValues[game].size(), on ? size_t(COS_VALUE_COUNT) : 0u)
                    << c.what;
            }
            EXPECT_EQ(agent.properties[agent.firstGame][PROP_AGENT_NAME], expected.label) << c.what;
        }
    }
}

TEST(TemplateParser, ScriptsAreLoadedFromBesideTheTemplate)
{
    const wxString sep(wxFILE_SEP_PATH);
    const wxString folder = "/p/t" + sep;
    Scripts scripts;
    scripts.files[folder + "here.cos"] = "inst\r\n";
    scripts.files[folder + "sub" + sep + "x.cos"] = "sub\r\n";
    scripts.files[folder + "x.cos"] = "inside\r\n";

    struct Case {
        const char* script;
        wxString asked;       // the path the loader is asked for
        const char* text;     // COS_TEXT
        const char* exists;   // COS_EXISTS
        const char* name;     // COS_FILE_NAME and the agent's script name
        wxString relative;    // the fourth entry; "" when there is none
    };
    const wxString sub = "sub" + sep + "x.cos";
    const Case cases[] = {
        {"here.cos", folder + "here.cos", "inst\r\n", "1", "here.cos", ""},
        {"sub/x.cos", folder + sub, "sub\r\n", "1", "x.cos", sub},
        {"sub\\x.cos", folder + sub, "sub\r\n", "1", "x.cos", sub},
        // Names that would lead out of the folder keep only their file name.
        {"../x.cos", folder + "x.cos", "inside\r\n", "1", "x.cos", ""},
        {"/etc/x.cos", folder + "x.cos", "inside\r\n", "1", "x.cos", ""},
        {"gone.cos", folder + "gone.cos", nullptr, "0", "gone.cos", ""},
        // No script name: the folder itself is asked for.
        {"", folder, nullptr, "0", "", ""},
    };
    for (const Case& c : cases) {
        scripts.asked.clear();
        const TemplateRecords records =
            ReadTemplateRecords(C3("A", c.script), folder + "agent.txt", scripts.Loader());
        ASSERT_EQ(records.agents.size(), 1u) << c.script;
        EXPECT_EQ(scripts.asked, std::vector<wxString>{c.asked}) << c.script;
        const wxArrayString& cos = records.agents[0].cosValues[GAME_C3];
        ASSERT_EQ(cos.size(), size_t(COS_VALUE_COUNT) + (c.relative.empty() ? 0 : 1)) << c.script;
        EXPECT_EQ(CosTextOf(cos, records.agents[0].cosBytes[GAME_C3]),
                  c.text ? wxString(c.text) : "missing " + c.asked)
            << c.script;
        EXPECT_EQ(cos[COS_EXISTS], c.exists) << c.script;
        EXPECT_EQ(cos[COS_FILE_NAME], c.name) << c.script;
        EXPECT_EQ(records.agents[0].scriptNames[GAME_C3], c.name) << c.script;
        if (!c.relative.empty()) {
            EXPECT_EQ(cos[COS_RELATIVE_PATH], c.relative) << c.script;
        }
    }

    // A template path without a folder looks in the working folder; eggs
    // load no script.
    scripts.asked.clear();
    ReadTemplateRecords(C3("A", "a.cos") + Egg("E"), "agent.txt", scripts.Loader());
    EXPECT_EQ(scripts.asked, std::vector<wxString>{"a.cos"});
}

// The C3 and the DS group of an agent name the same script: it is read
// once, and both games hold its text.
TEST(TemplateParser, AScriptBothGamesNameIsReadOnce)
{
    Scripts scripts;
    scripts.files["t/a.cos"] = "* a";
    scripts.files["t/b.cos"] = "* b";
    const std::string text =
        C3("A", "a.cos") + DS("A DS", "a.cos") + C3("B", "b.cos") + DS("B DS", "b.cos");
    for (unsigned threads : {1u, 4u}) {
        scripts.asked.clear();
        const TemplateRecords records = ReadTemplateRecords(text, "t/t.txt", scripts.Loader(), threads);
        std::vector<wxString> asked = scripts.asked;
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, (std::vector<wxString>{"t/a.cos", "t/b.cos"})) << threads;
        ASSERT_EQ(records.agents.size(), 2u) << threads;
        for (int game : {GAME_C3, GAME_DS}) {
            for (size_t agent = 0; agent < 2; ++agent) {
                const AgentRecord& record = records.agents[agent];
                EXPECT_EQ(CosTextOf(record.cosValues[game], record.cosBytes[game]),
                          agent == 0 ? "* a" : "* b")
                    << threads;
            }
        }
    }
}

TEST(TemplateParser, EachGroupBringsItsFilesWithTheirInlineMarks)
{
    // The inline lines stand after the groups that list the files, one of
    // them inside the egg's group text: every group sees all of them.
    const std::string text =
        C3("Dragon", "x_c3.cos", {"pic.C16", "snd.WAV", "back.blk", "notes.txt"}) +
        "inline FILE \"pic.C16\" \"pic.C16\"\r\n" +
        Egg("Egg", {"e.c16", "e.c16", "e.blk", "n.gen"}) +
        "inline FILE \"x\" \"n.gen\"\r\ninline FILE \"a\" \"SND.wav\"\r\n" +
        DS("Drake", "x_ds.cos", {"PIC.c16", "g.gen"});
    const TemplateRecords records = Parse(text);
    ASSERT_EQ(records.agents.size(), 1u);
    ASSERT_EQ(records.eggs.size(), 1u);

    // The twin's files come one list per group, in file order: the tree
    // merges them in that order.
    const std::vector<DependencyLists>& groups = records.agents[0].files;
    ASSERT_EQ(groups.size(), 2u);
    struct Expected {
        const DependencyLists& lists;
        int category;
        std::vector<wxString> names;
        std::vector<int> flags;
    };
    const DependencyLists& egg = records.eggs[0].files;
    const Expected cases[] = {
        {groups[0], CATEGORY_IMAGES, {"pic.C16"}, {1}},
        // The INLINE match is byte for byte.
        {groups[0], CATEGORY_SOUNDS, {"snd.WAV"}, {0}},
        {groups[0], CATEGORY_BACKGROUNDS, {"back.blk"}, {0}},
        {groups[0], CATEGORY_GENETICS, {}, {}},
        {groups[1], CATEGORY_IMAGES, {"PIC.c16"}, {0}},
        {groups[1], CATEGORY_GENETICS, {"g.gen"}, {0}},
        // An egg keeps a name listed twice and drops backgrounds.
        {egg, CATEGORY_IMAGES, {"e.c16", "e.c16"}, {0, 0}},
        {egg, CATEGORY_BACKGROUNDS, {}, {}},
        {egg, CATEGORY_GENETICS, {"n.gen"}, {1}},
    };
    for (const Expected& c : cases) {
        const wxArrayString& names = c.lists.files[c.category];
        EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()), c.names) << c.category;
        const wxArrayInt& flags = c.lists.inlineFlags[c.category];
        EXPECT_EQ(std::vector<int>(flags.begin(), flags.end()), c.flags) << c.category;
    }
}

TEST(TemplateParser, ScriptPathsStayInTheTemplatesFolder)
{
    const wxString sep(wxFILE_SEP_PATH);
    struct Case {
        const char* name;
        wxString part;
    };
    const Case cases[] = {
        {"x.cos", "x.cos"},
        {"sub/x.cos", "sub" + sep + "x.cos"},
        {"sub\\deeper\\x.cos", "sub" + sep + "deeper" + sep + "x.cos"},
        {"../x.cos", "x.cos"},
        {"sub/../../x.cos", "x.cos"},
        {"/etc/x.cos", "x.cos"},
        {"\\x.cos", "x.cos"},
        {"..x.cos", "..x.cos"},
        // The folder above is no script.
        {"..", ""},
        {"sub/..", ""},
        {"sub\\..\\", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptPathPart(c.name), c.part) << c.name;
}

// Everything the records hold, in order, as lines of text.
std::vector<wxString> Describe(const TemplateRecords& records)
{
    std::vector<wxString> lines{wxString::Format("content %d", records.content)};
    auto list = [&lines](const wxString& what, const wxArrayString& values) {
        lines.push_back(what + ": " + wxJoin(values, '|', 0));
    };
    auto files = [&lines, &list](const DependencyLists& deps) {
        for (size_t c = 0; c < deps.files.size(); ++c) {
            list("files", deps.files[c]);
            wxString flags;
            for (int flag : deps.inlineFlags[c])
                flags << flag;
            lines.push_back("flags: " + flags);
        }
    };
    for (const TemplateItemRef& item : records.items) {
        if (item.egg) {
            const EggRecord& egg = records.eggs[item.index];
            list("egg", egg.properties);
            files(egg.files);
            continue;
        }
        const AgentRecord& agent = records.agents[item.index];
        lines.push_back(wxString::Format("agent %s first %d on %d %d", agent.label, agent.firstGame,
                                         agent.games[0], agent.games[1]));
        list("scripts", agent.scriptNames);
        for (int game = GAME_C3; game < GAME_COUNT; ++game) {
            list("properties", agent.properties[game]);
            list("cos", agent.cosValues[game]);
            lines.push_back("script: " + CosTextOf(agent.cosValues[game], agent.cosBytes[game]));
        }
        for (const DependencyLists& deps : agent.files)
            files(deps);
    }
    return lines;
}

// A template large enough to be read on several threads: twins, repeated
// scripts, eggs and inline files, 450 items; scripts holds some of its
// scripts.
std::string ManyGroupsTemplate(Scripts& scripts)
{
    std::string text = "\"en-GB\"\r\n\r\n";
    for (int i = 0; i < 150; ++i) {
        const std::string n = std::to_string(i);
        const std::string x = std::to_string(i % 40);  // scripts repeat
        text += C3("C3 " + n, "x" + x + "_c3.cos", {"a" + n + ".c16", "s.wav"}) +
                Egg("Egg " + n, {"g" + n + ".gen", "e.c16"}) +
                DS("DS " + n, "X" + x + "_DS.COS", {"a" + n + ".c16"}) +
                C3("Same " + n, "same.cos") + "\"Agent Description\" \"no " + n + "\"\r\n";
        if (i % 3 == 0)
            text += "inline FILE \"a" + n + ".c16\" \"a" + n + ".c16\"\r\n";
    }
    for (int i = 0; i < 40; i += 2)
        scripts.files["t/x" + std::to_string(i) + "_c3.cos"] = "* script " + std::to_string(i);
    scripts.files["t/same.cos"] = "* same";
    return text;
}

// A large template is read on several threads; the groups still meet in
// file order, so twins pair up, repeats stay apart and every list is the
// same as when one thread reads it all.
TEST(TemplateParser, ReadingOnSeveralThreadsGivesTheSameRecords)
{
    Scripts scripts;
    const std::string text = ManyGroupsTemplate(scripts);
    const TemplateRecords one = ReadTemplateRecords(text, "t/t.txt", scripts.Loader(), 1);
    std::vector<wxString> askedByOne = scripts.asked;
    ASSERT_EQ(one.items.size(), 150u * 3);
    for (unsigned threads : {4u, 0u}) {
        scripts.asked.clear();
        const TemplateRecords many = ReadTemplateRecords(text, "t/t.txt", scripts.Loader(), threads);
        EXPECT_EQ(Describe(many), Describe(one)) << threads;
        std::vector<wxString> asked = scripts.asked;
        std::sort(asked.begin(), asked.end());
        std::sort(askedByOne.begin(), askedByOne.end());
        EXPECT_EQ(asked, askedByOne) << threads;
    }
}

// A large template's groups are found while its INLINE names are collected
// on another thread: the records are the same as when one thread walks the
// text for both.
TEST(TemplateParser, ALargeTemplateGivesTheSameRecordsOnOneThreadAndOnSeveral)
{
    Scripts scripts;
    // Over a megabyte before the groups, then the groups and their inline
    // lines, a last one after every group.
    std::string text = "\"en-GB\"\r\n" + std::string(3 << 19, 'x') + "\r\n" +
                       ManyGroupsTemplate(scripts) + "inline FILE \"e.c16\" \"e.c16\"\r\n";
    const TemplateRecords one = ReadTemplateRecords(text, "t/t.txt", scripts.Loader(), 1);
    ASSERT_EQ(one.items.size(), 150u * 3);
    ASSERT_EQ(one.eggs[0].files.inlineFlags[CATEGORY_IMAGES], wxArrayInt(1, 1));
    for (unsigned threads : {4u, 0u})
        EXPECT_EQ(Describe(ReadTemplateRecords(text, "t/t.txt", scripts.Loader(), threads)),
                  Describe(one))
            << threads;
}

// When the system refuses to start the reading threads (the user may run no
// more processes), the groups are read by the threads that did start: this
// one alone, here. The read runs in a child process that is an ordinary
// user with a process limit of none, so no thread can start there.
TEST(TemplateParser, ThreadsThatCannotStartAreDoneWithout)
{
    Scripts scripts;
    const std::string text = ManyGroupsTemplate(scripts);
    const std::vector<wxString> expected =
        Describe(ReadTemplateRecords(text, "t/t.txt", scripts.Loader(), 1));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const struct passwd* nobody = getpwnam("nobody");
        if (geteuid() == 0 &&
            (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
             setuid(nobody->pw_uid) != 0))
            _exit(3);
        const struct rlimit none = {0, 0};
        if (setrlimit(RLIMIT_NPROC, &none) != 0)
            _exit(4);
        try {
            std::thread([]() {}).join();
            _exit(5);  // the limit does not hold: nothing would be checked
        } catch (const std::system_error&) {
        }
        try {
            const TemplateRecords records =
                ReadTemplateRecords(text, "t/t.txt", scripts.Loader(), 4);
            _exit(Describe(records) == expected ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reading process ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: other records, 2: the read failed, 3-5: the limit could not be set up";
}

// A process that may run on one CPU only (taskset) reads on its own thread:
// more threads would only take turns on that CPU.
TEST(TemplateParser, OnOneUsableCpuTheGroupsAreReadOnThisThread)
{
    Scripts scripts;
    const std::string text = ManyGroupsTemplate(scripts);
    std::mutex lock;
    std::set<std::thread::id> readers;
    const ScriptLoader inner = scripts.Loader();
    const ScriptLoader noteReader = [&](const wxString& path) {
        {
            std::lock_guard<std::mutex> guard(lock);
            readers.insert(std::this_thread::get_id());
        }
        return inner(path);
    };

    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const TemplateRecords records = ReadTemplateRecords(text, "t/t.txt", noteReader);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);

    EXPECT_EQ(records.items.size(), 150u * 3);
    EXPECT_EQ(readers, std::set<std::thread::id>{std::this_thread::get_id()});
}
