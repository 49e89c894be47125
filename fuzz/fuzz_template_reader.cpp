// Fuzzes the template reader the way Open uses it: the input is written as a
// template file, with a script beside it, into a scratch folder and read into
// the agent tree of a (hidden) main window. The input is the template text,
// optionally followed by SCRIPT_MARKER and the text of the script
// "dragon.cos" (without the marker, no script lies beside the template).
//
// Besides "no crash, no hang, no leak":
//  - a read that finds no template returns 0, shows the "File error" box
//    and leaves the tree as it was;
//  - a read that finds a template shows no box and builds a well-formed
//    tree: agents with their three children, eggs with their two, value
//    lists of the right lengths, file lists with parallel flags;
//  - after a read the root holds the text Save would write, and the
//    template view shows it;
//  - that text, written to a file and read again, is again a template with
//    the same kinds of groups and a well-formed tree, and so is the text
//    written from that.
#include "fuzz_support.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/program_info.h"
#include "model/text_util.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/stc/stc.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

const char SCRIPT_MARKER[] = "\n----- dragon.cos -----\n";
const char SCRIPT_NAME[] = "dragon.cos";
// The tree holds this root text before each read, so that a read that finds
// no template can be seen to leave the tree alone.
const char UNTOUCHED_ROOT_TEXT[] = "(tree before the read)";

class FuzzApp : public wxApp {
public:
    bool OnInit() override
    {
        SetAppName("nestwick");
        return true;
    }
};

// Answers every modal dialog at once with OK and counts them.
class DialogCounter : public wxModalDialogHook {
public:
    int shown = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++shown;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

DialogCounter* g_dialogs = nullptr;
std::string g_folder;

void AbortOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                   const wxString& msg)
{
    fuzz_support::Failure(cond.utf8_str(), (func + ": " + msg).ToStdString(),
                          file.utf8_str(), line);
}

AgentTree* Tree()
{
    return g_mainFrame->m_agentTree;
}

std::string Show(const wxString& text)
{
    return fuzz_support::Printable(TextToBytes(text), 2000);
}

// Reads a template file into the tree; returns the reader's result.
short Read(const std::string& path)
{
    return Tree()->ReadTemplate(wxString(path.c_str(), wxConvFile));
}

// Regenerates the template text as Save does and writes it like Save.
wxString WriteTemplate(const std::string& path)
{
    Tree()->GenerateTemplate();
    const wxString text = Tree()->GetTemplateText();
    FUZZ_CHECK(WriteFileThroughTemp(wxString(path.c_str(), wxConvFile), text) == WRITE_OK, path);
    return text;
}

// ---- The shape of a tree the reader made ----

const AgentItemRecord* Record(const wxTreeItemId& item)
{
    AgentItemData* data = Tree()->GetNodeData(item);
    return data ? &data->m_record : nullptr;
}

size_t ChildCount(const wxTreeItemId& item)
{
    return Tree()->GetChildrenCount(item, false);
}

// The tree in short, for the report of a failed check: each node's label,
// kind and the sizes of its lists.
std::string TreeOutline(const wxTreeItemId& item, int depth = 0)
{
    std::string line(size_t(depth) * 2, ' ');
    line += fuzz_support::Printable(TextToBytes(Tree()->GetItemText(item)), 60);
    if (const AgentItemRecord* record = Record(item)) {
        line += " [kind " + std::to_string(record->m_kind) + ", strings " +
                std::to_string(record->m_strings.size()) + ", flags";
        for (int flag : record->m_flags)
            line += " " + std::to_string(flag);
        line += ", values";
        for (const wxArrayString& values : record->m_values)
            line += " " + std::to_string(values.size());
        line += "]";
    }
    line += "\n";
    for (size_t i = 0; i < ChildCount(item); ++i)
        line += TreeOutline(Tree()->GetChildAt(item, i), depth + 1);
    return line;
}

