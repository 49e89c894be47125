/*
 * Drives the editor's main window through its commands and reads its agent tree back as text. Each
 * step first queues its dialog answers and then sends the command. The command shows its modal
 * dialogs while it is processed, and the hook answers them strictly in queue order. The readers
 * walk g_mainFrame's agent tree through Tree(), so a main frame must exist.
 */
#include "harness/command_steps.h"

#include "app/choice_button_dialog.h"
#include "app/editor_app.h"
#include "app/main_frame.h"
#include "model/ids.h"
#include "model/text_util.h"

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>

namespace testing_support {

void AnswerQuestion(DialogAnswers& answers, int id)
{
    answers.Add([id](wxDialog* dialog) {
        // EXPECT rather than ASSERT: on a wrong dialog the failure is recorded and the id is still
        // returned, so the program goes on.
        EXPECT_TRUE(wxDynamicCast(dialog, ChoiceButtonDialog))
            << "expected the three-button question, got " << dialog->GetClassInfo()->GetClassName();
        return id;
    });
}

void StartIn(const char* code)
{
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/App path", BinDir());
    config->Write("/First start", false);
    config->Write("locid", code);
    EditorApp::RunStartUp(config, BinDir());
}

void NewFromScripts(DialogAnswers& answers, const std::vector<wxString>& scripts, int kindAnswer)
{
    // Answers are queued in the order the dialogs come: button 1 of the first question, then the
    // file chooser, then the optional kind question.
    AnswerQuestion(answers, ID_CHOICE_BUTTON1);
    answers.AddFiles(scripts);
    if (kindAnswer)
        AnswerQuestion(answers, kindAnswer);
    SendCommand(wxID_NEW);
}

void NewEgg(DialogAnswers& answers)
{
    AnswerQuestion(answers, ID_CHOICE_BUTTON2);
    SendCommand(wxID_NEW);
}

void OpenTemplate(DialogAnswers& answers, const wxString& path)
{
    answers.AddFile(path);
    SendCommand(wxID_OPEN);
}

void OpenRecentTemplate(const wxString& path)
{
    // AddFileToHistory puts the path first, so wxID_FILE1 opens it.
    g_mainFrame->m_fileHistory->AddFileToHistory(path);
    SendCommand(wxID_FILE1);
}

void OpenRefusedFile(DialogAnswers& answers, const wxString& path)
{
    answers.AddFile(path);
    answers.AddCode(wxID_OK);
    SendCommand(wxID_OPEN);
}

AgentTree* Tree()
{
    return g_mainFrame->m_agentTree;
}

std::vector<std::string> TopLabels()
{
    std::vector<std::string> labels;
    const wxTreeItemId root = Tree()->GetRootItem();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = Tree()->GetFirstChild(root, cookie); child.IsOk();
         child = Tree()->GetNextChild(root, cookie))
        labels.push_back(Tree()->GetItemText(child).ToStdString());
    return labels;
}

namespace {

// Appends one line per child, indented two spaces per level, then recurses into it. A
// file-category node also lists its strings, each with =flag when a flag exists at its index:
// strings {a, b} with flags {1} give " a=1 b".
void OutlineInto(const wxTreeItemId& item, int level, std::string& out)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = Tree()->GetFirstChild(item, cookie); child.IsOk();
         child = Tree()->GetNextChild(item, cookie)) {
        out += std::string(size_t(level) * 2, ' ') + Tree()->GetItemText(child).ToStdString();
        AgentItemData* data = Tree()->GetNodeData(child);
        if (data && data->m_record.m_kind == NODE_FILE_CATEGORY) {
            for (size_t i = 0; i < data->m_record.m_strings.size(); ++i) {
                out += " " + data->m_record.m_strings[i].ToStdString();
                if (i < data->m_record.m_flags.size())
                    out += "=" + std::to_string(data->m_record.m_flags[i]);
            }
        }
        out += "\n";
        OutlineInto(child, level + 1, out);
    }
}

} // namespace

std::string Outline(const wxTreeItemId& item)
{
    std::string out;
    OutlineInto(item, 0, out);
    return out;
}

wxTreeItemId ChildByLabel(const wxTreeItemId& parent, const wxString& label)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = Tree()->GetFirstChild(parent, cookie); child.IsOk();
         child = Tree()->GetNextChild(parent, cookie))
        if (Tree()->GetItemText(child) == label)
            return child;
    return wxTreeItemId();
}

wxTreeItemId ItemAt(const std::vector<wxString>& labels)
{
    wxTreeItemId item = Tree()->GetRootItem();
    for (const wxString& label : labels) {
        // Once a label is not found, the id is invalid and the rest of the path is skipped.
        if (!item.IsOk())
            break;
        item = ChildByLabel(item, label);
    }
    return item;
}

std::string RootText()
{
    return Bytes(Tree()->GetTemplateText());
}

std::string Bytes(const wxString& text)
{
    return TextToBytes(text);
}

} // namespace testing_support
