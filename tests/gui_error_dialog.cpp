// The "Pray errors" dialog: real clicks on its list while it runs, the
// loop of Ok and corrections, Cancel, and the drawing of the rows.
#include "harness/gui_harness.h"
#include "compile_fixture.h"

#include "app/error_list_window.h"
#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/ids.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>

#include <sys/stat.h>
#include <vector>

using namespace testing_support;
using namespace compile_fixture;

namespace {

const wxString ANIM_EXT = "Agent Animation File: Wrong or missing extension!!";
const wxString ANIM_STRING = "Agent Animation String: Only figures are allowed here";
const wxString GENETICS_NONE = "Genetics File: Give a genetic file (at least needed for C3 egglayer)";

ErrorListWindow* FindList(wxWindow* dialog)
{
    for (wxWindow* child : dialog->GetChildren())
        if (ErrorListWindow* list = dynamic_cast<ErrorListWindow*>(child))
            return list;
    return nullptr;
}

// A click at a point of the list (in its scrolled coordinates), delivered
// as the window system delivers it: a left-button release at that place.
// (Events rather than the pointer itself, so that tests running side by
// side on one display cannot click into each other's windows.)
void ClickAt(ErrorListWindow* list, int x, int y)
{
    const wxPoint at = list->CalcScrolledPosition(wxPoint(x, y));
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(at);
    up.SetEventObject(list);
    up.SetId(list->GetId());
    list->GetEventHandler()->ProcessEvent(up);
    PumpEvents(30);
}

// The Escape key as the dialog receives it.
// Clicks the middle of a row's box.
void ClickBox(ErrorListWindow* list, int row)
{
    const int rh = list->m_rowHeight;
    ClickAt(list, rh / 2, row * rh + rh / 2);
}

// Queues an answer that lets the dialog really show, then runs the steps
// and ends it with the given code.
void WhileShown(DialogAnswers& answers, std::function<void(wxDialog*)> steps, int code)
{
    answers.AddWhileShown([steps, code](wxDialog* dialog) {
        steps(dialog);
        return code;
    });
}

class ErrorDialog : public TemplateInFolderTest {
protected:
    // One C3 agent with two ticked rows.
    void AddAgentWithTwoTickedRows()
    {
        const wxArrayString c3 = AgentProps(GAME_C3, "Bob", "anim.bmp", "1 2 x3");
        AddAgent(tree, "Bob", &c3, nullptr);
    }
};

} // namespace

TEST_F(ErrorDialog, ClicksToggleTicksAndOkShowsTheRowsLeft)
{
    AddAgentWithTwoTickedRows();
    WhileShown(answers,
        [](wxDialog* dialog) {
            EXPECT_EQ(dialog->GetTitle(), "Pray errors");
            EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX));
            const wxSize c = dialog->GetClientSize();
            wxWindow* ok = dialog->FindWindow(wxID_OK);
            wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
            ASSERT_TRUE(ok && cancel);
            // The buttons: 70 x 25 or as large as GTK draws them, 20 pixels
            // either side of the middle, 10 above the bottom.
            const wxSize button = ok->GetSize();
            EXPECT_EQ(cancel->GetSize(), button);
            EXPECT_GE(button.GetWidth(), 70);
            EXPECT_GE(button.GetHeight(), 25);
            const int buttonTop = c.y - 10 - button.GetHeight();
            EXPECT_EQ(ok->GetPosition(), wxPoint(c.x / 2 - 20 - button.GetWidth(), buttonTop));
            EXPECT_EQ(cancel->GetPosition(), wxPoint(c.x / 2 + 20, buttonTop));
            EXPECT_EQ(static_cast<wxButton*>(ok)->GetLabel(), "Ok");
            EXPECT_EQ(static_cast<wxButton*>(cancel)->GetLabel(), "Cancel");
            ErrorListWindow* list = FindList(dialog);
            ASSERT_TRUE(list);
            EXPECT_EQ(list->GetPosition(), wxPoint(20, 20));
            EXPECT_EQ(list->GetSize(), wxSize(c.x - 40, buttonTop - 30));
            ASSERT_GT(list->m_rowHeight, 2);

            ASSERT_EQ(CurrentRows(), (Rows{{"Agent 'Bob':", 1}, {ANIM_EXT, 1}, {ANIM_STRING, 1}}));
            ClickBox(list, 2);
            EXPECT_EQ(g_mainFrame->m_errorStates[2], ERROR_SKIP);
            ClickBox(list, 2);
            EXPECT_EQ(g_mainFrame->m_errorStates[2], ERROR_CORRECT);
            ClickBox(list, 2);
            EXPECT_EQ(g_mainFrame->m_errorStates[2], ERROR_SKIP);
            // The header's box, the text beside a box, and below the rows:
            // nothing changes.
            ClickBox(list, 0);
            ClickAt(list, list->m_rowHeight + 8, list->m_rowHeight + 3);
            ClickAt(list, 3, 3 * list->m_rowHeight + 4);
            EXPECT_EQ(CurrentRows(),
                      (Rows{{"Agent 'Bob':", 1}, {ANIM_EXT, 1}, {ANIM_STRING, ERROR_SKIP}}));
        },
        wxID_OK);
    answers.Add([](wxDialog*) {
        // Shown again with the unticked row and its header only.
        EXPECT_EQ(CurrentRows(), (Rows{{"Agent 'Bob':", 1}, {ANIM_STRING, ERROR_SKIP}}));
        return int(wxID_CANCEL);
    });

    EXPECT_FALSE(g_mainFrame->RunValidationLoop());
    EXPECT_EQ(answers.Shown().size(), 2u);
    EXPECT_TRUE(g_mainFrame->m_errorTexts.empty());
    EXPECT_TRUE(g_mainFrame->m_errorStates.empty());
    EXPECT_EQ(AgentList(tree, 0, GAME_C3)[PROP_ANIMATION_FILE], "anim.c16");
    EXPECT_EQ(AgentList(tree, 0, GAME_C3)[PROP_ANIMATION_STRING], "1 2 x3");
    EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
}

