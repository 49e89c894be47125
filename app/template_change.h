// Commands that change the template's path or tree (New, Open, the history,
// Add agent or egg) may be stopped half-way by an exception (no memory for
// a large file). The guard makes such a stop leave a state in which no later
// Save can write one template's text under another template's name.
#pragma once

#include "app/main_frame.h"

#include <wx/string.h>

#include <vector>

class TemplateChange {
public:
    explicit TemplateChange(MainFrame* frame);
    // Left by an exception: the path and the template state are as they were
    // and the top-level entries the command added go again. A tree the
    // command had already emptied cannot come back: nothing is open then.
    ~TemplateChange();

    TemplateChange(const TemplateChange&) = delete;
    TemplateChange& operator=(const TemplateChange&) = delete;

private:
    void RollBack();

    MainFrame* m_frame;
    wxString m_path;
    TemplateState m_state;
    unsigned long m_resets;
    // The root's children when the command started.
    std::vector<void*> m_entries;
    int m_exceptions;
};
