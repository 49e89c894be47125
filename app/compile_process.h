// The PRAYBuilder run: the child process that reads the compiler's output
// and judges it, and the modeless dialog that shows its progress.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/process.h>
#include <wx/stattext.h>
#include <wx/timer.h>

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
    wxDECLARE_EVENT_TABLE();
};

class CompileProcess : public wxProcess {
public:
    explicit CompileProcess(wxWindow* parent);
    ~CompileProcess() override;

    bool ReadOutput();
    void OnTerminate(int pid, int status) override;

    CompileProgressDialog* m_progressDialog = nullptr;
    float m_progressStep = 0;
    float m_progress = 0;
    wxString m_lastLine;
    wxString m_output;
};
