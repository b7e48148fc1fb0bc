#include "assets/ResourceModule.h"

#include "assets/ByteReader.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace quop {

namespace {

// Header fields of the PE format, as offsets from the start of their structure.
constexpr std::uint16_t DosMagic = 0x5A4D; // "MZ"
constexpr std::uint64_t DosPeOffsetField = 0x3C;
constexpr std::uint32_t PeSignature = 0x00004550; // "PE\0\0"
constexpr std::uint64_t CoffSectionCount = 2;
constexpr std::uint64_t CoffOptionalHeaderSize = 16;
constexpr std::uint64_t CoffHeaderSize = 20;
constexpr std::uint16_t Pe32Magic = 0x10B;
constexpr std::uint16_t Pe32PlusMagic = 0x20B;
constexpr std::uint64_t Pe32DataDirectories = 96;
constexpr std::uint64_t Pe32PlusDataDirectories = 112;
constexpr std::uint64_t DataDirectorySize = 8;
constexpr std::uint64_t ResourceDirectoryIndex = 2;
constexpr std::uint64_t SectionHeaderSize = 40;

// Resource directory: a table header, then entries of (name or id, data or subdirectory).
constexpr std::uint64_t DirectoryNamedCount = 12;
constexpr std::uint64_t DirectoryIdCount = 14;
constexpr std::uint64_t DirectoryHeaderSize = 16;
constexpr std::uint64_t DirectoryEntrySize = 8;
constexpr std::uint32_t HighBit = 0x80000000u;

char16_t UpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

std::vector<std::byte> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxModuleBytes) return {};
    std::ifstream in(path, std::ios::binary);
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {};
    return bytes;
}

} // namespace

TResourceModule TResourceModule::Open(const std::filesystem::path& path) {
    return FromBytes(ReadFile(path));
}

TResourceModule TResourceModule::FromBytes(std::vector<std::byte> bytes) {
    TResourceModule module;
    module.FFile = std::move(bytes);
    if (!module.ParseHeaders()) return {};
    return module;
}

// DOS header -> PE header -> optional header -> resource data directory -> section table.
bool TResourceModule::ParseHeaders() {
    TByteReader file(FFile);
    if (file.U16(0) != DosMagic) return false;
    const std::uint64_t pe = file.U32(DosPeOffsetField);
    if (file.U32(pe) != PeSignature) return false;
    const std::uint64_t coff = pe + 4;
    const std::uint64_t sectionCount = file.U16(coff + CoffSectionCount);
    const std::uint64_t optionalSize = file.U16(coff + CoffOptionalHeaderSize);
    const std::uint64_t optional = coff + CoffHeaderSize;
    const std::uint16_t magic = file.U16(optional);
    if (magic != Pe32Magic && magic != Pe32PlusMagic) return false;
    const std::uint64_t directories = magic == Pe32Magic ? Pe32DataDirectories : Pe32PlusDataDirectories;
    const std::uint64_t directoryCount = file.U32(optional + directories - 4);
    const std::uint64_t resourceField = directories + ResourceDirectoryIndex * DataDirectorySize;
    if (directoryCount <= ResourceDirectoryIndex || resourceField + DataDirectorySize > optionalSize)
        return false;
    const std::uint64_t resourceAddress = file.U32(optional + resourceField);
    if (file.Failed() || resourceAddress == 0) return false;

    const std::uint64_t table = optional + optionalSize;
    if (!file.Contains(table, sectionCount * SectionHeaderSize)) return false;
    for (std::uint64_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t header = table + i * SectionHeaderSize;
        const std::uint64_t virtualSize = file.U32(header + 8);
        const std::uint64_t rawSize = file.U32(header + 16);
        TSection section{file.U32(header + 12), virtualSize != 0 ? std::min(virtualSize, rawSize) : rawSize,
                         file.U32(header + 20)};
        // Only the part of the raw data that the file really holds.
        if (section.FileOffset > FFile.size()) continue;
        section.Size = std::min<std::uint64_t>(section.Size, FFile.size() - section.FileOffset);
        FSections.push_back(section);
    }

    // The directory runs from its root to the end of the section holding it.
    for (const TSection& section : FSections) {
        if (resourceAddress < section.Address || resourceAddress - section.Address >= section.Size) continue;
        FDirectoryOffset = section.FileOffset + (resourceAddress - section.Address);
        FDirectorySize = section.Size - (resourceAddress - section.Address);
        return true;
    }
    return false;
}

