// Bringing a batch of file names into an "Additional files" folder. The
// folder holds at most one node per file category, always in the order
// Images, Sounds, Catalogues, Backgrounds, Genetics.
#include "model/agent_tree.h"
#include "model/config_keys.h"

#include <wx/intl.h>

namespace {

struct CategoryLook {
    const char* label;  // untranslated; shown and compared translated
    int icon;
    int selectedIcon;
};

const CategoryLook CATEGORY_LOOKS[CATEGORY_COUNT] = {
    {wxTRANSLATE("Images"), ICON_IMAGES, ICON_IMAGES_SEL},
    {wxTRANSLATE("Sounds"), ICON_SOUND, ICON_SOUND_SEL},
    {wxTRANSLATE("Catalogues"), ICON_FILE, ICON_FILE_SEL},
    {wxTRANSLATE("Backgrounds"), ICON_BACK, ICON_BACK_SEL},
    {wxTRANSLATE("Genetics"), ICON_GEN, ICON_GEN_SEL},
};

bool HasLabel(const AgentTree& tree, const wxTreeItemId& item, const wxString& label)
{
    return item.IsOk() && tree.GetItemText(item) == label;
}

// The position of the child that is the category's node, or -1.
int ChildPosition(const AgentTree& tree, const wxTreeItemId& folder, const wxString& label)
{
    wxTreeItemIdValue cookie;
    int position = 0;
    for (wxTreeItemId child = tree.GetFirstChild(folder, cookie); child.IsOk();
         child = tree.GetNextChild(folder, cookie), ++position)
        if (HasLabel(tree, child, label))
            return position;
    return -1;
}

// The category's node, looked for only where the fixed order allows it:
// Genetics is always the last child, any other category stands no later
// than its own place in the order.
wxTreeItemId FindCategoryNode(const AgentTree& tree, const wxTreeItemId& folder, int category,
                              const NodeLabels& labels)
{
    const wxString& label = labels.categories[category];
    if (category == CATEGORY_GENETICS) {
        wxTreeItemId last = tree.GetLastChild(folder);
        return HasLabel(tree, last, label) ? last : wxTreeItemId();
    }
    const int lastPlace = category;
    wxTreeItemIdValue cookie;
    int position = 0;
    for (wxTreeItemId child = tree.GetFirstChild(folder, cookie);
         child.IsOk() && position <= lastPlace; child = tree.GetNextChild(folder, cookie), ++position)
        if (HasLabel(tree, child, label))
            return child;
    return wxTreeItemId();
}

// A category node's data; it takes the names and flags over (they are left
// empty).
AgentItemData* NewCategoryData(wxArrayString& names, wxArrayInt& flags)
{
    AgentItemData* data = new AgentItemData(wxArrayString(), wxArrayInt(), NODE_FILE_CATEGORY);
    data->m_record.m_strings.swap(names);
    data->m_record.m_flags.swap(flags);
    return data;
}

// Creates the category's node at its place among the nodes already there;
// the node takes the names and flags over (they are left empty).
void AddCategoryNode(AgentTree& tree, const wxTreeItemId& folder, int category,
                     wxArrayString& names, wxArrayInt& flags, const NodeLabels& labels)
{
    const wxString& label = labels.categories[category];
    const int icon = CATEGORY_LOOKS[category].icon;
    const int selectedIcon = CATEGORY_LOOKS[category].selectedIcon;
    AgentItemData* data = NewCategoryData(names, flags);

    switch (category) {
    case CATEGORY_IMAGES:
        tree.PrependItem(folder, label, icon, selectedIcon, data);
        return;
    case CATEGORY_SOUNDS: {
        wxTreeItemIdValue cookie;
        wxTreeItemId first = tree.GetFirstChild(folder, cookie);
        if (HasLabel(tree, first, labels.categories[CATEGORY_IMAGES]))
            tree.InsertItem(folder, first, label, icon, selectedIcon, data);
        else
            tree.PrependItem(folder, label, icon, selectedIcon, data);
        return;
    }
    case CATEGORY_CATALOGUES: {
        int before = ChildPosition(tree, folder, labels.categories[CATEGORY_BACKGROUNDS]);
        if (before < 0)
            before = ChildPosition(tree, folder, labels.categories[CATEGORY_GENETICS]);
        if (before >= 0)
            tree.InsertItem(folder, size_t(before), label, icon, selectedIcon, data);
        else
            tree.AppendItem(folder, label, icon, selectedIcon, data);
        return;
    }
    case CATEGORY_BACKGROUNDS:
        if (HasLabel(tree, tree.GetLastChild(folder), labels.categories[CATEGORY_GENETICS]))
            tree.InsertItem(folder, tree.GetChildrenCount(folder, false) - 1, label, icon,
                            selectedIcon, data);
        else
            tree.AppendItem(folder, label, icon, selectedIcon, data);
        return;
    default:
        tree.AppendItem(folder, label, icon, selectedIcon, data);
    }
}

// Whether the list holds name, compared without case. A name of the same
// characters (the usual repeat) is found without comparing letter by letter
// without case.
bool HoldsName(const wxArrayString& list, const wxString& name)
{
    for (const wxString& held : list)
        if (held == name || held.IsSameAs(name, false))
            return true;
    return false;
}

// Appends the names the held list does not hold yet (compared without
// case), with their flags. Names already there keep their INLINE flags; a
// repeat among the new names is kept. The names and flags are used up:
// those the list holds already are taken out of them.
void MergeNames(wxArrayString& held, wxArrayInt& heldFlags, wxArrayString& names,
                wxArrayInt& flags)
{
    for (size_t i = names.size(); i-- > 0;) {
        if (HoldsName(held, names[i])) {
            names.RemoveAt(i);
            flags.RemoveAt(i);
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        held.Add(names[i]);
        heldFlags.Add(flags[i]);
    }
}

// Merges the names into the category node (see MergeNames).
void MergeIntoCategoryNode(AgentTree& tree, const wxTreeItemId& node, wxArrayString& names,
                           wxArrayInt& flags)
{
    AgentItemData* data = tree.GetNodeData(node);
    if (!data)
        return;
    MergeNames(data->m_record.m_strings, data->m_record.m_flags, names, flags);
}

// One flag per name, so names and flags of a node stay parallel whatever
// a caller hands in (a missing flag means "not inline").
void MakeFlagsParallel(const wxArrayString& names, wxArrayInt& flags)
{
    while (flags.size() < names.size())
        flags.Add(0);
    while (flags.size() > names.size())
        flags.RemoveAt(flags.size() - 1);
}

} // namespace

NodeLabels::NodeLabels()
    : creatorInfo(_("Creatorinfo")),
      cosFile(_("Cosfile")),
      additionalFiles(_("Additional files")),
      eggLayerInfo(_("Egglayerinfo")),
      chooseItem(_("Please, choose an item")),
      linuxMode(LinuxModeSetting())
{
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        categories[category] = wxGetTranslation(CATEGORY_LOOKS[category].label);
    categoriesDiffer = true;
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        for (int other = category + 1; other < CATEGORY_COUNT; ++other)
            if (categories[category] == categories[other])
                categoriesDiffer = false;
}

void MergeFileLists(ArrayOfStringArrays& files, ArrayOfIntArrays& inlineFlags,
                    ArrayOfStringArrays& moreFiles, ArrayOfIntArrays& moreFlags)
{
    files.resize(CATEGORY_COUNT);
    inlineFlags.resize(CATEGORY_COUNT);
    moreFiles.resize(CATEGORY_COUNT);
    moreFlags.resize(CATEGORY_COUNT);
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        wxArrayString& names = moreFiles[category];
        if (names.empty())
            continue;
        wxArrayInt& flags = moreFlags[category];
        MakeFlagsParallel(names, flags);
        wxArrayString& held = files[category];
        if (held.empty()) {
            held.swap(names);
            inlineFlags[category].swap(flags);
            continue;
        }
        MakeFlagsParallel(held, inlineFlags[category]);
        MergeNames(held, inlineFlags[category], names, flags);
    }
}

