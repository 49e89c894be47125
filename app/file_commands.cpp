// The File menu: New, Open, the history entries, Save, Save as and Save
// cosfile, and the two ways a template or script reaches the disk.
#include "app/main_frame.h"

#include "app/choice_button_dialog.h"
#include "app/command_helpers.h"
#include "app/dialog_size.h"
#include "app/interface_labels.h"
#include "app/template_change.h"
#include "model/agent_tree.h"
#include "model/config_keys.h"
#include "model/cos_notebook.h"
#include "model/ids.h"
#include "model/text_util.h"

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stc/stc.h>

#include <memory>

namespace {

wxString TemplateWildcard()
{
    return _("Pray template files (*.txt)|*.txt|All files (*)|*");
}

// How one round of the save dialog ended.
enum SaveOutcome { SAVE_DONE, SAVE_CANCELLED, SAVE_FAILED, SAVE_WRONG_FOLDER };

void RememberInHistory(MainFrame* frame, const wxString& path)
{
    frame->m_fileHistory->AddFileToHistory(path);
    frame->SaveFileHistory();
    wxConfigBase::Get()->Flush();
}

// A write, with the library's own log messages about a failure kept back:
// the box ReportWrite shows says what went wrong.
template <typename Write>
WriteResult Quietly(Write write)
{
    wxLogNull quiet;
    return write();
}

} // namespace

bool MainFrame::WriteThroughTempFile(const wxString& path, const wxString& text)
{
    return ReportWrite(Quietly([&]() { return WriteFileThroughTemp(path, text); }));
}

bool MainFrame::WriteTemplateThroughTempFile(const wxString& path)
{
    return ReportWrite(
        Quietly([&]() { return WriteUtf8ThroughTemp(path, m_agentTree->TemplateUtf8()); }));
}

bool MainFrame::WriteTemplateIfChanged(const wxString& path)
{
    return FileHoldsUtf8Text(path, m_agentTree->TemplateUtf8()) ||
           WriteTemplateThroughTempFile(path);
}

bool MainFrame::ReportWrite(WriteResult result)
{
    wxString message;
    switch (result) {
    case WRITE_OK:
        return true;
    case WRITE_OPEN_FAILED:
        message = _("Couldn't write the file, maybe too less memory");
        break;
    case WRITE_SHORT:
        message = _("Couldn't write the file to disk, maybe too less free disk space");
        break;
    case WRITE_COMMIT_FAILED:
    case WRITE_PROTECTED:
        message = _("Couldn't delete the old file (maybe it's writeprotected?) or rename the temporary file");
        break;
    }
    ShowMessageBox(message, _("File error"), wxOK | wxICON_EXCLAMATION | wxCENTRE, this);
    return false;
}

// A template written for the first time under a name gets one more DOS line
// end after its text.
bool MainFrame::WriteNewTemplateFile(const wxString& path)
{
    return ReportWrite(Quietly(
        [&]() { return WriteUtf8ThroughTemp(path, m_agentTree->TemplateUtf8() + "\r\n"); }));
}

// ---- New ----

namespace {

// Destroys a chooser once the window has shown what the command did.
struct DestroyedAfterPaintOf {
    wxWindow* shown;
    void operator()(wxDialog* dialog) const { DestroyAfterNextPaint(dialog, shown); }
};

// The scripts the user picks become the agents of a new template. False
// when the user cancelled; the tree is then unchanged.
bool MakeTemplateFromScripts(MainFrame* frame)
{
    const wxString folder = ProjectFolderSetting();
    const std::unique_ptr<wxFileDialog, DestroyedAfterPaintOf> dialog(
        new wxFileDialog(frame, _("Choose a .cos file"), folder, wxString(),
                         _("Cos files (*.cos)|*.cos"),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE),
        DestroyedAfterPaintOf{frame});
    UseInterfaceLabels(*dialog);
    if (dialog->ShowModal() != wxID_OK)
        return false;
    wxArrayString paths;
    dialog->GetPaths(paths);
    paths = ScriptsTemplatesCanName(frame, paths);
    if (paths.empty())
        return false;

    // Asked before anything changes, so that closing the question leaves the
    // old template as it was.
    const int agentType = ChooseAgentType(frame);
    if (agentType == AGENTTYPE_ASK)
        return false;

    g_templatePath = CutAtLastSeparator(paths[0]);
    for (size_t i = 0; i < paths.size(); ++i)
        frame->m_agentTree->AddAgentFromCosFile(paths[i], i > 0, agentType);
    return true;
}

void MakeEggTemplate(MainFrame* frame)
{
    g_templatePath.clear();
    frame->m_agentTree->ResetToRoot(NewRootValues(wxString()));
    frame->MakeEggPanel();
    frame->m_agentTree->AddEgg();
}

} // namespace

