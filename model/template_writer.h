// The text blocks of a PRAY template, built from plain value lists.
//
// AgentTree::GenerateTemplate walks the tree and hands each agent's and
// egg's lists to these functions, so the exact bytes of the format live in
// one place that can be checked without any window.  Every line ends with
// "\r\n": PRAYBuilder expects DOS line ends on every platform.  Values are
// put between the format's quotes exactly as they are stored (descriptions
// and remove scripts are already in their escaped one-line form); nothing is
// escaped or trimmed here.
#pragma once

#include "model/node_data.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <string>
#include <vector>

// The first line of every template and the blank line after it.
extern const char* const TEMPLATE_HEADER;

// What stands between two agents or eggs: three line ends, the (translated)
// separator comment, two line ends.
wxString TemplateSeparatorBlock();

// The comment written in place of an agent that is made for neither game.
wxString NeitherGameComment(const wxString& agentLabel);

// One agent group ("group AGNT" for GAME_C3, "group DSAG" for GAME_DS) from
// the game's creator properties and cos values, with the given dependency
// block in its place.  The agent's inline lines are not part of it.  A list
// shorter than expected reads its missing entries as "".
wxString FormatAgentGroup(int game, const wxArrayString& props, const wxArrayString& cosValues,
                          const wxString& dependencyBlock);

// One egg group from the egg property list, with the given dependency block
// at its end.  The egg's inline lines are not part of it.
wxString FormatEggGroup(const wxArrayString& eggProps, const wxString& dependencyBlock);

// The PRAY dependency category of a file, from the label of the category
// node that holds it (compared exactly with the translated labels):
// Images 2, Sounds 1, Backgrounds 6, Catalogues 7, Genetics 3, and 4 for a
// Genetics file with the extension "att" (any case).  -1 for a label that
// names no category.
int DependencyCategoryCode(const wxString& categoryLabel, const wxString& fileName);

// The files of one category node as the dependency block sees them.
struct DependencyCategory {
    wxString label;          // the node's tree label
    wxArrayString files;     // file names, in node order
    wxArrayInt inlineFlags;  // parallel to files; non-zero means INLINE
};

// The dependency block of one "Additional files" folder: the count, one
// numbered pair of lines per file (numbering runs on across categories),
// then a blank line.  Categories with an unknown label contribute nothing.
// Adds an "inline FILE" line for each INLINE file to inlineLines unless an
// equal line is already there, so a file is embedded once per agent or egg.
wxString FormatDependencyBlock(const std::vector<DependencyCategory>& categories,
                               wxArrayString& inlineLines);

// ---- Writing in place ----
// AgentTree::GenerateTemplate writes the whole template into one buffer
// with these, in UTF-8 (the template view's own form: a character takes
// one byte, not four); the Format functions above are made of them.

// The translated texts the writer puts in, looked up once per template
// rather than once per agent or file.
struct TemplateTexts {
    TemplateTexts();

    // DependencyCategoryCode with these labels.
    int CategoryCode(const wxString& categoryLabel, const wxString& fileName) const;

    std::string separator;
    std::string missingScript;
    // NeitherGameComment before and after the agent's label.
    std::string neitherGameBefore, neitherGameAfter;
    wxString images, sounds, backgrounds, catalogues, genetics;

    // Buffers one agent or egg after the other writes into; kept, with
    // their room, for the next.
    std::string dependencies;
    std::vector<std::string> inlineLines;
};

// The files of one category node, without copying them.
struct CategoryFiles {
    wxString label;
    const wxArrayString& files;
    const wxArrayInt& inlineFlags;
};

// Whether the flag at index is set; a list too short reads as unset.
inline bool FlagAt(const wxArrayInt& flags, size_t index)
{
    return index < flags.size() && flags[index] != 0;
}

// FormatAgentGroup, FormatEggGroup and FormatDependencyBlock in UTF-8,
// appended to out.
void AppendAgentGroup(std::string& out, int game, const wxArrayString& props,
                      const wxArrayString& cosValues, const std::string& dependencyBlock,
                      const TemplateTexts& texts);
void AppendEggGroup(std::string& out, const wxArrayString& eggProps,
                    const std::string& dependencyBlock);
void AppendDependencyBlock(std::string& out, const std::vector<CategoryFiles>& categories,
                           const TemplateTexts& texts, std::vector<std::string>& inlineLines);
// NeitherGameComment in UTF-8, appended to out.
void AppendNeitherGameComment(std::string& out, const wxString& agentLabel,
                              const TemplateTexts& texts);
