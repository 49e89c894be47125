// The Edit menu: adding and deleting agents and eggs, and adding and
// deleting the files an agent or egg depends on.
#include "app/main_frame.h"

#include "app/add_files_dialog.h"
#include "app/choice_button_dialog.h"
#include "app/command_helpers.h"
#include "app/interface_labels.h"
#include "app/template_change.h"
#include "model/agent_tree.h"
#include "model/config_keys.h"
#include "model/ids.h"

#include <wx/checklst.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace {

// The folder new files and scripts must come from: the cos folder, or the
// default project path while the template has no folder yet (a new egg);
// any folder is accepted then.
struct SourceFolder {
    wxString path;
    bool fromDefault = false;
};

// Takes the cos folder from the frame; when it is empty, the project folder setting stands in and
// fromDefault is set, so the folder check that follows lets any folder pass.
SourceFolder FindSourceFolder(const MainFrame* frame)
{
    SourceFolder folder;
    folder.path = frame->GetCosFolder();
    if (folder.path.empty()) {
        folder.path = ProjectFolderSetting();
        folder.fromDefault = true;
    }
    return folder;
}

// Only the first chosen path is compared. With a default folder every choice is accepted, and the
// callers then take that file's folder as g_templatePath.
bool AcceptsFolderOf(const SourceFolder& folder, const wxString& firstPath)
{
    return folder.fromDefault || IsSameFolder(folder.path, wxPathOnly(firstPath));
}

void ShowInformation(MainFrame* frame, const wxString& text, const wxString& caption)
{
    ShowMessageBox(text, caption, wxOK | wxICON_INFORMATION | wxCENTRE, frame);
}

bool AskYesNo(MainFrame* frame, const wxString& text, const wxString& caption)
{
    return ShowMessageBox(text, caption, wxYES_NO | wxICON_QUESTION | wxCENTRE, frame) == wxYES;
}

// The agent or egg (child of the root) that holds the selected node; an
// invalid id when the root or nothing is selected.
wxTreeItemId EntryOfSelection(const AgentTree* tree)
{
    // Climbs from the selection until the parent is the root. A file category three levels down
    // goes category, then folder, then entry, and the entry is returned. An invalid parent on the
    // way gives an invalid id.
    const wxTreeItemId root = tree->GetRootItem();
    wxTreeItemId item = tree->GetSelection();
    if (!item.IsOk() || item == root)
        return wxTreeItemId();
    for (;;) {
        const wxTreeItemId parent = tree->GetItemParent(item);
        if (!parent.IsOk())
            return wxTreeItemId();
        if (parent == root)
            return item;
        item = parent;
    }
}

// The node commands are turned off before the template text is put and its view is shown.
void ShowNewTemplateText(MainFrame* frame)
{
    frame->DisableNodeCommands();
    frame->PutTemplateText();
    frame->ShowTemplateView();
}

