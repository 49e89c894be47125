/*
 * Builds a modal question with three buttons; ShowModal returns the ID of the button pressed. The
 * constructor puts the message, a separator line and the button row into one vertical sizer, fits
 * the dialog to it, widens it when it is too narrow, and centres it. CreateMessageSizer and
 * CreateButtonRow make their controls as children of this dialog. They can run only once the base
 * wxDialog exists, which is why the constructor calls them from its body. Each button handler ends
 * the modal loop with its own ID.
 */
#include "app/choice_button_dialog.h"

#include "app/dialog_size.h"
#include "model/ids.h"

#include <wx/button.h>
#include <wx/gdicmn.h>
#include <wx/statline.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(ChoiceButtonDialog, wxDialog);

wxBEGIN_EVENT_TABLE(ChoiceButtonDialog, wxDialog)
    EVT_BUTTON(ID_CHOICE_BUTTON1, ChoiceButtonDialog::OnButton1)
    EVT_BUTTON(ID_CHOICE_BUTTON2, ChoiceButtonDialog::OnButton2)
    EVT_BUTTON(ID_CHOICE_BUTTON3, ChoiceButtonDialog::OnButton3)
wxEND_EVENT_TABLE()

// The close box lets the user dismiss the question; with no Cancel button
// the library then ends the dialog with wxID_CANCEL, which every caller
// treats as "do nothing".
ChoiceButtonDialog::ChoiceButtonDialog(wxWindow* parent, wxString message, wxString caption,
                                       wxString label1, wxString label2, wxString label3)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog")
{
    ShowWithoutWaitingForFrame(this);
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* messageRow = new wxBoxSizer(wxHORIZONTAL);

    // The message sits 10 pixels in from the left of its row, and the row is centred with 10
    // pixels above it and at both sides.
    messageRow->Add(CreateMessageSizer(message), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    topSizer->Add(messageRow, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 10);

    wxStaticLine* line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxLI_HORIZONTAL);
    // wxEXPAND stretches the line across the whole width the sizer gets, less 10 pixels at each
    // side.
    topSizer->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    topSizer->Add(CreateButtonRow(label1, label2, label3), 0, wxALIGN_CENTER_HORIZONTAL | wxALL,
                  10);

    SetAutoLayout(true);
    SetSizer(topSizer);
    // SetSizeHints makes the fitted size the dialog's minimum, and Fit then sets the dialog to
    // that size; the width check below reads the size Fit gave.
    topSizer->SetSizeHints(this);
    topSizer->Fit(this);

    // A short question would give a tall, narrow box; keep it at least half
    // again as wide as it is high.
    wxSize size = GetSize();
    // A fitted box 200 high and 250 wide gets minWidth 300 and is widened to 300, while one 400
    // wide stays as it is.
    const int minWidth = size.GetHeight() * 3 / 2;
    if (size.GetWidth() < minWidth)
        SetSize(minWidth, size.GetHeight());

    // Centring comes after the last size change, so the widened width is the one that gets
    // centred.
    Centre(wxBOTH);
}

ChoiceButtonDialog::~ChoiceButtonDialog() {}

void ChoiceButtonDialog::OnButton1(wxCommandEvent&)
{
    // This ID becomes ShowModal's return value; ChooseAgentType, for example, maps it to an agent
    // type.
    EndModal(ID_CHOICE_BUTTON1);
}

void ChoiceButtonDialog::OnButton2(wxCommandEvent&)
{
    EndModal(ID_CHOICE_BUTTON2);
}

void ChoiceButtonDialog::OnButton3(wxCommandEvent&)
{
    EndModal(ID_CHOICE_BUTTON3);
}

wxSizer* ChoiceButtonDialog::CreateButtonRow(wxString label1, wxString label2, wxString label3)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    // The two arrays pair up by index, so label1 goes on ID_CHOICE_BUTTON1 and so on, left to
    // right, with 10 pixels at either side of each button.
    const int ids[] = {ID_CHOICE_BUTTON1, ID_CHOICE_BUTTON2, ID_CHOICE_BUTTON3};
    const wxString labels[] = {label1, label2, label3};
    for (int i = 0; i < 3; ++i) {
        wxButton* button = new wxButton(this, ids[i], labels[i], wxDefaultPosition,
                                        wxDefaultSize, 0);
        row->Add(button, 0, wxLEFT | wxRIGHT, 10);
    }
    return row;
}

// One label per line of the message; an empty line leaves a gap one text
// line high.
wxSizer* ChoiceButtonDialog::CreateMessageSizer(wxString message)
{
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxFont font = GetFont().IsOk() ? GetFont() : *wxSWISS_FONT;
    int lineWidth = 0, lineHeight = 0;
    // Only the height of "H" is used: it sets the gap that an empty line leaves.
    GetTextExtent("H", &lineWidth, &lineHeight, nullptr, nullptr, &font);

    wxString line;
    for (wxString::const_iterator it = message.begin(); it != message.end(); ++it) {
        if (*it == '\n') {
            // A newline at the start, or right after another newline, adds a 5-wide spacer;
            // "A\n\nB" gives label A, a gap, then label B.
            if (line.empty())
                sizer->Add(5, lineHeight);
            else
                sizer->Add(new wxStaticText(this, wxID_ANY, line));
            line.clear();
        } else {
            line += *it;
        }
    }
    // Without this, the text after the last newline would be lost; a trailing newline adds nothing
    // more.
    if (!line.empty())
        sizer->Add(new wxStaticText(this, wxID_ANY, line));
    return sizer;
}
