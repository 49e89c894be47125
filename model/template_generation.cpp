// Turning the agent tree into the text of a PRAY template.
//
// The text is built whole from the tree and kept in the root node; the file
// commands, the template view and the compile run take it from there. When
// only some agents or eggs changed since, UpdateTemplate makes only their
// parts of the text again.  The format blocks are plain functions of the value lists
// (template_writer.h); the AgentTree members below only walk the tree and
// collect those lists.
#include "model/agent_tree.h"
#include "model/template_writer.h"

#include "model/template_parser.h"
#include "model/text_util.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The root's value list made long enough to hold its (empty) entry for the
// template text, which the tree keeps beside it.
void MakeRootTextEntry(AgentItemData* rootData)
{
    ArrayOfStringArrays& values = rootData->m_record.m_values;
    if (values.empty())
        values.push_back(wxArrayString());
    if (values[0].size() <= size_t(ROOT_TEMPLATE_TEXT))
        values[0].resize(ROOT_TEMPLATE_TEXT + 1);
}

// The value list at index of a node, or an empty list when there is none.
const wxArrayString& ListOf(const AgentItemData* data, size_t index)
{
    static const wxArrayString none;
    if (!data || index >= data->m_record.m_values.size())
        return none;
    return data->m_record.m_values[index];
}

void AppendLines(std::string& out, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        out += line;
}

} // namespace

bool AgentTree::s_checkTemplateCache = false;

void AgentTree::SetTemplateCacheCheck(bool on)
{
    s_checkTemplateCache = on;
}

void AgentTree::GenerateTemplate()
{
    GenerateTemplateWhile(nullptr);
}

void AgentTree::GenerateTemplateWhile(const std::function<void()>& work,
                                      const std::function<bool(std::string&)>& written)
{
    if (s_checkTemplateCache && m_generatedAt == m_changes)
        CheckKeptTemplate();
    AgentItemData* rootData = GetNodeData(GetRootItem());
    if (!rootData) {
        // Only the placeholder root: there is no template to write.
        if (work)
            work();
        return;
    }
    // The text is made in place, in the root's own buffer, and each child's
    // part of it is noted.
    m_partsValid = false;
    std::vector<size_t> lengths;
    MakeRootTextEntry(rootData);
    std::string& kept = KeptTextToWrite();
    bool taken = false;
    size_t length = 0;
    if (work) {
        auto handOver = [&written, &taken, &length](std::string& text) {
            length = text.length();
            taken = written(text);
        };
        WriteTemplatePartsWhile(kept, lengths, work,
                                written ? std::function<void(std::string&)>(handOver) : nullptr);
    } else {
        WriteTemplateParts(kept, &lengths, 0);
    }
    if (taken) {
        // The view holds the text from now on.
        std::string().swap(kept);
        m_lentLength = length;
        m_textInView = true;
    }
    m_parts.clear();
    m_parts.reserve(lengths.size());
    wxTreeItemIdValue cookie;
    size_t i = 0;
    for (wxTreeItemId child = GetFirstChild(GetRootItem(), cookie); child.IsOk() && i < lengths.size();
         child = GetNextChild(GetRootItem(), cookie), ++i)
        m_parts[child.GetID()] = GeneratedPart{lengths[i], false};
    m_partsValid = m_parts.size() == GetChildrenCount(GetRootItem(), false);
    m_generatedAt = m_changes;
}

void AgentTree::WriteTemplate(std::string& out, unsigned threads) const
{
    WriteTemplateParts(out, nullptr, threads);
}

