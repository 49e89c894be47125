// Library assertions never pop up in tests: each one fails the test that
// tripped it.
#pragma once

namespace testing_support {

// Installs the handler that turns a wxWidgets assertion into a test failure.
void FailTestsOnWxAssertions();

} // namespace testing_support
