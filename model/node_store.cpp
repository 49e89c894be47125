// Placeholder: not written yet.
#include "model/agent_tree.h"

void AgentTree::SaveAgentPanel(wxTreeItemId) {}

void AgentTree::SaveCreatorInfoPage(short, wxTreeItemId, AgentItemData*) {}
