// What the process writes to its standard error while an object of this
// class lives: GTK and GLib print their criticals and warnings there.
#pragma once

#include <string>

namespace testing_support {

class StderrCapture {
public:
    // From here on, standard error goes to a temporary file.
    StderrCapture();
    // Standard error goes back where it went before.
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written so far.
    std::string Text() const;

private:
    int m_savedStderr = -1;
    std::string m_path;
};

} // namespace testing_support
