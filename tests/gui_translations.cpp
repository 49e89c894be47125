// The German and French interfaces as a user meets them: started with a
// stored "locid", the shipped catalogues load and translate the menus, the
// views' hints, the boxes commands show and the dialogs' labels.
#include "harness/command_steps.h"
#include "harness/drawn.h"
#include "harness/gui_harness.h"

#include "app/add_files_dialog.h"
#include "app/choice_button_dialog.h"
#include "app/editor_app.h"
#include "app/main_frame.h"
#include "app/preferences_dialog.h"
#include "model/ids.h"
#include "model/text_util.h"

#include <wx/config.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/translation.h>

#include <map>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// What one language shows, in UTF-8.
struct LanguageTexts {
    const char* code;
    const char* fileMenu;
    const char* openItem;
    const char* aboutItem;
    const char* newTool;
    const char* templateHint;
    const char* checkListHint;
    const char* helpErrorTitle;
    const char* helpErrorText;
    const char* preferencesTitle;
    const char* directoriesPage;
    const char* agentTypePage;
    const char* funPage;
    const char* projectPathLabel;
    const char* askEveryTime;
    // The standard buttons.
    const char* ok;
    const char* cancel;
    const char* yes;
    const char* no;
    const char* open;
    const char* save;
};

const LanguageTexts GERMAN = {
    "de",
    "&Datei",
    "Ö&ffnen",
    "Ü&ber",
    "Neue Vorlagendatei",
    "Hier lässt sich leider nichts bearbeiten :-(",
    "Kreuzen Sie das Kästchen vor einer Datei an, um sie als 'INLINE' zu markieren",
    "Fehler in der Hilfe",
    "Leider wurden keine Hilfedateien gefunden!",
    "Einstellungen",
    "Ordner",
    "Standard-Agententyp",
    "Spaß",
    "Standardordner für Projekte:",
    "Jedes Mal nachfragen",
    "OK",
    "Abbrechen",
    "Ja",
    "Nein",
    "Öffnen",
    "Speichern",
};

const LanguageTexts FRENCH = {
    "fr",
    "&Fichier",
    "&Ouvrir",
    "À &propos",
    "Nouveau fichier modèle",
    "Désolé, rien à modifier ici :-(",
    "Cochez la case devant un fichier pour le marquer comme 'INLINE'",
    "Erreur d'aide",
    "Désolé, aucun fichier d'aide trouvé !",
    "Préférences",
    "Dossiers",
    "Type d'agent par défaut",
    "Pour rire",
    "Dossier de projets par défaut :",
    "Me demander à chaque fois",
    "OK",
    "Annuler",
    "Oui",
    "Non",
    "Ouvrir",
    "Enregistrer",
};

wxString U(const char* text)
{
    return wxString::FromUTF8(text);
}

// Every label of the menu bar and its menus, and the tools' short helps.
std::vector<wxString> FrameLabels()
{
    std::vector<wxString> labels;
    wxMenuBar* bar = g_mainFrame->GetMenuBar();
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
        labels.push_back(bar->GetMenuLabel(m));
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            if (!item->IsSeparator())
                labels.push_back(item->GetItemLabel());
    }
    wxToolBar* tools = g_mainFrame->GetToolBar();
    for (size_t t = 0; t < tools->GetToolsCount(); ++t) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(int(t));
        if (!tool->IsSeparator())
            labels.push_back(tool->GetShortHelp());
    }
    return labels;
}

// The mnemonic letter of a label ("&&" is a plain ampersand), or 0.
wxUniChar Mnemonic(const wxString& label)
{
    for (size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] != '&')
            continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        return wxString(label[i + 1]).Lower()[0];
    }
    return 0;
}

// Fails for every two entries of one menu (or of the menu bar) that share
// a mnemonic.
void ExpectUniqueMnemonics(const wxString& where, const std::vector<wxString>& labels)
{
    std::map<wxUniChar, wxString> seen;
    for (const wxString& label : labels) {
        const wxUniChar key = Mnemonic(label);
        if (key == 0)
            continue;
        auto found = seen.find(key);
        EXPECT_TRUE(found == seen.end())
            << where << ": '" << label << "' and '" << (found == seen.end() ? wxString() : found->second)
            << "' share the mnemonic";
        seen[key] = label;
    }
}

