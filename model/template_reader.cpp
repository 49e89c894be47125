// Placeholder: not written yet.
#include "model/agent_tree.h"

short AgentTree::ReadTemplate(wxString) { return 0; }

wxString AgentTree::ReadTemplateFile(wxString) { return wxString(); }

GroupKind AgentTree::FirstGroupKind(long, long, long) { return GROUP_NONE; }

void AgentTree::ReadC3Group(wxString, wxString, wxString) {}

void AgentTree::ReadDSGroup(wxString, wxString, wxString) {}

void AgentTree::ReadEggGroup(wxString, wxString) {}

void AgentTree::ReadAgentGroup(int, const wxString&, const wxString&, const wxString&) {}
