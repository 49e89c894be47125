// The three-button question and the dialog for typing file names, shown for
// real and driven through their buttons.
#include "harness/gui_harness.h"

#include "app/add_files_dialog.h"
#include "app/choice_button_dialog.h"
#include "app/main_frame.h"
#include "model/ids.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include <memory>

using namespace testing_support;

namespace {

// The refusal text the Add button must show, compared character for character with the message box
// the harness records, including the three spaces before the first line break and the eight
// extensions listed one per line.
const char* const WRONG_EXTENSION_TEXT =
    "Please type in your multimedia files   \nwith the correct extension!\n\nThese are:\n"
    "    .c16\n    .s16\n    .wav\n    .catalogue\n    .blk\n    .gen\n    .gno\n    .att";

// Clicks a button as the user's click would reach the dialog.
void ClickButton(wxWindow* dialog, int id)
{
    // ASSERT_TRUE in a void helper returns only from this helper, so a missing button is recorded
    // as a failure and the calling test carries on without dereferencing a null pointer below.
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_TRUE(button) << "no button " << id;
    // The event carries the button's id and the button itself as its object, so handlers that
    // match by id or look at the event object treat it as a real click; processing it on the
    // button's own handler lets the command event travel up to the dialog, as a user click would.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Lets the modal dialog come up, then runs the action inside its loop.
void WhileShown(DialogAnswers& answers, std::function<void(wxDialog*)> action)
{
    // The action returns nothing, so the wrapper supplies wxID_NONE as the int the answer callback
    // must return; the tests then expect ShowModal to end with the id set by the action's own
    // click or close.
    answers.AddWhileShown([action](wxDialog* dialog) {
        action(dialog);
        return int(wxID_NONE);
    });
}

// Builds the three-button question on the main frame, titled "Agenttype", with buttons labelled
// C3, DS and "C3 and DS"; every test calls CreateMainFrame first so g_mainFrame is a live parent.
std::unique_ptr<ChoiceButtonDialog> AgentKindQuestion()
{
    return std::make_unique<ChoiceButtonDialog>(
        g_mainFrame, "What kind of agent(s) do you want to create?", "Agenttype", "C3", "DS",
        "C3 and DS");
}

} // namespace

// ---- ChoiceButtonDialog ----

TEST_F(GuiTest, ChoiceButtonDialogHasThreeLabelledButtonsAndIsWideEnough)
{
    CreateMainFrame();
    auto dialog = AgentKindQuestion();
    EXPECT_EQ(dialog->GetTitle(), "Agenttype");
    const int ids[] = {ID_CHOICE_BUTTON1, ID_CHOICE_BUTTON2, ID_CHOICE_BUTTON3};
    const char* labels[] = {"C3", "DS", "C3 and DS"};
    // Starts below any real position, so a first button at x = 0 still passes the strictly-greater
    // check that proves the buttons run left to right.
    int lastX = -1;
    for (int i = 0; i < 3; ++i) {
        wxButton* button = wxDynamicCast(dialog->FindWindow(ids[i]), wxButton);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->GetLabel(), labels[i]);
        EXPECT_GT(button->GetPosition().x, lastX) << "buttons run left to right";
        lastX = button->GetPosition().x;
    }
    const wxSize size = dialog->GetSize();
    // Integer arithmetic: a dialog 101 pixels high needs a width of at least 303 / 2 = 151.
    EXPECT_GE(size.GetWidth(), size.GetHeight() * 3 / 2);
}

TEST_F(GuiTest, ChoiceButtonDialogShortQuestionIsWidenedToThreeHalvesOfItsHeight)
{
    CreateMainFrame();
    // A message made almost entirely of line breaks makes the dialog tall while its text stays
    // narrow, so the width can come only from the widening rule and must equal exactly height * 3
    // / 2.
    ChoiceButtonDialog dialog(g_mainFrame, "?\n\n\n\n\n\n\n\n\n\n\n\n?", "Q", "a", "b", "c");
    const wxSize size = dialog.GetSize();
    EXPECT_EQ(size.GetWidth(), size.GetHeight() * 3 / 2);
}

