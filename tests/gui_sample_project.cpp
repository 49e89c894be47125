// The sample project beside the program (project/tux): its template is what
// the program itself writes for an agent made from its script, and every
// file the template names is there.
#include "harness/gui_harness.h"

#include "app/main_frame.h"
#include "model/agent_tree.h"
#include "model/text_util.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

using namespace testing_support;

namespace {

// The build puts the tests beside the program.
wxString ProgramFolder()
{
    const wxString named = BinDir();
    return named.empty() ? wxPathOnly(wxStandardPaths::Get().GetExecutablePath()) : named;
}

wxString SampleFolder()
{
    return ProgramFolder() + "/project/tux";
}

AgentItemRecord& RecordOf(AgentTree* tree, const wxTreeItemId& item)
{
    return tree->GetNodeData(item)->m_record;
}

} // namespace

TEST_F(GuiTest, SampleTemplateIsWhatTheProgramWritesForTuxCos)
{
    ASSERT_TRUE(wxFileExists(SampleFolder() + "/tux_sample.txt"));
    MainFrame* frame = CreateMainFrame();
    AgentTree* tree = frame->m_agentTree;

    // New from the script, for C3 and DS ...
    tree->AddAgentFromCosFile(SampleFolder() + "/tux.cos", false, AGENTTYPE_C3_AND_DS);
    wxTreeItemId agent = tree->GetChildAt(tree->GetRootItem(), 0);
    ASSERT_TRUE(tree->IsAgent(agent));

    // ... which finds the picture and both sounds beside it, INLINE ...
    wxTreeItemId folder = tree->GetChildAt(agent, 2);
    ASSERT_EQ(tree->GetChildrenCount(folder, false), 2u);
    AgentItemRecord& images = RecordOf(tree, tree->GetChildAt(folder, 0));
    AgentItemRecord& sounds = RecordOf(tree, tree->GetChildAt(folder, 1));
    ASSERT_EQ(images.m_strings.size(), 1u);
    EXPECT_EQ(images.m_strings[0], "tux.c16");
    EXPECT_EQ(images.m_flags[0], 1);
    ASSERT_EQ(sounds.m_strings.size(), 2u);
    EXPECT_EQ(sounds.m_strings[0], "tux_hi.wav");
    EXPECT_EQ(sounds.m_strings[1], "tux_step.wav");
    EXPECT_EQ(sounds.m_flags[0] && sounds.m_flags[1], true);

    // ... then the creator-screen properties typed in as the sample has them.
    AgentItemRecord& info = RecordOf(tree, tree->GetChildAt(agent, 0));
    const wxString english = "A small penguin that waddles about and says hello when you click him.";
    wxArrayString& c3 = info.m_values[GAME_C3];
    c3[PROP_AGENT_NAME] = "Tux";
    c3[PROP_DESCRIPTION] = english;
    c3[PROP_ANIMATION_STRING] = "0 1";
    c3[PROP_BIOENERGY] = "50";
    wxArrayString& ds = info.m_values[GAME_DS];
    ds[PROP_AGENT_NAME] = "Tux DS";
    ds[PROP_DESCRIPTION] = english;
    ds[PROP_DESCRIPTION + 1] =
        "Ein kleiner Pinguin, der herumwatschelt und Hallo sagt, wenn man ihn anklickt.";
    ds[PROP_DESCRIPTION + 2] =
        "Un petit pingouin qui se dandine et dit bonjour quand on clique dessus.";
    ds[PROP_ANIMATION_STRING] = "0 1";

    tree->GenerateTemplate();
    EXPECT_EQ(TextToBytes(tree->GetTemplateText()),
              ReadBytes(SampleFolder() + "/tux_sample.txt"));
}

TEST_F(GuiTest, SampleFolderHoldsEveryFileItsTemplateNames)
{
    const std::string text = ReadBytes(SampleFolder() + "/tux_sample.txt");
    ASSERT_FALSE(text.empty());
    // Every line ends in CR LF.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_TRUE(at > 0 && text[at - 1] == '\r') << "bare LF at " << at;
    for (const char* name : {"tux.cos", "tux.c16", "tux_hi.wav", "tux_step.wav"}) {
        EXPECT_NE(text.find(std::string("\"") + name + "\""), std::string::npos) << name;
        EXPECT_TRUE(wxFileExists(SampleFolder() + "/" + name)) << name;
    }
    // The media are real files of their kinds.
    EXPECT_EQ(ReadBytes(SampleFolder() + "/tux_hi.wav").substr(0, 4), "RIFF");
    const std::string sprite = ReadBytes(SampleFolder() + "/tux.c16");
    ASSERT_GE(sprite.size(), 6u);
    EXPECT_EQ(sprite[0], 3);  // RGB 565, C16
    EXPECT_EQ(sprite[4], 2);  // two poses
}
