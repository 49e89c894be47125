/*
 * Backs the shared fuzz helpers. Each scratch folder made by mkdtemp is recorded in a
 * function-local list, and the first one registers an atexit handler that walks every folder
 * depth-first with nftw and deletes it. Failure prints the failed condition, its detail and the
 * optional note, then aborts so the fuzzer keeps the input. Printable escapes bytes for those
 * reports.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fuzz_support {

namespace {

std::vector<std::string>& FoldersToRemove()
{
    static std::vector<std::string> folders;
    return folders;
}

// FTW_DEPTH visits a folder's entries before the folder, so std::remove finds it empty; FTW_PHYS
// removes links rather than following them, and returning 0 continues the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    std::remove(path);
    return 0;
}

void RemoveScratchFolders()
{
    for (const std::string& folder : FoldersToRemove())
        nftw(folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::function<std::string()>& FailureNote()
{
    static std::function<std::string()> note;
    return note;
}

} // namespace

void SetFailureNote(std::function<std::string()> note)
{
    FailureNote() = std::move(note);
}

void Failure(const char* condition, const std::string& detail, const char* file, int line)
{
    std::fprintf(stderr, "\n==== property failed at %s:%d: %s\n%s\n", file, line, condition,
                 detail.c_str());
    if (FailureNote())
        std::fprintf(stderr, "%s\n", FailureNote()().c_str());
    std::fflush(stderr);
    std::abort();
}

// Files are written through fsync for every input; in memory that costs
// next to nothing, on a busy disk it would slow the fuzzer down many times.
std::string TemporaryFolder()
{
    struct stat status;
    // /dev/shm is used only when it is a writable directory; otherwise TMPDIR, unless it is unset
    // or empty, then /tmp.
    if (stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

std::string MakeScratchFolder(const char* purpose)
{
    std::string pattern = TemporaryFolder() + "/nestwick-fuzz-" + purpose + "-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so it needs a writable NUL-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    // The handler is registered only for the first folder, so it runs once at exit.
    if (FoldersToRemove().empty())
        std::atexit(RemoveScratchFolders);
    FoldersToRemove().push_back(buffer.data());
    return buffer.data();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write; ok is true only if both steps succeeded.
    ok = f && std::fclose(f) == 0 && ok;
    if (!ok) {
        std::perror(path.c_str());
        std::abort();
    }
}

std::string Printable(const std::string& bytes, size_t limit)
{
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else
            out += char(c);
    }
    // With the default limit, 500 bytes show their first 400 followed by "... (500 bytes)".
    if (bytes.size() > limit)
        out += "... (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

} // namespace fuzz_support
