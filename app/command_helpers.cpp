/*
 * Small helpers shared by the commands: asking for or reading the agent type to make, comparing
 * folder names, sorting a file into a category by its extension, and keeping only the script paths
 * that a template can name.
 */
#include "app/command_helpers.h"

#include "app/choice_button_dialog.h"
#include "app/interface_labels.h"
#include "model/config_keys.h"
#include "model/ids.h"
#include "model/node_data.h"
#include "model/template_values.h"
#include "model/text_util.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

int ChooseAgentType(wxWindow* parent)
{
    const long type = AgentTypeSetting();
    // Only the ask setting opens the question; closing it without a button falls to default and
    // returns AGENTTYPE_ASK.
    if (type == AGENTTYPE_ASK) {
        ChoiceButtonDialog question(parent, _("What kind of agent(s) do you want to create?"),
                                    _("Agenttype"), _("C3"), _("DS"), _("C3 and DS"));
        switch (question.ShowModal()) {
        case ID_CHOICE_BUTTON1:
            return AGENTTYPE_C3;
        case ID_CHOICE_BUTTON2:
            return AGENTTYPE_DS;
        case ID_CHOICE_BUTTON3:
            return AGENTTYPE_C3_AND_DS;
        default:
            return AGENTTYPE_ASK;
        }
    }
    // A value the preferences never write makes C3 agents, the first choice
    // there, rather than no agent at all.
    if (type < AGENTTYPE_C3 || type > AGENTTYPE_C3_AND_DS)
        return AGENTTYPE_C3;
    return int(type);
}

bool IsSameFolder(const wxString& first, const wxString& second)
{
    // Case is ignored, so "Data" and "data" count as one folder.
    return first.CmpNoCase(second) == 0;
}

int FileCategoryOfName(const wxString& name)
{
    // Any letter's case counts as the same here, not only ASCII letters'.
    auto sameWithoutCase = [](const wxString& extension, const wxString& known) {
        return extension.CmpNoCase(known) == 0;
    };
    return CategoryOfExtension(ExtensionOf(name), sameWithoutCase);
}

wxArrayString ScriptsTemplatesCanName(wxWindow* parent, const wxArrayString& paths)
{
    wxArrayString kept;
    wxString refused;
    for (const wxString& path : paths) {
        const wxString name = FileNamePart(path);
        // A name is kept only if it has no double quote, backslash, CR or LF and every character
        // fits Latin-1; each refused name goes on its own indented line.
        if (name.find_first_of("\"\\\r\n") == wxString::npos && HoldsOnlyLatin1(name))
            kept.Add(path);
        else
            refused << "\n    " << name;
    }
    // One message lists all refused names, and it appears only when there are any.
    if (!refused.empty())
        ShowMessageBox(_("A pray template can't name a script with a double quote, a backslash, a line break or a character outside ISO 8859-1 (Latin-1) in its name. These scripts are left out:\n") +
                           refused,
                       _("Caution"), wxOK | wxICON_EXCLAMATION | wxCENTRE, parent);
    return kept;
}
