// Small pieces shared by the file and edit commands of the main window.
#pragma once

#include <wx/string.h>

class wxWindow;

// The value of "/Options/Default project path"; fallback when the key is missing.
wxString ReadDefaultProjectPath(const wxString& fallback = wxString());
// The kind of agents new scripts become: "/Options/Default Agent Type",
// or the user's answer when that asks for it. AGENTTYPE_ASK when the user
// closed the question without an answer.
int ChooseAgentType(wxWindow* parent);
// Two folders are the same when they differ at most in letter case.
bool IsSameFolder(const wxString& first, const wxString& second);
// The FileCategory of a file name by its extension, -1 for any other file.
int FileCategoryOfName(const wxString& name);
