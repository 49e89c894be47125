// A program run as a child whose standard output and error are read
// through pipes, without the reader ever waiting for it.
#pragma once

#include <wx/string.h>

#include <string>
#include <sys/types.h>

class ChildProcess {
public:
    enum Stream { STANDARD_OUTPUT = 0, STANDARD_ERROR = 1 };
    enum ReadResult { READ_SOME, READ_NOTHING_YET, READ_END };

    ChildProcess() = default;
    // Closes the pipes. A child that still runs is left to run.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs program with one argument in the current folder, as a shell
    // would: its standard input is empty, its standard output and error go
    // into pipes that hold pipeBytes each where the system allows that.
    // Making the child costs the same however large this program is. 0 when
    // it runs, else the error number that says why it could not be started.
    int Start(const wxString& program, const wxString& argument, int pipeBytes);

    // Appends to bytes what is waiting on the stream.
    ReadResult Read(Stream stream, std::string& bytes);

    // True once the child has ended (it is then reaped), or when none runs.
    bool HasEnded();

private:
    pid_t m_pid = -1;
    int m_pipes[2] = {-1, -1};  // the reading ends, by stream
};
