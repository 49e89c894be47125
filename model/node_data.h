// The data carried by every node of the agent tree, and the constants that
// name node kinds and the positions inside the value lists.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/treebase.h>
#include <array>
#include <memory>
#include <string>
#include <vector>

enum NodeKind {
    NODE_FOLDER = 0,
    NODE_COSFILE = 1,
    NODE_CREATORINFO = 2,
    NODE_FILE_CATEGORY = 3,
    NODE_ROOT = 4,
    NODE_AGENT = 5,
    NODE_EGGLAYERINFO = 6
};

// m_shownKind while no view needs storing back into a node.
const short NODE_NONE = 1000;

enum GameIndex { GAME_C3 = 0, GAME_DS = 1 };
const int GAME_COUNT = 2;

enum FileCategory {
    CATEGORY_IMAGES = 0,
    CATEGORY_SOUNDS = 1,
    CATEGORY_CATALOGUES = 2,
    CATEGORY_BACKGROUNDS = 3,
    CATEGORY_GENETICS = 4
};
const int CATEGORY_COUNT = 5;

enum CreatorProp {
    PROP_ANIMATION_FILE = 0,
    PROP_ANIMATION_STRING = 3,
    PROP_BIOENERGY = 4,
    PROP_SPRITE_FIRST_IMAGE = 4,
    PROP_CAMERA_X = 5,
    PROP_CAMERA_Y = 6,
    PROP_AGENT_NAME = 7,
    PROP_REMOVE_SCRIPT = 8,
    PROP_WEB_ICON = 9,
    PROP_WEB_ICON_BASE = 10,
    PROP_WEB_ICON_ANIMATION_STRING = 11,
    PROP_WEB_LABEL = 12,
    PROP_WEB_URL = 13,
    PROP_DESCRIPTION = 14
};
const int C3_PROP_COUNT = 15;
const int DS_PROP_COUNT = 20;
// DS descriptions: en, de, fr, es, it, nl at PROP_DESCRIPTION + 0..5.
const int DESCRIPTION_LANGUAGE_COUNT = 6;

enum EggProp {
    EGG_GENETICS_FILE = 0,
    EGG_MOTHER_GENETIC_FILE = 1,
    EGG_FATHER_GENETIC_FILE = 2,
    EGG_GLYPH_FILE = 3,
    EGG_GLYPH_FILE_2 = 4,
    EGG_ANIMATION_STRING = 5,
    EGG_NAME = 6
};
const int EGG_PROP_COUNT = 7;

enum CosValue { COS_TEXT = 0, COS_EXISTS = 1, COS_FILE_NAME = 2 };
const int COS_VALUE_COUNT = 3;
// An optional fourth entry: the script's path relative to the cos folder,
// present when the template names the script with a subfolder. The script
// was read from there, so Save cosfile writes it back there.
const int COS_RELATIVE_PATH = 3;
// The script's path below the cos folder: the relative path when there is
// one, else the bare file name. The reference holds while the list does.
const wxString& CosScriptPath(const wxArrayString& cosValues);
// The cos values of the script at scriptPath below the cos folder: its text
// (or the message why there is none), "1" only when its bytes were read,
// its file name and, for a script in a subfolder, scriptPath itself.
wxArrayString MakeCosValues(const wxString& text, bool read, const wxString& scriptPath);
// A Cosfile node keeps a script's text as bytes beside its value list when
// every character fits in one (ISO 8859-1, each byte the character of its
// code, as a script file is read): a quarter of the memory of the text,
// which can be many megabytes. The list's COS_TEXT entry then stays empty.
// A text that does not fit (a character above U+00FF typed into a script
// page) stands in that entry as it is, and so does a text a list is given
// with; while the entry holds a text, that is the script's text.
wxString CosTextOf(const wxArrayString& cosValues, const std::string& bytes);

// A script's bytes, which never change once made, shared by every holder
// of a copy: the C3 and the DS group of an agent name the same script, and
// its bytes are kept once for both.
class SharedBytes {
public:
    SharedBytes() = default;
    // Takes the bytes over; bytes is left empty.
    SharedBytes& operator=(std::string&& bytes);
    operator const std::string&() const { return Bytes(); }
    const std::string& Bytes() const;
    bool empty() const { return Bytes().empty(); }
    void swap(SharedBytes& other) { m_bytes.swap(other.m_bytes); }

private:
    std::shared_ptr<const std::string> m_bytes;
};

// Position of the template text in the root's value list.
const int ROOT_TEMPLATE_TEXT = 0;
// The root's value list of a new tree: the template text, empty until the
// writer makes it, and "1". A tree that New makes, from scripts or as an
// egg, also keeps the file name of its first script ("" for an egg).
wxArrayString NewRootValues();
wxArrayString NewRootValues(const wxString& firstScriptName);

enum AgentType {
    AGENTTYPE_C3 = 0,
    AGENTTYPE_DS = 1,
    AGENTTYPE_C3_AND_DS = 2,
    AGENTTYPE_ASK = 3
};
// "/Options/Default Agent Type" stores these numbers: a stored setting keeps
// its meaning only while they stay.
static_assert(AGENTTYPE_C3 == 0 && AGENTTYPE_DS == 1 && AGENTTYPE_C3_AND_DS == 2 &&
                  AGENTTYPE_ASK == 3,
              "the stored agent types");

