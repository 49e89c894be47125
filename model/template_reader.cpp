// Reading a PRAY template back into the agent tree.
//
// The reader is forgiving: it finds the groups by their keywords and takes
// each value by the first occurrence of its tag (template_values.h). What it
// does not take over, the writer regenerates afterwards. The text is parsed
// into records without the tree (template_parser.h); the tree is rebuilt
// from them only when the file holds a template.
#include "model/agent_tree.h"

#include "app/main_views.h"
#include "model/template_parser.h"
#include "model/text_util.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <deque>
#include <string>
#include <vector>

namespace {

void ShowFileError(const wxString& text)
{
    ShowMessageBox(text, _("File error"), wxOK | wxICON_EXCLAMATION | wxCENTRE, MainFrameWindow());
}

// The template's lines joined with CR LF, as ReadTemplateFile gives them,
// kept as bytes while the groups are found (see template_values.h). False,
// after the "File error" box, when the file cannot be read as a template.
bool ReadTemplateBytes(const wxString& path, std::string& text)
{
    ReadResult result = READ_FAILED;
    text = ReadLinesJoinedBytes(path, &result);
    switch (result) {
    case READ_OK:
        return true;
    case READ_TOO_LARGE:
        ShowFileError(_("This file is too large to be a pray template!"));
        return false;
    case READ_NOT_REGULAR:
        ShowFileError(_("This is no regular file (but a folder, a pipe or a device), so it can't be a pray template!"));
        return false;
    case READ_NO_FILE:
    case READ_FAILED:
        break;
    }
    ShowFileError(_("This file can't be read (maybe you have no right to read it)!"));
    return false;
}

void AppendCategory(AgentTree& tree, const wxTreeItemId& folder, const wxString& label, int icon,
                    int selectedIcon, const wxArrayString& files, const wxArrayInt& flags)
{
    if (files.empty())
        return;
    tree.AppendItem(folder, label, icon, selectedIcon,
                    new AgentItemData(files, flags, NODE_FILE_CATEGORY));
}

void AdoptEgg(AgentTree& tree, const EggRecord& record, const NodeLabels& labels)
{
    const wxTreeItemId folder =
        tree.AppendEgg(tree.GetRootItem(), record.properties, labels).additionalFiles;
    tree.SetItemImage(folder, ICON_FOLDER_OPEN_SEL, wxTreeItemIcon_SelectedExpanded);
    tree.SetItemImage(folder, ICON_FOLDER_OPEN, wxTreeItemIcon_Expanded);

    // Each category that has files, in the fixed order, repeats and all.
    const DependencyLists& deps = record.files;
    AppendCategory(tree, folder, labels.categories[CATEGORY_IMAGES], ICON_IMAGES, ICON_IMAGES_SEL,
                   deps.files[CATEGORY_IMAGES], deps.inlineFlags[CATEGORY_IMAGES]);
    AppendCategory(tree, folder, labels.categories[CATEGORY_SOUNDS], ICON_SOUND, ICON_SOUND_SEL,
                   deps.files[CATEGORY_SOUNDS], deps.inlineFlags[CATEGORY_SOUNDS]);
    AppendCategory(tree, folder, labels.categories[CATEGORY_CATALOGUES], ICON_FILE, ICON_FILE_SEL,
                   deps.files[CATEGORY_CATALOGUES], deps.inlineFlags[CATEGORY_CATALOGUES]);
    AppendCategory(tree, folder, labels.categories[CATEGORY_GENETICS], ICON_GEN, ICON_GEN_SEL,
                   deps.files[CATEGORY_GENETICS], deps.inlineFlags[CATEGORY_GENETICS]);
}

// Gives the Cosfile node the game's script bytes of the record, if it has
// any (a script that was not read has its message in the cos values).
void AdoptScriptBytes(AgentTree& tree, const wxTreeItemId& cosFile, AgentRecord& record, int game)
{
    SharedBytes bytes;
    bytes.swap(record.cosBytes[game]);
    if (bytes.empty())
        return;
    if (AgentItemData* data = tree.GetNodeData(cosFile))
        data->m_record.ShareCosBytes(bytes, game);
}

// An agent with the games its groups gave, and their files merged into its
// folder in file order.
void AdoptAgent(AgentTree& tree, AgentRecord& record, const NodeLabels& labels)
{
    // The record goes once the tree holds it: its lists and script bytes
    // are taken over, not copied.
    const int first = record.firstGame;
    const AgentTree::AgentNodes nodes =
        tree.AppendAgent(tree.GetRootItem(), record.label, first, record.scriptNames[first],
                         record.properties[first], record.cosValues[first], labels);
    AdoptScriptBytes(tree, nodes.cosFile, record, first);
    const int second = 1 - first;
    if (record.games[second]) {
        tree.AddGameToAgent(nodes, second, record.scriptNames[second], record.properties[second],
                            record.cosValues[second]);
        AdoptScriptBytes(tree, nodes.cosFile, record, second);
    }
    std::vector<DependencyLists>& groups = record.files;
    if (!labels.categoriesDiffer) {
        for (DependencyLists& deps : groups)
            tree.MergeFiles(std::move(deps.files), std::move(deps.inlineFlags),
                            nodes.additionalFiles, labels);
        return;
    }
    // With labels that differ, the groups' lists merged first make the
    // same nodes, made at once in the empty folder.
    if (groups.empty())
        return;
    for (size_t group = 1; group < groups.size(); ++group)
        MergeFileLists(groups[0].files, groups[0].inlineFlags, groups[group].files,
                       groups[group].inlineFlags);
    tree.MergeFiles(std::move(groups[0].files), std::move(groups[0].inlineFlags),
                    nodes.additionalFiles, labels);
}

// Frees the record at index once the tree has adopted it; freed counts the
// records already taken off the front, so index - freed is where the record
// stands. The records are adopted in the order they were made, so it is the
// first one left and goes without a trace; any other is emptied in place.
template <typename Record>
void FreeAdoptedRecord(std::deque<Record>& records, size_t index, size_t& freed)
{
    if (index == freed) {
        records.pop_front();
        ++freed;
    } else {
        records[index - freed] = Record();
    }
}

// The label an item's node gets: an agent's name, an egg's name.
const wxString& ItemLabel(const TemplateRecords& records, const TemplateItemRef& item)
{
    return item.egg ? records.eggs[item.index].properties[EGG_NAME]
                    : records.agents[item.index].label;
}

// Whether the nodes the records make are in the order SortChildren gives
// (as in a template this program wrote), told from the records' labels.
bool LabelsInOrder(const TemplateRecords& records)
{
    for (size_t i = 1; i < records.items.size(); ++i)
        if (ItemLabel(records, records.items[i - 1]).compare(ItemLabel(records, records.items[i])) >
            0)
            return false;
    return true;
}

} // namespace

