// The tree control of the left pane. It shows the template as a tree of
// agents and eggs and holds the operations that build, read and write it.
#pragma once

#include "model/node_data.h"
#include "model/pointer_table.h"
#include "model/text_util.h"

#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

enum TreeIcon {
    ICON_FILE = 0,
    ICON_FILE_SEL = 1,
    ICON_FOLDER = 2,
    ICON_FOLDER_SEL = 3,
    ICON_FOLDER_OPEN = 4,
    ICON_IMAGES = 5,
    ICON_IMAGES_SEL = 6,
    ICON_SOUND = 7,
    ICON_SOUND_SEL = 8,
    ICON_BACK = 9,
    ICON_BACK_SEL = 10,
    ICON_CINFO = 11,
    ICON_CINFO_SEL = 12,
    ICON_FOLDER_OPEN_SEL = 13,
    ICON_GEN = 14,
    ICON_GEN_SEL = 15,
    ICON_EGG = 16,
    ICON_EGG_SEL = 17,
    ICON_AGENTNODE = 18,
    ICON_AGENTNODE_SEL = 19,
    ICON_TUX = 20,
    ICON_TUX_SEL = 21,
    ICON_EINFO = 22,
    ICON_EINFO_SEL = 23
};
const int TREE_ICON_COUNT = 24;

// The cos values (node_data.h) of the script at path: its text with every
// line ended by "\r\n", or the message why there is none; "1" only when its
// bytes were read, else "0" (so a script that could not be read gets a
// read-only editor, and Save cosfile never writes over it); its file name.
// A script that was read is given as bytes (each the character of its
// code), its list's COS_TEXT entry left empty (CosTextOf); bytes is empty
// when it was not read.
wxArrayString ReadCosValues(const wxString& path, std::string& bytes);
// The first of those values alone: the script's text (or the message why
// there is none); read tells whether its bytes were read. Anything that is
// not a regular file (a folder, a pipe, a device) counts as missing.
wxString ReadScriptText(const wxString& path, bool& read);
// The messages that stand for a script that cannot be read, translated.
// Made once on the main thread, they let scripts be read on other threads,
// which do not look translations up.
struct UnreadableScriptTexts {
    UnreadableScriptTexts();
    wxString missing, copyIt, tooLarge, unreadable;
};
wxString ReadScriptText(const wxString& path, bool& read, const UnreadableScriptTexts& texts);
// The text that stands for the script at path when reading it ended in
// result (not READ_OK), line end and all, as ReadScriptText gives it.
wxString UnreadScriptText(const wxString& path, ReadResult result,
                          const UnreadableScriptTexts& texts);
// The translated labels of the nodes an agent is built of. Reading a
// template looks them up once for all its agents rather than once per node.
struct NodeLabels {
    NodeLabels();
    wxString creatorInfo, cosFile, additionalFiles, eggLayerInfo;
    // The text a folder shows when it is selected, one for all folders.
    NodeText chooseItem;
    // The file category nodes, by FileCategory.
    wxString categories[CATEGORY_COUNT];
    // Whether the Linux mode is on: the agent nodes then show the tux icons.
    bool linuxMode;
    // Whether no two file categories have the same label (in every language
    // this program speaks they differ).
    bool categoriesDiffer;
};

// Merges a batch of file lists (by FileCategory, with their INLINE flags)
// into other lists, as AgentTree::MergeFiles merges a batch into the nodes
// of a folder whose categories' labels differ: a category the lists have no
// names for takes the batch's over, any other gets the batch's names it
// does not hold yet (compared without case) appended. The batch is used up.
void MergeFileLists(ArrayOfStringArrays& files, ArrayOfIntArrays& inlineFlags,
                    ArrayOfStringArrays& moreFiles, ArrayOfIntArrays& moreFlags);

// The translated texts the template writer puts in, and its buffers
// (template_writer.cpp).
struct TemplateTexts;

// A new tree starts with empty views: the template view and both script
// editors lose the texts of the old tree.
void ClearViewsForNewTree();

// Bitmap names of the tree icons, by TreeIcon index.
extern const char* const TREE_ICON_NAMES[TREE_ICON_COUNT];