TEST_F(GuiTest, ChoiceButtonDialogMessageLinesAndBlankLines)
{
    CreateMainFrame();
    // Each case pairs a message with the expected rows: each nonblank line becomes a static text
    // and each empty line a spacer of nonzero height, while a trailing line break adds nothing;
    // "\n\na" gives two gaps, then "a".
    struct Case {
        const char* message;
        std::vector<std::string> items;  // label text, or "" for a gap
    } cases[] = {
        {"What do you want to add?", {"What do you want to add?"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n", {"a"}},
        {"\n\na", {"", "", "a"}},
    };
    for (const Case& c : cases) {
        ChoiceButtonDialog dialog(g_mainFrame, c.message, "Q", "1", "2", "3");
        // The lookup depends on the dialog's layout: the first item of its top sizer is a row
        // sizer, whose first item is the sizer holding the message lines, so reordering those
        // sizers breaks this test before any line is checked.
        wxSizer* messageRow = dialog.GetSizer()->GetItem(size_t(0))->GetSizer();
        ASSERT_TRUE(messageRow);
        wxSizer* lines = messageRow->GetItem(size_t(0))->GetSizer();
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->GetItemCount(), c.items.size()) << c.message;
        for (size_t i = 0; i < c.items.size(); ++i) {
            wxSizerItem* item = lines->GetItem(i);
            if (c.items[i].empty()) {
                EXPECT_TRUE(item->IsSpacer()) << c.message << " item " << i;
                EXPECT_GT(item->GetMinSize().GetHeight(), 0);
            } else {
                wxStaticText* text = wxDynamicCast(item->GetWindow(), wxStaticText);
                ASSERT_TRUE(text) << c.message << " item " << i;
                EXPECT_EQ(text->GetLabel(), c.items[i]);
            }
        }
    }
}

TEST_F(GuiTest, ChoiceButtonDialogReturnsTheIdOfTheButtonPressed)
{
    CreateMainFrame();
    // A fresh dialog for each id; the click made inside the modal loop must end it with exactly
    // that button's id, so the three buttons give three distinct results.
    for (int id : {ID_CHOICE_BUTTON1, ID_CHOICE_BUTTON2, ID_CHOICE_BUTTON3}) {
        auto dialog = AgentKindQuestion();
        WhileShown(answers, [id](wxDialog* shown) { ClickButton(shown, id); });
        EXPECT_EQ(dialog->ShowModal(), id);
    }
}

TEST_F(GuiTest, ChoiceButtonDialogClosedReturnsCancel)
{
    CreateMainFrame();
    auto dialog = AgentKindQuestion();
    // The close box must be in the style for the user to close the dialog from its title bar;
    // closing it that way must end the modal loop with wxID_CANCEL, not with any button's id.
    EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));
    WhileShown(answers, [](wxDialog* shown) { shown->Close(); });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
}

// ---- AddFilesDialog ----

namespace {

std::unique_ptr<AddFilesDialog> MakeAddFilesDialog()
{
    // Each test builds its own dialog on the main frame, so the list and the name field start
    // fresh every time.
    return std::make_unique<AddFilesDialog>(g_mainFrame, "Type in the mmedia files WITH extension",
                                            410, 300);
}

wxArrayString ListOf(AddFilesDialog& dialog)
{
    // GetFiles appends to the array it is given, as a later test shows, so starting from an empty
    // array yields just the dialog's entries.
    wxArrayString files;
    dialog.GetFiles(files);
    return files;
}

// Joins with "|" and no separator before the first item: {"a", "b"} gives "a|b", and an empty
// array gives "".
std::string Joined(const wxArrayString& items)
{
    std::string joined;
    for (const wxString& item : items)
        joined += (joined.empty() ? "" : "|") + item.ToStdString();
    return joined;
}

} // namespace

