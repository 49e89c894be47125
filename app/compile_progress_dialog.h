// The modeless dialog that shows the progress of a PRAYBuilder run and its
// verdict.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/stattext.h>

class CompileProgressDialog : public wxDialog {
public:
    CompileProgressDialog(wxWindow* parent, int width, int height);
    ~CompileProgressDialog() override;

    // Whether this dialog, put away after an earlier run, can show the next
    // run as a new one of this size would.
    bool CanShowAgain(int width, int height) const;
    // Puts the dialog back into the state a new one starts in (the first
    // label, an empty gauge, "Ok" disabled, its first width, centred on its
    // parent) and disables the main window, ready to be shown.
    void Restart();

    void SetProgress(int value, wxString text);
    // Shows the verdict and enables "Ok"; the dialog grows to a verdict
    // wider than itself.
    void Finish(wxString text);
    void OnOkButton(wxCommandEvent& event);
    // Gives the keyboard focus to the dialog, so that its keys work.
    void TakeFocus();

    wxGauge* m_gauge = nullptr;
    wxStaticText* m_label = nullptr;
    wxButton* m_okButton = nullptr;

private:
    // Escape dismisses the dialog in every state, even while "Ok" is
    // disabled, just as the "Ok" button does.
    void OnCharHook(wxKeyEvent& event);
    void FitToLabel();
    // Gives the dialog this client width, the controls following it.
    void SetWidth(int width);
    // Centres the dialog on its parent, noting where both were.
    void CentreOnMainWindow();

    wxPanel* m_panel = nullptr;
    // The size asked for when it was made, and the client width it got.
    wxSize m_plannedSize;
    int m_width = 0;
    // The parent's place and size, and the dialog's place, when it was last
    // centred.
    wxRect m_centredOn;
    wxPoint m_centredAt;

    wxDECLARE_EVENT_TABLE();
};