// The steps come in this order: pick scripts, drop those ScriptsTemplatesCanName rejects, ask for
// the agent type, then check the folder. A cancelled type question (AGENTTYPE_ASK) or a wrong
// folder leaves the tree untouched. Duplicates are removed only after every chosen file has been
// added.
void AddAgentsFromScripts(MainFrame* frame)
{
    const SourceFolder folder = FindSourceFolder(frame);
    wxFileDialog dialog(frame, _("Choose a .cos file"), folder.path, wxString(),
                        _("Cos files (*.cos)|*.cos"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    UseInterfaceLabels(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    paths = ScriptsTemplatesCanName(frame, paths);
    if (paths.empty())
        return;

    const int agentType = ChooseAgentType(frame);
    if (agentType == AGENTTYPE_ASK)
        return;

    if (!AcceptsFolderOf(folder, paths[0])) {
        ShowInformation(frame,
                        _("Please choose files which are in the same directory with the existing agent(s)!"),
                        _("Pray error"));
        return;
    }

    AgentTree* tree = frame->m_agentTree;
    for (const wxString& path : paths)
        tree->AddAgentFromCosFile(path, true, agentType);
    tree->RemoveDuplicateAgents();
    if (folder.fromDefault)
        g_templatePath = wxPathOnly(paths[0]);
    frame->MakeAgentViews();
    ShowNewTemplateText(frame);
}

void AddNewEgg(MainFrame* frame)
{
    frame->MakeEggPanel();
    frame->m_agentTree->AddEgg();
    frame->m_agentTree->GenerateTemplate();
    ShowNewTemplateText(frame);
}

} // namespace

// Does nothing while the root carries no node data. The TemplateChange lives to the end of the
// handler, around whichever add runs, and is also made when the answer is "Nothing".
void MainFrame::OnAddAgentOrEgg(wxCommandEvent&)
{
    if (!m_agentTree->NodeData(m_agentTree->GetRootItem()))
        return;
    ChoiceButtonDialog question(this, _("What do you want to add?"), _("Agenttype"),
                                _("Agent(s)"), _("Egg"), _("Nothing"));
    const int answer = question.ShowModal();
    const TemplateChange change(this);
    if (answer == ID_CHOICE_BUTTON1)
        AddAgentsFromScripts(this);
    else if (answer == ID_CHOICE_BUTTON2)
        AddNewEgg(this);
}

void MainFrame::OnDeleteAgentOrEgg(wxCommandEvent&)
{
    const wxTreeItemId root = m_agentTree->GetRootItem();
    if (!m_agentTree->NodeData(root))
        return;
    // An entry is kept at all times, so deletion needs at least two children of the root.
    if (m_agentTree->GetChildrenCount(root, false) <= 1) {
        ShowInformation(this, _("You can not delete the last agent"), _("Caution"));
        return;
    }
    const wxTreeItemId entry = EntryOfSelection(m_agentTree);
    if (!entry.IsOk()) {
        ShowInformation(this, _("Please choose an agent"), _("Error"));
        return;
    }
    if (!AskYesNo(this, _("Do you really want to delete this agent:\n\n    ") +
                            m_agentTree->GetItemText(entry),
                  _("Caution")))
        return;

    // The selection moves off the entry before it is deleted. If the entry is the first child, the
    // second is selected, and it exists because the count is at least 2; otherwise the first is
    // selected.
    const wxTreeItemId first = m_agentTree->GetChildAt(root, 0);
    m_agentTree->SelectItem(entry == first ? m_agentTree->GetChildAt(root, 1) : first);
    m_agentTree->Delete(entry);
}

// ---- Add files ----

namespace {

// The names sorted into the five category lists, each with the same INLINE
// flag; names of any other type are dropped.
void SortIntoCategories(const wxArrayString& names, int inlineFlag, ArrayOfStringArrays& files,
                        ArrayOfIntArrays& flags)
{
    // The lists are reset to CATEGORY_COUNT empty arrays, so earlier contents never leak in. files
    // and flags stay the same length per category.
    files.assign(CATEGORY_COUNT, wxArrayString());
    flags.assign(CATEGORY_COUNT, wxArrayInt());
    for (const wxString& name : names) {
        // A negative category means a file type outside the five, and that name is skipped.
        const int category = FileCategoryOfName(name);
        if (category < 0)
            continue;
        files[category].Add(name);
        flags[category].Add(inlineFlag);
    }
}

void MergeIntoFolder(MainFrame* frame, const wxArrayString& names, int inlineFlag,
                     const wxTreeItemId& folder)
{
    ArrayOfStringArrays files;
    ArrayOfIntArrays flags;
    SortIntoCategories(names, inlineFlag, files, flags);
    frame->m_agentTree->MergeFiles(files, flags, folder);
}

// ADD_FILES_AGAIN makes OnAddFiles ask its question again after a wrong-folder choice.
enum AddFilesOutcome { ADD_FILES_DONE, ADD_FILES_AGAIN };

// Files that lie in the project folder: picked from disk, marked INLINE.
AddFilesOutcome AddPickedFiles(MainFrame* frame, const wxTreeItemId& folderItem)
{
    const SourceFolder folder = FindSourceFolder(frame);
    wxString wildcard = _("All files (*.c16, *.s16, *.catalogue, *.wav, *.blk, *.gen, *.gno, *.att)|*.wav;*.blk;*.c16;*.s16; *.catalogue;*.att;*.gen;*.gno|Images (*.c16, *.s16)|*.c16;*.s16|Sounds (*.wav)|*.wav|Catalogues (*.catalogue)|*.catalogue|Backgrounds (*.blk)|*.blk|Genetics (*.gen, *.gno, *.att)|*.gno;*.gen;*.att");
    // A blank before a pattern would make the file chooser match no file.
    wildcard.Replace("; ", ";");
    wxFileDialog dialog(frame, _("Choose a multimedia file(s) "), folder.path, wxString(),
                        wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    UseInterfaceLabels(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return ADD_FILES_DONE;

    // Selecting the folder stores the check marks of a category that is
    // showing before its list changes.
    frame->m_agentTree->SelectItem(folderItem);
    wxArrayString paths;
    dialog.GetPaths(paths);
    // An OK with no paths adds nothing and does not ask again.
    if (paths.empty())
        return ADD_FILES_DONE;
    if (!AcceptsFolderOf(folder, paths[0])) {
        ShowInformation(frame,
                        _("Please choose files which are in the same directory with the agent concerned!"),
                        _("Pray error"));
        return ADD_FILES_AGAIN;
    }
    if (folder.fromDefault)
        g_templatePath = wxPathOnly(paths[0]);
    wxArrayString names;
    // GetFilenames gives bare names without folders; these are merged with flag 1 (INLINE).
    dialog.GetFilenames(names);
    MergeIntoFolder(frame, names, 1, folderItem);
    return ADD_FILES_DONE;
}

// Files that are not in the project folder yet: typed in, not INLINE.
void AddTypedFiles(MainFrame* frame, const wxTreeItemId& folderItem)
{
    const wxString title = _("Type in the mmedia files WITH extension");
    int w = 0, h = 0;
    frame->GetTextExtent(title, &w, &h);
    // Width follows the title. A title 300 pixels wide gives the fixed 410, and one 400 wide gives
    // 440. Height allows 14 text lines plus 70, so a 15-pixel line height gives 280.
    const int width = w <= 369 ? 410 : w + 40;
    const int height = 14 * h + 70;
    AddFilesDialog dialog(frame, title, width, height);
    if (dialog.ShowModal() != wxID_OK)
        return;

    frame->m_agentTree->SelectItem(folderItem);
    wxArrayString names;
    dialog.GetFiles(names);
    // Typed names are merged with flag 0, so they are not marked INLINE.
    MergeIntoFolder(frame, names, 0, folderItem);
}

} // namespace

void MainFrame::OnAddFiles(wxCommandEvent&)
{
    const wxTreeItemId root = m_agentTree->GetRootItem();
    if (!m_agentTree->NodeData(root))
        return;
    // Loops only when picked files come from the wrong folder; every other path returns after one
    // pass.
    for (;;) {
        // With no agent or egg there is nothing to add files to.
        const size_t entries = m_agentTree->GetChildrenCount(root, false);
        if (entries == 0)
            return;
        // With a single entry it is used whatever the selection is. With several, the selection
        // must lie inside one.
        const wxTreeItemId entry =
            entries == 1 ? m_agentTree->GetChildAt(root, 0) : EntryOfSelection(m_agentTree);
        if (!entry.IsOk()) {
            ShowInformation(this, _("Please choose an agent"), _("Error"));
            return;
        }
        // Files go into the entry's last child.
        const wxTreeItemId folderItem = m_agentTree->GetLastChild(entry);
        if (!folderItem.IsOk())
            return;

        // Yes leads to picking files from disk, No to typing names in, and Cancel or closing adds
        // nothing.
        wxMessageDialog question(this, _("Do those files exist on your project path?"),
                                 _("Choose"), wxYES_NO | wxCANCEL | wxICON_NONE | wxCENTRE);
        UseInterfaceLabels(question);
        const int answer = question.ShowModal();
        if (answer == wxID_YES) {
            if (AddPickedFiles(this, folderItem) == ADD_FILES_AGAIN)
                continue;
        } else if (answer == wxID_NO) {
            AddTypedFiles(this, folderItem);
        }
        return;
    }
}

// ---- Delete files ----

namespace {

// The names an agent's Images must keep: the animation file of each game
// that has properties. For an egg, its genetics file.
wxArrayString ProtectedImageNames(const AgentTree* tree, const wxTreeItemId& entry)
{
    wxArrayString names;
    wxTreeItemIdValue cookie;
    // The protected names come from the first child of the entry. Each value row whose first
    // string is non-empty contributes that string. Without node data nothing is protected.
    const AgentItemData* info = tree->NodeData(tree->GetFirstChild(entry, cookie));
    if (!info)
        return names;
    for (const wxArrayString& props : info->m_record.m_values)
        if (!props.empty() && !props[0].empty())
            names.Add(props[0]);
    return names;
}

// Names are compared without regard to case, so "Anim.C16" protects "anim.c16".
bool IsProtected(const wxArrayString& protectedNames, const wxString& name)
{
    for (const wxString& each : protectedNames)
        if (each.CmpNoCase(name) == 0)
            return true;
    return false;
}

} // namespace

void MainFrame::OnDeleteFiles(wxCommandEvent&)
{
    const wxTreeItemId category = m_agentTree->GetSelection();
    AgentItemData* data = m_agentTree->GetNodeData(category);
    // Acts only when the selection is a file-category node.
    if (!data || data->m_record.m_kind != NODE_FILE_CATEGORY)
        return;
    wxArrayInt rows;
    m_fileCheckList->GetSelections(rows);
    if (rows.empty())
        return;
    // Rows are sorted ascending and walked from the end, so removing a row never shifts one still
    // to be removed. For rows {1, 3}, row 3 goes first, then row 1.
    rows.Sort([](int* a, int* b) { return *a - *b; });

    const wxString label = m_agentTree->GetItemText(category);
    wxString question = _("Do you really want to delete these ") + label + "?\n";
    for (size_t i = rows.size(); i-- > 0;)
        question += "\n   " + m_fileCheckList->GetString(unsigned(rows[i]));
    if (!AskYesNo(this, question, _("Caution")))
        return;

    const wxTreeItemId folderItem = m_agentTree->GetItemParent(category);
    const wxTreeItemId entry = m_agentTree->GetItemParent(folderItem);
    // Taken while the check list still shows this category, before the selection moves to the
    // folder.
    const bool wholeList = rows.size() == m_fileCheckList->GetCount();
    // Leaving the category stores its check marks first.
    m_agentTree->SelectItem(folderItem);

    wxArrayString& names = data->m_record.m_strings;
    wxArrayInt& flags = data->m_record.m_flags;
    // Images are handled one row at a time, even when the whole list is chosen, so that protected
    // animation files stay. Each one refused gets its own message box.
    if (label == _("Images")) {
        const wxArrayString protectedNames = ProtectedImageNames(m_agentTree, entry);
        for (size_t i = rows.size(); i-- > 0;) {
            const size_t row = size_t(rows[i]);
            // Rows beyond the stored names are ignored, and flags are removed only where a flag
            // exists at that row.
            if (row >= names.size())
                continue;
            if (IsProtected(protectedNames, names[row])) {
                ShowInformation(this,
                                _("Can not delete \"") + names[row] +
                                    _("\"\nbecause it is the Agent Animation File"),
                                _("Caution"));
            } else {
                names.RemoveAt(row);
                if (row < flags.size())
                    flags.RemoveAt(row);
            }
            // A category emptied by the removals is deleted as a node, and the handler stops
            // there.
            if (names.empty()) {
                m_agentTree->Delete(category);
                return;
            }
        }
        return;
    }

    // For categories other than Images, choosing every row deletes the category node instead of
    // emptying its lists.
    if (wholeList) {
        m_agentTree->Delete(category);
        return;
    }
    for (size_t i = rows.size(); i-- > 0;) {
        const size_t row = size_t(rows[i]);
        if (row < names.size()) {
            names.RemoveAt(row);
            if (row < flags.size())
                flags.RemoveAt(row);
        }
    }
}
