#pragma once
// Little-endian reads from untrusted bytes. Offsets are 64-bit so that the sum of a few 32-bit
// fields never wraps; a read outside the bytes gives 0 and marks the reader failed.

#include <cstddef>
#include <cstdint>
#include <span>

namespace quop {

class TByteReader {
public:
    explicit TByteReader(std::span<const std::byte> data) : FData(data) {}

    std::uint16_t U16(std::uint64_t offset) { return static_cast<std::uint16_t>(Read(offset, 2)); }
    std::uint32_t U32(std::uint64_t offset) { return static_cast<std::uint32_t>(Read(offset, 4)); }
    std::int32_t I32(std::uint64_t offset) { return static_cast<std::int32_t>(U32(offset)); }

    // The size bytes at offset; empty, and the reader failed, when they do not all lie inside.
    std::span<const std::byte> Bytes(std::uint64_t offset, std::uint64_t size) {
        if (!Contains(offset, size)) {
            FFailed = true;
            return {};
        }
        return FData.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
    }

    bool Contains(std::uint64_t offset, std::uint64_t size) const {
        return offset <= FData.size() && size <= FData.size() - offset;
    }

    std::uint64_t Size() const { return FData.size(); }
    bool Failed() const { return FFailed; }

private:
    std::uint64_t Read(std::uint64_t offset, int width) {
        if (!Contains(offset, static_cast<std::uint64_t>(width))) {
            FFailed = true;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = value << 8 | std::to_integer<std::uint8_t>(FData[static_cast<std::size_t>(offset) + i]);
        return value;
    }

    std::span<const std::byte> FData;
    bool FFailed = false;
};

} // namespace quop
