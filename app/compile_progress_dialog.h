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

    wxPanel* m_panel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