void ExpectUniqueMnemonicsInEveryMenu()
{
    wxMenuBar* bar = g_mainFrame->GetMenuBar();
    std::vector<wxString> titles;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
        titles.push_back(bar->GetMenuLabel(m));
        std::vector<wxString> items;
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            if (!item->IsSeparator())
                items.push_back(item->GetItemLabel());
        ExpectUniqueMnemonics(bar->GetMenuLabel(m), items);
    }
    ExpectUniqueMnemonics("menu bar", titles);
}

wxStaticText* FindStaticText(wxWindow* window, const wxString& label)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = wxDynamicCast(child, wxStaticText))
            if (text->GetLabel() == label)
                return text;
        if (wxStaticText* inner = FindStaticText(child, label))
            return inner;
    }
    return nullptr;
}

// The OK and Cancel buttons of a dialog, as GTK draws them.
void ExpectDrawnButtons(wxDialog* dialog, const LanguageTexts& texts)
{
    EXPECT_EQ(DrawnLabel(dialog->FindWindow(wxID_OK)), U(texts.ok)) << dialog->GetTitle();
    EXPECT_EQ(DrawnLabel(dialog->FindWindow(wxID_CANCEL)), U(texts.cancel)) << dialog->GetTitle();
}

// The buttons of a message box or file chooser that is up, as GTK draws
// them.
void ExpectDrawnBoxButtons(wxDialog* box, const std::map<int, const char*>& expected)
{
    std::map<int, wxString> wanted;
    for (const auto& button : expected)
        wanted[button.first] = U(button.second);
    EXPECT_EQ(DrawnNativeButtonLabels(box), wanted) << box->GetTitle();
}

class TranslationTest : public GuiTest {
protected:
    void TearDown() override
    {
        DestroyMainFrame();
        // Back to the untranslated texts for whatever runs next in this process.
        wxTranslations::Set(nullptr);
        GuiTest::TearDown();
    }

    // The English labels of the main window, taken before any catalogue is
    // installed.
    std::vector<wxString> EnglishFrameLabels()
    {
        wxTranslations::Set(nullptr);
        StartIn("en");
        std::vector<wxString> labels = FrameLabels();
        DestroyMainFrame();
        return labels;
    }

    void CheckLanguage(const LanguageTexts& texts)
    {
        const std::vector<wxString> english = EnglishFrameLabels();
        StartIn(texts.code);
        ASSERT_TRUE(g_mainFrame);

        // Menus and tools: every label translated (the "&?" menu aside),
        // each menu's mnemonics unique.
        EXPECT_EQ(g_mainFrame->GetTitle(), "Nestwick 0.4.0");
        EXPECT_EQ(g_mainFrame->GetMenuBar()->GetMenuLabel(0), U(texts.fileMenu));
        EXPECT_EQ(g_mainFrame->GetMenuBar()->GetLabel(wxID_OPEN), U(texts.openItem));
        EXPECT_EQ(g_mainFrame->GetMenuBar()->GetLabel(wxID_ABOUT), U(texts.aboutItem));
        EXPECT_EQ(g_mainFrame->GetToolBar()->GetToolShortHelp(wxID_NEW), U(texts.newTool));
        const std::vector<wxString> translated = FrameLabels();
        ASSERT_EQ(translated.size(), english.size());
        for (size_t i = 0; i < english.size(); ++i) {
            if (english[i] != "&?") {
                EXPECT_NE(translated[i], english[i]) << "untranslated: " << english[i];
            }
        }
        ExpectUniqueMnemonicsInEveryMenu();

        // The views' hints in the status line.
        g_mainFrame->ShowTemplateView();
        EXPECT_EQ(g_mainFrame->GetStatusBar()->GetStatusText(0), U(texts.templateHint));
        g_mainFrame->ShowFileCheckList();
        EXPECT_EQ(g_mainFrame->GetStatusBar()->GetStatusText(0), U(texts.checkListHint));

        // A box a command shows: Help without its book.
        TempDir noBook;
        wxConfigBase::Get()->Write("/App path", noBook.Path());
        answers.AddCode(wxID_OK);
        SendCommand(wxID_HELP);
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_EQ(answers.Last().title, U(texts.helpErrorTitle));
        EXPECT_EQ(answers.Last().message, U(texts.helpErrorText));

        // A dialog's labels: the preferences, left with Cancel.
        answers.AddWhileShown([&texts](wxDialog* dialog) {
            EXPECT_EQ(dialog->GetTitle(), U(texts.preferencesTitle));
            auto* notebook = wxDynamicCast(dialog->FindWindow(ID_PREFERENCES_NOTEBOOK), wxNotebook);
            EXPECT_TRUE(notebook);
            if (notebook && notebook->GetPageCount() == 3) {
                EXPECT_EQ(notebook->GetPageText(0), U(texts.directoriesPage));
                EXPECT_EQ(notebook->GetPageText(1), U(texts.agentTypePage));
                EXPECT_EQ(notebook->GetPageText(2), U(texts.funPage));
            }
            EXPECT_TRUE(FindStaticText(dialog, U(texts.projectPathLabel)))
                << "no label " << U(texts.projectPathLabel);
            auto* prefs = dynamic_cast<PreferencesDialog*>(dialog);
            if (prefs) {
                EXPECT_EQ(prefs->m_agentTypeRadioBox->GetString(3), U(texts.askEveryTime));
            }
            ExpectDrawnButtons(dialog, texts);
            return int(wxID_CANCEL);
        });
        SendCommand(ID_PREFERENCES);
        EXPECT_EQ(answers.Shown().size(), 2u);
    }
};

