// The start-up's texts and folders that need no window.
#include "app/editor_app.h"

#include "model/config_keys.h"
#include "model/program_info.h"
#include "model/text_util.h"

#include <wx/filefn.h>
#include <wx/intl.h>

wxString EditorApp::ProgramFolder()
{
    return ProgramFileFolder();
}

wxString EditorApp::DefaultProjectFolder(const wxString& appFolder)
{
    // The translation keeps the leading backslash; it stands for the
    // platform's separator.
    wxString translated = _("\\Projects");
    translated.Replace("\\", wxString(wxFILE_SEP_PATH));
    const wxString folder = appFolder + translated;
    if (wxFileExists(folder) || wxDirExists(folder))
        return folder;
    return JoinPath(CutAtLastSeparator(folder), "project");
}

wxString EditorApp::WelcomeText(const wxString& loginName)
{
    wxString text = _("Welcome to Nestwick ") + NESTWICK_VERSION;
    if (!loginName.empty())
        text += ", " + loginName;
    text += _("  \n\nPlease, give the full path to PRAYBuilder in File->Preferences.\n\nClick on File->Open and choose tux->tux_sample.txt to open an example agent.");
    return text;
}