// An "Additional files" folder: category nodes with parallel name and flag
// lists, not empty, each file with a name and a 0/1 flag.
void CheckFolder(const wxTreeItemId& folder, const std::string& shown)
{
    const AgentItemRecord* record = Record(folder);
    FUZZ_CHECK(record && record->m_kind == NODE_FOLDER, shown);
    FUZZ_CHECK(ChildCount(folder) <= size_t(CATEGORY_COUNT), shown);
    for (size_t i = 0; i < ChildCount(folder); ++i) {
        const AgentItemRecord* category = Record(Tree()->GetChildAt(folder, i));
        FUZZ_CHECK(category && category->m_kind == NODE_FILE_CATEGORY, shown);
        FUZZ_CHECK(!category->m_strings.empty(), shown);
        FUZZ_CHECK(category->m_strings.size() == category->m_flags.size(), shown);
        for (size_t k = 0; k < category->m_strings.size(); ++k) {
            FUZZ_CHECK(!category->m_strings[k].empty(), shown);
            FUZZ_CHECK(category->m_flags[k] == 0 || category->m_flags[k] == 1, shown);
        }
    }
}

void CheckAgent(const wxTreeItemId& agent, const std::string& shown)
{
    const AgentItemRecord* record = Record(agent);
    FUZZ_CHECK(record && record->m_kind == NODE_AGENT, shown);
    FUZZ_CHECK(record->m_flags.size() == size_t(GAME_COUNT), shown);
    FUZZ_CHECK(record->m_strings.size() == size_t(GAME_COUNT), shown);
    FUZZ_CHECK(record->m_flags[GAME_C3] || record->m_flags[GAME_DS], shown);
    const AgentItemRecord* info = Record(Tree()->GetChildAt(agent, 0));
    const AgentItemRecord* cos = Record(Tree()->GetChildAt(agent, 1));
    FUZZ_CHECK(info && info->m_kind == NODE_CREATORINFO && info->m_values.size() == 2, shown);
    FUZZ_CHECK(cos && cos->m_kind == NODE_COSFILE && cos->m_values.size() == 2, shown);
    for (int game = GAME_C3; game < GAME_COUNT; ++game) {
        if (!record->m_flags[game])
            continue;
        const size_t props = game == GAME_C3 ? C3_PROP_COUNT : DS_PROP_COUNT;
        FUZZ_CHECK(info->m_values[game].size() == props, shown);
        // The script's file name, and for a script in a subfolder also its
        // path below the template's folder.
        const wxArrayString& cosValues = cos->m_values[game];
        FUZZ_CHECK(cosValues.size() == size_t(COS_VALUE_COUNT) ||
                       (cosValues.size() == size_t(COS_VALUE_COUNT) + 1 &&
                        cosValues[COS_VALUE_COUNT].EndsWith(wxFILE_SEP_PATH +
                                                            cosValues[COS_FILE_NAME])),
                   shown);
        FUZZ_CHECK(cosValues[COS_FILE_NAME] == record->m_strings[game], shown);
        // A name of the agent's own never holds a separator: Save cosfile
        // writes into the template's folder.
        FUZZ_CHECK(record->m_strings[game].find('/') == wxString::npos, shown);
        const wxString exists = cosValues[COS_EXISTS];
        FUZZ_CHECK(exists == "0" || exists == "1", shown);
    }
    CheckFolder(Tree()->GetChildAt(agent, 2), shown);
}

void CheckEgg(const wxTreeItemId& egg, const std::string& shown)
{
    const AgentItemRecord* info = Record(Tree()->GetChildAt(egg, 0));
    FUZZ_CHECK(info && info->m_kind == NODE_EGGLAYERINFO && info->m_values.size() == 1, shown);
    FUZZ_CHECK(info->m_values[0].size() == size_t(EGG_PROP_COUNT), shown);
    CheckFolder(Tree()->GetChildAt(egg, 1), shown);
}

// Every child of the root is an agent (three children) or an egg (two), and
// the result bits tell which kinds there are.
void CheckTreeShape(short kinds, const std::string& shown)
{
    const wxTreeItemId root = Tree()->GetRootItem();
    const AgentItemRecord* rootRecord = Record(root);
    FUZZ_CHECK(rootRecord && rootRecord->m_kind == NODE_ROOT, shown);
    short found = 0;
    for (size_t i = 0; i < ChildCount(root); ++i) {
        const wxTreeItemId child = Tree()->GetChildAt(root, i);
        if (ChildCount(child) == 3) {
            CheckAgent(child, shown);
            found |= TEMPLATE_AGENTS;
        } else {
            FUZZ_CHECK(ChildCount(child) == 2, shown);
            CheckEgg(child, shown);
            found |= TEMPLATE_EGGS;
        }
    }
    FUZZ_CHECK(found == kinds, shown);
}

