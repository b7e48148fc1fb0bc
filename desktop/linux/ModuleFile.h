#pragma once
// Whether a shared library file is whole before the dynamic linker maps it: a file cut short
// (an interrupted copy, a full disk) makes dlopen touch pages past its end, and the process dies
// of SIGBUS instead of learning that the library cannot be loaded.

#include <filesystem>
#include <optional>
#include <string>

namespace quop {

// What is wrong with the file as a library of this machine's kind (its ELF header and the program
// and section header tables, and every segment they name, lie inside the file); nothing when
// the linker may map it. Reads only the headers.
std::optional<std::string> ModuleFileProblem(const std::filesystem::path& path);

} // namespace quop