void AgentTree::MergeFiles(ArrayOfStringArrays files, ArrayOfIntArrays inlineFlags,
                           wxTreeItemId folder, const NodeLabels& labels)
{
    if (!folder.IsOk())
        return;
    files.resize(CATEGORY_COUNT);
    inlineFlags.resize(CATEGORY_COUNT);
    // Categories go in their fixed order; each one sees the nodes that the
    // earlier ones created. In an empty folder this simply appends a node
    // for every category that brings files, repeats and all (when the
    // categories' labels differ, no category finds another's node), so
    // there the nodes' labels are not looked at.
    const bool emptyFolder = labels.categoriesDiffer && GetChildrenCount(folder, false) == 0;
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        wxArrayString& names = files[category];
        if (names.empty())
            continue;
        wxArrayInt& flags = inlineFlags[category];
        MakeFlagsParallel(names, flags);
        if (emptyFolder) {
            AppendItem(folder, labels.categories[category], CATEGORY_LOOKS[category].icon,
                       CATEGORY_LOOKS[category].selectedIcon, NewCategoryData(names, flags));
            continue;
        }
        wxTreeItemId node = FindCategoryNode(*this, folder, category, labels);
        if (node.IsOk())
            MergeIntoCategoryNode(*this, node, names, flags);
        else
            AddCategoryNode(*this, folder, category, names, flags, labels);
    }
}