void PlaceScript(const std::string& input, std::string& templateBytes)
{
    const std::string scriptPath = g_folder + SCRIPT_NAME;
    const size_t marker = input.find(SCRIPT_MARKER);
    if (marker == std::string::npos) {
        templateBytes = input;
        std::remove(scriptPath.c_str());
        return;
    }
    templateBytes = input.substr(0, marker);
    fuzz_support::WriteBytes(scriptPath, input.substr(marker + sizeof SCRIPT_MARKER - 1));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = fuzz_support::MakeScratchFolder("template-reader") + "/";
    // The configuration store goes to a HOME of its own, never the real one.
    const std::string home = g_folder + "home";
    mkdir(home.c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);

    static char name[] = "fuzz_template_reader";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    wxApp::SetInstance(new FuzzApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot initialise wxWidgets (is there a display?)\n");
        std::exit(2);
    }
    wxSetAssertHandler(AbortOnAssert);
    wxLog::EnableLogging(false);
    fuzz_support::SetFailureNote(
        [] { return "--- the tree:\n" + TreeOutline(Tree()->GetRootItem()); });
    g_dialogs = new DialogCounter;
    g_dialogs->Register();
    g_mainFrame = new MainFrame(NESTWICK_TITLE, wxPoint(0, 0), wxSize(800, 600));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string templateBytes;
    PlaceScript(fuzz_support::Bytes(data, size), templateBytes);
    const std::string first = g_folder + "first.txt";
    fuzz_support::WriteBytes(first, templateBytes);

    wxArrayString untouched;
    untouched.Add(UNTOUCHED_ROOT_TEXT);
    untouched.Add("1");
    Tree()->ResetToRoot(untouched);
    g_dialogs->shown = 0;

    const short kinds = Read(first);
    const std::string shown = fuzz_support::Printable(templateBytes);
    FUZZ_CHECK(kinds >= 0 && kinds <= (TEMPLATE_AGENTS | TEMPLATE_EGGS), shown);
    if (kinds == 0) {
        FUZZ_CHECK(g_dialogs->shown == 1, shown);
        FUZZ_CHECK(Tree()->GetTemplateText() == UNTOUCHED_ROOT_TEXT, shown);
        FUZZ_CHECK(Tree()->GetChildrenCount(Tree()->GetRootItem(), false) == 0, shown);
        return 0;
    }
    FUZZ_CHECK(g_dialogs->shown == 0, shown);
    CheckTreeShape(kinds, shown);

    // The text the reader leaves in the root is the one Save writes, and the
    // template view shows it (up to a NUL byte, where the control stops).
    const wxString shownAfterRead = Tree()->GetTemplateText();
    FUZZ_CHECK(g_mainFrame->m_templateView->GetText() ==
                   shownAfterRead.substr(0, shownAfterRead.find(wxUniChar(0))),
               shown);
    const std::string second = g_folder + "second.txt";
    const wxString secondText = WriteTemplate(second);
    FUZZ_CHECK(shownAfterRead == secondText, shown + "\n--- after the read:\n" +
                                                 Show(shownAfterRead) + "\n--- Save writes:\n" +
                                                 Show(secondText));

    // What the writer made is a template with the same kinds of groups, and
    // so is what the writer makes from that. (The texts themselves need not
    // be equal: a tag's text inside an earlier value, agents sorted into
    // another order that pairs their C3 and DS groups differently, or equal
    // labels in an unstable sort all change the second reading.)
    const short kindsAgain = Read(second);
    FUZZ_CHECK(kindsAgain == kinds, shown + "\n--- written:\n" + Show(secondText));
    CheckTreeShape(kindsAgain, shown);
    const std::string third = g_folder + "third.txt";
    const wxString thirdText = WriteTemplate(third);
    const short kindsThird = Read(third);
    FUZZ_CHECK(kindsThird == kinds, shown + "\n--- written:\n" + Show(thirdText));
    CheckTreeShape(kindsThird, shown);
    WriteTemplate(third);
    return 0;
}
