// Reading and writing files on disk: what is read of files that are not
// plain files or too large, and what a write killed half-way leaves.
#include "fixtures.h"
#include "model/text_util.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Folder = fixtures::TempFolder;
using fixtures::ReadAll;

} // namespace

TEST(ReadRegularFile, ReadsOnlyRegularFilesAndNeverMoreThanTheLimitAndOneByte)
{
    Folder folder;
    // A FIFO, a symlink to /dev/zero and a directory are the objects that are not regular files;
    // reading the first could block and the second never ends.
    ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", folder.File("zero").c_str()), 0);
    ASSERT_EQ(mkdir(folder.File("folder").c_str(), 0700), 0);
    struct Case {
        std::string path;
        size_t limit;
        ReadResult result;
        std::string bytes;
    };
    // Each limit is the largest size accepted: ten bytes pass with 10 and give READ_TOO_LARGE with
    // 9. A path below a regular file counts as missing.
    const Case cases[] = {
        {folder.Write("ten", "0123456789"), 10, READ_OK, "0123456789"},
        {folder.Write("nul", std::string("a\0b", 3)), 10, READ_OK, std::string("a\0b", 3)},
        {folder.Write("empty", ""), 10, READ_OK, ""},
        {folder.File("ten"), 9, READ_TOO_LARGE, ""},
        {folder.File("missing"), 10, READ_NO_FILE, ""},
        {folder.File("ten/below"), 10, READ_NO_FILE, ""},
        {folder.File("pipe"), 10, READ_NOT_REGULAR, ""},
        {folder.File("zero"), 10, READ_NOT_REGULAR, ""},
        {folder.File("folder"), 10, READ_NOT_REGULAR, ""},
        // Its size says 0; what is read counts.
        {"/proc/self/maps", 10, READ_TOO_LARGE, ""},
    };
    for (const Case& c : cases) {
        // The bytes start non-empty so the expectations show that a failed read leaves them empty
        // and a good one replaces them.
        std::string bytes = "left over";
        EXPECT_EQ(ReadRegularFile(c.path, bytes, c.limit), c.result) << c.path;
        EXPECT_EQ(bytes, c.bytes) << c.path;
    }
}