namespace {

// Below this many agents and eggs per thread a template is written on one
// thread: starting another would cost more than it saves.
const size_t ITEMS_PER_THREAD = 256;

unsigned GenerationThreads(size_t items, unsigned asked)
{
    if (asked == 0)
        asked = unsigned(std::min<size_t>(UsableCores(), items / ITEMS_PER_THREAD));
    return std::max(1u, unsigned(std::min<size_t>(asked, items)));
}

// work(run) for each run from 0 to runs - 1: run 0 on this thread, the others
// each on a thread of its own (or on this thread when one cannot be
// started). The first exception a run throws is thrown again here, once
// all have ended.
template <typename Work>
void RunOnThreads(unsigned runs, Work work)
{
    std::exception_ptr failure;
    std::mutex failureLock;
    auto guarded = [&](unsigned run) {
        try {
            work(run);
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    std::vector<unsigned> left;
    for (unsigned run = 1; run < runs; ++run) {
        try {
            helpers.emplace_back(guarded, run);
        } catch (const std::system_error&) {
            left.push_back(run);
        }
    }
    guarded(0);
    for (unsigned run : left)
        guarded(run);
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

std::vector<wxTreeItemId> AgentTree::RootChildren() const
{
    const wxTreeItemId root = GetRootItem();
    std::vector<wxTreeItemId> items;
    items.reserve(GetChildrenCount(root, false));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(root, cookie); child.IsOk();
         child = GetNextChild(root, cookie))
        items.push_back(child);
    return items;
}

void AgentTree::WriteTemplateParts(std::string& out, std::vector<size_t>* partLengths,
                                   unsigned threads) const
{
    const TemplateTexts texts;
    WriteItems(RootChildren(), texts, out, partLengths, threads);
}

void AgentTree::WriteTemplatePartsWhile(std::string& out, std::vector<size_t>& partLengths,
                                        const std::function<void()>& work,
                                        const std::function<void(std::string&)>& written) const
{
    // The items and the translated texts are taken on this thread; the
    // writer only reads the nodes.
    const std::vector<wxTreeItemId> items = RootChildren();
    const TemplateTexts texts;
    // This thread is busy with the work: the text is written on the others,
    // or after the work when there are none.
    const unsigned cores = UsableCores();
    const unsigned threads =
        unsigned(std::max<size_t>(1, std::min<size_t>(cores - 1, items.size() / ITEMS_PER_THREAD)));
    auto write = [&]() {
        WriteItems(items, texts, out, &partLengths, threads);
        if (written)
            written(out);
    };
    std::exception_ptr failure;
    std::thread writer;
    if (cores > 1) {
        try {
            writer = std::thread([&]() {
                try {
                    write();
                } catch (...) {
                    failure = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
        }
    }
    try {
        work();
    } catch (...) {
        if (writer.joinable())
            writer.join();
        throw;
    }
    if (!writer.joinable()) {
        write();
        return;
    }
    writer.join();
    if (failure)
        std::rethrow_exception(failure);
}

void AgentTree::WriteItems(const std::vector<wxTreeItemId>& items, const TemplateTexts& texts,
                           std::string& out, std::vector<size_t>* partLengths,
                           unsigned threads) const
{
    std::vector<size_t> lengths(items.size());
    threads = GenerationThreads(items.size(), threads);

    // The agents and eggs are written in runs, one after the other or each
    // on its own thread; a separator follows each but the last.
    auto writeRun = [&](unsigned run, std::string& runOut) {
        TemplateTexts runTexts = texts;
        const size_t from = items.size() * run / threads;
        const size_t to = items.size() * (run + 1) / threads;
        for (size_t i = from; i < to; ++i) {
            const size_t start = runOut.length();
            GenerateItem(items[i], runTexts, runOut);
            lengths[i] = runOut.length() - start;
            if (i + 1 < items.size())
                runOut += runTexts.separator;
        }
    };
    // The last text's size (or a guess from the number of agents) is
    // reserved, so the text is not copied as it grows.
    const size_t previous = out.length();
    out.clear();
    if (threads == 1) {
        out.reserve(std::max(previous, 1500 * items.size()) + 64);
        out += TEMPLATE_HEADER;
        writeRun(0, out);
    } else {
        std::vector<std::string> runs(threads);
        for (unsigned run = 0; run < threads; ++run)
            runs[run].reserve(1500 * items.size() / threads + 1500);
        RunOnThreads(threads, [&](unsigned run) { writeRun(run, runs[run]); });
        size_t length = std::strlen(TEMPLATE_HEADER);
        for (const std::string& run : runs)
            length += run.length();
        out.reserve(length);
        out += TEMPLATE_HEADER;
        for (std::string& run : runs) {
            out += run;
            std::string().swap(run);
        }
    }
    if (partLengths)
        *partLengths = std::move(lengths);
}

void AgentTree::GenerateItem(const wxTreeItemId& item, TemplateTexts& texts, std::string& out) const
{
    // An agent is told from an egg by its three children.
    if (GetChildrenCount(item, false) == 3)
        GenerateAgentGroups(item, texts, out);
    else
        GenerateEggGroup(item, texts, out);
}

bool AgentTree::GenerateChangedParts()
{
    const wxTreeItemId root = GetRootItem();
    const AgentItemData* rootData = NodeData(root);
    if (!m_partsValid || !rootData || rootData->m_record.m_values.empty() ||
        rootData->m_record.m_values[0].size() <= size_t(ROOT_TEMPLATE_TEXT))
        return false;
    // The parts must still add up to the text as it was written.
    TemplateTexts texts;
    const size_t header = std::strlen(TEMPLATE_HEADER);
    const size_t count = GetChildrenCount(root, false);
    size_t length = header + (count > 0 ? count - 1 : 0) * texts.separator.length();
    bool anyChanged = false;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(root, cookie); child.IsOk();
         child = GetNextChild(root, cookie)) {
        const auto it = m_parts.find(child.GetID());
        if (it == m_parts.end())
            return false;
        length += it->second.length;
        anyChanged = anyChanged || it->second.changed;
    }
    const size_t keptLength = m_textInView ? m_lentLength : m_templateText.length();
    if (count != m_parts.size() || length != keptLength)
        return false;
    if (!anyChanged) {
        // Every part reads as it did: the kept text stands, wherever it is.
        m_generatedAt = m_changes;
        return true;
    }
    // The parts are made again in the kept text, so the tree holds it first
    // (made again whole should the view have lost it).
    TakeTemplateTextBack();
    if (!m_partsValid || m_templateText.length() != length)
        return false;

    // Until every changed part is in, the parts are not known (no memory
    // half-way leaves a text to be generated whole).
    m_partsValid = false;
    std::string& out = m_templateText;
    size_t offset = header;
    std::string part;
    for (wxTreeItemId child = GetFirstChild(root, cookie); child.IsOk();
         child = GetNextChild(root, cookie)) {
        GeneratedPart& generated = m_parts[child.GetID()];
        if (generated.changed) {
            part.clear();
            GenerateItem(child, texts, part);
            out.replace(offset, generated.length, part);
            generated = GeneratedPart{part.length(), false};
            m_textChangedInParts = true;
        }
        offset += generated.length + texts.separator.length();
    }
    m_partsValid = true;
    m_generatedAt = m_changes;
    return true;
}

void AgentTree::UpdateTemplate()
{
    const bool kept = m_generatedAt == m_changes && NodeData(GetRootItem());
    if (kept || GenerateChangedParts()) {
        if (s_checkTemplateCache)
            CheckKeptTemplate();
        return;
    }
    GenerateTemplate();
}

void AgentTree::CheckKeptTemplate() const
{
    if (!NodeData(GetRootItem()))
        return;
    std::string fresh;
    WriteTemplate(fresh, 1);
    if (fresh != TemplateUtf8())
        wxFAIL_MSG("the kept template text differs from the tree: "
                   "a change of a node was not counted");
}

void AgentTree::GenerateAgentGroups(wxTreeItemId agent, TemplateTexts& texts, std::string& out) const
{
    const AgentItemData* agentData = NodeData(agent);
    if (!agentData)
        return;
    const bool games[GAME_COUNT] = {FlagAt(agentData->m_record.m_flags, GAME_C3),
                                    FlagAt(agentData->m_record.m_flags, GAME_DS)};
    if (!games[GAME_C3] && !games[GAME_DS]) {
        AppendNeitherGameComment(out, GetItemText(agent), texts);
        return;
    }

    wxTreeItemIdValue cookie;
    const wxTreeItemId creatorInfo = GetFirstChild(agent, cookie);
    const wxTreeItemId cosFile = GetNextChild(agent, cookie);
    const AgentItemData* creatorData = NodeData(creatorInfo);
    const AgentItemData* cosData = NodeData(cosFile);

    // Both groups list the same folder, so its block is made once, and its
    // inline lines are written once, after the last group.
    texts.inlineLines.clear();
    texts.dependencies.clear();
    GenerateDependencies(cosFile, texts, texts.inlineLines, texts.dependencies);
    for (int game = GAME_C3; game < GAME_COUNT; ++game) {
        if (games[game])
            AppendAgentGroup(out, game, ListOf(creatorData, game), ListOf(cosData, game),
                             texts.dependencies, texts);
    }
    AppendLines(out, texts.inlineLines);
}

void AgentTree::GenerateEggGroup(wxTreeItemId egg, TemplateTexts& texts, std::string& out) const
{
    wxTreeItemId eggInfo = GetChildAt(egg, 0);
    texts.inlineLines.clear();
    texts.dependencies.clear();
    GenerateDependencies(eggInfo, texts, texts.inlineLines, texts.dependencies);
    AppendEggGroup(out, ListOf(NodeData(eggInfo), 0), texts.dependencies);
    AppendLines(out, texts.inlineLines);
}

void AgentTree::GenerateDependencies(wxTreeItemId item, const TemplateTexts& texts,
                                     std::vector<std::string>& inlineLines,
                                     std::string& out) const
{
    // The Additional files folder follows the Cosfile (agent) or the
    // Egglayerinfo (egg) node.
    std::vector<CategoryFiles> categories;
    wxTreeItemId folder = item.IsOk() ? GetNextSibling(item) : wxTreeItemId();
    if (folder.IsOk()) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId node = GetFirstChild(folder, cookie); node.IsOk();
             node = GetNextChild(folder, cookie)) {
            const AgentItemData* data = NodeData(node);
            if (!data || data->m_record.m_kind != NODE_FILE_CATEGORY)
                continue;
            categories.push_back({GetItemText(node), data->m_record.m_strings, data->m_record.m_flags});
        }
    }
    AppendDependencyBlock(out, categories, texts, inlineLines);
}
