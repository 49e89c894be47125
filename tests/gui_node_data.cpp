// Node data constructors that are handed a kind they do not take: the
// "Programm error" box over the main window, and a record that is built all
// the same but has no valid kind.
#include "harness/gui_harness.h"

#include "app/main_frame.h"
#include "model/node_data.h"

#include <wx/msgdlg.h>

#include <functional>
#include <memory>

using namespace testing_support;

namespace {

// Builds the expected message text, in which only the number changes. The cases below expect 1 for
// the text constructor, 2 for the values constructor, and 3 for the strings-and-flags constructor.
wxString ErrorText(int number)
{
    return wxString::Format("Something went wrong:\nAdd Data: Error %d\n"
                            "Please send an email with this message to\nteam@nestwick.example",
                            number);
}

// Answers the error box after checking its looks.
void AnswerErrorBox(DialogAnswers& answers)
{
    // Queues one answer that checks the box offers only OK, shows an exclamation icon and has the
    // main frame as its parent, then closes it with OK.
    answers.Add([](wxDialog* dialog) {
        wxMessageDialog* box = wxDynamicCast(dialog, wxMessageDialog);
        EXPECT_TRUE(box);
        if (box) {
            const long style = box->GetMessageDialogStyle();
            EXPECT_TRUE(style & wxOK);
            EXPECT_FALSE(style & (wxCANCEL | wxYES_NO));
            EXPECT_TRUE(style & wxICON_EXCLAMATION);
        }
        EXPECT_EQ(dialog->GetParent(), g_mainFrame);
        return int(wxID_OK);
    });
}

bool ValidKind(int kind)
{
    // True only for kinds from NODE_FOLDER to NODE_EGGLAYERINFO inclusive. A rejected record must
    // fall outside this range without being NODE_NONE.
    return kind >= NODE_FOLDER && kind <= NODE_EGGLAYERINFO;
}

} // namespace

TEST_F(GuiTest, ConstructorsRejectAKindTheyDoNotTake)
{
    CreateMainFrame();
    wxArrayString values;
    values.Add("a");
    values.Add("b");
    wxArrayInt flags;
    flags.Add(1);
    flags.Add(0);

    struct Case {
        const char* what;
        std::function<AgentItemData*()> make;
        int error;
    };
    // Each case pairs one constructor with a kind it rejects and the error number that constructor
    // reports.
    const Case cases[] = {
        {"text, root", [] { return new AgentItemData(wxString("x"), NODE_ROOT); }, 1},
        {"text, agent", [] { return new AgentItemData(wxString("x"), NODE_AGENT); }, 1},
        {"values, agent", [&] { return new AgentItemData(values, NODE_AGENT, 0); }, 2},
        {"values, folder", [&] { return new AgentItemData(values, NODE_FOLDER, 0); }, 2},
        {"values, outside", [&] { return new AgentItemData(values, 7, 0); }, 2},
        {"strings, root", [&] { return new AgentItemData(values, flags, NODE_ROOT); }, 3},
        {"strings, cosfile", [&] { return new AgentItemData(values, flags, NODE_COSFILE); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the shown list on each pass lets exactly one box be counted per construction.
        answers.ClearShown();
        AnswerErrorBox(answers);
        // The box appears during construction itself and is answered by the answer queued just
        // above; unique_ptr frees the record afterwards.
        std::unique_ptr<AgentItemData> data(c.make());
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_EQ(answers.Last().title, "Programm error");
        EXPECT_EQ(answers.Last().message, ErrorText(c.error));
        EXPECT_FALSE(ValidKind(data->m_record.m_kind)) << data->m_record.m_kind;
        EXPECT_NE(data->m_record.m_kind, NODE_NONE);
        // Nothing else is taken over, except the text of the text constructor.
        EXPECT_EQ(data->m_record.Text(), c.error == 1 ? "x" : "");
        EXPECT_TRUE(data->m_record.m_values.empty());
        EXPECT_TRUE(data->m_record.m_strings.empty());
        EXPECT_TRUE(data->m_record.m_flags.empty());
    }
}

TEST_F(GuiTest, AcceptedKindsShowNoBox)
{
    CreateMainFrame();
    wxArrayString values;
    values.Add("a");
    wxArrayInt flags;
    flags.Add(0);
    // Each constructor is given a kind it accepts, including the kinds rejected by the other
    // constructors in the test above.
    std::unique_ptr<AgentItemData> made[] = {
        std::make_unique<AgentItemData>(wxString("x"), NODE_FOLDER),
        std::make_unique<AgentItemData>(values, NODE_COSFILE, GAME_DS),
        std::make_unique<AgentItemData>(values, NODE_CREATORINFO, GAME_C3),
        std::make_unique<AgentItemData>(values, NODE_ROOT, 0),
        std::make_unique<AgentItemData>(values, NODE_EGGLAYERINFO, 0),
        std::make_unique<AgentItemData>(values, flags, NODE_FILE_CATEGORY),
        std::make_unique<AgentItemData>(values, flags, NODE_AGENT),
    };
    const int kinds[] = {NODE_FOLDER, NODE_COSFILE, NODE_CREATORINFO, NODE_ROOT,
                         NODE_EGGLAYERINFO, NODE_FILE_CATEGORY, NODE_AGENT};
    // Each record keeps exactly the kind it was given.
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(made[i]->m_record.m_kind, kinds[i]);
    // An empty shown list means that no dialog of any kind appeared.
    EXPECT_TRUE(answers.Shown().empty());
}
