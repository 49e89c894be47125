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

    // Runs program with one argument in the given folder, as a shell would
    // (a script without "#!" is run by /bin/sh); this program's own working
    // folder stays as it is. The child's standard input is empty, its
    // standard output and error go into pipes that hold pipeBytes each
    // where the system allows that. Making the child costs the same however
    // large this program is. 0 when it runs, else the error number that
    // says why it could not be started.
    int Start(const wxString& program, const wxString& argument, const wxString& folder,
              int pipeBytes);

    // Appends to bytes what is waiting on the stream.
    ReadResult Read(Stream stream, std::string& bytes);

    // True once the child has ended (it is then reaped), or when none runs.
    bool HasEnded();

private:
    // Starts the child with the given argument vector; 0 or the error number.
    int Spawn(const char* path, char* const argv[], const char* folder, int outEnd, int errEnd);

    pid_t m_pid = -1;
    int m_pipes[2] = {-1, -1};  // the reading ends, by stream
};

// The program a script names in its first line ("#!/bin/sh" names
// "/bin/sh"); empty when the file is no such script or cannot be read.
wxString ScriptInterpreter(const wxString& path);
