// Placeholder: not written yet.
#include "model/agent_tree.h"

void AgentTree::AddAgentFromCosFile(wxString, bool, int) {}

wxString AgentTree::ReadCosFile(wxString) { return wxString(); }

void AgentTree::AddEgg() {}

void AgentTree::RemoveDuplicateAgents() {}
