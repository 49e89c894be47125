/*
 * Records the template path, the template state, the tree's reset count and the IDs of the root's
 * children when the guard is made. The destructor rolls these back only when an exception thrown
 * after construction is unwinding.
 */
#include "app/template_change.h"

#include "model/agent_tree.h"

#include <algorithm>
#include <exception>

TemplateChange::TemplateChange(MainFrame* frame)
    : m_frame(frame), m_path(g_templatePath), m_state(frame->m_newTemplate),
      m_resets(frame->m_agentTree->ResetCount()), m_exceptions(std::uncaught_exceptions())
{
    const AgentTree* tree = frame->m_agentTree;
    const wxTreeItemId root = tree->GetRootItem();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk();
         child = tree->GetNextChild(root, cookie))
        m_entries.push_back(child.GetID());
}

TemplateChange::~TemplateChange()
{
    // Comparing counts, rather than asking whether any exception is active, lets a guard made
    // during unwinding react only to a newer exception.
    if (std::uncaught_exceptions() <= m_exceptions)
        return;
    try {
        RollBack();
    } catch (...) {
        // Not even that worked: with nothing open, Save writes nothing.
        g_templatePath.clear();
        m_frame->m_newTemplate = TEMPLATE_NOTHING_OPEN;
    }
}

void TemplateChange::RollBack()
{
    AgentTree* tree = m_frame->m_agentTree;
    // If the reset count has changed, the tree was reset, so the recorded entries cannot come back
    // and the template is closed instead.
    if (tree->ResetCount() != m_resets) {
        m_frame->CloseTemplate();
        return;
    }
    g_templatePath.swap(m_path);
    m_frame->m_newTemplate = m_state;
    const wxTreeItemId root = tree->GetRootItem();
    std::vector<wxTreeItemId> added;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk();
         child = tree->GetNextChild(root, cookie))
        if (std::find(m_entries.begin(), m_entries.end(), child.GetID()) == m_entries.end())
            added.push_back(child);
    // The added entries are collected first and deleted afterwards, so that deleting does not
    // disturb the walk over the children.
    for (const wxTreeItemId& entry : added)
        tree->Delete(entry);
    if (m_state != TEMPLATE_NOTHING_OPEN)
        tree->SelectRoot();
}
