#pragma once
// A resource-only module (a PE32 or PE32+ DLL as mingw's windres and ld make it), read as plain
// bytes on any platform: nothing in it is ever run.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace quop {

// A resource type or name: a number, or a string compared without regard to ASCII case, as
// FindResource compares (windres stores names upper-cased).
using TResourceId = std::variant<std::uint16_t, std::string_view>;

inline constexpr std::uint16_t RtBitmap = 2;
inline constexpr std::uint16_t RtRcData = 10;
inline constexpr std::string_view RtWave = "WAVE";

// The module's file is larger than any module of ours could be; refuse to read more.
inline constexpr std::uint64_t MaxModuleBytes = 256u << 20;

class TResourceModule {
public:
    // A module holding no resource.
    TResourceModule() = default;

    // Reads the module's file. A missing, unreadable, oversized or malformed file gives a module
    // holding no resource, so the first lookup reports the missing resource, as a failed library
    // load does on Windows.
    static TResourceModule Open(const std::filesystem::path& path);

    // The same from the file's bytes.
    static TResourceModule FromBytes(std::vector<std::byte> bytes);

    // The data of the resource's first language; nothing when the resource is absent or its data
    // does not lie inside the file.
    std::optional<std::span<const std::byte>> Find(TResourceId type, TResourceId name) const;

    // False when the file was missing or is no module with a resource directory.
    bool HoldsResources() const { return FDirectorySize != 0; }

    // The whole file, into which Find's results point.
    std::span<const std::byte> Bytes() const { return FFile; }

private:
    // A section's bytes present in the file, by their address in the loaded image.
    struct TSection {
        std::uint64_t Address = 0;
        std::uint64_t Size = 0;
        std::uint64_t FileOffset = 0;
    };

    bool ParseHeaders();
    std::optional<std::uint64_t> FileOffsetOf(std::uint64_t address, std::uint64_t size) const;
    std::optional<std::uint32_t> FindEntry(std::uint64_t directory, const TResourceId& id) const;
    std::optional<std::uint32_t> FirstEntry(std::uint64_t directory) const;
    bool NameMatches(std::uint64_t stringOffset, std::string_view name) const;
    std::span<const std::byte> Directory() const;

    std::vector<std::byte> FFile;
    std::vector<TSection> FSections;
    // Where the resource directory starts in the file, up to the end of its section.
    std::uint64_t FDirectoryOffset = 0;
    std::uint64_t FDirectorySize = 0;
};

} // namespace quop
