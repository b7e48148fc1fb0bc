#include "desktop/x11/XSettings.h"

namespace quop {

namespace {

class TReader {
public:
    TReader(std::span<const std::byte> blob, bool msbFirst) : FBlob(blob), FMsbFirst(msbFirst) {}

    bool Skip(std::size_t n) {
        if (n > FBlob.size() - FAt) return Fail();
        FAt += n;
        return true;
    }
    std::uint32_t Card(int bytes) {
        if (static_cast<std::size_t>(bytes) > FBlob.size() - FAt) return Fail(), 0;
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto b = static_cast<std::uint32_t>(FBlob[FAt + static_cast<std::size_t>(i)]);
            value |= b << (8 * (FMsbFirst ? bytes - 1 - i : i));
        }
        FAt += static_cast<std::size_t>(bytes);
        return value;
    }
    std::string_view Text(std::size_t n) {
        if (n > FBlob.size() - FAt) return Fail(), std::string_view{};
        const std::string_view text(reinterpret_cast<const char*>(FBlob.data() + FAt), n);
        FAt += n;
        return text;
    }
    bool Pad4(std::size_t n) { return Skip((4 - n % 4) % 4); }
    bool Ok() const { return FOk; }

private:
    bool Fail() {
        FOk = false;
        FAt = FBlob.size();
        return false;
    }
    std::span<const std::byte> FBlob;
    bool FMsbFirst;
    std::size_t FAt = 0;
    bool FOk = true;
};

enum : std::uint32_t { SettingInteger = 0, SettingString = 1, SettingColor = 2 };

} // namespace

std::optional<std::int32_t> XSettingsInteger(std::span<const std::byte> blob, std::string_view name) {
    if (blob.empty()) return std::nullopt;
    TReader in(blob, blob[0] != std::byte{0});
    in.Skip(4); // byte order and padding
    in.Card(4); // serial
    const std::uint32_t count = in.Card(4);
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
        const std::uint32_t type = in.Card(1);
        in.Skip(1);
        const std::uint32_t nameLength = in.Card(2);
        const std::string_view settingName = in.Text(nameLength);
        in.Pad4(nameLength);
        in.Card(4); // serial of the last change
        if (!in.Ok()) break;
        if (type == SettingInteger) {
            const auto value = static_cast<std::int32_t>(in.Card(4));
            if (in.Ok() && settingName == name) return value;
        } else if (type == SettingString) {
            const std::uint32_t length = in.Card(4);
            in.Skip(length);
            in.Pad4(length);
        } else if (type == SettingColor) {
            in.Skip(8);
        } else {
            break; // an unknown type has an unknown size
        }
    }
    return std::nullopt;
}

} // namespace quop
