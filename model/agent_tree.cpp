/*
 * A wxTreeCtrl subclass that counts every change to its nodes, labels, order and handed-out data
 * in m_changes. Through NoteChange, each change also marks which child of the root has a template
 * text part that is out of date, or marks all parts unknown. It sorts children stably by breaking
 * ties on the positions they had before the sort. It keeps the icons of the expanded states aside
 * until an item is first expanded. It keeps the root's template text in UTF-8 in m_templateText,
 * which can be lent to the template view and taken back, either from the view or by writing it
 * again from the tree.
 */
#include "model/agent_tree.h"

#include "model/text_util.h"

#include "app/main_views.h"

#include "model/ids.h"
#include "resources/bitmaps.h"

#include <wx/intl.h>
#include <wx/stc/stc.h>

// The order must follow the TreeIcon enum: the constructor adds these bitmaps in array order, so
// the bitmap at position i gets image index i.
const char* const TREE_ICON_NAMES[TREE_ICON_COUNT] = {
    "file", "file_sel", "folder", "folder_sel", "folder_open", "images", "images_sel",
    "sound", "sound_sel", "back", "back_sel", "cinfo", "cinfo_sel", "folder_open_sel",
    "gen", "gen_sel", "egg", "egg_sel", "agentnode", "agentnode_sel", "tux", "tux_sel",
    "einfo", "einfo_sel"};

wxIMPLEMENT_DYNAMIC_CLASS(AgentTree, wxTreeCtrl);

// Selection changes are handled only from the control with ID_AGENT_TREE; expansion and deletion
// events are handled from any id.
wxBEGIN_EVENT_TABLE(AgentTree, wxTreeCtrl)
    EVT_TREE_SEL_CHANGED(ID_AGENT_TREE, AgentTree::OnSelChanged)
    EVT_TREE_ITEM_EXPANDING(wxID_ANY, AgentTree::OnItemExpanding)
    EVT_TREE_DELETE_ITEM(wxID_ANY, AgentTree::OnItemDeleted)
wxEND_EVENT_TABLE()

AgentTree::AgentTree() : m_shownKind(NODE_NONE), m_imageList(nullptr) {}

AgentTree::AgentTree(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     const wxString& rootLabel)
    : m_shownKind(NODE_NONE), m_imageList(nullptr)
{
    Create(parent, id, pos, size, wxTR_HAS_BUTTONS | wxSUNKEN_BORDER, wxDefaultValidator,
           "wxTreeCtrl");

    // Makes 16x16 images with masks; each bitmap's magenta pixels become transparent through the
    // mask set below.
    m_imageList = new wxImageList(16, 16, true, 1);
    for (int i = 0; i < TREE_ICON_COUNT; ++i) {
        wxBitmap bitmap = LoadNamedBitmap(TREE_ICON_NAMES[i]);
        bitmap.SetMask(new wxMask(bitmap, wxColour("MAGENTA")));
        m_imageList->Add(bitmap);
    }
    SetImageList(m_imageList);
    // A new control starts as the tree of nothing open: a root without data.
    AddEmptyRoot(rootLabel);
}

void AgentTree::AddEmptyRoot(const wxString& label)
{
    wxTreeItemId root = AddRoot(label, ICON_FOLDER, ICON_FOLDER_SEL, nullptr);
    // These go through the overridden SetItemImage: the new root is not expanded, so the icons
    // wait in m_expandedIcons until OnItemExpanding gives them to the control.
    SetItemImage(root, ICON_FOLDER_OPEN_SEL, wxTreeItemIcon_SelectedExpanded);
    SetItemImage(root, ICON_FOLDER_OPEN, wxTreeItemIcon_Expanded);
}

void AgentTree::ResetToNothingOpen()
{
    m_shownKind = NODE_NONE;
    // The views are emptied before the items go; DeleteAllItems then raises m_resets, so a command
    // that started on the old tree can tell it is gone.
    ClearViewsForNewTree();
    DeleteAllItems();
    AddEmptyRoot(_("None opened"));
}

AgentTree::~AgentTree()
{
    // The control still draws with the list while it is being torn down.
    SetImageList(nullptr);
    // SetImageList does not give the control ownership of the list, so the tree deletes it itself.
    delete m_imageList;
}