short AgentTree::ReadTemplate(wxString path)
{
    short content = 0;
    // The text the tree writes is about as long as the file's.
    size_t fileLength = 0;
    bool inOrder = false;
    {
        std::string text;
        if (!ReadTemplateBytes(path, text))
            return 0;
        // A script beside the template, as ReadCosValues gives it: the
        // bytes of one that was read; scripts are read on several threads.
        const UnreadableScriptTexts unreadable;
        auto loadScript = [&unreadable](const wxString& scriptPath) {
            ReadResult result = READ_FAILED;
            ScriptFile script;
            script.bytes = ReadLinesCrLfBytes(scriptPath, &result);
            script.exists = result == READ_OK;
            if (!script.exists)
                script.text = UnreadScriptText(scriptPath, result, unreadable);
            return script;
        };
        TemplateRecords records = ReadTemplateRecords(text, path, loadScript);
        if (records.content == 0) {
            ShowFileError(_("This doesn't seem to be a valid pray template!"));
            return 0;
        }
        content = records.content;
        fileLength = text.size();
        // The file's text goes at once; the records go when the tree holds
        // them, before the template is generated and shown, which takes as
        // much memory again.
        std::string().swap(text);

        // The root's text is written from the new tree at the end; nothing
        // reads it before, so the file's text is not copied into it first.
        ResetToRoot(NewRootValues());
        inOrder = LabelsInOrder(records);
        // Each record goes as soon as the tree holds it: the nodes take its
        // lists over, and what is left of it is freed at once.
        const NodeLabels labels;
        // Each agent or egg and its Additional files folder keep their
        // expanded icons aside until they are expanded.
        m_expandedIcons.Reserve(2 * records.items.size() + 1);
        size_t agentsFreed = 0;
        size_t eggsFreed = 0;
        for (const TemplateItemRef& item : records.items) {
            if (item.egg) {
                AdoptEgg(*this, records.eggs[item.index - eggsFreed], labels);
                FreeAdoptedRecord(records.eggs, item.index, eggsFreed);
            } else {
                AdoptAgent(*this, records.agents[item.index - agentsFreed], labels);
                FreeAdoptedRecord(records.agents, item.index, agentsFreed);
            }
        }
    }

    const wxTreeItemId root = GetRootItem();
    // Children in order already are left as they are (their labels were
    // compared in the records, not copied out of the tree); that only
    // counts as a change, as SortChildren counts it.
    if (inOrder)
        NoteChange(root);
    else
        SortChildren(root);
    // Generated after sorting, so the view shows what a save writes; while
    // the control measures the labels of the expanded root's children. The
    // root then shows the text without making it again, and the template
    // view takes it from a document loaded meanwhile.
    MainViews* views = MainFrameViews();
    GenerateTemplateWhile([this, &root]() { Expand(root); },
                          views && views->m_agentTree == this ? views->LoadTemplateTextAside(fileLength)
                                                              : nullptr);
    SelectRoot();
    return content;
}

wxString AgentTree::ReadTemplateFile(wxString path)
{
    return ReadLinesJoined(path);
}
