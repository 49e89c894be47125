// The fixtures that need the tree builder, for the tests that build trees.
#include "fixtures.h"

#include "harness/tree_builder.h"

namespace fixtures {

// Builds a TestAgent switched on for both games, C3 and DS, with fixed property lists, script
// entries and a file list. The two arguments are the only inputs that vary: removeScript fills the
// remove-script slot of both games, and scriptThere is passed unchanged to both CosValues calls.
TestAgent DragonAgent(const std::string& removeScript, bool scriptThere)
{
    TestAgent agent;
    agent.label = "Dragon";
    agent.c3On = agent.dsOn = true;
    // The C++ escapes leave a literal backslash before the n and before each quote, so the
    // description holds two-character sequences rather than a real newline or bare quotes. Both
    // games share it.
    const wxString description = "A red dragon.\\nSay \\\"hi\\\".";
    // Only the listed indices are given values in a list of C3_PROP_COUNT slots. C3 gets a
    // bioenergy value, while DS takes a sprite first image and the web fields instead.
    agent.c3Props = PropList(C3_PROP_COUNT, {{PROP_ANIMATION_FILE, "dragon.c16"},
                                             {PROP_ANIMATION_STRING, "0 1 2 3 4"},
                                             {PROP_BIOENERGY, "100"},
                                             {PROP_CAMERA_X, "0"},
                                             {PROP_CAMERA_Y, "0"},
                                             {PROP_AGENT_NAME, "Dragon"},
                                             {PROP_REMOVE_SCRIPT, removeScript},
                                             {PROP_DESCRIPTION, description}});
    // The DS camera Y of 120 and the name "Dragon DS" differ from the C3 list, so a test can tell
    // which game's list it reads.
    agent.dsProps = PropList(DS_PROP_COUNT, {{PROP_ANIMATION_FILE, "dragon.c16"},
                                             {PROP_ANIMATION_STRING, "0 1 2 3 4"},
                                             {PROP_SPRITE_FIRST_IMAGE, "3"},
                                             {PROP_CAMERA_X, "0"},
                                             {PROP_CAMERA_Y, "120"},
                                             {PROP_AGENT_NAME, "Dragon DS"},
                                             {PROP_REMOVE_SCRIPT, removeScript},
                                             {PROP_WEB_ICON, "webicon.c16"},
                                             {PROP_WEB_ICON_BASE, "0"},
                                             {PROP_WEB_ICON_ANIMATION_STRING, "0 1 2"},
                                             {PROP_WEB_LABEL, "Dragon home page"},
                                             {PROP_WEB_URL, "http://www.example.org/dragon"},
                                             {PROP_DESCRIPTION, description},
                                             {PROP_DESCRIPTION + 1, "Ein roter Drache."},
                                             {PROP_DESCRIPTION + 5, "Een rode draak."}});
    // Both games name the same script file.
    agent.c3Cos = CosValues("dragon.cos", scriptThere);
    agent.dsCos = CosValues("dragon.cos", scriptThere);
    // One category holds both a true and a false flag, and a second category holds one file.
    agent.files = {{CATEGORY_IMAGES, {{"dragon.c16", true}, {"shadow.c16", false}}},
                   {CATEGORY_SOUNDS, {{"roar.wav", true}}}};
    return agent;
}

} // namespace fixtures