TEST_F(GuiTest, AddFilesDialogStartsWithExampleNameAndEmptyList)
{
    CreateMainFrame();
    auto dialog = MakeAddFilesDialog();
    // The name field starts filled with an example; clicking Add moves it into the list and
    // empties the field.
    EXPECT_EQ(dialog->m_fileNameText->GetValue(), "Example.c16");
    EXPECT_EQ(dialog->m_fileList->GetCount(), 0u);
    ClickButton(dialog.get(), ID_ADDFILES_ADD);
    EXPECT_EQ(Joined(ListOf(*dialog)), "Example.c16");
    EXPECT_EQ(dialog->m_fileNameText->GetValue(), "");

    // Each row holds a label and its tooltip, matched by index with the ids below.
    const char* tips[][2] = {
        {"Delete", "Delete the marked files from the list"},
        {"Ok", "Close the dialog and add the given files to the agent"},
        {"Cancel", "Close the dialog but don't take over the files"},
        {"Add", "Add this file to the list"},
    };
    const int ids[] = {ID_ADDFILES_DELETE, wxID_OK, wxID_CANCEL, ID_ADDFILES_ADD};
    for (int i = 0; i < 4; ++i) {
        wxWindow* button = dialog->FindWindow(ids[i]);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->GetLabel(), tips[i][0]);
        EXPECT_EQ(button->GetToolTipText(), tips[i][1]);
    }
    // The controls stand in a grid from the top-left corner, 10 pixels apart.
    EXPECT_EQ(dialog->m_fileList->GetPosition(), wxPoint(20, 20));
    EXPECT_EQ(dialog->m_fileNameText->GetPosition().x, 20);
    // GetRight is the last pixel column inside the rectangle, so adding 11 puts the Add button
    // after a 10-pixel gap.
    EXPECT_EQ(dialog->FindWindow(ID_ADDFILES_ADD)->GetPosition().x,
              dialog->m_fileNameText->GetRect().GetRight() + 11);
}

TEST_F(GuiTest, AddFilesDialogAcceptsAndRefusesNames)
{
    CreateMainFrame();
    // Names are trimmed before they are checked. Names whose extension is not accepted are
    // refused, as are empty or blank names and names with a double quote. A name already in the
    // list, ignoring case, is dropped and the first spelling is kept; "archive.tar.gen" and a bare
    // "wav" are accepted.
    struct Case {
        const char* typed;
        bool refused;
        const char* listAfter;  // the list after the name was given
    } cases[] = {
        {"  Sound.WAV  ", false, "Sound.WAV"},
        {"sound.wav", false, "Sound.WAV"},  // the same name again: dropped
        {"archive.tar.gen", false, "archive.tar.gen|Sound.WAV"},
        {"picture.bmp", true, "archive.tar.gen|Sound.WAV"},
        {"readme", true, "archive.tar.gen|Sound.WAV"},
        {"wav", false, "archive.tar.gen|Sound.WAV|wav"},
        {"", true, "archive.tar.gen|Sound.WAV|wav"},
        {"   ", true, "archive.tar.gen|Sound.WAV|wav"},
        {"say \"hi\".wav", true, "archive.tar.gen|Sound.WAV|wav"},
        {"X.CATALOGUE", false, "archive.tar.gen|Sound.WAV|wav|X.CATALOGUE"},
        {"b.s16", false, "archive.tar.gen|b.s16|Sound.WAV|wav|X.CATALOGUE"},
    };
    auto dialog = MakeAddFilesDialog();
    for (const Case& c : cases) {
        // Clears the record of shown message boxes so each case counts only its own; for a refused
        // name, an OK answer is queued for the Caution box before the click.
        answers.ClearShown();
        if (c.refused)
            answers.AddCode(wxID_OK);
        dialog->m_fileNameText->SetValue(wxString::FromUTF8(c.typed));
        ClickButton(dialog.get(), ID_ADDFILES_ADD);
        if (c.refused) {
            ASSERT_EQ(answers.Shown().size(), 1u) << c.typed;
            EXPECT_EQ(answers.Last().title, "Caution");
            EXPECT_EQ(answers.Last().message, WRONG_EXTENSION_TEXT);
            // A refused name stays in the field as typed, blanks included, so the user can correct
            // it; an accepted one clears the field.
            EXPECT_EQ(dialog->m_fileNameText->GetValue(), wxString::FromUTF8(c.typed));
        } else {
            EXPECT_TRUE(answers.Shown().empty()) << c.typed;
            EXPECT_EQ(dialog->m_fileNameText->GetValue(), "") << c.typed;
        }
        wxArrayString sorted = ListOf(*dialog);
        // The list's own order is not asserted, so it is sorted case-insensitively first; "b.s16"
        // then falls between "archive.tar.gen" and "Sound.WAV".
        sorted.Sort([](const wxString& a, const wxString& b) { return a.CmpNoCase(b); });
        EXPECT_EQ(Joined(sorted), c.listAfter) << "after " << c.typed;
    }
}

