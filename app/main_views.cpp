/*
 * Holds the registered views and window in two file-level pointers that the model reads back; both
 * stay null until a registration.
 */
#include "app/main_views.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace {

MainViews* g_views = nullptr;
wxWindow* g_window = nullptr;

} // namespace

void RegisterMainViews(MainViews* views, wxWindow* window)
{
    g_views = views;
    g_window = window;
}

void UnregisterMainViews(const MainViews* views)
{
    // A call with another set of views keeps the current registration.
    if (g_views != views)
        return;
    g_views = nullptr;
    g_window = nullptr;
}

MainViews* MainFrameViews()
{
    return g_views;
}

wxWindow* MainFrameWindow()
{
    return g_window;
}

void ShowProgramErrorBox(const wxString& text)
{
    ShowMessageBox(text, _("Programm error"), wxOK | wxICON_EXCLAMATION | wxCENTRE, MainFrameWindow());
}