// A new egg in one language: the question New asks, the placeholders the
// egg gets, and the rows validation gives for them.
struct NewEggTexts {
    const char* code;
    const char* question;
    const char* buttons[3];
    const char* eggName;
    const char* glyphPlaceholder;
    const char* geneticsPlaceholder;
    std::vector<const char*> rows;
};

const NewEggTexts GERMAN_EGG = {
    "de",
    "Was wollen Sie anlegen?",
    {"Agent(en)", "Ei", "Nichts"},
    "Neues Ei",
    "<Dateiname>.c16",
    "<Dateiname ohne Endung>*",
    {"Ei 'Neues Ei':",
     "Geben Sie dem Ei einen Namen!",
     "Glyphendatei des Eies (männlich): Geben Sie eine Bilddatei an, die im Egglayer angezeigt wird",
     "Glyphendatei des Eies (weiblich): Geben Sie eine Bilddatei an, die im Egglayer angezeigt wird",
     "Genetikdatei: Geben Sie eine Genetikdatei an (zumindest für den C3-Egglayer nötig)"},
};

const NewEggTexts FRENCH_EGG = {
    "fr",
    "Que voulez-vous créer ?",
    {"Agent(s)", "Oeuf", "Rien"},
    "Nouvel oeuf",
    "<nom de fichier>.c16",
    "<nom de fichier sans extension>*",
    {"Oeuf 'Nouvel oeuf':",
     "Donnez un nom à l'oeuf !",
     "Fichier glyphe de l'oeuf (mâle) : indiquez un fichier image à afficher dans l'Egglayer",
     "Fichier glyphe de l'oeuf (femelle) : indiquez un fichier image à afficher dans l'Egglayer",
     "Fichier génétique : indiquez un fichier génétique (nécessaire au moins pour l'Egglayer de C3)"},
};

std::vector<wxString> ValidationRows()
{
    g_mainFrame->m_errorTexts.Clear();
    g_mainFrame->m_errorStates.Clear();
    g_mainFrame->m_errorGames.Clear();
    g_mainFrame->ValidateTemplate();
    return std::vector<wxString>(g_mainFrame->m_errorTexts.begin(), g_mainFrame->m_errorTexts.end());
}

} // namespace

TEST_F(TranslationTest, GermanInterface)
{
    CheckLanguage(GERMAN);
}

TEST_F(TranslationTest, FrenchInterface)
{
    CheckLanguage(FRENCH);
}

