#include "desktop/linux/ModuleFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <link.h>
#include <vector>

namespace quop {

namespace {

using THeader = ElfW(Ehdr);
using TSegment = ElfW(Phdr);

bool ReadAt(std::ifstream& file, std::uint64_t offset, void* into, std::size_t size) {
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(static_cast<char*>(into), static_cast<std::streamsize>(size));
    return file.good();
}

// Where a part of the file ends; past any file when the numbers are absurd.
std::uint64_t End(std::uint64_t offset, std::uint64_t length) {
    return length > UINT64_MAX - offset ? UINT64_MAX : offset + length;
}

std::string CutShort(std::uint64_t size, std::uint64_t needed) {
    return "the file is cut short (" + std::to_string(size) + " of at least " + std::to_string(needed) +
           " bytes)";
}

} // namespace

std::optional<std::string> ModuleFileProblem(const std::filesystem::path& path) {
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error) return error.message();
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) return "the file cannot be read";
    if (size == 0) return "the file is empty";
    THeader header{};
    if (!ReadAt(file, 0, &header, std::min<std::uint64_t>(size, sizeof header)))
        return "the file cannot be read";
    if (size < SELFMAG || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return "the file is no shared library";
    if (size < sizeof header) return CutShort(size, sizeof header);
    // Another kind of machine's library: the linker says which in its own words.
    if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_phentsize != sizeof(TSegment))
        return std::nullopt;
    // The ends of everything the linker reads or maps.
    std::uint64_t needed = End(header.e_phoff, std::uint64_t{header.e_phnum} * header.e_phentsize);
    needed = std::max(needed, End(header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize));
    if (needed > size) return CutShort(size, needed);
    std::vector<TSegment> segments(header.e_phnum);
    if (!segments.empty() &&
        !ReadAt(file, header.e_phoff, segments.data(), segments.size() * sizeof(TSegment)))
        return "the file cannot be read";
    for (const TSegment& segment : segments)
        if (segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC)
            needed = std::max(needed, End(segment.p_offset, segment.p_filesz));
    if (needed > size) return CutShort(size, needed);
    return std::nullopt;
}

} // namespace quop