// Result bits of AgentTree::ReadTemplate; 0 means "no template".
enum TemplateContent { TEMPLATE_AGENTS = 1, TEMPLATE_EGGS = 2 };

enum GroupKind { GROUP_NONE = -1, GROUP_AGNT = 0, GROUP_DSAG = 1, GROUP_EGGS = 2 };

// State of a validation row; a header row holds its item's position instead.
enum ErrorState { ERROR_SKIP = 0, ERROR_CORRECT = 1, ERROR_MANUAL = 2 };

typedef std::vector<wxArrayString> ArrayOfStringArrays;
typedef std::vector<wxArrayInt> ArrayOfIntArrays;

// Kind stored when a constructor was given a kind it does not accept.
const int NODE_KIND_INVALID = -1;

// The text a folder node shows when it is selected. It never changes once
// made, so the nodes made with the same NodeText share it: a template's
// thousands of folders keep one text, and a node of another kind holds no
// more than a pointer.
class NodeText {
public:
    NodeText() = default;
    explicit NodeText(const wxString& text);
    operator const wxString&() const { return Text(); }
    const wxString& Text() const;
    bool empty() const { return Text().empty(); }
    friend bool operator==(const NodeText& a, const wxString& b) { return a.Text() == b; }
    friend bool operator==(const NodeText& a, const char* b) { return a.Text() == b; }

private:
    struct Shared : wxRefCounter {
        explicit Shared(const wxString& text) : text(text) {}
        const wxString text;
    };
    wxObjectDataPtr<Shared> m_shared;
};

class AgentItemRecord {
public:
    AgentItemRecord(const wxString& text, int kind);
    AgentItemRecord(const NodeText& text, int kind);
    AgentItemRecord(const wxArrayString& values, int kind, int index);
    AgentItemRecord(const wxArrayString& strings, const wxArrayInt& flags, int kind);
    // A record belongs to its node and is never copied.
    AgentItemRecord(const AgentItemRecord&) = delete;
    AgentItemRecord& operator=(const AgentItemRecord&) = delete;
    ~AgentItemRecord();

    // A folder's text; an empty one for every other node.
    const NodeText& Text() const;

    void SetValues(const wxArrayString& values, int index);
    // As SetValues, but the list is taken over, not copied: values is left
    // with the list the record held before.
    void TakeValues(wxArrayString& values, int index);
    void SetEntry(const wxArrayString& strings, const wxArrayInt& flags, int index);

    // A Cosfile node's script text for a game (see CosTextOf); "" when the
    // game has none. SetValues and TakeValues replace it with the text of
    // the list they are given.
    wxString CosText(int game) const;
    // The game's script bytes when its text is kept as bytes, else nullptr.
    const std::string* CosBytes(int game) const;
    // Keeps text as the game's script text, as bytes when it fits. The
    // game's list must hold its COS_TEXT entry.
    void SetCosText(int game, const wxString& text);
    // Takes bytes over as the game's script text (each byte the character
    // of its code); bytes is left empty.
    void TakeCosBytes(std::string& bytes, int game);
    // As TakeCosBytes, the bytes kept with their other holders.
    void ShareCosBytes(const SharedBytes& bytes, int game);

    wxArrayInt m_flags;
    wxArrayString m_strings;
    ArrayOfStringArrays m_values;
    int m_kind;

private:
    using CosBytesByGame = std::array<SharedBytes, GAME_COUNT>;

    void ForgetCosBytes(int game);
    CosBytesByGame* HeldCosBytes() const { return m_holdsCosBytes ? m_cosBytes : nullptr; }

    // Whether the room below holds script bytes rather than a text.
    bool m_holdsCosBytes = false;
    // A folder's text, or a Cosfile node's script bytes by game (see
    // CosTextOf) once it is given some: no node needs both, and a template
    // has tens of thousands of nodes, so both share one pointer's room.
    union {
        NodeText m_text{};
        CosBytesByGame* m_cosBytes;
    };
};

class AgentItemData : public wxTreeItemData {
public:
    AgentItemData(const wxString& text, int kind);
    AgentItemData(const NodeText& text, int kind);
    AgentItemData(const wxArrayString& values, int kind, int index);
    AgentItemData(const wxArrayString& strings, const wxArrayInt& flags, int kind);

    void SetValues(const wxArrayString& values, int index);
    void TakeValues(wxArrayString& values, int index);
    void SetEntry(const wxArrayString& strings, const wxArrayInt& flags, int index);

    // Shows the node in the main window's right pane (selection display).
    void Display();

    AgentItemRecord m_record;
};

// Reports a fault of the program: the given text followed by the contact
// address goes to the registered reporter (the main window shows it in the
// "Programm error" box), or to the log while none is registered.
void ShowProgramError(const wxString& textBeforeAddress);
using ProgramErrorReporter = void (*)(const wxString& text);
void SetProgramErrorReporter(ProgramErrorReporter reporter);