// Only root children with exactly three children (IsAgent) get icons, in all four states; without
// a root nothing happens.
void AgentTree::SetAgentIcons(bool linuxMode)
{
    wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    int normal = linuxMode ? ICON_TUX : ICON_AGENTNODE;
    int selected = linuxMode ? ICON_TUX_SEL : ICON_AGENTNODE_SEL;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(root, cookie); child.IsOk();
         child = GetNextChild(root, cookie)) {
        if (!IsAgent(child))
            continue;
        // The expanded states go through the override, so an agent not yet expanded keeps them
        // aside.
        SetItemImage(child, selected, wxTreeItemIcon_SelectedExpanded);
        SetItemImage(child, normal, wxTreeItemIcon_Expanded);
        SetItemImage(child, selected, wxTreeItemIcon_Selected);
        SetItemImage(child, normal, wxTreeItemIcon_Normal);
    }
}

void AgentTree::SortChildren(const wxTreeItemId& item)
{
    // The change is counted even when the children turn out to be in order already.
    NoteChange(item);
    // Children already in order (as in a template this program wrote) stay
    // as they are: a stable sort would not move them either.
    if (ChildrenAreSorted(item))
        return;
    // The control's own sort is not stable; the positions before the sort
    // decide between equal labels.
    m_sortPositions.clear();
    wxTreeItemIdValue cookie;
    size_t position = 0;
    // Records each child's position by item id. For example, labels B, A, A at positions 0, 1, 2
    // sort to A(1), A(2), B(0): the tie between the two A's goes by 1 < 2.
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk();
         child = GetNextChild(item, cookie))
        m_sortPositions[child.GetID()] = position++;
    wxTreeCtrl::SortChildren(item);
    // Cleared again, so a later comparison never finds positions left from this sort.
    m_sortPositions.clear();
}

// Compares neighbours with wxString::compare. Zero or one child counts as sorted, and equal
// neighbours count as in order: "a","a","b" gives true, while "b","a" gives false.
bool AgentTree::ChildrenAreSorted(const wxTreeItemId& item) const
{
    wxTreeItemIdValue cookie;
    wxTreeItemId child = GetFirstChild(item, cookie);
    if (!child.IsOk())
        return true;
    wxString previous = GetItemText(child);
    for (child = GetNextChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie)) {
        wxString label = GetItemText(child);
        if (previous.compare(label) > 0)
            return false;
        // The label is not needed after this, so it is swapped in rather than copied.
        previous.swap(label);
    }
    return true;
}

int AgentTree::OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second)
{
    const int byLabel = GetItemText(first).compare(GetItemText(second));
    if (byLabel != 0)
        return byLabel;
    // operator[] gives 0 for an item that was not recorded, so outside SortChildren two equal
    // labels compare equal.
    const size_t firstPosition = m_sortPositions[first.GetID()];
    const size_t secondPosition = m_sortPositions[second.GetID()];
    return firstPosition < secondPosition ? -1 : firstPosition > secondPosition ? 1 : 0;
}

void AgentTree::NoteChange(const wxTreeItemId& item)
{
    // The count always rises; the part bookkeeping below matters only while the parts are valid.
    ++m_changes;
    if (!m_partsValid)
        return;
    // The root's child that holds item; the root itself (or no item, for
    // a new root) changes the whole text.
    const wxTreeItemId root = GetRootItem();
    wxTreeItemId part = item;
    // Climbs until the parent is the root. For a file under Additional files under an agent, the
    // walk goes file, then folder, then agent, and the agent is the part marked changed. A root
    // child is its own part. The root or an invalid id finds no parent, so every part becomes
    // unknown.
    for (;;) {
        const wxTreeItemId parent = part.IsOk() ? GetItemParent(part) : wxTreeItemId();
        if (!parent.IsOk()) {
            m_partsValid = false;
            return;
        }
        if (parent == root)
            break;
        part = parent;
    }
    const auto it = m_parts.find(part.GetID());
    // A root child with no recorded part was added since the parts were recorded, so the part
    // lengths no longer add up.
    if (it == m_parts.end())
        m_partsValid = false;
    else
        it->second.changed = true;
}

AgentItemData* AgentTree::GetNodeData(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return nullptr;
    // The root's own values are the generated text and what the file
    // commands keep beside it; they are not made from the tree.
    if (item == GetRootItem())
        ++m_changes;
    else
        NoteChange(item);
    // The cast assumes every item's data in this tree is an AgentItemData or null.
    return static_cast<AgentItemData*>(wxTreeCtrl::GetItemData(item));
}

const AgentItemData* AgentTree::NodeData(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return nullptr;
    // Reads without counting a change, so callers must not change the data through it.
    return static_cast<const AgentItemData*>(wxTreeCtrl::GetItemData(item));
}

