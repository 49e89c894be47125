// The window-free tests run with the library initialised (no display is
// needed for that), and a library assertion fails the test that trips it.
#include "harness/assert_handler.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer library(argc, argv);
    if (!library.IsOk()) {
        std::fprintf(stderr, "cannot initialise wxWidgets\n");
        return 2;
    }
    testing_support::FailTestsOnWxAssertions();
    return RUN_ALL_TESTS();
}
