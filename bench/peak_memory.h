// The peak resident memory of this process since it started its program.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// VmHWM of /proc/self/status, in KB; 0 when it cannot be read. Unlike
// ru_maxrss it holds only this program's memory: a process started with
// posix_spawn (or fork) from a large one begins its ru_maxrss at the size
// of its parent.
inline long PeakResidentKb()
{
    long kb = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                kb = std::atol(line + 6);
        std::fclose(status);
    }
    return kb;
}

} // namespace bench
