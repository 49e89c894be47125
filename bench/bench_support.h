// What the benchmarks share: a temporary HOME, wxWidgets started in it, and
// projects of many agents made on the fly.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

namespace bench {

// A folder with a template of a number of agents (each C3 and DS) beside
// their scripts, images and a shared sound.
struct Project {
    wxString folder;
    wxString templatePath;
    std::vector<wxString> scripts;
};

// Makes a fresh temporary folder (removed by EndTemporaryHome) with HOME
// in it, and returns it; empty when it cannot be made. Work files belong
// beside HOME, not below it: the GTK file chooser now and then aborts the
// process when it shows a folder below the home folder.
wxString StartTemporaryHome();
void EndTemporaryHome(const wxString& root);

// Starts wxWidgets with an application named as the program's; false (with
// a message) when there is no display.
bool StartWx(int& argc, char** argv);
void EndWx();

// The project of count agents below folder; made on the first call for a
// count, then the same project is returned.
const Project& ProjectOf(const wxString& folder, int count);

// Writes bytes as they are.
void WriteFile(const wxString& path, const std::string& bytes);

// A script of the given size (at least) that makes one agent: many event
// scripts of ordinary commands, each naming the same sound.
std::string LargeScript(size_t bytes);

} // namespace bench
