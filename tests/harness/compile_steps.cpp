#include "harness/compile_steps.h"

#include "app/compile_process.h"
#include "app/main_frame.h"
#include "model/ids.h"

#include <wx/toplevel.h>

#include <climits>
#include <regex>

namespace testing_support {

CompileProgressDialog* LatestProgressDialog()
{
    CompileProgressDialog* latest = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (CompileProgressDialog* dialog = dynamic_cast<CompileProgressDialog*>(window))
            latest = dialog;
    return latest;
}

CompileProgressDialog* CompileAndWait(int timeoutMilliseconds)
{
    // A dialog left from an earlier run must not count as this run's.
    CompileProgressDialog* earlier = LatestProgressDialog();
    SendCommand(ID_COMPILE);
    CompileProgressDialog* dialog = LatestProgressDialog();
    if (!dialog || dialog == earlier)
        return nullptr;
    EXPECT_TRUE(WaitFor([dialog]() { return dialog->m_okButton->IsEnabled(); },
                        timeoutMilliseconds))
        << "no verdict; label: " << dialog->m_label->GetLabel();
    PumpEvents(20);
    return dialog;
}

void PressProgressOk(CompileProgressDialog* dialog)
{
    wxCommandEvent ok(wxEVT_BUTTON, ID_PROGRESS_OK);
    ok.SetEventObject(dialog->m_okButton);
    dialog->m_okButton->GetEventHandler()->ProcessEvent(ok);
}

std::string AfterLogHeader(const std::string& log)
{
    static const std::regex header("^PRAYBuilder output from [^,\r\n]+, [^\r\n]+\r\n\r\n");
    std::smatch match;
    if (!std::regex_search(log, match, header))
        return "<no header> " + log;
    return match.suffix().str();
}

namespace {

uint32_t LittleEndian32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
    return v;
}

// Reads the pieces of a group's data one after the other; every read fails
// once the data runs out.
class DataReader {
public:
    explicit DataReader(const std::string& data) : m_data(data) {}
    bool Number(uint32_t& value)
    {
        if (m_at + 4 > m_data.size())
            return false;
        value = LittleEndian32(m_data, m_at);
        m_at += 4;
        return true;
    }
    bool Text(std::string& text)
    {
        uint32_t length = 0;
        if (!Number(length) || length > m_data.size() - m_at)
            return false;
        text = m_data.substr(m_at, length);
        m_at += length;
        return true;
    }
    bool AtEnd() const { return m_at == m_data.size(); }

private:
    const std::string& m_data;
    size_t m_at = 0;
};

} // namespace

std::vector<AgentFileBlock> ReadAgentFile(const std::string& bytes)
{
    std::vector<AgentFileBlock> blocks;
    if (bytes.compare(0, 4, "PRAY") != 0)
        return {};
    size_t at = 4;
    while (at < bytes.size()) {
        if (at + 144 > bytes.size())
            return {};
        AgentFileBlock block;
        block.type = bytes.substr(at, 4);
        block.name = bytes.substr(at + 4, 128);
        block.name.resize(block.name.find('\0'));
        const uint32_t stored = LittleEndian32(bytes, at + 132);
        if (stored != LittleEndian32(bytes, at + 136) || LittleEndian32(bytes, at + 140) != 0 ||
            at + 144 + stored > bytes.size())
            return {};
        block.data = bytes.substr(at + 144, stored);
        blocks.push_back(block);
        at += 144 + stored;
    }
    return blocks;
}

GroupTags ReadGroupTags(const std::string& data)
{
    GroupTags tags;
    DataReader reader(data);
    uint32_t count = 0;
    if (!reader.Number(count))
        return tags;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key;
        uint32_t value = 0;
        if (!reader.Text(key) || !reader.Number(value))
            return tags;
        tags.numbers.emplace_back(key, int32_t(value));
    }
    if (!reader.Number(count))
        return tags;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key, value;
        if (!reader.Text(key) || !reader.Text(value))
            return tags;
        tags.texts.emplace_back(key, value);
    }
    tags.complete = reader.AtEnd();
    return tags;
}

std::string GroupTags::Text(const std::string& key) const
{
    for (const auto& tag : texts)
        if (tag.first == key)
            return tag.second;
    return "<no tag " + key + ">";
}

int32_t GroupTags::Number(const std::string& key) const
{
    for (const auto& tag : numbers)
        if (tag.first == key)
            return tag.second;
    return INT32_MIN;
}

} // namespace testing_support
