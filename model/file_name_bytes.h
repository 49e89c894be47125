// How the names a template holds become file names on disk. It is shared by
// the program and the compiler stand-in (tools/praybuilder), so that both
// find the same files; it uses the standard library only.
//
// A template is read byte for byte, each byte one character of ISO 8859-1.
// File names on disk are UTF-8, as GTK keeps them and the program's file
// choosers hand them over: "Gr\xF6\xDF" "e.cos" in a template names the file
// "Größe.cos" in UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One character in UTF-8: written to out (room for 4 bytes); the number of
// bytes.
std::size_t EncodeUtf8(std::uint32_t c, char* out);

// The file name a name of a template stands for. The system reads a name
// only up to a NUL byte, so a name holding one names no file: the result is
// then "".
std::string FileNameOfTemplateName(const std::string& name);