TEST(WriteFileThroughTemp, ASaveKilledHalfWayLeavesTheTargetAndATemporaryFileNamedAfterIt)
{
    Folder folder;
    const std::string target = folder.Write("agent.txt", "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // In the child, a 4096-byte file size limit and the default SIGXFSZ action make the first
    // write past the limit kill the process, as a kill half-way would; no core file is written.
    if (child == 0) {
        // The system stops the writer at the 4096th byte, as a kill would.
        const rlimit noCore = {0, 0};
        const rlimit fileSize = {4096, 4096};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &fileSize);
        std::signal(SIGXFSZ, SIG_DFL);
        WriteFileThroughTemp(target, wxString('x', 100000));
        // _exit skips the test framework's exit handlers, which belong to the parent.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not stopped half-way";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    // The target keeps its old bytes, and exactly one other file remains beside it.
    EXPECT_EQ(ReadAll(target), "old");
    wxArrayString names;
    wxDir::GetAllFiles(folder.Path(), &names, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    ASSERT_EQ(names.size(), 2u);
    // Sorting full paths puts the temporary first: after the common folder prefix, '.' sorts
    // before 'a'.
    names.Sort();
    EXPECT_EQ(names[1].ToStdString(), folder.File("agent.txt"));
    const std::string stray = names[0].ToStdString();
    EXPECT_TRUE(std::regex_match(stray, std::regex(folder.Path() + "/\\.agent\\.txt\\.[A-Za-z0-9]{6}")))
        << stray;
    // The temporary is a hidden .agent.txt. name with six more characters, holding exactly the
    // 4096 bytes written before the kill.
    EXPECT_EQ(ReadAll(stray), std::string(4096, 'x'));
}

TEST(FileHoldsText, OnlyARegularFileWithExactlyTheBytesAWriteWouldGive)
{
    Folder folder;
    ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.File("folder").c_str(), 0700), 0);
    const std::string text = "\"en-GB\"\r\n\r\ngroup AGNT \"Caf\xE9\"\r\n";
    folder.Write("same", text);
    ASSERT_EQ(symlink(folder.File("same").c_str(), folder.File("link").c_str()), 0);
    // Larger than the pieces the text is compared in; the last byte differs.
    const std::string large = std::string(700000, 'a') + "z";
    folder.Write("large", large);
    std::string largeOther = large;
    largeOther.back() = 'y';

    struct Case {
        std::string name;
        wxString text;
        bool holds;
    };
    // Write returns the full path, so the empty and question cases strip the folder and its slash
    // to get the bare name File expects.
    const Case cases[] = {
        {"same", BytesToText(text), true},
        {"link", BytesToText(text), true},
        {"same", BytesToText(text.substr(0, 20) + "X" + text.substr(21)), false},
        {"same", BytesToText(text + "\r\n"), false},
        {"same", BytesToText(text.substr(0, text.size() - 1)), false},
        {"large", BytesToText(large), true},
        {"large", BytesToText(largeOther), false},
        {folder.Write("empty", "").substr(folder.Path().size() + 1), wxString(), true},
        // A character a Latin-1 file cannot hold is written as '?'.
        {folder.Write("question", "a?b").substr(folder.Path().size() + 1), wxString(L"a\u20ACb"),
         true},
        {"missing", wxString("x"), false},
        {"pipe", wxString(), false},
        {"folder", wxString(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileHoldsText(folder.File(c.name), c.text), c.holds) << c.name;
        // Each case is checked both as text and as its UTF-8 form, and both must agree.
        EXPECT_EQ(FileHoldsUtf8Text(folder.File(c.name), TextToUtf8(c.text)), c.holds) << c.name;
    }

    // What a write leaves is recognised.
    const wxString written = BytesToText(large) + wxString(L"\u0100\u00FF");
    ASSERT_EQ(WriteFileThroughTemp(folder.File("written"), written), WRITE_OK);
    EXPECT_TRUE(FileHoldsText(folder.File("written"), written));
}

// The template text, kept in UTF-8, is written as ISO 8859-1: each letter
// one byte ('?' for one above U+00FF), line ends as they are, also where a
// letter's bytes straddle two of the pieces it is written in.
TEST(WriteUtf8ThroughTemp, WritesEachLetterAsOneLatin1Byte)
{
    Folder folder;
    // x is one short of a 262144-byte piece, so in the fourth case 0xC3 ends the first piece and
    // 0xA9 starts the second, and in the fifth the CR and LF are split. The last case spans three
    // pieces.
    const size_t piece = size_t(1) << 18;
    const std::string x(piece - 1, 'x');
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"", ""},
        {"\"Caf\xC3\xA9\"\r\n", "\"Caf\xE9\"\r\n"},
        {"a\xE2\x82\xAC" "b\xF0\x9F\x98\x80\r\n\xC3\xBF\xC4\x80", "a?b?\r\n\xFF?"},
        {x + "\xC3\xA9\r\n", x + "\xE9\r\n"},
        {x + "\r\n\xC3\xA9", x + "\r\n\xE9"},
        {x + "y\xE2\x82\xAC" + x + "\xC2\x80", x + "y?" + x + "\x80"},
        {std::string(2 * piece + 3, 'z'), std::string(2 * piece + 3, 'z')},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File("agent.txt");
        ASSERT_EQ(WriteUtf8ThroughTemp(path, c.utf8), WRITE_OK);
        // Comparing with == keeps a failure from printing quarter-megabyte strings; only the input
        // size is shown.
        EXPECT_TRUE(ReadAll(path) == c.bytes) << c.utf8.size();
        // The in-memory conversion must give the same bytes as the file.
        EXPECT_TRUE(TextToBytes(Utf8ToText(c.utf8)) == c.bytes) << c.utf8.size();
        EXPECT_TRUE(FileHoldsUtf8Text(path, c.utf8)) << c.utf8.size();
        // One extra byte must make the file no longer match.
        EXPECT_FALSE(FileHoldsUtf8Text(path, c.utf8 + "!")) << c.utf8.size();
    }
}
