#include "app/child_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// What runs a script that does not name its interpreter.
const char* const SHELL = "/bin/sh";

void CloseEnd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// A pipe for one output stream of the child. Neither end stays open in any
// program started later; only the reading end is read without waiting (the
// child writes as into any pipe).
bool OpenPipe(int ends[2], int pipeBytes)
{
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
#ifdef F_SETPIPE_SZ
    fcntl(ends[0], F_SETPIPE_SZ, pipeBytes);
#else
    (void)pipeBytes;
#endif
    return true;
}

// What the child gets: its working folder, an empty standard input, the two
// pipes as standard output and error, and no other file of this program.
void SetUpChildFiles(posix_spawn_file_actions_t& actions, int outEnd, int errEnd,
                     const char* folder)
{
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outEnd, 1);
    posix_spawn_file_actions_adddup2(&actions, errEnd, 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
}

// The child starts with no signal blocked, and a broken pipe ends it.
void SetUpChildSignals(posix_spawnattr_t& attributes)
{
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

} // namespace

ChildProcess::~ChildProcess()
{
    CloseEnd(m_pipes[STANDARD_OUTPUT]);
    CloseEnd(m_pipes[STANDARD_ERROR]);
}

int ChildProcess::Start(const wxString& program, const wxString& argument,
                        const wxString& folder, int pipeBytes)
{
    const wxCharBuffer programBytes = program.fn_str();
    const wxCharBuffer argumentBytes = argument.fn_str();
    const wxCharBuffer folderBytes = folder.fn_str();
    if (!programBytes.data() || !argumentBytes.data() || !folderBytes.data())
        return EINVAL;
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (!OpenPipe(out, pipeBytes) || !OpenPipe(err, pipeBytes)) {
        const int error = errno;
        for (int* end : {&out[0], &out[1], &err[0], &err[1]})
            CloseEnd(*end);
        return error;
    }

    char* const argv[] = {const_cast<char*>(programBytes.data()),
                          const_cast<char*>(argumentBytes.data()), nullptr};
    int error = Spawn(programBytes.data(), argv, folderBytes.data(), out[1], err[1]);
    if (error == ENOEXEC) {
        // A script without "#!": the system cannot run it by itself, but a
        // shell runs such a file with the shell, and so it is run here.
        char* const shellArgv[] = {const_cast<char*>(SHELL), const_cast<char*>("--"),
                                   const_cast<char*>(programBytes.data()),
                                   const_cast<char*>(argumentBytes.data()), nullptr};
        error = Spawn(SHELL, shellArgv, folderBytes.data(), out[1], err[1]);
    }

    // The writing ends belong to the child.
    CloseEnd(out[1]);
    CloseEnd(err[1]);
    if (error != 0) {
        CloseEnd(out[0]);
        CloseEnd(err[0]);
        return error;
    }
    m_pipes[STANDARD_OUTPUT] = out[0];
    m_pipes[STANDARD_ERROR] = err[0];
    return 0;
}

int ChildProcess::Spawn(const char* path, char* const argv[], const char* folder, int outEnd,
                        int errEnd)
{
    // posix_spawn does not copy this program's memory for the child, as a
    // fork would: a large template open does not slow the start down.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SetUpChildFiles(actions, outEnd, errEnd, folder);
    SetUpChildSignals(attributes);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, path, &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0)
        m_pid = pid;
    return error;
}

ChildProcess::ReadResult ChildProcess::Read(Stream stream, std::string& bytes)
{
    int& fd = m_pipes[stream];
    if (fd < 0)
        return READ_END;
    // Read straight onto the end of bytes.
    const size_t piece = 65536;
    const size_t held = bytes.size();
    for (;;) {
        bytes.resize(held + piece);
        const ssize_t count = read(fd, &bytes[held], piece);
        bytes.resize(held + size_t(count > 0 ? count : 0));
        if (count > 0)
            return READ_SOME;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return READ_NOTHING_YET;
        // The end of the stream, or a pipe that can no longer be read.
        CloseEnd(fd);
        return READ_END;
    }
}

bool ChildProcess::HasEnded()
{
    if (m_pid < 0)
        return true;
    int status = 0;
    pid_t reaped;
    do
        reaped = waitpid(m_pid, &status, WNOHANG);
    while (reaped < 0 && errno == EINTR);
    if (reaped == 0)
        return false;
    // Ended; or (ECHILD) no longer this program's child to wait for.
    m_pid = -1;
    return true;
}

wxString ScriptInterpreter(const wxString& path)
{
    const int fd = open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return wxString();
    // The system reads no more of the first line than this either.
    char head[256];
    ssize_t count;
    do
        count = read(fd, head, sizeof head);
    while (count < 0 && errno == EINTR);
    close(fd);
    if (count < 2 || head[0] != '#' || head[1] != '!')
        return wxString();
    const std::string line(head + 2, size_t(count - 2));
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return wxString();
    const size_t end = line.find_first_of(" \t\r\n", start);
    const std::string name = line.substr(start, end == std::string::npos ? end : end - start);
    return wxString(name.c_str(), *wxConvFileName);
}
