#include "model/cos_notebook.h"

#include "model/ids.h"
#include "model/text_util.h"

#include <wx/settings.h>
#include <wx/stc/stc.h>

wxBEGIN_EVENT_TABLE(CosNotebook, wxNotebook)
wxEND_EVENT_TABLE()

CosNotebook::CosNotebook() {}

CosNotebook::CosNotebook(wxWindow* parent)
    : wxNotebook(parent, ID_COS_NOTEBOOK, wxDefaultPosition, wxDefaultSize,
                 wxSUNKEN_BORDER | wxCLIP_CHILDREN | wxTAB_TRAVERSAL, "notebook")
{
}

CosNotebook::~CosNotebook() {}

bool CosNotebook::AddEditorPage(wxString title, bool select)
{
    wxStyledTextCtrl* editor = new wxStyledTextCtrl(this, wxID_ANY, wxDefaultPosition,
                                                    wxSize(100, 100), wxSUNKEN_BORDER);
    editor->SetUseHorizontalScrollBar(false);
    // Scripts keep DOS line ends when they are saved back.
    editor->SetEOLMode(wxSTC_EOL_CRLF);
    // Nothing listens to its change notifications, and each one would copy
    // the whole script.
    editor->SetModEventMask(0);

    wxFont font = wxSystemSettings::GetFont(wxSYS_ANSI_FIXED_FONT);
    if (font.GetFaceName().empty())
        font = wxFont(wxFontInfo(font.GetPointSize()).Family(wxFONTFAMILY_MODERN).FaceName("fixed"));
    editor->StyleSetFont(0, font);
    editor->StyleSetFont(wxSTC_STYLE_LINENUMBER, font);

    int w = 0, h = 0;
    GetTextExtent("9999", &w, &h, nullptr, nullptr, &font);
    editor->SetMarginWidth(1, 5 * w / 4);
    editor->SetMarginType(1, wxSTC_MARGIN_NUMBER);
    editor->SetMarginWidth(2, w / 4);

    return AddPage(editor, title, select);
}

wxStyledTextCtrl* CosNotebook::GetEditor(int game) const
{
    if (game < 0 || size_t(game) >= GetPageCount())
        return nullptr;
    return static_cast<wxStyledTextCtrl*>(GetPage(game));
}

void PutScriptText(wxStyledTextCtrl* editor, const wxString& text)
{
    // The editor holds UTF-8; the conversion with its length keeps NULs.
    const wxScopedCharBuffer bytes = text.utf8_str();
    editor->ClearAll();
    // Appending keeps the caret at the start, as SetText does.
    editor->AppendTextRaw(bytes.data(), int(bytes.length()));
}

void PutScriptBytes(wxStyledTextCtrl* editor, const std::string& bytes)
{
    editor->ClearAll();
    // ASCII is its own UTF-8, handed over as it is.
    if (HoldsOnlyAscii(bytes)) {
        editor->AppendTextRaw(bytes.data(), int(bytes.size()));
        return;
    }
    const std::string utf8 = Latin1ToUtf8(bytes);
    editor->AppendTextRaw(utf8.data(), int(utf8.size()));
}

wxString ScriptTextOf(wxStyledTextCtrl* editor)
{
    const wxCharBuffer bytes = editor->GetTextRaw();
    return wxString::FromUTF8(bytes.data(), bytes.length());
}
