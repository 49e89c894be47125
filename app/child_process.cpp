#include "app/child_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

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

// What the child gets: an empty standard input, the two pipes as standard
// output and error, and no other file of this program.
void SetUpChildFiles(posix_spawn_file_actions_t& actions, int outEnd, int errEnd)
{
    posix_spawn_file_actions_init(&actions);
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

int ChildProcess::Start(const wxString& program, const wxString& argument, int pipeBytes)
{
    const wxCharBuffer programBytes = program.fn_str();
    const wxCharBuffer argumentBytes = argument.fn_str();
    if (!programBytes.data() || !argumentBytes.data())
        return EINVAL;
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (!OpenPipe(out, pipeBytes) || !OpenPipe(err, pipeBytes)) {
        const int error = errno;
        for (int* end : {&out[0], &out[1], &err[0], &err[1]})
            CloseEnd(*end);
        return error;
    }

    // posix_spawn does not copy this program's memory for the child, as a
    // fork would: a large template open does not slow the start down.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SetUpChildFiles(actions, out[1], err[1]);
    SetUpChildSignals(attributes);
    char* const argv[] = {const_cast<char*>(programBytes.data()),
                          const_cast<char*>(argumentBytes.data()), nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, programBytes.data(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);

    // The writing ends belong to the child.
    CloseEnd(out[1]);
    CloseEnd(err[1]);
    if (error != 0) {
        CloseEnd(out[0]);
        CloseEnd(err[0]);
        return error;
    }
    m_pid = pid;
    m_pipes[STANDARD_OUTPUT] = out[0];
    m_pipes[STANDARD_ERROR] = err[0];
    return 0;
}

ChildProcess::ReadResult ChildProcess::Read(Stream stream, std::string& bytes)
{
    int& fd = m_pipes[stream];
    if (fd < 0)
        return READ_END;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, size_t(count));
            return READ_SOME;
        }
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