TEST_F(ErrorDialog, OkWithEveryRowTickedEndsTheLoop)
{
    AddAgentWithTwoTickedRows();
    answers.AddCode(wxID_OK);
    EXPECT_TRUE(g_mainFrame->RunValidationLoop());
    EXPECT_EQ(answers.Shown().size(), 1u);
    EXPECT_TRUE(g_mainFrame->m_errorTexts.empty());
    EXPECT_EQ(AgentList(tree, 0, GAME_C3)[PROP_ANIMATION_FILE], "anim.c16");
    EXPECT_EQ(AgentList(tree, 0, GAME_C3)[PROP_ANIMATION_STRING], "1 2 3");
}

TEST_F(ErrorDialog, CrossedRowsComeBackUntilCancel)
{
    AddEgg(tree, EggValues("Eggy", "", "", ""));
    const Rows crossed{{"Egg 'Eggy':", 1}, {GENETICS_NONE, ERROR_MANUAL}};
    for (int i = 0; i < 2; ++i)
        answers.Add([&](wxDialog* dialog) {
            EXPECT_EQ(CurrentRows(), crossed);
            ErrorListWindow* list = FindList(dialog);
            EXPECT_TRUE(list);
            return int(wxID_OK);
        });
    // (Escape, which answers as Cancel does, is pressed in gui_real_keys.)
    WhileShown(answers,
        [](wxDialog* dialog) {
            ErrorListWindow* list = FindList(dialog);
            ClickBox(list, 1);  // a crossed row does not change
            EXPECT_EQ(g_mainFrame->m_errorStates[1], ERROR_MANUAL);
        },
        wxID_CANCEL);
    EXPECT_FALSE(g_mainFrame->RunValidationLoop());
    EXPECT_EQ(answers.Shown().size(), 3u);
    EXPECT_TRUE(g_mainFrame->m_errorTexts.empty());
}

TEST_F(ErrorDialog, ManyRowsScrollByOneRow)
{
    for (int i = 1; i <= 20; ++i)
        AddEgg(tree, EggValues(wxString::Format("Egg number %d with a long name that is wider "
                                               "than the list of the dialog, much wider", i),
                              "", "", ""));
    answers.Add([](wxDialog* dialog) {
        ErrorListWindow* list = FindList(dialog);
        EXPECT_EQ(g_mainFrame->m_errorTexts.size(), 40u);
        const int rh = list->m_rowHeight;
        int ux = 0, uy = 0;
        list->GetScrollPixelsPerUnit(&ux, &uy);
        EXPECT_EQ(ux, rh);
        EXPECT_EQ(uy, rh);
        int vw = 0, vh = 0;
        list->GetVirtualSize(&vw, &vh);
        EXPECT_EQ(vh, 40 * rh);
        EXPECT_GT(list->m_virtualWidth, list->GetClientSize().x);
        EXPECT_EQ(vw, list->m_virtualWidth / rh * rh);
        return int(wxID_CANCEL);
    });
    EXPECT_FALSE(g_mainFrame->RunValidationLoop());
}

