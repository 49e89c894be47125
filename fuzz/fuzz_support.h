// Small helpers the fuzz targets share. A property that does not hold stops
// the run like a crash, so the fuzzer keeps the input that broke it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace fuzz_support {

// Something more to print when a check fails (the state the input led to).
void SetFailureNote(std::function<std::string()> note);

// Prints what failed (and the note) and aborts.
[[noreturn]] void Failure(const char* condition, const std::string& detail, const char* file,
                          int line);

// A folder of this process's own in /dev/shm (or the temporary folder); it
// is removed when the process ends normally.
std::string MakeScratchFolder(const char* purpose);

// Writes the bytes to the file, replacing it; aborts when that fails (the
// fuzz run itself is broken then, not the code under test).
void WriteBytes(const std::string& path, const std::string& bytes);

// The input as bytes.
inline std::string Bytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The bytes shown with C escapes, cut to a readable length.
std::string Printable(const std::string& bytes, size_t limit = 400);

} // namespace fuzz_support

#define FUZZ_CHECK(condition, detail)                                                       \
    do {                                                                                    \
        if (!(condition))                                                                   \
            ::fuzz_support::Failure(#condition, (detail), __FILE__, __LINE__);              \
    } while (0)