wxTreeItemData* AgentTree::GetItemData(const wxTreeItemId& item) const
{
    return wxTreeCtrl::GetItemData(item);
}

wxTreeItemId AgentTree::AddRoot(const wxString& text, int image, int selectedImage,
                                wxTreeItemData* data)
{
    // An invalid id makes NoteChange mark every part unknown: a new root changes the whole text.
    NoteChange(wxTreeItemId());
    return wxTreeCtrl::AddRoot(text, image, selectedImage, data);
}

void AgentTree::SetItemText(const wxTreeItemId& item, const wxString& text)
{
    // The change is noted before it is made, since NoteChange walks up from the item.
    NoteChange(item);
    wxTreeCtrl::SetItemText(item, text);
}

void AgentTree::SetItemData(const wxTreeItemId& item, wxTreeItemData* data)
{
    NoteChange(item);
    wxTreeCtrl::SetItemData(item, data);
}

void AgentTree::Delete(const wxTreeItemId& item)
{
    // Deleting a child of the root changes the root's list of children.
    NoteChange(item.IsOk() ? GetItemParent(item) : item);
    wxTreeCtrl::Delete(item);
}

void AgentTree::DeleteChildren(const wxTreeItemId& item)
{
    // For the root this marks every part unknown; for an agent only that agent's part.
    NoteChange(item);
    wxTreeCtrl::DeleteChildren(item);
}

void AgentTree::DeleteAllItems()
{
    NoteChange(wxTreeItemId());
    ++m_resets;
    // KeptTextToWrite also ends any lending to the view. Swapping with an empty string frees the
    // buffer, which clear() would keep.
    std::string().swap(KeptTextToWrite());
    wxTreeCtrl::DeleteAllItems();
}

wxTreeItemId AgentTree::DoInsertItem(const wxTreeItemId& parent, size_t previous,
                                     const wxString& text, int image, int selectedImage,
                                     wxTreeItemData* data)
{
    // A new child under the root marks every part unknown; one deeper down marks only the root
    // child that holds it.
    NoteChange(parent);
    return wxTreeCtrl::DoInsertItem(parent, previous, text, image, selectedImage, data);
}

wxTreeItemId AgentTree::DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& previous,
                                      const wxString& text, int image, int selectedImage,
                                      wxTreeItemData* data)
{
    NoteChange(parent);
    return wxTreeCtrl::DoInsertAfter(parent, previous, text, image, selectedImage, data);
}

namespace {

bool IsExpandedState(wxTreeItemIcon which)
{
    return which == wxTreeItemIcon_Expanded || which == wxTreeItemIcon_SelectedExpanded;
}

} // namespace

void AgentTree::SetItemImage(const wxTreeItemId& item, int image, wxTreeItemIcon which)
{
    // Normal and selected states, invalid ids and items already expanded go straight to the
    // control; only the two expanded states of a collapsed item are kept aside.
    if (!IsExpandedState(which) || !item.IsOk() || IsExpanded(item)) {
        wxTreeCtrl::SetItemImage(item, image, which);
        return;
    }
    // operator[] creates the entry, so a field not set here stays -1.
    ExpandedIcons& icons = m_expandedIcons[item.GetID()];
    (which == wxTreeItemIcon_Expanded ? icons.expanded : icons.selectedExpanded) = image;
}

int AgentTree::GetItemImage(const wxTreeItemId& item, wxTreeItemIcon which) const
{
    if (IsExpandedState(which) && item.IsOk()) {
        // An icon kept aside is reported in place of the control's own.
        if (const ExpandedIcons* kept = m_expandedIcons.Find(item.GetID()))
            return which == wxTreeItemIcon_Expanded ? kept->expanded : kept->selectedExpanded;
    }
    return wxTreeCtrl::GetItemImage(item, which);
}

void AgentTree::OnItemExpanding(wxTreeEvent& event)
{
    // Skipped so the control still goes on to expand the item.
    event.Skip();
    const ExpandedIcons* kept = m_expandedIcons.Find(event.GetItem().GetID());
    if (!kept)
        return;
    // Copied before Erase, which may drop the entry that kept points into.
    const ExpandedIcons icons = *kept;
    m_expandedIcons.Erase(event.GetItem().GetID());
    // Calls the base class directly: the item is not yet expanded, so the override would only put
    // the icons back in the table.
    wxTreeCtrl::SetItemImage(event.GetItem(), icons.expanded, wxTreeItemIcon_Expanded);
    wxTreeCtrl::SetItemImage(event.GetItem(), icons.selectedExpanded,
                             wxTreeItemIcon_SelectedExpanded);
}

