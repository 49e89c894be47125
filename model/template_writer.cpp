// Placeholder: not written yet.
#include "model/agent_tree.h"

void AgentTree::GenerateTemplate() {}

void AgentTree::GenerateAgentGroups(wxTreeItemId) {}

void AgentTree::GenerateEggGroup(wxTreeItemId) {}

wxString AgentTree::GenerateDependencies(wxTreeItemId, wxArrayString&) { return wxString(); }