void MainFrame::OnNew(wxCommandEvent&)
{
    ChoiceButtonDialog question(this, _("What do you want to create?"), _("Agenttype"),
                                _("Agent(s)"), _("Egg"), _("Nothing"));
    const int answer = question.ShowModal();
    const TemplateChange change(this);
    if (answer == ID_CHOICE_BUTTON1) {
        if (!MakeTemplateFromScripts(this))
            return;
    } else if (answer == ID_CHOICE_BUTTON2) {
        MakeEggTemplate(this);
    } else {
        return;
    }

    m_newTemplate = TEMPLATE_NEW;
    EnableTemplateCommands();
    DisableNodeCommands();
    const wxTreeItemId root = m_agentTree->GetRootItem();
    m_agentTree->SortChildren(root);
    m_agentTree->Expand(root);
    m_agentTree->SelectRoot();
}

// ---- Open and the history ----

namespace {

// Reads the template at path into the tree and makes it the current one.
// False when the file is no template: the reader has told the user, and the
// current template stays what it was.
bool LoadTemplate(MainFrame* frame, const wxString& path)
{
    const TemplateChange change(frame);
    const wxString previousPath = g_templatePath;
    g_templatePath = path;
    const short content = frame->m_agentTree->ReadTemplate(path);
    if (content == 0) {
        g_templatePath = previousPath;
        return false;
    }
    if (content & TEMPLATE_EGGS)
        frame->MakeEggPanel();
    frame->m_newTemplate = TEMPLATE_HAS_FILE;
    frame->EnableTemplateCommands();
    frame->DisableNodeCommands();
    return true;
}

} // namespace