class AgentTree : public wxTreeCtrl {
public:
    AgentTree();
    AgentTree(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
              const wxString& rootLabel);
    ~AgentTree() override;

    void SetAgentIcons(bool linuxMode);

    // Sorts the children by their labels, compared character by character
    // (for the ISO 8859-1 texts of a template: byte by byte). Children of
    // the same label keep their order, so reading and writing a template
    // that is already in order changes nothing.
    void SortChildren(const wxTreeItemId& item) override;
    int OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second) override;

    // Merging file lists into an "Additional files" folder.
    void MergeFiles(ArrayOfStringArrays files, ArrayOfIntArrays inlineFlags, wxTreeItemId folder,
                    const NodeLabels& labels = NodeLabels());

    // Adding agents and eggs.
    void AddAgentFromCosFile(wxString cosPath, bool append, int agentType);
    wxString ReadCosFile(wxString path);
    void AddEgg();
    // An agent's node and its three children.
    struct AgentNodes {
        wxTreeItemId agent, creatorInfo, cosFile, additionalFiles;
    };
    // Appends an agent made for one game under root: its node (labelled
    // name, with the tux icons when the Linux mode is on) holding the
    // script's file name for that game, and its Creatorinfo, Cosfile and
    // empty Additional files children holding that game's lists. The lists
    // are taken over by the nodes, not copied: they are left empty.
    AgentNodes AppendAgent(const wxTreeItemId& root, const wxString& name, int game,
                           const wxString& fileName, wxArrayString& properties,
                           wxArrayString& cosValues, const NodeLabels& labels = NodeLabels());
    // Fills the slots of another game in an agent made by AppendAgent,
    // taking the lists over as it does.
    void AddGameToAgent(const AgentNodes& nodes, int game, const wxString& fileName,
                        wxArrayString& properties, wxArrayString& cosValues);
    // An egg's node and its two children.
    struct EggNodes {
        wxTreeItemId egg, eggLayerInfo, additionalFiles;
    };
    // Appends an egg under root: its node, labelled with the egg's name,
    // its Egglayerinfo child holding the property list (EGG_PROP_COUNT
    // entries) and its empty Additional files child.
    EggNodes AppendEgg(const wxTreeItemId& root, const wxArrayString& eggProperties,
                       const NodeLabels& labels = NodeLabels());
    void RemoveDuplicateAgents();

    // Writing the template text into the root node.
    void GenerateTemplate();
    // The same, with work done on this thread while the text is written on
    // others. The work must leave the nodes, their data, labels and order
    // as they are; expanding an item (the control then measures the labels
    // of its children) is such work. written, when given, is handed the
    // text once it is written, on the thread that wrote it; it returns true
    // when it took the text over for the template view, which then holds it
    // for the tree (see LendTemplateTextToView; the text's bytes may be
    // gone).
    void GenerateTemplateWhile(const std::function<void()>& work,
                               const std::function<bool(std::string&)>& written = nullptr);
    // Generates the template unless nothing in the tree has changed since
    // it was last generated: the root then holds that text already. When
    // only some agents or eggs changed, only their texts are made again.
    void UpdateTemplate();
    // The template text of the tree as it is now, made in out (which keeps
    // its buffer); the tree is only read.
    // In UTF-8, as the root keeps it; on up to threads threads (0: as many
    // as the process has cores, once there are enough agents and eggs to
    // be worth it). The text is the same for any number.
    void WriteTemplate(std::string& out, unsigned threads = 0) const;
    void GenerateAgentGroups(wxTreeItemId agent, TemplateTexts& texts, std::string& out) const;
    void GenerateEggGroup(wxTreeItemId egg, TemplateTexts& texts, std::string& out) const;
    void GenerateDependencies(wxTreeItemId item, const TemplateTexts& texts,
                              std::vector<std::string>& inlineLines, std::string& out) const;
    // When on, every time the root's text is kept as it is because nothing
    // counted as a change, it is compared with a fresh generation, and a
    // difference is a failed assertion: a change that was not counted. The
    // tests switch it on; it costs a generation each time.
    static void SetTemplateCacheCheck(bool on);

    // Reading a template into the tree: the text is parsed into records
    // (template_parser.h), which are then adopted as nodes.
    short ReadTemplate(wxString path);
    wxString ReadTemplateFile(wxString path);

    // Selection, display and storing of views.
    void OnSelChanged(wxTreeEvent& event);
    // Generates the template and, in the main window, selects the root,
    // which shows the text in the template view. A tree left without a
    // selection would select its root at the next idle time and so generate
    // and show the whole template once more.
    void SelectRoot();
    void SaveCurrentPanel();
    void SaveAgentPanel(wxTreeItemId agent);
    void SaveCreatorInfoPage(short game, wxTreeItemId item, AgentItemData* data);
    // Puts the Creatorinfo node whose page is showing back into its stored
    // (escaped) form without taking the page's values; for commands that
    // regenerate the template while that page shows (Add agent, Add egg).
    void RestoreStoredForms();

    // Small helpers used across the tree's operations.
    // A node's data that may be changed: handing it out counts as a change
    // of the tree (see UpdateTemplate).
    AgentItemData* GetNodeData(const wxTreeItemId& item);
    // A node's data for reading only; not a change.
    const AgentItemData* NodeData(const wxTreeItemId& item) const;
    // True for a child of the root with exactly three children.
    bool IsAgent(const wxTreeItemId& item) const;
    // The index-th direct child (0-based), or an invalid id.
    wxTreeItemId GetChildAt(const wxTreeItemId& parent, size_t index) const;
    // Makes the tree empty but for a new "Agents" root that holds rootValues.
    wxTreeItemId ResetToRoot(const wxArrayString& rootValues);
    // Makes the tree what it is before anything is opened: a root without
    // data, labelled "None opened"; the views lose the old tree's texts.
    void ResetToNothingOpen();
    // How often the tree was emptied so far: a command compares it to tell
    // whether the tree it started with is still there.
    unsigned long ResetCount() const { return m_resets; }
    // The text the root node holds (its template text), "" when none.
    wxString GetTemplateText() const;
    // The same in UTF-8, as it is kept (a quarter of the memory of a
    // wxString): what the view shows and Save writes. The reference holds
    // until the tree changes.
    const std::string& TemplateUtf8() const;
    // The template view holds the kept text in the tree's place once it
    // shows all of it: the two would keep the same megabytes. The text is
    // taken out of the tree (the tree is left holding none) for the view
    // to be filled from; TemplateUtf8() takes it back from the view when it
    // is next asked for. The view must show the text, byte for byte, before
    // anything else asks the tree for it.
    std::string LendTemplateTextToView();
    // Whether the template view holds the kept text for the tree, and the
    // text's length.
    bool TemplateTextInView() const { return m_textInView; }
    size_t LentTemplateLength() const { return m_lentLength; }
    // Whether the kept text may go to the view. A text made again in parts
    // since it was last written whole (the template is being edited) stays
    // with the tree: each Save after a change would copy it back otherwise.
    bool MayLendTemplateText() const { return !m_textChangedInParts; }
    // Takes the kept text back from the template view, when the view holds
    // it (before the view shows something else); made again from the tree
    // should the view not show it any more.
    void TakeTemplateTextBack() const;

    short m_shownKind;
    wxImageList* m_imageList;

    // Every change of the nodes, their labels or their order counts as a
    // change of the tree.
    wxTreeItemId AddRoot(const wxString& text, int image = -1, int selectedImage = -1,
                         wxTreeItemData* data = nullptr) override;
    void SetItemText(const wxTreeItemId& item, const wxString& text) override;
    void SetItemData(const wxTreeItemId& item, wxTreeItemData* data) override;
    void Delete(const wxTreeItemId& item) override;
    void DeleteChildren(const wxTreeItemId& item) override;
    void DeleteAllItems() override;

    // The icons of the expanded states are only drawn once an item is
    // expanded, and giving an item an icon makes the control measure it
    // again. So they are kept aside until the item is first expanded
    // (OnItemExpanding); the item reports them all the same.
    void SetItemImage(const wxTreeItemId& item, int image,
                      wxTreeItemIcon which = wxTreeItemIcon_Normal) override;
    int GetItemImage(const wxTreeItemId& item,
                     wxTreeItemIcon which = wxTreeItemIcon_Normal) const override;

