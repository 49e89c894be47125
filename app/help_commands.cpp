// The commands of the "?" menu: Help opens the help book, About shows the
// about box.
#include "app/main_frame.h"

#include "app/about_panel.h"
#include "app/dialog_size.h"
#include "app/interface_labels.h"
#include "model/config_keys.h"
#include "model/text_util.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace {

// The help controller, whose window is shown at once (see
// ShowWithoutWaitingForFrame) and whose index and search lists are high
// enough for their scroll bars when it first shows.
class HelpController : public wxHtmlHelpController {
public:
    using wxHtmlHelpController::wxHtmlHelpController;

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override
    {
        wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
        ShowWithoutWaitingForFrame(frame);
        GiveListsRoomForScrollBars(frame);
        return frame;
    }
};

} // namespace

void MainFrame::OnAbout(wxCommandEvent&)
{
    ShowAboutBox(this);
}

void MainFrame::OnHelp(wxCommandEvent&)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    static bool archivesRegistered = false;
    if (!archivesRegistered) {
        wxFileSystem::AddHandler(new wxZipFSHandler);
        archivesRegistered = true;
    }

    // Only one help window: the one of an earlier Help command goes.
    if (m_helpController) {
        m_helpController->Quit();
        delete m_helpController;
    }
    m_helpController = new HelpController(wxHF_TOOLBAR | wxHF_FLAT_TOOLBAR | wxHF_CONTENTS |
                                          wxHF_INDEX | wxHF_SEARCH | wxHF_BOOKMARKS | wxHF_PRINT);

    const wxString folder = ApplicationFolderSetting();
    // The book is English in every interface language.
    const wxString bookName = "nestwick.htb";
    wxString book = JoinPath(JoinPath(folder, "en"), bookName);
    if (!wxFileExists(book))
        book = JoinPath(JoinPath(JoinPath(folder, "doc"), "en"), bookName);

    if (wxFileExists(book) && m_helpController->AddBook(wxFileName(book), true)) {
        m_helpController->DisplayContents();
        return;
    }
    ShowMessageBox(_("Sorry, no helpfiles found!"), _("Help error"),
                   wxOK | wxICON_EXCLAMATION | wxCENTRE, this);
}