void MainFrame::OnOpen(wxCommandEvent&)
{
    const wxString folder = ProjectFolderSetting();
    wxFileDialog dialog(this, _("Choose a file"), folder, wxString(), TemplateWildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    UseInterfaceLabels(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (!LoadTemplate(this, dialog.GetPath()))
        return;
    // The reader has sorted, and the view shows the sorted template.
    RememberInHistory(this, g_templatePath);
}

void MainFrame::OnFileHistory(wxCommandEvent& event)
{
    const int index = event.GetId() - wxID_FILE1;
    if (index < 0 || size_t(index) >= m_fileHistory->GetCount())
        return;
    const wxString path = m_fileHistory->GetHistoryFile(size_t(index));

    if (!wxFileExists(path)) {
        wxMessageDialog box(this,
                            _("The file '") + path +
                                _("' no longer exists!\nDo you want to remove it from the history?"),
                            _("File error"), wxOK | wxCANCEL | wxICON_QUESTION | wxCENTRE);
        UseInterfaceLabels(box);
        if (box.ShowModal() == wxID_OK) {
            m_fileHistory->RemoveFileFromHistory(size_t(index));
            SaveFileHistory();
            wxConfigBase::Get()->Flush();
        }
        return;
    }
    // The entry keeps its place in the history, and the reader has sorted.
    LoadTemplate(this, path);
}

// ---- Save and Save as ----

namespace {

// Asks for the template's file name and writes the template there for the
// first time. Only a written file makes it the current template.
SaveOutcome SaveUnderNewName(MainFrame* frame)
{
    wxString folder = frame->GetCosFolder();
    bool checkFolder = true;
    if (folder.empty()) {
        // A new egg has no folder yet; any folder will do.
        folder = ProjectFolderSetting();
        checkFolder = false;
    }
    wxFileDialog dialog(frame, _("Give a filename"), folder, "agent.txt", TemplateWildcard(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    UseInterfaceLabels(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return SAVE_CANCELLED;
    const wxString path = dialog.GetPath();
    if (checkFolder && !IsSameFolder(wxPathOnly(path), folder))
        return SAVE_WRONG_FOLDER;

    if (!frame->WriteNewTemplateFile(path))
        return SAVE_FAILED;
    // The file now holds this template: path and state change together,
    // before anything else can fail.
    g_templatePath = path;
    frame->m_newTemplate = TEMPLATE_HAS_FILE;
    RememberInHistory(frame, path);
    return SAVE_DONE;
}

// Save as, and the first Save of a new template: the dialog comes back after
// a folder the template's files are not in, until the user picks the right
// folder or cancels.
void SaveAsLoop(MainFrame* frame)
{
    for (;;) {
        frame->m_agentTree->SaveCurrentPanel();
        if (SaveUnderNewName(frame) != SAVE_WRONG_FOLDER)
            return;
        ShowMessageBox(_("The template has to be in the same directory\nwith the cosfile(s) and additional file(s)!"),
                       _("Pray error"), wxOK | wxICON_INFORMATION | wxCENTRE, frame);
    }
}

} // namespace

void MainFrame::OnSave(wxCommandEvent&)
{
    // Nothing has been opened or made yet: there is no template to save.
    if (m_newTemplate == TEMPLATE_NOTHING_OPEN)
        return;
    if (m_newTemplate == TEMPLATE_HAS_FILE) {
        m_agentTree->SaveCurrentPanel();
        WriteTemplateThroughTempFile(g_templatePath);
        return;
    }
    SaveAsLoop(this);
}

void MainFrame::OnSaveAs(wxCommandEvent&)
{
    if (m_newTemplate == TEMPLATE_NOTHING_OPEN)
        return;
    SaveAsLoop(this);
}

// ---- Save cosfile ----

void MainFrame::OnSaveCosFile(wxCommandEvent&)
{
    if (m_newTemplate == TEMPLATE_NOTHING_OPEN)
        return;
    // The command can still be enabled after the tree was rebuilt; it only
    // acts while a Cosfile node with an existing script is selected.
    AgentItemData* data = GetSelectedData();
    if (!data || data->m_record.m_kind != NODE_COSFILE)
        return;
    const int game = m_cosNotebook->GetSelection();
    if ((game != GAME_C3 && game != GAME_DS) || size_t(game) >= data->m_record.m_values.size())
        return;
    wxArrayString& values = data->m_record.m_values[game];
    if (values.size() < COS_VALUE_COUNT || values[COS_EXISTS] == "0" ||
        values[COS_FILE_NAME].empty())
        return;

    wxString folder = GetCosFolder();
    if (folder.empty())
        folder = ProjectFolderSetting();
    const wxString text = ScriptTextOf(m_cosNotebook->GetEditor(game));
    data->m_record.SetCosText(game, text);
    if (!WriteThroughTempFile(JoinPath(folder, CosScriptPath(values)), text))
        return;

    // When both games use this one file, the other page would otherwise keep
    // the old text and write it back over this one.
    const int other = game == GAME_C3 ? GAME_DS : GAME_C3;
    if (size_t(other) >= data->m_record.m_values.size())
        return;
    wxArrayString& otherValues = data->m_record.m_values[other];
    if (otherValues.size() < COS_VALUE_COUNT || otherValues[COS_EXISTS] == "0" ||
        CosScriptPath(otherValues) != CosScriptPath(values))
        return;
    data->m_record.SetCosText(other, text);
    wxStyledTextCtrl* otherEditor = m_cosNotebook->GetEditor(other);
    if (otherEditor && !otherEditor->GetReadOnly()) {
        PutScriptText(otherEditor, text);
        otherEditor->EmptyUndoBuffer();
    }
}
