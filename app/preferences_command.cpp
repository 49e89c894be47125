// The Preferences command: shows the preferences and stores what the user
// chose.
#include "app/main_frame.h"

#include "app/dialog_size.h"
#include "app/interface_labels.h"
#include "app/preferences_dialog.h"
#include "model/agent_tree.h"
#include "model/config_keys.h"
#include "model/text_util.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace {

// A folder that is a root ("/", or a drive such as "C:\" where the
// separator is a backslash) would change its meaning without its separator.
bool IsRootFolder(const wxString& folder)
{
    const wxString separator(wxFILE_SEP_PATH);
    if (folder == separator)
        return true;
    return wxFILE_SEP_PATH == '\\' && folder.length() == 3 && folder[1] == ':' &&
           folder[2] == wxFILE_SEP_PATH;
}

// The folder as it is stored: without one trailing separator, except for a
// root folder, which keeps it.
wxString FolderForStoring(const wxString& folder)
{
    return IsRootFolder(folder) ? folder : StripTrailingSeparator(folder);
}

bool AskCreateFolder(wxWindow* parent, const wxString& folder)
{
    wxString text = _("The directory ") + " \n\n" + folder + "\n" +
                    _("\ndoes not exist\nCreate it now?");
    return ShowMessageBox(text, _("Create directory"), wxYES_NO | wxICON_QUESTION | wxCENTRE,
                          parent) == wxYES;
}

} // namespace

void MainFrame::OnPreferences(wxCommandEvent&)
{
    const wxSize size = PreferencesDialog::PlannedSize(this);

    PreferencesDialog* dialog = new PreferencesDialog(this, size);
    // The dialog has fitted itself around its pages; it may grow, not shrink.
    wxSize client = dialog->GetClientSize();
    client.IncTo(size);
    FixClientSizeAndCentre(dialog, client);
    const int result = dialog->ShowModal();
    const wxString projectPath = dialog->m_projectPathText->GetValue();
    const wxString prayBuilderPath = dialog->m_prayBuilderPathText->GetValue();
    const long agentType = dialog->m_agentTypeRadioBox->GetSelection();
    const bool linuxMode = dialog->m_linuxModeCheckBox->GetValue();
    dialog->Destroy();
    if (result != wxID_OK)
        return;

    wxConfigBase* config = wxConfigBase::Get();
    if (wxDirExists(projectPath)) {
        config->Write(KEY_PROJECT_PATH, FolderForStoring(projectPath));
    } else if (AskCreateFolder(this, projectPath)) {
        // The library reports a folder it cannot make; the path is kept all
        // the same, so the next Preferences shows what the user typed.
        wxFileName::Mkdir(projectPath, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        config->Write(KEY_PROJECT_PATH, FolderForStoring(projectPath));
    }

    config->Write(KEY_PRAYBUILDER_PATH, FolderForStoring(prayBuilderPath));
    config->Write(KEY_AGENT_TYPE, agentType);

    if (linuxMode != LinuxModeSetting())
        m_agentTree->SetAgentIcons(linuxMode);
    config->Write(KEY_LINUX_MODE, linuxMode);
    config->Flush();
}