protected:
    wxTreeItemId DoInsertItem(const wxTreeItemId& parent, size_t previous, const wxString& text,
                              int image, int selectedImage, wxTreeItemData* data) override;
    wxTreeItemId DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& previous,
                               const wxString& text, int image = -1, int selectedImage = -1,
                               wxTreeItemData* data = nullptr) override;

private:
    // Notes a change of item (its data, its label or its children): the
    // text of the root's child that holds it is out of date; for the root
    // itself (its list of children), the whole text.
    void NoteChange(const wxTreeItemId& item);
    // Makes again the texts of the root's children that changed since the
    // template was last generated, in the root's text; false (and nothing
    // changed) when the whole text must be generated.
    bool GenerateChangedParts();
    // The template text as WriteTemplate makes it, with the length of each
    // root child's part of it, in the children's order.
    void WriteTemplateParts(std::string& out, std::vector<size_t>* partLengths,
                            unsigned threads) const;
    // The same while work runs on this thread (GenerateTemplateWhile).
    void WriteTemplatePartsWhile(std::string& out, std::vector<size_t>& partLengths,
                                 const std::function<void()>& work,
                                 const std::function<void(std::string&)>& written) const;
    // The root's children, in order.
    std::vector<wxTreeItemId> RootChildren() const;
    // The text of the given root children, as WriteTemplateParts makes it.
    void WriteItems(const std::vector<wxTreeItemId>& items, const TemplateTexts& texts,
                    std::string& out, std::vector<size_t>* partLengths, unsigned threads) const;
    // Appends the text of one child of the root, an agent or an egg.
    void GenerateItem(const wxTreeItemId& item, TemplateTexts& texts, std::string& out) const;
    // The root's template text in UTF-8; the first entry of the root's value
    // list stands empty. While the template view holds it (m_textInView),
    // the tree holds none of it; it is taken back on demand, so it changes
    // in methods that only read.
    mutable std::string m_templateText;
    mutable bool m_textInView = false;
    bool m_textChangedInParts = false;
    // The text's length as it was lent to the view.
    size_t m_lentLength = 0;
    // Writing a new kept text: any text the view holds for the tree is no
    // longer the tree's.
    std::string& KeptTextToWrite();

    // The control's own access to a node's data would hand out data that
    // may be changed without counting the change: GetNodeData and NodeData
    // stand in for it.
    wxTreeItemData* GetItemData(const wxTreeItemId& item) const override;

    // Whether the kept template text is checked (SetTemplateCacheCheck).
    static bool s_checkTemplateCache;
    // In the checking mode: a failed assertion when the root's text differs
    // from a fresh generation.
    void CheckKeptTemplate() const;
    // A root without data: the tree of "nothing open".
    void AddEmptyRoot(const wxString& label);

    void OnItemExpanding(wxTreeEvent& event);
    void OnItemDeleted(wxTreeEvent& event);

    // Expanded and selected-expanded icons not yet given to the control,
    // -1 for none, by item.
    struct ExpandedIcons {
        int expanded = -1;
        int selectedExpanded = -1;
    };
    PointerTable<ExpandedIcons> m_expandedIcons;

    // Changes counted so far, and their count when the root's text was
    // last generated.
    unsigned long m_changes = 1;
    unsigned long m_generatedAt = 0;
    unsigned long m_resets = 0;
    // The length of each root child's part of the root's text, by item, and
    // whether the child changed since; valid until the root's list of
    // children changes.
    struct GeneratedPart {
        size_t length;
        bool changed;
    };
    std::unordered_map<void*, GeneratedPart> m_parts;
    mutable bool m_partsValid = false;

    // Whether the children's labels are in order already.
    bool ChildrenAreSorted(const wxTreeItemId& item) const;

    // The positions of the children being sorted, to break ties.
    std::unordered_map<void*, size_t> m_sortPositions;

    // Stores the egg panel's fields into an Egglayerinfo node and relabels the egg.
    void StoreEggPanel(const wxTreeItemId& eggInfo, AgentItemData* data);
    // Stores the check marks of the file check-list into a category node.
    void StoreFileChecks(AgentItemData* data);

    wxDECLARE_DYNAMIC_CLASS(AgentTree);
    wxDECLARE_EVENT_TABLE();
};
