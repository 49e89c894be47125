// Steps the tests of the File and Edit commands share: answering the
// program's questions, driving New, and reading the tree back.
#pragma once

#include "harness/gui_harness.h"

#include "model/agent_tree.h"

#include <string>
#include <vector>

namespace testing_support {

// Queues the answer to a three-button question: the button id, or
// wxID_CANCEL for a question closed through its close box. The answer
// checks that the dialog is the three-button question.
void AnswerQuestion(DialogAnswers& answers, int id);

// Starts the program as it starts with this language stored ("en", "de",
// "fr"), without the language question and the welcome box.
void StartIn(const char* code);

// New -> "Agent(s)" with the given scripts. kindAnswer is the button
// pressed in the agent-kind question, 0 when that question is not expected.
void NewFromScripts(DialogAnswers& answers, const std::vector<wxString>& scripts,
                    int kindAnswer = 0);
// New -> "Egg".
void NewEgg(DialogAnswers& answers);
// Opens a template through File -> Open; an answer for the reader's
// "File error" box must be queued by the caller when the file is no template.
void OpenTemplate(DialogAnswers& answers, const wxString& path);
// Opens a template through its entry in the File menu's list of recent
// files, which is put first in that list.
void OpenRecentTemplate(const wxString& path);
// File -> Open of a file the program refuses to read: the file dialog
// hands back path, and the box that says why is closed with Ok.
void OpenRefusedFile(DialogAnswers& answers, const wxString& path);

AgentTree* Tree();
// The labels of the root's children, in tree order.
std::vector<std::string> TopLabels();
// The labels of every node below item, depth first, indented by level.
std::string Outline(const wxTreeItemId& item);
// A child of parent by its label; an invalid id when there is none.
wxTreeItemId ChildByLabel(const wxTreeItemId& parent, const wxString& label);
// The child at a path of labels below the root, e.g. {"x", "Cosfile"}.
wxTreeItemId ItemAt(const std::vector<wxString>& labels);
// The root's template text as bytes.
std::string RootText();

// Latin-1 bytes of a text.
std::string Bytes(const wxString& text);

} // namespace testing_support
