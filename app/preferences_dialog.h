// The preferences: project folder, compiler folder, default agent type and
// the Linux mode.
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

class PreferencesDialog : public wxDialog {
public:
    PreferencesDialog(wxWindow* parent, const wxSize& size);
    ~PreferencesDialog() override;

    // The size planned for the dialog: room for a long folder path in the
    // parent's font.
    static wxSize PlannedSize(const wxWindow* parent);

    void OnBrowse(wxCommandEvent& event);

    wxTextCtrl* m_prayBuilderPathText = nullptr;
    wxTextCtrl* m_projectPathText = nullptr;
    wxCheckBox* m_linuxModeCheckBox = nullptr;
    wxRadioBox* m_agentTypeRadioBox = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
