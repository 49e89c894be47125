// Builds agent trees in code for the validation, errors-dialog and compile
// tests: agents and eggs with their nodes and files, as the readers make
// them.
#pragma once

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/node_data.h"

#include <wx/intl.h>

#include <ostream>
#include <vector>

// Test failures show wxString values as text.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.ToStdString() << '"';
}

namespace tree_builder {

// One file of an Additional files folder.
struct File {
    // Picks the category node the file lands in; AddFolder compares it with each category number
    // from 0 up to CATEGORY_COUNT.
    FileCategory category;
    wxString name;
    // Stored as flag 1 (inline) or 0 at the same position as the name in the category node.
    bool isInline;
};

// The translated label of a category node; Category() finds a folder's node by comparing with this
// text, so both must use the same labels. A value outside the listed cases gives an empty string.
inline wxString CategoryLabel(FileCategory category)
{
    switch (category) {
    case CATEGORY_IMAGES: return _("Images");
    case CATEGORY_SOUNDS: return _("Sounds");
    case CATEGORY_CATALOGUES: return _("Catalogues");
    case CATEGORY_BACKGROUNDS: return _("Backgrounds");
    case CATEGORY_GENETICS: return _("Genetics");
    }
    return wxString();
}

// A complete property list of one game with the values that matter here.
inline wxArrayString AgentProps(int game, const wxString& name, const wxString& animation,
                                const wxString& animationString = "0")
{
    wxArrayString p;
    // The list is sized by the game's property count so every index the readers use exists;
    // entries not set below stay empty strings.
    p.resize(game == GAME_C3 ? C3_PROP_COUNT : DS_PROP_COUNT);
    p[PROP_ANIMATION_FILE] = animation;
    p[PROP_ANIMATION_STRING] = animationString;
    p[PROP_BIOENERGY] = "0";
    p[PROP_CAMERA_X] = "0";
    p[PROP_CAMERA_Y] = "0";
    p[PROP_AGENT_NAME] = name;
    return p;
}

// Egg-layer list sized to EGG_PROP_COUNT; the glyph and animation defaults fill fields a test does
// not care about, and fields not set stay empty.
inline wxArrayString EggProps(const wxString& name, const wxString& genetics,
                              const wxString& mother, const wxString& father,
                              const wxString& male = "m.c16", const wxString& female = "f.c16",
                              const wxString& animation = "104")
{
    wxArrayString e;
    e.resize(EGG_PROP_COUNT);
    e[EGG_GENETICS_FILE] = genetics;
    e[EGG_MOTHER_GENETIC_FILE] = mother;
    e[EGG_FATHER_GENETIC_FILE] = father;
    e[EGG_GLYPH_FILE] = male;
    e[EGG_GLYPH_FILE_2] = female;
    e[EGG_ANIMATION_STRING] = animation;
    e[EGG_NAME] = name;
    return e;
}

// Starts a new tree whose root holds the given template text.
inline wxTreeItemId NewTree(AgentTree* tree, const wxString& text = "\"en-GB\"\r\n\r\n")
{
    // The root keeps two values: the template text, then "1".
    wxArrayString rootValues;
    rootValues.Add(text);
    rootValues.Add("1");
    // ResetToRoot gives a fresh root, so positions counted by AgentList, EggList and Category
    // start at 0 for the first item added after this call.
    return tree->ResetToRoot(rootValues);
}

inline void AddFolder(AgentTree* tree, const wxTreeItemId& item, const std::vector<File>& files)
{
    // The folder node holds only a prompt text and its node type; the files live in its category
    // children.
    wxTreeItemId folder = tree->AppendItem(item, _("Additional files"), ICON_FOLDER,
                                           ICON_FOLDER_SEL,
                                           new AgentItemData(_("Please, choose an item"),
                                                             NODE_FOLDER));
    // Walks categories in numeric order, so category nodes appear in that order whatever the order
    // of files; a category without files gets no node, and an empty list leaves the folder
    // childless.
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        wxArrayString names;
        wxArrayInt flags;
        for (const File& f : files)
            if (f.category == category) {
                names.Add(f.name);
                // Names and flags grow together, so position k of both lists describes the same
                // file.
                flags.Add(f.isInline ? 1 : 0);
            }
        if (!names.empty())
            tree->AppendItem(folder, CategoryLabel(FileCategory(category)), ICON_IMAGES,
                             ICON_IMAGES_SEL,
                             new AgentItemData(names, flags, NODE_FILE_CATEGORY));
    }
}

