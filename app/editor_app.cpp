#include "app/editor_app.h"

#include "app/main_frame.h"
#include "model/program_info.h"
#include "model/text_util.h"

#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <clocale>

bool ConfigKeyExists(wxConfigBase* config, const wxString& key)
{
    return config->HasGroup(key) || config->HasEntry(key);
}

wxString EditorApp::ProgramFolder()
{
    return wxPathOnly(wxStandardPaths::Get().GetExecutablePath());
}

wxString EditorApp::DefaultProjectFolder(const wxString& appFolder)
{
    wxString translated = _("\\Projects");
    translated.Replace("\\", wxString(wxFILE_SEP_PATH));
    wxString folder = appFolder + translated;
    if (!wxFileExists(folder) && !wxDirExists(folder))
        folder = JoinPath(CutAtLastSeparator(folder), "project");
    return folder;
}

wxString EditorApp::WelcomeText(const wxString& loginName)
{
    wxString text = _("Welcome to Nestwick ") + NESTWICK_VERSION;
    if (!loginName.empty())
        text += ", " + loginName;
    text += _("  \n\nPlease, give the full path to PRAYBuilder in File->Preferences.\n\nClick on File->Open and choose tux->tux_sample.txt to open an example agent.");
    return text;
}

void EditorApp::WriteMissingDefaults(wxConfigBase* config, const wxString& appFolder)
{
    if (!ConfigKeyExists(config, "/Options/Path to PRAYBuilder"))
        config->Write("/Options/Path to PRAYBuilder", appFolder);
    wxString projectFolder = DefaultProjectFolder(appFolder);
    if (!ConfigKeyExists(config, "/Options/Default project path"))
        config->Write("/Options/Default project path", projectFolder);
    if (!ConfigKeyExists(config, "/Options/Default Agent Type"))
        config->Write("/Options/Default Agent Type", 3L);
    config->Flush();
}

bool EditorApp::OnInit()
{
    SetAppName("nestwick");
    wxConfigBase* config = wxConfigBase::Get();
    wxFont::SetDefaultEncoding(wxFONTENCODING_ISO8859_1);

    wxString appFolder = ProgramFolder();
    if (ConfigKeyExists(config, "/App path"))
        config->Read("/App path", &appFolder);
    else
        config->Write("/App path", appFolder);

    wxFrame* startFrame = new wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition,
                                      wxDefaultSize, wxDEFAULT_FRAME_STYLE);

    bool firstStart = true;
    if (ConfigKeyExists(config, "/First start"))
        config->Read("/First start", &firstStart);
    config->Write("/First start", false);

    if (!ConfigKeyExists(config, "locid")) {
        m_language = 0;
        ChooseLanguage(startFrame);
        wxString code = "en", name = "English";
        if (m_language == 1) {
            InitLocale("de", appFolder);
            code = "de";
            name = "Deutsch";
        } else if (m_language == 2) {
            InitLocale("fr", appFolder);
            code = "fr";
            name = "Francais";
        }
        config->Write("locid", code);
        config->Write("Language", name);
    } else {
        wxString code;
        config->Read("locid", &code);
        // An empty code means English, like "en".
        if (code != "en" && !code.empty())
            InitLocale(code.utf8_str(), appFolder);
    }
    config->Flush();

    g_mainFrame = new MainFrame(NESTWICK_TITLE, wxPoint(50, 50), wxSize(800, 600));
    g_mainFrame->Show(true);

    if (firstStart) {
        wxMessageDialog welcome(g_mainFrame, WelcomeText(wxGetUserId()), _("Welcome"),
                                wxOK | wxCENTRE | wxICON_NONE);
        welcome.ShowModal();
    }

    WriteMissingDefaults(config, appFolder);
    startFrame->Destroy();
    return true;
}

void EditorApp::ChooseLanguage(wxWindow* parent)
{
    const wxString choices[] = {"English", "Deutsch", wxString::FromUTF8("Fran\xC3\xA7" "ais")};
    wxSingleChoiceDialog dialog(parent, wxString(), "Please choose your language", 3, choices,
                                nullptr, wxDEFAULT_DIALOG_STYLE | wxOK | wxCENTRE);
    dialog.ShowModal();
    m_language = dialog.GetSelection();
    if (m_language < 0 || m_language > 2)
        m_language = 0;
}

void EditorApp::InitLocale(const char* code, wxString folder)
{
    // The C library takes its locale from the environment; the catalogues
    // follow the stored language. No error box when either is missing.
    std::setlocale(LC_ALL, "");
    wxTranslations* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLanguage(wxString::FromUTF8(code));
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder);
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(JoinPath(folder, "locale"));
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder + "/share/locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix("/usr/local/share/locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix("/usr/share/locale");
    translations->AddCatalog("nestwick");
    translations->AddCatalog("nw_wxstd");
}

int EditorApp::OnExit()
{
    wxConfigBase* config = wxConfigBase::Set(nullptr);
    delete config;
    return 0;
}
