// The tree's item data: the node record that a wxTreeCtrl item carries.
#include "model/node_data.h"

// Each constructor and setter hands its arguments straight to m_record, so the record's own rules
// decide what is stored and how index is used.
AgentItemData::AgentItemData(const wxString& text, int kind) : m_record(text, kind) {}

AgentItemData::AgentItemData(const NodeText& text, int kind) : m_record(text, kind) {}

AgentItemData::AgentItemData(const wxArrayString& values, int kind, int index)
    : m_record(values, kind, index) {}

AgentItemData::AgentItemData(const wxArrayString& strings, const wxArrayInt& flags, int kind)
    : m_record(strings, flags, kind) {}

void AgentItemData::SetValues(const wxArrayString& values, int index)
{
    m_record.SetValues(values, index);
}

// values is taken by non-const reference, so m_record.TakeValues may leave the caller's list
// changed, unlike SetValues.
void AgentItemData::TakeValues(wxArrayString& values, int index)
{
    m_record.TakeValues(values, index);
}

void AgentItemData::SetEntry(const wxArrayString& strings, const wxArrayInt& flags, int index)
{
    m_record.SetEntry(strings, flags, index);
}
