#include "app/compile_progress_dialog.h"

#include "app/dialog_size.h"
#include "app/main_frame.h"
#include "model/ids.h"

#include <wx/intl.h>

wxBEGIN_EVENT_TABLE(CompileProgressDialog, wxDialog)
    EVT_BUTTON(ID_PROGRESS_OK, CompileProgressDialog::OnOkButton)
    EVT_BUTTON(wxID_CANCEL, CompileProgressDialog::OnOkButton)
    EVT_CHAR_HOOK(CompileProgressDialog::OnCharHook)
wxEND_EVENT_TABLE()

CompileProgressDialog::CompileProgressDialog(wxWindow* parent, int width, int height)
    : wxDialog(parent, wxID_ANY, _("Compilation Progress"), wxDefaultPosition,
               wxSize(width, height), wxCAPTION, "dialogBox")
{
    ShowWithoutWaitingForFrame(this);
    // (wxGTK collapses a window whose client size is set to the size it
    // already has, so only a real change is made.)
    if (GetClientSize() != wxSize(width, height))
        SetClientSize(width, height);
    // The text and the gauge lie on a panel above "Ok". It has nothing else
    // to focus, so it takes the keyboard focus itself while "Ok" is
    // disabled: without a focused window no key would reach the dialog.
    m_panel = new wxPanel(this, wxID_ANY, wxPoint(0, 0),
                          wxSize(GetClientSize().GetWidth(), GetClientSize().GetHeight() - 40));
    m_label = new wxStaticText(m_panel, wxID_ANY, _("Starting compilation..."), wxPoint(20, 10));
    int textWidth = 0, textHeight = 0;
    GetTextExtent("Prog", &textWidth, &textHeight);
    const wxSize client = GetClientSize();
    m_gauge = new wxGauge(m_panel, wxID_ANY, 99, wxPoint(30, 3 * textHeight + 20),
                          wxSize(client.GetWidth() - 60, textHeight),
                          wxGA_HORIZONTAL | wxGA_SMOOTH);
    m_okButton = new wxButton(this, ID_PROGRESS_OK, _("Ok"));
    // A taller button than planned takes its extra height below the panel.
    const wxSize buttonSize = ButtonSizeFor(m_okButton, PLANNED_BUTTON_SIZE);
    const int clientHeight = client.GetHeight() + buttonSize.GetHeight() - 25;
    m_okButton->SetSize(client.GetWidth() / 2 - buttonSize.GetWidth() / 2,
                        clientHeight - 10 - buttonSize.GetHeight(), buttonSize.GetWidth(),
                        buttonSize.GetHeight());
    FixClientSizeAndCentre(this, wxSize(client.GetWidth(), clientHeight));
    m_okButton->SetDefault();
    m_okButton->Disable();
    // A close request from the window manager dismisses it like "Ok", so
    // the main window is never left disabled.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
        wxCommandEvent ok(wxEVT_BUTTON, ID_PROGRESS_OK);
        OnOkButton(ok);
    });
    if (g_mainFrame)
        g_mainFrame->Disable();
}

CompileProgressDialog::~CompileProgressDialog() {}

void CompileProgressDialog::SetProgress(int value, wxString text)
{
    // The gauge's range is 99; the last line brings the value to 100.
    m_gauge->SetValue(wxMax(0, wxMin(value, m_gauge->GetRange())));
    m_label->SetLabelText(text);
}

void CompileProgressDialog::Finish(wxString text)
{
    m_label->SetLabelText(text);
    FitToLabel();
    m_okButton->Enable();
    // Return and Space now press "Ok"; Escape still comes to the dialog.
    if (IsShown())
        m_okButton->SetFocus();
}

void CompileProgressDialog::FitToLabel()
{
    const wxSize client = GetClientSize();
    const int margin = m_label->GetPosition().x;
    const int width = m_label->GetSize().GetWidth() + 2 * margin;
    if (width <= client.GetWidth())
        return;
    SetClientSize(width, client.GetHeight());
    const int newWidth = GetClientSize().GetWidth();
    m_panel->SetSize(newWidth, m_panel->GetSize().GetHeight());
    m_gauge->SetSize(newWidth - 60, -1);
    m_okButton->Move(newWidth / 2 - m_okButton->GetSize().GetWidth() / 2,
                     m_okButton->GetPosition().y);
}

void CompileProgressDialog::TakeFocus()
{
    if (m_okButton->IsEnabled())
        m_okButton->SetFocus();
    else
        m_panel->SetFocus();
}

void CompileProgressDialog::OnOkButton(wxCommandEvent&)
{
    if (g_mainFrame)
        g_mainFrame->Enable();
    Show(false);
}

void CompileProgressDialog::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE) {
        event.Skip();
        return;
    }
    wxCommandEvent ok(wxEVT_BUTTON, ID_PROGRESS_OK);
    OnOkButton(ok);
}
