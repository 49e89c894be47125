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

#include <vector>

// Upper ends of the spin controls' ranges (the lower end is 0): bioenergy
// and sprite first image, and the camera positions.
const int IMAGE_NUMBER_MAX = 500;
const int CAMERA_NUMBER_MAX = 10000;

struct CreatorField;

class CreatorInfoNotebook : public wxNotebook {
public:
    CreatorInfoNotebook();
    explicit CreatorInfoNotebook(wxWindow* parent);
    ~CreatorInfoNotebook() override;

    void CreateC3Page();
    void CreateDSPage();
    // The control of one of the pages' fields (CreatorFields).
    wxWindow* ControlOf(const CreatorField& field) const;
    // The rows of a game's page, one per field, below an empty first row.
    void AddRows(wxFlexGridSizer* sizer, wxWindow* page, int game);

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

// How a field shows its property and how the property is stored (the stored
// forms are those of node_data.h).
enum CreatorFieldKind {
    FIELD_TRIMMED,           // one line, stored trimmed at both ends
    FIELD_ANIMATION_STRING,  // one line, stored trimmed; "0" when empty
    FIELD_AS_TYPED,          // stored as typed
    FIELD_NUMBER,            // a spin control: a number of 1..max, else "0"
    FIELD_DESCRIPTION,       // a box: stored with escapes, shown plain
    FIELD_REMOVE_SCRIPT      // a box: stored as one line, its quotes escaped
};

// How a field's row stands in its page's grid.
enum CreatorFieldRow {
    ROW_LINE,                      // label and control centred in the row
    ROW_BOX,                       // label and box at the top of the row
    ROW_BOX_CENTRED_LABEL,         // the box at the top, its label centred
    ROW_BOX_WITH_LANGUAGE_CHOICE,  // as ROW_BOX, the language choice under the label
};

// One property of a game's page: where it stands in the game's property
// list, its control (a text control or, for a number, a spin control), how
// it is shown and stored, and its row.
struct CreatorField {
    int position;
    CreatorFieldKind kind;
    const char* label;  // untranslated; shown translated
    CreatorFieldRow row;
    wxTextCtrl* CreatorInfoNotebook::*text;
    wxSpinCtrl* CreatorInfoNotebook::*spin;
    int max;  // a number's upper end
};

// The fields of the page of game (GAME_C3 or GAME_DS), in the order of its
// rows. The same table builds the page's rows, empties and fills the
// fields, and stores them back.
const std::vector<CreatorField>& CreatorFields(int game);

// Where a field's property stands in the list: the DS descriptions, one per
// language, follow each other, and the field shows the one of language
// (0..5; the C3 page has only language 0).
inline int PropertyPosition(const CreatorField& field, int language)
{
    return field.kind == FIELD_DESCRIPTION ? field.position + language : field.position;
}
