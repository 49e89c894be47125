// Small pieces shared by the file and edit commands of the main window.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

// The kind of agents new scripts become: "/Options/Default Agent Type",
// or the user's answer when that asks for it. AGENTTYPE_ASK when the user
// closed the question without an answer.
int ChooseAgentType(wxWindow* parent);
// Two folders are the same when they differ at most in letter case.
bool IsSameFolder(const wxString& first, const wxString& second);
// The scripts of paths whose file names a template can hold. A double
// quote or a line break would end the name early in the template, a
// backslash is read back as a folder separator, and a character outside
// ISO 8859-1 cannot be written into the template; scripts with any of them
// in their name are left out, and a "Caution" box names them.
wxArrayString ScriptsTemplatesCanName(wxWindow* parent, const wxArrayString& paths);
// The FileCategory of a file name by its extension, -1 for any other file.
int FileCategoryOfName(const wxString& name);
