// Placeholder: not written yet.
#include "model/agent_tree.h"

void AgentItemData::Display() {}

void AgentTree::OnSelChanged(wxTreeEvent& event) { event.Skip(); }

void AgentTree::SaveCurrentPanel() {}

void AgentTree::StoreEggPanel(const wxTreeItemId&, AgentItemData*) {}

void AgentTree::StoreFileChecks(AgentItemData*) {}
