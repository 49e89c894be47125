// Small trees built in code for the view tests: a root, agents with their
// Creatorinfo, Cosfile and "Additional files" children, eggs and file
// categories, with the node data the readers would give them.
#pragma once

#include "app/main_frame.h"
#include "model/agent_tree.h"

#include <wx/intl.h>

namespace tree_fixture {

struct AgentNodes {
    wxTreeItemId agent, creatorInfo, cosFile, folder;
};

struct EggNodes {
    wxTreeItemId egg, eggInfo, folder;
};

inline wxArrayString Strings(std::initializer_list<const char*> items)
{
    wxArrayString strings;
    for (const char* item : items)
        strings.Add(item);
    return strings;
}

inline wxArrayInt Ints(std::initializer_list<int> items)
{
    wxArrayInt ints;
    for (int item : items)
        ints.Add(item);
    return ints;
}

// A property list as the scanner makes it.
inline wxArrayString Props(int count, const wxString& name)
{
    wxArrayString props;
    props.Add(wxString(), size_t(count));
    props[PROP_ANIMATION_FILE] = _("<filename>.c16");
    props[PROP_ANIMATION_STRING] = "0";
    props[PROP_BIOENERGY] = "0";
    props[PROP_CAMERA_X] = "0";
    props[PROP_CAMERA_Y] = "0";
    props[PROP_AGENT_NAME] = name;
    return props;
}

inline wxArrayString CosList(const wxString& text, const wxString& exists, const wxString& name)
{
    wxArrayString values;
    values.Add(text);
    values.Add(exists);
    values.Add(name);
    return values;
}

// Empties the tree and makes the root "Agents" (what a rebuild does).
inline wxTreeItemId NewRoot(AgentTree* tree)
{
    wxArrayString rootValues;
    rootValues.Add(wxString());
    rootValues.Add("1");
    return tree->ResetToRoot(rootValues);
}

// An agent for the games that are on; each game's cos list says the script
// exists and holds "<game> script\r\n".
inline AgentNodes AddAgent(AgentTree* tree, const wxString& name, bool c3, bool ds,
                           const wxString& c3Cos, const wxString& dsCos)
{
    AgentNodes nodes;
    wxArrayString names;
    names.Add(c3 ? c3Cos : wxString());
    names.Add(ds ? dsCos : wxString());
    wxArrayInt flags;
    flags.Add(c3 ? 1 : 0);
    flags.Add(ds ? 1 : 0);
    const wxTreeItemId root = tree->GetRootItem();
    nodes.agent = tree->AppendItem(root, name, ICON_AGENTNODE, ICON_AGENTNODE_SEL,
                                   new AgentItemData(names, flags, NODE_AGENT));

    AgentItemData* info = new AgentItemData(wxArrayString(), NODE_CREATORINFO, GAME_C3);
    AgentItemData* cos = new AgentItemData(wxArrayString(), NODE_COSFILE, GAME_C3);
    if (c3) {
        info->SetValues(Props(C3_PROP_COUNT, name), GAME_C3);
        cos->SetValues(CosList("C3 script\r\n", "1", c3Cos), GAME_C3);
    }
    if (ds) {
        info->SetValues(Props(DS_PROP_COUNT, name), GAME_DS);
        cos->SetValues(CosList("DS script\r\n", "1", dsCos), GAME_DS);
    }
    nodes.creatorInfo = tree->AppendItem(nodes.agent, _("Creatorinfo"), ICON_CINFO, ICON_CINFO_SEL, info);
    nodes.cosFile = tree->AppendItem(nodes.agent, _("Cosfile"), ICON_FILE, ICON_FILE_SEL, cos);
    nodes.folder = tree->AppendItem(nodes.agent, _("Additional files"), ICON_FOLDER, ICON_FOLDER_SEL,
                                    new AgentItemData(_("Please, choose an item"), NODE_FOLDER));
    return nodes;
}

inline EggNodes AddEgg(AgentTree* tree, const wxString& name)
{
    EggNodes nodes;
    nodes.egg = tree->AppendItem(tree->GetRootItem(), name, ICON_EGG, ICON_EGG_SEL,
                                 new AgentItemData(_("Please, choose an item"), NODE_FOLDER));
    wxArrayString egg;
    egg.Add(_("<filename w/o extension>*"));
    egg.Add(wxString());
    egg.Add(wxString());
    egg.Add(_("<filename>.c16"));
    egg.Add(_("<filename>.c16"));
    egg.Add("104");
    egg.Add(name);
    nodes.eggInfo = tree->AppendItem(nodes.egg, _("Egglayerinfo"), ICON_EINFO, ICON_EINFO_SEL,
                                     new AgentItemData(egg, NODE_EGGLAYERINFO, 0));
    nodes.folder = tree->AppendItem(nodes.egg, _("Additional files"), ICON_FOLDER, ICON_FOLDER_SEL,
                                    new AgentItemData(_("Please, choose an item"), NODE_FOLDER));
    return nodes;
}

inline wxTreeItemId AddCategory(AgentTree* tree, const wxTreeItemId& folder, const wxString& label,
                                const wxArrayString& files, const wxArrayInt& flags)
{
    return tree->AppendItem(folder, label, ICON_IMAGES, ICON_IMAGES_SEL,
                            new AgentItemData(files, flags, NODE_FILE_CATEGORY));
}

inline AgentItemData* Data(AgentTree* tree, const wxTreeItemId& item)
{
    return tree->GetNodeData(item);
}

} // namespace tree_fixture
