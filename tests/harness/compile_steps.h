// Steps the tests of the Compile command share: running it and waiting for
// the verdict, the compiler log, and the agent file read back block by
// block.
#pragma once

#include "fixtures.h"
#include "harness/gui_harness.h"

#include <cstdint>
#include <string>
#include <vector>

class CompileProgressDialog;

namespace testing_support {

// The progress dialog of the latest Compile run; null when none was shown.
CompileProgressDialog* LatestProgressDialog();

// Sends Compile; the progress dialog it showed, null when it showed none.
CompileProgressDialog* StartCompile();

// Sends Compile and waits until its progress dialog has a verdict (its Ok
// button enabled). The run's dialog; null when none was shown.
CompileProgressDialog* CompileAndWait(int timeoutMilliseconds = 20000);

// Presses the progress dialog's Ok, which gives the main window back.
void PressProgressOk(CompileProgressDialog* dialog);

// The compiler log without its first line (which holds the date) and the
// blank line after it; "<no header> " and the whole log when that line is
// missing.
std::string AfterLogHeader(const std::string& log);

// One block of a PRAY agent file.
struct AgentFileBlock {
    std::string type, name, data;
};

// The blocks of a PRAY agent file; empty when it is malformed.
std::vector<AgentFileBlock> ReadAgentFile(const std::string& bytes);

// The tags of a group block's data, in their order.
using GroupTags = fixtures::PrayTags;

GroupTags ReadGroupTags(const std::string& data);

} // namespace testing_support
