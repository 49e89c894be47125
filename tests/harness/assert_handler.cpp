/*
 * Routes every wxWidgets assertion to a non-fatal GoogleTest failure that names the function,
 * file, line, condition and message, so the test records it and goes on.
 */
#include "harness/assert_handler.h"

#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/string.h>

namespace testing_support {

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE() << "wxWidgets assertion in " << func << " (" << file << ":" << line
                  << "): " << cond << " " << msg;
}

} // namespace

void FailTestsOnWxAssertions()
{
    wxSetAssertHandler(FailOnAssert);
}

} // namespace testing_support
