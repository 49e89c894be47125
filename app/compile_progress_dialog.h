// The modeless dialog that shows the progress of a PRAYBuilder run and its
// verdict.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

class CompileProgressDialog : public wxDialog {
public:
    CompileProgressDialog(wxWindow* parent, int width, int height);
    ~CompileProgressDialog() override;

    void SetProgress(int value, wxString text);
    void Finish(wxString text);
    void OnOkButton(wxCommandEvent& event);

    wxGauge* m_gauge = nullptr;
    wxStaticText* m_label = nullptr;
    wxButton* m_okButton = nullptr;

private:
    // Escape dismisses the dialog in every state, even while "Ok" is
    // disabled, just as the "Ok" button does.
    void OnCharHook(wxKeyEvent& event);

    wxDECLARE_EVENT_TABLE();
};
