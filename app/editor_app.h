// The application object: start-up, language, catalogues and defaults.
#pragma once

#include <wx/app.h>

class wxConfigBase;

class EditorApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    void ChooseLanguage(wxWindow* parent);
    void InitLocale(const char* code, wxString folder);

    // The program's own folder: where the running executable lies.
    static wxString ProgramFolder();
    // The default project folder below the application folder.
    static wxString DefaultProjectFolder(const wxString& appFolder);
    // The welcome text for a user of that login name.
    static wxString WelcomeText(const wxString& loginName);
    // Writes the option defaults that are still missing.
    static void WriteMissingDefaults(wxConfigBase* config, const wxString& appFolder);

    int m_language = 0;
};

wxDECLARE_APP(EditorApp);

// True when the key exists as an entry or as a group.
bool ConfigKeyExists(wxConfigBase* config, const wxString& key);