void AgentTree::OnItemDeleted(wxTreeEvent& event)
{
    event.Skip();
    // Drops the icons kept aside, so the table holds nothing for items that are gone.
    m_expandedIcons.Erase(event.GetItem().GetID());
}

bool AgentTree::IsAgent(const wxTreeItemId& item) const
{
    // Counts direct children only. An egg has two, so it never passes this test.
    return item.IsOk() && GetChildrenCount(item, false) == 3;
}

wxTreeItemId AgentTree::GetChildAt(const wxTreeItemId& parent, size_t index) const
{
    if (!parent.IsOk())
        return wxTreeItemId();
    wxTreeItemIdValue cookie;
    wxTreeItemId child = GetFirstChild(parent, cookie);
    // An index past the last child ends the walk on an invalid id: index 5 of three children gives
    // an invalid id.
    for (size_t i = 0; i < index && child.IsOk(); ++i)
        child = GetNextChild(parent, cookie);
    return child;
}

wxTreeItemId AgentTree::ResetToRoot(const wxArrayString& rootValues)
{
    m_shownKind = NODE_NONE;
    // This empties the kept text and raises m_resets. With an empty rootValues the kept text stays
    // empty.
    DeleteAllItems();
    // The template text is kept in UTF-8 beside the list.
    wxArrayString values = rootValues;
    if (!values.empty()) {
        // The text moves into the kept UTF-8 string, and the root's list keeps an empty entry in
        // its place, so the text is not held twice.
        KeptTextToWrite() = TextToUtf8(values[ROOT_TEMPLATE_TEXT]);
        values[ROOT_TEMPLATE_TEXT].clear();
    }
    wxTreeItemId root = AddRoot(_("Agents"), ICON_FOLDER, ICON_FOLDER_SEL,
                                new AgentItemData(values, NODE_ROOT, 0));
    // The new root is collapsed, so these expanded icons wait in m_expandedIcons.
    SetItemImage(root, ICON_FOLDER_OPEN_SEL, wxTreeItemIcon_SelectedExpanded);
    SetItemImage(root, ICON_FOLDER_OPEN, wxTreeItemIcon_Expanded);
    return root;
}

wxString AgentTree::GetTemplateText() const
{
    return Utf8ToText(TemplateUtf8());
}

const std::string& AgentTree::TemplateUtf8() const
{
    // Static, so the reference it returns for no text outlives the call.
    static const std::string none;
    const AgentItemData* data = NodeData(GetRootItem());
    if (!data || data->m_record.m_values.empty() || data->m_record.m_values[0].empty())
        return none;
    // While the text is lent, m_templateText is empty, so it is taken back before the reference is
    // handed out.
    TakeTemplateTextBack();
    return m_templateText;
}

std::string AgentTree::LendTemplateTextToView()
{
    // Taken back first, so the text handed out is whole even if an earlier lending is still
    // running.
    TakeTemplateTextBack();
    std::string text;
    text.swap(m_templateText);
    // The view's length is later checked against this to decide whether the view still shows the
    // text.
    m_lentLength = text.length();
    m_textInView = true;
    return text;
}

void AgentTree::TakeTemplateTextBack() const
{
    if (!m_textInView)
        return;
    // Cleared first, so the writing below runs as the tree's own and any later call returns at
    // once.
    m_textInView = false;
    const MainViews* views = MainFrameViews();
    // Only the main window's template view counts, and only when it belongs to this tree.
    const wxStyledTextCtrl* view = views && views->m_agentTree == this ? views->m_templateView
                                                                       : nullptr;
    if (view && size_t(view->GetLength()) == m_lentLength) {
        // Where the view's text is one piece already, as it is once filled:
        // nothing in the view moves.
        m_templateText.assign(view->GetRangePointer(0, int(m_lentLength)), m_lentLength);
        return;
    }
    // The view lost the text (or does not show it yet): it is made again
    // from the tree. Its parts are as they were unless the tree changed
    // since; then every part counts as unknown.
    WriteTemplateParts(m_templateText, nullptr, 0);
    // If nothing was counted since the last generation, the recorded parts still match the text
    // just written.
    if (m_generatedAt != m_changes)
        m_partsValid = false;
}

std::string& AgentTree::KeptTextToWrite()
{
    // A text written fresh belongs to the tree: no view text may overwrite it later.
    // MayLendTemplateText is true again until parts are made again.
    m_textInView = false;
    m_textChangedInParts = false;
    return m_templateText;
}
