// Buttons and message boxes that show their labels in the language the user
// chose for the interface.
//
// GTK draws a button of a standard kind (OK, Cancel, Yes, No) whose label is
// the library's own text for it as a stock button, labelled in the language
// of the process's locale, which need not be the interface's: with LANG
// unset a German interface showed "Cancel". These helpers hand GTK the
// catalogue's texts instead.
#pragma once

#include "app/main_views.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

// A button with the given id that shows exactly the given label.
wxButton* NewLabelledButton(wxWindow* parent, wxWindowID id, const wxString& label,
                            const wxPoint& position = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize);

// Gives every button a message box can have its translated label.
void UseInterfaceLabels(wxMessageDialog& box);
// Gives the buttons of a file or folder chooser their translated labels.
void UseInterfaceLabels(wxFileDialogBase& chooser);
void UseInterfaceLabels(wxDirDialogBase& chooser);

// ShowMessageBox, the message box with these labels, is declared with the
// views, where the model finds it.
