// What GTK really draws: the text of the label widget inside a native
// button (not the label the library keeps for it), the rows a list shows.
#pragma once

#include <wx/string.h>

#include <map>

class wxDialog;
class wxListBox;
class wxWindow;

namespace testing_support {

// The text drawn on a button ("" when it shows none), without the
// underline that marks a mnemonic.
wxString DrawnLabel(wxWindow* button);

// The texts drawn on the buttons of a native dialog that is up (a message
// box or a file chooser), by the code each button answers with (wxID_YES,
// wxID_NO, wxID_OK, wxID_CANCEL; a chooser's Open or Save is wxID_OK).
std::map<int, wxString> DrawnNativeButtonLabels(wxDialog* dialog);

// How many rows of the list are shown whole, from its top; -1 before GTK
// has laid it out.
int WholeRowsShown(wxListBox* list);

} // namespace testing_support
