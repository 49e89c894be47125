// The notebook of the right pane that shows a Cosfile node: one script
// editor per game, page GAME_C3 "C3 Cos" and page GAME_DS "DS Cos".
#pragma once

#include <wx/notebook.h>
#include <wx/string.h>

#include <string>

class wxStyledTextCtrl;

class CosNotebook : public wxNotebook {
public:
    CosNotebook();
    explicit CosNotebook(wxWindow* parent);
    ~CosNotebook() override;

    bool AddEditorPage(wxString title, bool select);

    // The editor of a game's page.
    wxStyledTextCtrl* GetEditor(int game) const;

private:
    wxDECLARE_EVENT_TABLE();
};

// A script goes into an editor and comes back with every character, a NUL
// byte too: SetText and GetText would stop at the first one.
void PutScriptText(wxStyledTextCtrl* editor, const wxString& text);
// The same for a script kept as bytes, each the character of its code
// (ISO 8859-1): the editor shows the text BytesToText makes of them.
void PutScriptBytes(wxStyledTextCtrl* editor, const std::string& bytes);
wxString ScriptTextOf(wxStyledTextCtrl* editor);
