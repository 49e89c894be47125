#include "app/editor_app.h"

#include "app/dialog_size.h"
#include "app/font_warm_up.h"
#include "app/interface_labels.h"
#include "app/main_frame.h"
#include "model/config_keys.h"
#include "model/program_info.h"
#include "model/text_util.h"

#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>

namespace {

// The entries of the language dialog: the stored code and the stored name.
struct LanguageEntry {
    const char* code;
    const char* name;
};
const LanguageEntry LANGUAGES[] = {{"en", "English"}, {"de", "Deutsch"}, {"fr", "Francais"}};
const int LANGUAGE_COUNT = 3;

wxListBox* FindListBox(wxWindow* dialog)
{
    for (wxWindow* child : dialog->GetChildren())
        if (wxListBox* list = wxDynamicCast(child, wxListBox))
            return list;
    return nullptr;
}

// The library sizes a choice dialog's list for shorter rows than GTK draws,
// so the last entry would be cut. Once the dialog is up and the list knows
// its rows, the list grows until it shows every entry.
void ShowEveryEntry(wxDialog& dialog)
{
    wxListBox* list = FindListBox(&dialog);
    if (!list)
        return;
    // A first guess, before GTK has rows to measure: the library's list is
    // too low even for its scroll bar (see GiveListsRoomForScrollBars).
    GiveListsRoomForScrollBars(&dialog);
    list->SetMinSize(list->GetSize());
    dialog.GetSizer()->SetSizeHints(&dialog);
    dialog.Centre();
    auto steps = std::make_shared<int>(0);
    dialog.Bind(wxEVT_IDLE, [&dialog, list, steps](wxIdleEvent& event) {
        event.Skip();
        const int shown = list->GetCountPerPage();
        if (shown >= int(list->GetCount()) || *steps >= 100)
            return;
        ++*steps;
        event.RequestMore();
        if (shown < 0)
            return;  // not laid out yet
        list->SetMinSize(wxSize(list->GetMinSize().GetWidth(),
                                list->GetSize().GetHeight() + list->GetCharHeight() / 2));
        dialog.GetSizer()->SetSizeHints(&dialog);
        dialog.Centre();
    });
}

// The window manager writes the caption in its title bar beside its own
// buttons, and cuts it where the dialog is narrower: the dialog is made at
// least as wide as the caption in bold, with room for six text heights
// beside it.
void WidenForCaption(wxDialog& dialog)
{
    wxSizer* sizer = dialog.GetSizer();
    if (!sizer)
        return;
    const wxFont bold = dialog.GetFont().Bold();
    int width = 0, height = 0;
    dialog.GetTextExtent(dialog.GetTitle(), &width, &height, nullptr, nullptr, &bold);
    sizer->SetMinSize(wxSize(width + 6 * height, -1));
    sizer->SetSizeHints(&dialog);
}

} // namespace

bool ConfigKeyExists(wxConfigBase* config, const wxString& key)
{
    return config->HasGroup(key) || config->HasEntry(key);
}

bool EditorApp::OnInit()
{
    // The store is named after the application, so the name comes first.
    SetAppName("nestwick");
    RunStartUp(wxConfigBase::Get(), ProgramFolder(), [this](wxWindow* parent) {
        m_language = 0;
        ChooseLanguage(parent);
        return m_language;
    });
    if (g_mainFrame)
        g_mainFrame->Bind(wxEVT_CLOSE_WINDOW, &EditorApp::OnMainFrameClose, this);
    return true;
}

void EditorApp::OnMainFrameClose(wxCloseEvent&)
{
    // Everything the program keeps is written as when its windows are torn
    // down one by one: the main window's geometry and recent files, then
    // the store. Then the process ends at once. Freeing a large template's
    // tree item by item would take a tenth of a second and more, after
    // the window has gone, for memory the system takes back anyway.
    g_mainFrame->StoreWindowState();
    g_mainFrame->Hide();
    OnExit();
    std::fflush(nullptr);
    std::_Exit(0);
}

int EditorApp::OnExit()
{
    // Deleting the store writes it.
    delete wxConfigBase::Set(nullptr);
    return 0;
}

bool EditorApp::OnExceptionInMainLoop()
{
    ReportCurrentException();
    return true;
}

void EditorApp::ReportCurrentException()
{
    wxString text;
    try {
        throw;
    } catch (const std::bad_alloc&) {
        text = _("The command was stopped: there is not enough memory for it.");
    } catch (const std::exception& error) {
        text = _("The command was stopped by an unexpected error:\n") + wxString::FromUTF8(error.what());
    } catch (...) {
        text = _("The command was stopped by an unexpected error.");
    }
    ShowMessageBox(text, _("Programm error"), wxOK | wxICON_ERROR | wxCENTRE, g_mainFrame);
}