// An agent; a null property list means the game is off.
inline wxTreeItemId AddAgent(AgentTree* tree, const wxString& label, const wxArrayString* c3,
                             const wxArrayString* ds, const std::vector<File>& files = {},
                             const wxString& cosName = "a.cos", const wxString& cosExists = "1")
{
    // Agents and eggs are appended after the root's existing children, so their position is the
    // order of AddAgent and AddEgg calls, as AgentList, EggList and Category expect.
    wxTreeItemId root = tree->GetRootItem();
    wxArrayString cosNames;
    // C3 first, DS second; a game that is off gets an empty script name and flag 0.
    cosNames.Add(c3 ? cosName : wxString());
    cosNames.Add(ds ? cosName : wxString());
    wxArrayInt games;
    games.Add(c3 ? 1 : 0);
    games.Add(ds ? 1 : 0);
    wxTreeItemId agent = tree->AppendItem(root, label, ICON_AGENTNODE, ICON_AGENTNODE_SEL,
                                          new AgentItemData(cosNames, games, NODE_AGENT));

    // Both records start empty; only games that are on get their property list and script values
    // below, so an off game's lists stay empty.
    AgentItemData* info = new AgentItemData(wxArrayString(), NODE_CREATORINFO, GAME_C3);
    AgentItemData* cos = new AgentItemData(wxArrayString(), NODE_COSFILE, GAME_C3);
    wxArrayString cosValues;
    // Script values in order: text, existence flag, file name; cosExists lets a test mark the
    // script as missing.
    cosValues.Add("script\r\n");
    cosValues.Add(cosExists);
    cosValues.Add(cosName);
    if (c3) {
        info->SetValues(*c3, GAME_C3);
        cos->SetValues(cosValues, GAME_C3);
    }
    if (ds) {
        info->SetValues(*ds, GAME_DS);
        cos->SetValues(cosValues, GAME_DS);
    }
    // The child order Creatorinfo, Cosfile, folder is what AgentList (child 0) and Category (last
    // child) rely on.
    tree->AppendItem(agent, _("Creatorinfo"), ICON_CINFO, ICON_CINFO_SEL, info);
    tree->AppendItem(agent, _("Cosfile"), ICON_FILE, ICON_FILE_SEL, cos);
    AddFolder(tree, agent, files);
    return agent;
}

inline wxTreeItemId AddEgg(AgentTree* tree, const wxArrayString& props,
                           const std::vector<File>& files = {})
{
    // The egg node is labelled with its EGG_NAME property.
    wxTreeItemId egg = tree->AppendItem(tree->GetRootItem(), props[EGG_NAME], ICON_EGG,
                                        ICON_EGG_SEL,
                                        new AgentItemData(_("Please, choose an item"),
                                                          NODE_FOLDER));
    // The egg-layer list is stored under game 0, which EggList reads back.
    tree->AppendItem(egg, _("Egglayerinfo"), ICON_EINFO, ICON_EINFO_SEL,
                     new AgentItemData(props, NODE_EGGLAYERINFO, 0));
    AddFolder(tree, egg, files);
    return egg;
}

// The property list of one game of the agent at 0-based position.
inline wxArrayString& AgentList(AgentTree* tree, size_t position, int game)
{
    // The position counts agents and eggs together among the root's children.
    wxTreeItemId agent = tree->GetChildAt(tree->GetRootItem(), position);
    // Child 0 is the Creatorinfo node; the game value indexes m_values directly. Returned by
    // reference so a test can change the list in place.
    return tree->GetNodeData(tree->GetChildAt(agent, 0))->m_record.m_values[size_t(game)];
}

inline wxArrayString& EggList(AgentTree* tree, size_t position)
{
    wxTreeItemId egg = tree->GetChildAt(tree->GetRootItem(), position);
    return tree->GetNodeData(tree->GetChildAt(egg, 0))->m_record.m_values[0];
}

// The category record of an item's folder with that label.
inline AgentItemRecord* Category(AgentTree* tree, size_t position, FileCategory category)
{
    wxTreeItemId item = tree->GetChildAt(tree->GetRootItem(), position);
    // The folder is the item's last child for both agents and eggs as built here.
    wxTreeItemId folder = tree->GetLastChild(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(folder, cookie); c.IsOk();
         c = tree->GetNextChild(folder, cookie))
        if (tree->GetItemText(c) == CategoryLabel(category))
            return &tree->GetNodeData(c)->m_record;
    // Null when no file of that category was given, since AddFolder then makes no node for it.
    return nullptr;
}

} // namespace tree_builder
