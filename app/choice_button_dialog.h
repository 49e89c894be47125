// A modal question with three answers, one button each.
#pragma once

#include <wx/dialog.h>
#include <wx/sizer.h>

// ShowModal returns ID_CHOICE_BUTTON1, 2 or 3, in the order of the labels given to the
// constructor.
class ChoiceButtonDialog : public wxDialog {
public:
    ChoiceButtonDialog(wxWindow* parent, wxString message, wxString caption, wxString label1,
                       wxString label2, wxString label3);
    ~ChoiceButtonDialog() override;

    void OnButton1(wxCommandEvent& event);
    void OnButton2(wxCommandEvent& event);
    void OnButton3(wxCommandEvent& event);

    // Both builders make their controls as children of this dialog and return a sizer that the
    // caller must place.
    wxSizer* CreateButtonRow(wxString label1, wxString label2, wxString label3);
    wxSizer* CreateMessageSizer(wxString message);

private:
    wxDECLARE_CLASS(ChoiceButtonDialog);
    wxDECLARE_EVENT_TABLE();
};