void EditorApp::RunStartUp(wxConfigBase* config, const wxString& programFolder,
                           const LanguageChooser& chooseLanguage)
{
    // The main window's fonts load while the toolkit loads its theme.
    StartFontWarmUp();
    wxFont::SetDefaultEncoding(wxFONTENCODING_ISO8859_1);
    const wxString appFolder = ApplicationFolder(config, programFolder);

    const bool firstStart = TakeFirstStartFlag(config);
    // The language dialog comes before the main window exists: its parent
    // is a frame that is never shown, made only when the dialog is.
    wxFrame* startFrame = nullptr;
    SetUpLanguage(config, appFolder, [&startFrame, &chooseLanguage]() {
        startFrame = new wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_FRAME_STYLE);
        return chooseLanguage(startFrame);
    });

    g_mainFrame = new MainFrame(NESTWICK_TITLE, wxPoint(50, 50), wxSize(800, 600));
    g_mainFrame->Show(true);

    if (firstStart) {
        wxMessageDialog welcome(g_mainFrame, WelcomeText(LoginName()), _("Welcome"),
                                wxOK | wxCENTRE | wxICON_NONE);
        UseInterfaceLabels(welcome);
        welcome.ShowModal();
    }

    WriteMissingDefaults(config, appFolder);
    if (startFrame)
        startFrame->Destroy();
}

wxString EditorApp::ApplicationFolder(wxConfigBase* config, const wxString& programFolder)
{
    wxString appFolder = programFolder;
    if (ConfigKeyExists(config, KEY_APP_PATH))
        config->Read(KEY_APP_PATH, &appFolder);
    else
        config->Write(KEY_APP_PATH, appFolder);
    return appFolder;
}

bool EditorApp::TakeFirstStartFlag(wxConfigBase* config)
{
    bool firstStart = true;
    if (ConfigKeyExists(config, KEY_FIRST_START))
        config->Read(KEY_FIRST_START, &firstStart);
    config->Write(KEY_FIRST_START, false);
    return firstStart;
}

void EditorApp::SetUpLanguage(wxConfigBase* config, const wxString& appFolder,
                              const std::function<int()>& askLanguage)
{
    if (ConfigKeyExists(config, KEY_LOCALE_ID)) {
        wxString code;
        config->Read(KEY_LOCALE_ID, &code);
        // An empty code, like "en", means the texts as they are written.
        if (code != "en" && !code.empty())
            InitLocale(code.utf8_str(), appFolder);
        return;
    }
    int language = askLanguage();
    if (language < 0 || language >= LANGUAGE_COUNT)
        language = 0;
    const LanguageEntry& entry = LANGUAGES[language];
    if (language != 0)
        InitLocale(entry.code, appFolder);
    config->Write(KEY_LOCALE_ID, wxString(entry.code));
    config->Write(KEY_LANGUAGE, wxString(entry.name));
}

void EditorApp::ChooseLanguage(wxWindow* parent)
{
    m_language = AskLanguage(parent);
}

int EditorApp::AskLanguage(wxWindow* parent)
{
    // Not translated: no language is chosen yet. The dialog keeps a caption
    // bar (where the caption shows) and has an OK button only.
    const wxString choices[] = {"English", "Deutsch", wxString::FromUTF8("Fran\xC3\xA7" "ais")};
    wxSingleChoiceDialog dialog(parent, wxString(), "Please choose your language", 3, choices,
                                nullptr, wxDEFAULT_DIALOG_STYLE | wxOK | wxCENTRE);
    // Without a Cancel button the library takes Escape and the close box
    // for OK, which would choose the highlighted entry. They cancel instead.
    dialog.SetEscapeId(wxID_NONE);
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            dialog.EndModal(wxID_CANCEL);
        else
            event.Skip();
    });
    ShowWithoutWaitingForFrame(&dialog);
    WidenForCaption(dialog);
    ShowEveryEntry(dialog);
    dialog.ShowModal();
    // The selection only changes on OK, so a dialog closed otherwise keeps
    // the preselected English.
    return dialog.GetSelection();
}

void EditorApp::InitLocale(const char* code, wxString folder)
{
    // The C library takes its locale from the environment, the catalogues
    // follow the stored code. Neither shows an error when it is missing: a
    // code without catalogues leaves the texts in English.
    std::setlocale(LC_ALL, "");
    wxTranslations* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLanguage(wxString::FromUTF8(code));
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder);
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(JoinPath(folder, "locale"));
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(JoinPath(JoinPath(folder, "share"), "locale"));
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix("/usr/local/share/locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix("/usr/share/locale");
    translations->AddCatalog("nestwick");
    translations->AddCatalog("nw_wxstd");
}

wxString EditorApp::LoginName()
{
    wxString name = wxGetUserId();
    // Without an entry in the user database the shell's variables still
    // name the user.
    if (name.empty())
        wxGetEnv("USER", &name);
    if (name.empty())
        wxGetEnv("LOGNAME", &name);
    return name;
}

void EditorApp::WriteMissingDefaults(wxConfigBase* config, const wxString& appFolder)
{
    if (!ConfigKeyExists(config, KEY_PRAYBUILDER_PATH))
        config->Write(KEY_PRAYBUILDER_PATH, appFolder);
    const wxString projectFolder = DefaultProjectFolder(appFolder);
    if (!ConfigKeyExists(config, KEY_PROJECT_PATH))
        config->Write(KEY_PROJECT_PATH, projectFolder);
    if (!ConfigKeyExists(config, KEY_AGENT_TYPE))
        config->Write(KEY_AGENT_TYPE, AGENT_TYPE_AT_START);
    // The store is a file written on demand: what start-up decided must
    // survive a crash.
    config->Flush();
}
