/*
 * Runs the Compile command from tests and takes its results apart. StartCompile tells this run's
 * progress dialog from one an earlier run left behind. CompileAndWait then waits for that dialog's
 * Ok button to be enabled. The readers strip the compiler log's header and split the PRAY agent
 * file into blocks with the fixtures' PRAY reader.
 */
#include "harness/compile_steps.h"

#include "app/compile_process.h"
#include "app/main_frame.h"
#include "model/ids.h"

#include <wx/toplevel.h>

#include <regex>

namespace testing_support {

CompileProgressDialog* LatestProgressDialog()
{
    CompileProgressDialog* latest = nullptr;
    // The last progress dialog found in the top-level window list wins.
    for (wxWindow* window : wxTopLevelWindows)
        if (CompileProgressDialog* dialog = dynamic_cast<CompileProgressDialog*>(window))
            latest = dialog;
    return latest;
}

CompileProgressDialog* StartCompile()
{
    // A dialog left from an earlier run counts as this run's only when this
    // run showed it again.
    CompileProgressDialog* earlier = LatestProgressDialog();
    const bool earlierShown = earlier && earlier->IsShown();
    SendCommand(ID_COMPILE);
    CompileProgressDialog* dialog = LatestProgressDialog();
    // When the dialog is the same one as before, it belongs to this run only if it was hidden
    // before and is shown now; otherwise the result is null.
    if (dialog == earlier && (earlierShown || !dialog || !dialog->IsShown()))
        return nullptr;
    return dialog;
}

CompileProgressDialog* CompileAndWait(int timeoutMilliseconds)
{
    CompileProgressDialog* dialog = StartCompile();
    if (!dialog)
        return nullptr;
    EXPECT_TRUE(WaitFor([dialog]() { return dialog->m_okButton->IsEnabled(); },
                        timeoutMilliseconds))
        << "no verdict; label: " << dialog->m_label->GetLabel();
    PumpEvents(20);
    return dialog;
}

void PressProgressOk(CompileProgressDialog* dialog)
{
    wxCommandEvent ok(wxEVT_BUTTON, ID_PROGRESS_OK);
    ok.SetEventObject(dialog->m_okButton);
    dialog->m_okButton->GetEventHandler()->ProcessEvent(ok);
}

std::string AfterLogHeader(const std::string& log)
{
    // Matches the first line up to its CRLF and the blank CRLF line after it; the suffix is
    // everything after that.
    static const std::regex header("^PRAYBuilder output from [^,\r\n]+, [^\r\n]+\r\n\r\n");
    std::smatch match;
    if (!std::regex_search(log, match, header))
        return "<no header> " + log;
    return match.suffix().str();
}

std::vector<AgentFileBlock> ReadAgentFile(const std::string& bytes)
{
    const fixtures::PrayContainer container = fixtures::ReadPrayContainer(bytes);
    if (container.magic != "PRAY" || !container.complete)
        return {};
    std::vector<AgentFileBlock> blocks;
    for (const fixtures::PrayBlock& block : container.blocks) {
        // A block stored compressed (the two lengths differ) or with any flag set rejects the
        // whole file.
        if (block.storedLength != block.fullLength || block.flags != 0)
            return {};
        blocks.push_back({block.type, block.name, block.data});
    }
    return blocks;
}

GroupTags ReadGroupTags(const std::string& data)
{
    return fixtures::ReadPrayTags(data);
}

} // namespace testing_support
