// The application object: start-up, language, catalogues and defaults.
#pragma once

#include <wx/app.h>

#include <functional>

class wxConfigBase;

class EditorApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
    // An exception that escapes an event handler (memory ran out, say) ends
    // that command, not the program: ReportCurrentException says so, and
    // the program goes on.
    bool OnExceptionInMainLoop() override;
    // The "Programm error" box for the exception being handled; only to be
    // called while one is (in a catch block).
    static void ReportCurrentException();

    // Shows the language dialog and keeps the chosen entry in m_language.
    void ChooseLanguage(wxWindow* parent);
    // Installs the catalogues of the language code, searched below folder.
    static void InitLocale(const char* code, wxString folder);

    // Shows the language dialog; the chosen entry: 0 English, 1 Deutsch,
    // 2 Francais.
    static int AskLanguage(wxWindow* parent);
    using LanguageChooser = std::function<int(wxWindow* parent)>;

    // Everything start-up does once the application has its name: the
    // start-up keys, the language, the main window, the welcome box and the
    // missing defaults. Kept apart from the application object so that it
    // can run inside another process's event loop (the tests do).
    static void RunStartUp(wxConfigBase* config, const wxString& programFolder,
                           const LanguageChooser& chooseLanguage = AskLanguage);

    // The program's own folder: where the running executable lies.
    static wxString ProgramFolder();
    // The stored "/App path", or the program folder, which is then stored.
    static wxString ApplicationFolder(wxConfigBase* config, const wxString& programFolder);
    // Whether this is a first start; the store says "no" from now on.
    static bool TakeFirstStartFlag(wxConfigBase* config);
    // Asks for the language (askLanguage gives the chosen entry) when none
    // is stored yet, else installs the stored one.
    static void SetUpLanguage(wxConfigBase* config, const wxString& appFolder,
                              const std::function<int()>& askLanguage);
    // The default project folder below the application folder.
    static wxString DefaultProjectFolder(const wxString& appFolder);
    // The user's login name, "" when the system knows none.
    static wxString LoginName();
    // The welcome text for a user of that login name.
    static wxString WelcomeText(const wxString& loginName);
    // Writes the option defaults that are still missing and flushes the store.
    static void WriteMissingDefaults(wxConfigBase* config, const wxString& appFolder);

    int m_language = 0;

private:
    // Closing the main window ends the program.
    void OnMainFrameClose(wxCloseEvent& event);
};

wxDECLARE_APP(EditorApp);

// True when the key exists as an entry or as a group.
bool ConfigKeyExists(wxConfigBase* config, const wxString& key);