std::optional<std::uint64_t> TResourceModule::FileOffsetOf(std::uint64_t address, std::uint64_t size) const {
    for (const TSection& section : FSections) {
        if (address < section.Address) continue;
        const std::uint64_t within = address - section.Address;
        if (within <= section.Size && size <= section.Size - within) return section.FileOffset + within;
    }
    return std::nullopt;
}

std::span<const std::byte> TResourceModule::Directory() const {
    return std::span<const std::byte>(FFile).subspan(static_cast<std::size_t>(FDirectoryOffset),
                                                     static_cast<std::size_t>(FDirectorySize));
}

bool TResourceModule::NameMatches(std::uint64_t stringOffset, std::string_view name) const {
    TByteReader directory(Directory());
    if (directory.U16(stringOffset) != name.size() || directory.Failed()) return false;
    for (std::uint64_t i = 0; i < name.size(); ++i) {
        const char16_t unit = directory.U16(stringOffset + 2 + 2 * i);
        if (directory.Failed() || UpperAscii(unit) != UpperAscii(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

// The data field of the directory's entry with that id. Only three levels are ever walked, so a
// directory that points back at itself cannot loop.
std::optional<std::uint32_t> TResourceModule::FindEntry(std::uint64_t directory,
                                                        const TResourceId& id) const {
    TByteReader reader(Directory());
    const std::uint64_t count =
        std::uint64_t{reader.U16(directory + DirectoryNamedCount)} + reader.U16(directory + DirectoryIdCount);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t entry = directory + DirectoryHeaderSize + i * DirectoryEntrySize;
        const std::uint32_t name = reader.U32(entry);
        const std::uint32_t data = reader.U32(entry + 4);
        if (reader.Failed()) return std::nullopt;
        const bool matches =
            std::holds_alternative<std::uint16_t>(id)
                ? name == std::get<std::uint16_t>(id)
                : (name & HighBit) != 0 && NameMatches(name & ~HighBit, std::get<std::string_view>(id));
        if (matches) return data;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> TResourceModule::FirstEntry(std::uint64_t directory) const {
    TByteReader reader(Directory());
    const std::uint64_t count =
        std::uint64_t{reader.U16(directory + DirectoryNamedCount)} + reader.U16(directory + DirectoryIdCount);
    const std::uint32_t data = reader.U32(directory + DirectoryHeaderSize + 4);
    if (count == 0 || reader.Failed()) return std::nullopt;
    return data;
}

std::optional<std::span<const std::byte>> TResourceModule::Find(TResourceId type, TResourceId name) const {
    if (!HoldsResources()) return std::nullopt;
    const std::optional<std::uint32_t> names = FindEntry(0, type);
    if (!names || (*names & HighBit) == 0) return std::nullopt;
    const std::optional<std::uint32_t> languages = FindEntry(*names & ~HighBit, name);
    if (!languages || (*languages & HighBit) == 0) return std::nullopt;
    const std::optional<std::uint32_t> entry = FirstEntry(*languages & ~HighBit);
    if (!entry || (*entry & HighBit) != 0) return std::nullopt;

    TByteReader directory(Directory());
    const std::uint64_t address = directory.U32(*entry);
    const std::uint64_t size = directory.U32(*entry + 4);
    if (directory.Failed()) return std::nullopt;
    const std::optional<std::uint64_t> offset = FileOffsetOf(address, size);
    if (!offset) return std::nullopt;
    return std::span<const std::byte>(FFile).subspan(static_cast<std::size_t>(*offset),
                                                     static_cast<std::size_t>(size));
}

} // namespace quop
