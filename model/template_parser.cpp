#include "model/template_parser.h"

#include "model/text_util.h"

namespace {

std::wstring TwinKey(const wxString& name)
{
    return AsciiLowerCase(name).ToStdWstring();
}

wxArrayString TwoEmpty()
{
    wxArrayString strings;
    strings.Add(wxString(), GAME_COUNT);
    return strings;
}

// The Cosfile values of a group: the script loaded from beside the
// template (a subfolder kept), the agent keeping only its file name.
wxArrayString CosValuesOfGroup(const wxString& groupText, const TemplateReadContext& context)
{
    const wxString scriptPath = ScriptPathPart(ScriptName(groupText));
    const ScriptFile script = context.loadScript(context.templateFolder + scriptPath);
    return MakeCosValues(script.text, script.exists, scriptPath);
}

// The shared body of the C3 and DS group readers.
void ReadAgentGroup(int game, const wxString& groupText, TemplateReadContext& context)
{
    wxArrayString props = AgentPropertiesFromGroup(groupText, game);
    wxArrayString cosValues = CosValuesOfGroup(groupText, context);
    const wxString cosName = cosValues[COS_FILE_NAME];

    std::deque<AgentRecord>& agents = context.records.agents;
    size_t agent = context.twins.Find(agents, game, cosName);
    if (agent == TwinIndex::npos) {
        agent = agents.size();
        agents.emplace_back();
        agents[agent].label = props[PROP_AGENT_NAME];
        agents[agent].firstGame = game;
        context.records.items.push_back(TemplateItemRef{false, agent});
        context.twins.Add(agent, game, cosName);
    }
    // A new agent takes this game's slot; a twin, whose other game came
    // first, gets it filled.
    AgentRecord& record = agents[agent];
    record.scriptNames[game] = cosName;
    record.games[game] = 1;
    record.properties[game].swap(props);
    record.cosValues[game].swap(cosValues);
    record.files.push_back(ReadDependencies(groupText, context.inlineNames, true));
    context.records.content |= TEMPLATE_AGENTS;
}

} // namespace

AgentRecord::AgentRecord()
    : firstGame(GAME_C3), scriptNames(TwoEmpty()), properties(GAME_COUNT), cosValues(GAME_COUNT)
{
    games.Add(0, GAME_COUNT);
}

// ---- Twins ----

void TwinIndex::Add(size_t agent, int game, const wxString& scriptName)
{
    m_byName[game][TwinKey(scriptName)].push_back(Entry{m_added++, agent});
}

size_t TwinIndex::Find(const std::deque<AgentRecord>& agents, int game, const wxString& scriptName)
{
    const int other = game == GAME_C3 ? GAME_DS : GAME_C3;
    const Entry* best = FirstFree(agents, other, game, TwinKey(scriptName));
    wxString variant = TwinVariant(scriptName, game);
    if (!variant.empty()) {
        const Entry* byVariant = FirstFree(agents, other, game, TwinKey(variant));
        if (byVariant && (!best || byVariant->order < best->order))
            best = byVariant;
    }
    return best ? best->agent : npos;
}

// Agents whose slot for game is taken stay taken, so they are dropped from
// the front once and for all.
const TwinIndex::Entry* TwinIndex::FirstFree(const std::deque<AgentRecord>& agents, int heldGame,
                                             int game, const std::wstring& key)
{
    NameMap::iterator it = m_byName[heldGame].find(key);
    if (it == m_byName[heldGame].end())
        return nullptr;
    std::deque<Entry>& entries = it->second;
    while (!entries.empty() && agents[entries.front().agent].games[game] != 0)
        entries.pop_front();
    return entries.empty() ? nullptr : &entries.front();
}

// ---- The group readers ----

TemplateReadContext::TemplateReadContext(const std::string& wholeText,
                                         const wxString& templatePath,
                                         const ScriptLoader& loadScript)
    : inlineNames(wholeText), templateFolder(FolderWithSeparator(templatePath)),
      loadScript(loadScript)
{
}

void ReadC3Group(const wxString& groupText, TemplateReadContext& context)
{
    ReadAgentGroup(GAME_C3, groupText, context);
}

void ReadDSGroup(const wxString& groupText, TemplateReadContext& context)
{
    ReadAgentGroup(GAME_DS, groupText, context);
}

void ReadEggGroup(const wxString& groupText, TemplateReadContext& context)
{
    std::deque<EggRecord>& eggs = context.records.eggs;
    context.records.items.push_back(TemplateItemRef{true, eggs.size()});
    eggs.emplace_back();
    eggs.back().properties = EggPropertiesFromGroup(groupText);
    // An egg has no backgrounds; every other file is kept, twice if listed twice.
    eggs.back().files = ReadDependencies(groupText, context.inlineNames, false);
    context.records.content |= TEMPLATE_EGGS;
}

TemplateRecords ReadTemplateRecords(const std::string& text, const wxString& templatePath,
                                    const ScriptLoader& loadScript)
{
    TemplateReadContext context(text, templatePath, loadScript);
    // A keyword starts a group only when a quote (the one that opens the
    // group's name) follows it. Without one the reading ends there, so a
    // text whose first keyword has none holds no group and is no template.
    GroupKeywordFinder keywords(text);
    size_t keywordPos = std::string::npos;
    GroupKind kind = keywords.Next(0, &keywordPos);
    size_t nameStart = GroupNameStart(text, keywordPos);
    while (kind != GROUP_NONE && nameStart != std::string::npos) {
        // A group runs from its name to the next keyword anywhere in the
        // text, or to the end.
        size_t nextPos = std::string::npos;
        const GroupKind nextKind = keywords.Next(nameStart, &nextPos);
        const size_t end = nextKind == GROUP_NONE ? text.length() : nextPos;
        const wxString group = BytesToText(text.substr(nameStart, end - nameStart));
        switch (kind) {
        case GROUP_AGNT:
            ReadC3Group(group, context);
            break;
        case GROUP_DSAG:
            ReadDSGroup(group, context);
            break;
        default:
            ReadEggGroup(group, context);
            break;
        }
        kind = nextKind;
        nameStart = GroupNameStart(text, nextPos);
    }
    return std::move(context.records);
}

wxString ScriptPathPart(wxString name)
{
    if (wxFILE_SEP_PATH != '\\')
        name.Replace("\\", wxString(wxFILE_SEP_PATH));
    const wxArrayString steps = wxSplit(name, wxFILE_SEP_PATH, 0);
    const bool leavesFolder = name.StartsWith(wxString(wxFILE_SEP_PATH)) ||
                              steps.Index("..") != wxNOT_FOUND;
    if (!leavesFolder)
        return name;
    // A bare ".." would still be the folder above: it names no script.
    const wxString fileName = FileNamePart(name);
    return fileName == ".." ? wxString() : fileName;
}
