// praybuilder: compiles a PRAY template into an agent file.
//
//   praybuilder TEMPLATE
//
// It writes TEMPLATE's name with the extension ".agents" beside it, prints
// its progress on standard output, one line per step, and "Done" as the
// last line on success. On a problem it prints the error on standard error,
// ends standard output with a line that names it, writes no file and exits
// with status 1.
#include "pray_compiler.h"

#include <cstdio>
#include <string>

namespace {

void PrintLine(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Whoever reads the pipe sees each step when it happens.
    std::fflush(stdout);
}

int Fail(const std::string& message, int status)
{
    std::fprintf(stderr, "praybuilder: %s\n", message.c_str());
    std::fflush(stderr);
    PrintLine("Error: " + message);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return Fail("usage: praybuilder TEMPLATE", 2);
    std::string outputPath, error;
    if (!pray::CompileTemplateFile(argv[1], outputPath, error, PrintLine))
        return Fail(error, 1);
    PrintLine("Done");
    return 0;
}