TEST_F(GuiTest, AddFilesDialogDeletesTheSelectedEntries)
{
    CreateMainFrame();
    auto dialog = MakeAddFilesDialog();
    for (const char* name : {"b.wav", "A.c16", "c.gen", "d.blk"}) {
        dialog->m_fileNameText->SetValue(name);
        ClickButton(dialog.get(), ID_ADDFILES_ADD);
    }
    wxListBox* list = dialog->m_fileList;
    ASSERT_EQ(list->GetCount(), 4u);
    // Nothing selected: nothing goes.
    ClickButton(dialog.get(), ID_ADDFILES_DELETE);
    EXPECT_EQ(list->GetCount(), 4u);

    // FindString with true matches case-sensitively; both entries stay selected because, in a list
    // that allows several selections, SetSelection does not deselect the others.
    const int a = list->FindString("A.c16", true), c = list->FindString("c.gen", true);
    list->SetSelection(a);
    list->SetSelection(c);
    ClickButton(dialog.get(), ID_ADDFILES_DELETE);
    wxArrayString left = ListOf(*dialog);
    left.Sort();
    EXPECT_EQ(Joined(left), "b.wav|d.blk");
}

TEST_F(GuiTest, AddFilesDialogGetFilesAppendsToTheCallersList)
{
    CreateMainFrame();
    auto dialog = MakeAddFilesDialog();
    dialog->m_fileNameText->SetValue("m.gno");
    ClickButton(dialog.get(), ID_ADDFILES_ADD);
    wxArrayString files;
    files.Add("x");
    // Neither call clears the caller's array or empties the dialog's list, so the second call
    // appends the same name again after the caller's "x".
    dialog->GetFiles(files);
    dialog->GetFiles(files);
    EXPECT_EQ(Joined(files), "x|m.gno|m.gno");
    EXPECT_EQ(dialog->m_fileList->GetCount(), 1u);
}

// Three runs: a typed name added and then OK returns OK with that name listed; OK alone returns OK
// with nothing listed; Add on the untouched example name and then Cancel returns Cancel.
TEST_F(GuiTest, AddFilesDialogOkAndCancelWhileShown)
{
    CreateMainFrame();
    {
        auto dialog = MakeAddFilesDialog();
        WhileShown(answers, [](wxDialog* shown) {
            // The shown window is the dialog under test, so the cast reaches its public name
            // field.
            AddFilesDialog* files = static_cast<AddFilesDialog*>(shown);
            files->m_fileNameText->SetValue("mum.gen");
            ClickButton(shown, ID_ADDFILES_ADD);
            ClickButton(shown, wxID_OK);
        });
        EXPECT_EQ(dialog->ShowModal(), wxID_OK);
        EXPECT_EQ(Joined(ListOf(*dialog)), "mum.gen");
    }
    {
        auto dialog = MakeAddFilesDialog();
        WhileShown(answers, [](wxDialog* shown) { ClickButton(shown, wxID_OK); });
        EXPECT_EQ(dialog->ShowModal(), wxID_OK);
        EXPECT_TRUE(ListOf(*dialog).empty());
    }
    {
        auto dialog = MakeAddFilesDialog();
        WhileShown(answers, [](wxDialog* shown) {
            ClickButton(shown, ID_ADDFILES_ADD);
            ClickButton(shown, wxID_CANCEL);
        });
        EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    }
}
