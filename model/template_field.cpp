/*
 * Refuses characters above 0xFF in a text field: AcceptOnlyTemplateCharacters binds a handler to
 * the field's text event, which removes every such character, puts the caret back among the kept
 * characters and shows a Caution box listing each refused character once.
 */
#include "model/template_field.h"

#include "app/main_views.h"
#include "model/text_util.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace {

void RefuseCharactersOutsideLatin1(wxCommandEvent& event)
{
    // Lets the other handlers of this text event run as well.
    event.Skip();
    wxTextCtrl* field = wxDynamicCast(event.GetEventObject(), wxTextCtrl);
    if (!field)
        return;
    const wxString text = field->GetValue();
    if (HoldsOnlyLatin1(text))
        return;
    const long insertion = field->GetInsertionPoint();
    wxString kept, refused;
    // The caret's new place counts only kept characters before it: for "aΩb" with the caret at 2,
    // the kept text is "ab" and the caret goes to 1.
    long keptBeforeInsertion = 0;
    long at = 0;
    for (const wxUniChar c : text) {
        if (c.GetValue() <= 0xFF) {
            kept += c;
            if (at < insertion)
                ++keptBeforeInsertion;
        } else if (refused.find(c) == wxString::npos) {
            refused += c;
        }
        ++at;
    }
    // Changing the value this way sends no new text event.
    field->ChangeValue(kept);
    field->SetInsertionPoint(keptBeforeInsertion);
    ShowMessageBox(_("A pray template can only hold the characters of ISO 8859-1 (Latin-1). These characters can't be written into it and were not taken:\n\n    ") +
                       refused,
                   _("Caution"), wxOK | wxICON_EXCLAMATION | wxCENTRE, wxGetTopLevelParent(field));
}

} // namespace

void AcceptOnlyTemplateCharacters(wxTextCtrl* field)
{
    field->Bind(wxEVT_TEXT, RefuseCharactersOutsideLatin1);
}
