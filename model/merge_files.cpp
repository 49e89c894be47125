// Placeholder: not written yet.
#include "model/agent_tree.h"

void AgentTree::MergeFiles(ArrayOfStringArrays, ArrayOfIntArrays, wxTreeItemId) {}
