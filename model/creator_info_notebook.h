// The notebook of the right pane that shows a Creatorinfo node: the page
// "C3 Creatorinfo" with the C3 properties and "DS Creatorinfo" with the DS
// properties and the choice of the description language.
#pragma once

#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

// Upper ends of the spin controls' ranges (the lower end is 0): bioenergy
// and sprite first image, and the camera positions.
const int IMAGE_NUMBER_MAX = 500;
const int CAMERA_NUMBER_MAX = 10000;

class CreatorInfoNotebook : public wxNotebook {
public:
    CreatorInfoNotebook();
    explicit CreatorInfoNotebook(wxWindow* parent);
    ~CreatorInfoNotebook() override;

    void CreateC3Page();
    void CreateDSPage();

    wxScrolledWindow* m_c3Page = nullptr;
    wxScrolledWindow* m_dsPage = nullptr;
    wxComboBox* m_dsLanguage = nullptr;
    wxTextCtrl* m_c3Name = nullptr;
    wxTextCtrl* m_c3AnimationFile = nullptr;
    wxTextCtrl* m_c3AnimationString = nullptr;
    wxTextCtrl* m_c3Description = nullptr;
    wxTextCtrl* m_c3RemoveScript = nullptr;
    wxSpinCtrl* m_c3Bioenergy = nullptr;
    wxSpinCtrl* m_c3CameraX = nullptr;
    wxSpinCtrl* m_c3CameraY = nullptr;
    wxFlexGridSizer* m_c3Sizer = nullptr;
    wxTextCtrl* m_dsName = nullptr;
    wxTextCtrl* m_dsAnimationFile = nullptr;
    wxTextCtrl* m_dsAnimationString = nullptr;
    wxTextCtrl* m_dsDescription = nullptr;
    wxTextCtrl* m_dsWebUrl = nullptr;
    wxTextCtrl* m_dsWebIcon = nullptr;
    wxTextCtrl* m_dsWebIconBase = nullptr;
    wxTextCtrl* m_dsWebIconAnimationString = nullptr;
    wxTextCtrl* m_dsWebLabel = nullptr;
    wxTextCtrl* m_dsRemoveScript = nullptr;
    wxSpinCtrl* m_dsCameraX = nullptr;
    wxSpinCtrl* m_dsCameraY = nullptr;
    wxSpinCtrl* m_dsSpriteFirstImage = nullptr;
    wxFlexGridSizer* m_dsSizer = nullptr;
    wxFlexGridSizer* m_dsDescriptionSizer = nullptr;
};
