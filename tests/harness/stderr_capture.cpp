/*
 * Points the process's standard error at a new temporary file under TestFilesRoot while the object
 * lives, then puts the saved descriptor back and removes the file; Text flushes and reads the
 * file.
 */
#include "harness/stderr_capture.h"

#include "harness/gui_harness.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace testing_support {

StderrCapture::StderrCapture()
{
    std::string path = TestFilesRoot() + "/stderr-XXXXXX";
    const int file = mkstemp(&path[0]);
    // On failure nothing is redirected, and the destructor then has nothing to undo.
    if (file < 0)
        return;
    m_path = path;
    std::fflush(stderr);
    m_savedStderr = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    close(file);
}

StderrCapture::~StderrCapture()
{
    if (m_savedStderr >= 0) {
        std::fflush(stderr);
        dup2(m_savedStderr, STDERR_FILENO);
        close(m_savedStderr);
    }
    if (!m_path.empty())
        unlink(m_path.c_str());
}

std::string StderrCapture::Text() const
{
    std::fflush(stderr);
    return ReadBytes(m_path);
}

} // namespace testing_support