TEST_F(ErrorDialog, RowsAreDrawnWithTickCrossAndPosition)
{
    g_mainFrame->m_errorTexts = wxArrayString();
    for (const char* text : {"Agent 'A':", "ticked", "crossed", "empty", "Egg 'E':"})
        g_mainFrame->m_errorTexts.Add(text);
    for (int state : {12, int(ERROR_CORRECT), int(ERROR_MANUAL), int(ERROR_SKIP), 3})
        g_mainFrame->m_errorStates.Add(state);
    wxDialog dialog(g_mainFrame, wxID_ANY, "test", wxDefaultPosition, wxSize(500, 400));
    ErrorListWindow* list = new ErrorListWindow(&dialog, 500, 400);
    list->SetBackgroundColour(*wxWHITE);
    wxBitmap bitmap(400, 200);
    wxMemoryDC dc(bitmap);
    list->DrawRows(dc);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    const int rh = list->m_rowHeight;

    // Counts pixels of a colour inside a row's box.
    auto count = [&](int row, unsigned char r, unsigned char g, unsigned char b) {
        int n = 0;
        for (int y = row * rh + 1; y < (row + 1) * rh; ++y)
            for (int x = 1; x < rh; ++x)
                if (image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b)
                    ++n;
        return n;
    };
    EXPECT_GT(count(1, 0x28, 0x96, 0x3C), 0);  // the tick
    EXPECT_EQ(count(1, 0xC8, 0x28, 0x28), 0);
    EXPECT_GT(count(2, 0xC8, 0x28, 0x28), 0);  // the cross
    EXPECT_EQ(count(3, 255, 255, 255), (rh - 1) * (rh - 1));  // an empty white box
    EXPECT_EQ(count(1, 255, 0, 255), 0);  // the mask hides the magenta
    // Header positions in dark slate blue; not anti-aliased pixels only,
    // so look for something close to it.
    auto bluish = [&](int row) {
        int n = 0;
        for (int y = row * rh + 1; y < (row + 1) * rh; ++y)
            for (int x = 0; x < rh; ++x)
                if (image.GetBlue(x, y) > image.GetRed(x, y) + 40 &&
                    image.GetBlue(x, y) < 255 - 20)
                    ++n;
        return n;
    };
    EXPECT_GT(bluish(0), 0);
    EXPECT_GT(bluish(4), 0);
    EXPECT_EQ(bluish(1) + bluish(2) + bluish(3), 0);
    // The vertical line at the right edge of the box column.
    EXPECT_EQ(image.GetRed(rh, rh + rh / 2), wxLIGHT_GREY->Red());
}

TEST_F(ErrorDialog, CancelEndsTheCompileCommandBeforeAnythingIsWritten)
{
    TempDir compiler;
    const wxString record = compiler.File("ran");
    compiler.Write("praybuilder", ("#!/bin/sh\ntouch '" + record + "'\necho Done\n").ToStdString());
    chmod(compiler.File("praybuilder").fn_str(), 0755);
    wxConfigBase::Get()->Write("/Options/Path to PRAYBuilder", compiler.Path());
    dir.Write("agent.txt", "old text");
    AddEgg(tree, EggValues("Eggy", "", "", ""));
    answers.AddCode(wxID_CANCEL);

    SendCommand(ID_COMPILE);
    PumpEvents(200);
    EXPECT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(ReadBytes(dir.File("agent.txt")), "old text");
    EXPECT_FALSE(wxFileExists(dir.File("prayoutput.info")));
    EXPECT_FALSE(wxFileExists(record));
    EXPECT_TRUE(g_mainFrame->IsEnabled());
    EXPECT_TRUE(g_mainFrame->m_errorTexts.empty());
}
