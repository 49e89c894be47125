// The keys of the configuration store, each spelled here and nowhere else,
// and the settings read through them: each setting has one reader here, with
// the value it gives while its key is missing beside the key.
#pragma once

#include "model/node_data.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/string.h>

// Preferences.
inline constexpr char KEY_PROJECT_PATH[] = "/Options/Default project path";
inline constexpr char KEY_PRAYBUILDER_PATH[] = "/Options/Path to PRAYBuilder";
inline constexpr char KEY_AGENT_TYPE[] = "/Options/Default Agent Type";
inline constexpr char KEY_LINUX_MODE[] = "/Options/Linux mode";

// Start-up: the program's folder, whether the language was never asked for,
// and the interface language (its code and its name).
inline constexpr char KEY_APP_PATH[] = "/App path";
inline constexpr char KEY_FIRST_START[] = "/First start";
inline constexpr char KEY_LOCALE_ID[] = "locid";
inline constexpr char KEY_LANGUAGE[] = "Language";

// The main window's geometry.
inline constexpr char KEY_POS_X[] = "/posX";
inline constexpr char KEY_POS_Y[] = "/posY";
inline constexpr char KEY_WIDTH[] = "/width";
inline constexpr char KEY_HEIGHT[] = "/height";
inline constexpr char KEY_MAXIMIZED[] = "/maximized";

// The file history's entries, numbered from 1 (the library's history reads
// them under the same names).
inline constexpr char KEY_HISTORY_ENTRY_FORMAT[] = "/file%d";

// ---- The settings ----
//
// Start-up stores "/App path" and the first three preferences when they are
// missing (EditorApp::WriteMissingDefaults), so the values for a missing key
// below only matter for a store that lost them while the program runs.

namespace settings_detail {

inline wxString ReadString(const char* key, const wxString& whenMissing)
{
    wxConfigBase* config = wxConfigBase::Get();
    return config ? config->Read(key, whenMissing) : whenMissing;
}

} // namespace settings_detail

// The folder of the program's own file (argv[0] may be a bare name found
// via PATH, so it is asked of the system).
inline wxString ProgramFileFolder()
{
    return wxPathOnly(wxStandardPaths::Get().GetExecutablePath());
}

// "/App path", the application folder: start-up stores the program's folder
// when the key is missing, and a missing key reads as that folder too.
inline wxString ApplicationFolderSetting()
{
    return settings_detail::ReadString(KEY_APP_PATH, ProgramFileFolder());
}

// "/Options/Default project path": the folder the file choosers start in.
// Start-up stores EditorApp::DefaultProjectFolder; a missing key reads as
// the working folder.
inline constexpr char PROJECT_PATH_WHEN_MISSING[] = ".";
inline wxString ProjectFolderSetting()
{
    return settings_detail::ReadString(KEY_PROJECT_PATH, PROJECT_PATH_WHEN_MISSING);
}

// "/Options/Path to PRAYBuilder": the folder of the compiler. Start-up
// stores the application folder; a missing key reads as no folder.
inline wxString PrayBuilderFolderSetting()
{
    return settings_detail::ReadString(KEY_PRAYBUILDER_PATH, wxString());
}

// "/Options/Default Agent Type", an AgentType. Start-up stores "ask every
// time" when the key is missing; a key missing even so reads as C3 agents,
// the first choice of the preferences.
inline constexpr long AGENT_TYPE_AT_START = AGENTTYPE_ASK;
inline constexpr long AGENT_TYPE_WHEN_MISSING = AGENTTYPE_C3;
inline long AgentTypeSetting()
{
    wxConfigBase* config = wxConfigBase::Get();
    return config ? config->ReadLong(KEY_AGENT_TYPE, AGENT_TYPE_WHEN_MISSING)
                  : AGENT_TYPE_WHEN_MISSING;
}

// "/Options/Linux mode": agents shown with the tux icons. Off while missing;
// start-up stores nothing.
inline bool LinuxModeSetting()
{
    wxConfigBase* config = wxConfigBase::Get();
    return config ? config->ReadBool(KEY_LINUX_MODE, false) : false;
}
