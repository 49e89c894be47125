// Text fields whose text goes into the template. A template holds each
// character as one byte of ISO 8859-1, so a character outside it could only
// be written as another one. Such a character is refused where it is typed
// or pasted: it is taken out of the field at once, and a "Caution" box names
// it. What the field shows is then always what the template gets.
#pragma once

class wxTextCtrl;

void AcceptOnlyTemplateCharacters(wxTextCtrl* field);