// GTK would draw a standard button in the language of the process's locale
// (here none, so English); the user sees the interface's language.
TEST_F(TranslationTest, StandardButtonsAreDrawnInTheInterfaceLanguage)
{
    for (const LanguageTexts* texts : {&GERMAN, &FRENCH}) {
        SCOPED_TRACE(texts->code);
        wxTranslations::Set(nullptr);
        StartIn(texts->code);
        ASSERT_TRUE(g_mainFrame);
        NewEgg(answers);
        answers.ClearShown();

        // Add files: the question, then the dialog for typed names.
        answers.AddWhileShown([texts](wxDialog* box) {
            ExpectDrawnBoxButtons(box, {{wxID_YES, texts->yes},
                                        {wxID_NO, texts->no},
                                        {wxID_CANCEL, texts->cancel}});
            return int(wxID_NO);
        });
        answers.AddWhileShown([texts](wxDialog* dialog) {
            EXPECT_TRUE(dynamic_cast<AddFilesDialog*>(dialog));
            ExpectDrawnButtons(dialog, *texts);
            return int(wxID_CANCEL);
        });
        SendCommand(ID_ADD_FILES);

        // An information box: the last egg cannot be deleted.
        answers.AddWhileShown([texts](wxDialog* box) {
            ExpectDrawnBoxButtons(box, {{wxID_OK, texts->ok}});
            return int(wxID_OK);
        });
        SendCommand(ID_DELETE_AGENT_OR_EGG);

        // The template errors of the new egg.
        answers.AddWhileShown([texts](wxDialog* dialog) {
            ExpectDrawnButtons(dialog, *texts);
            return int(wxID_CANCEL);
        });
        EXPECT_FALSE(g_mainFrame->RunValidationLoop());

        // The file choosers of Open and Save as.
        answers.AddWhileShown([texts](wxDialog* chooser) {
            ExpectDrawnBoxButtons(chooser, {{wxID_OK, texts->open}, {wxID_CANCEL, texts->cancel}});
            return int(wxID_CANCEL);
        });
        SendCommand(wxID_OPEN);
        answers.AddWhileShown([texts](wxDialog* chooser) {
            ExpectDrawnBoxButtons(chooser, {{wxID_OK, texts->save}, {wxID_CANCEL, texts->cancel}});
            return int(wxID_CANCEL);
        });
        SendCommand(wxID_SAVEAS);
        EXPECT_EQ(answers.Shown().size(), 6u);
        DestroyMainFrame();
    }
}

// The translated name and placeholders of a new egg go into the template
// file (ISO 8859-1) and must come back from it as the same texts, or a
// reopened egg would no longer count as unnamed and without pictures.
TEST_F(TranslationTest, NewEggKeepsItsTranslatedPlaceholdersThroughSaveAndOpen)
{
    for (const NewEggTexts* texts : {&GERMAN_EGG, &FRENCH_EGG}) {
        SCOPED_TRACE(texts->code);
        wxTranslations::Set(nullptr);
        StartIn(texts->code);
        ASSERT_TRUE(g_mainFrame);

        answers.Add([texts](wxDialog* dialog) {
            EXPECT_TRUE(wxDynamicCast(dialog, ChoiceButtonDialog));
            EXPECT_TRUE(FindStaticText(dialog, U(texts->question))) << "no question " << U(texts->question);
            const int ids[] = {ID_CHOICE_BUTTON1, ID_CHOICE_BUTTON2, ID_CHOICE_BUTTON3};
            for (int i = 0; i < 3; ++i) {
                wxWindow* button = dialog->FindWindow(ids[i]);
                EXPECT_TRUE(button);
                if (button) {
                    EXPECT_EQ(button->GetLabel(), U(texts->buttons[i]));
                }
            }
            return int(ID_CHOICE_BUTTON2);
        });
        SendCommand(wxID_NEW);
        ASSERT_EQ(TopLabels().size(), 1u);
        EXPECT_TRUE(ItemAt({U(texts->eggName)}).IsOk()) << TopLabels()[0];

        TempDir dir;
        const wxString path = dir.File("egg.txt");
        answers.AddFile(path);
        SendCommand(wxID_SAVE);
        const std::string bytes = ReadBytes(path);
        EXPECT_NE(bytes.find("group EGGS \"" + Bytes(U(texts->eggName)) + "\"\r\n"), std::string::npos)
            << bytes;
        EXPECT_NE(bytes.find("\"Egg Glyph File\" \"" + Bytes(U(texts->glyphPlaceholder)) + "\"\r\n"),
                  std::string::npos)
            << bytes;
        EXPECT_NE(bytes.find("\"Genetics File\" \"" + Bytes(U(texts->geneticsPlaceholder)) + "\"\r\n"),
                  std::string::npos)
            << bytes;

        OpenTemplate(answers, path);
        ASSERT_EQ(TopLabels().size(), 1u);
        EXPECT_TRUE(ItemAt({U(texts->eggName)}).IsOk()) << TopLabels()[0];
        std::vector<wxString> expected;
        for (const char* row : texts->rows)
            expected.push_back(U(row));
        EXPECT_EQ(ValidationRows(), expected);
        DestroyMainFrame();
    }
}
