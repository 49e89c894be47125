// Steps the tests of the Compile command share: running it and waiting for
// the verdict, the compiler log, and the agent file read back block by
// block.
#pragma once

#include "harness/gui_harness.h"

#include <cstdint>
#include <string>
#include <vector>

class CompileProgressDialog;

namespace testing_support {

// The progress dialog of the latest Compile run; null when none was shown.
CompileProgressDialog* LatestProgressDialog();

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
struct GroupTags {
    std::vector<std::pair<std::string, int32_t>> numbers;
    std::vector<std::pair<std::string, std::string>> texts;
    bool complete = false;  // the lengths add up to the data exactly

    // The value of a tag; "<no tag KEY>" when the group has none.
    std::string Text(const std::string& key) const;
    // The value of a number tag; INT32_MIN when the group has none.
    int32_t Number(const std::string& key) const;
};

GroupTags ReadGroupTags(const std::string& data);

} // namespace testing_support
