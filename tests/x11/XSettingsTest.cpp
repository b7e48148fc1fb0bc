#include "desktop/x11/XSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quop::test {
namespace {

// Writes an XSETTINGS blob as a settings manager publishes it.
class TBlob {
public:
    explicit TBlob(bool msbFirst, std::uint32_t count) : FMsb(msbFirst) {
        Byte(msbFirst ? 1 : 0);
        Pad(3);
        Card(4, 7); // serial
        Card(4, count);
    }
    TBlob& Integer(const std::string& name, std::int32_t value) {
        Header(0, name);
        Card(4, static_cast<std::uint32_t>(value));
        return *this;
    }
    TBlob& String(const std::string& name, const std::string& value) {
        Header(1, name);
        Card(4, static_cast<std::uint32_t>(value.size()));
        for (char ch : value) Byte(static_cast<std::uint8_t>(ch));
        Pad((4 - value.size() % 4) % 4);
        return *this;
    }
    TBlob& Color(const std::string& name) {
        Header(2, name);
        Pad(8);
        return *this;
    }
    TBlob& Raw(std::uint8_t type, const std::string& name) {
        Header(type, name);
        return *this;
    }
    std::vector<std::byte> Bytes(std::size_t cut = 0) const {
        return {FBytes.begin(), FBytes.end() - static_cast<std::ptrdiff_t>(cut)};
    }

private:
    void Byte(std::uint8_t b) { FBytes.push_back(static_cast<std::byte>(b)); }
    void Pad(std::size_t n) { FBytes.insert(FBytes.end(), n, std::byte{0}); }
    void Card(int bytes, std::uint32_t v) {
        for (int i = 0; i < bytes; ++i)
            Byte(static_cast<std::uint8_t>(v >> (8 * (FMsb ? bytes - 1 - i : i))));
    }
    void Header(std::uint8_t type, const std::string& name) {
        Byte(type);
        Pad(1);
        Card(2, static_cast<std::uint32_t>(name.size()));
        for (char ch : name) Byte(static_cast<std::uint8_t>(ch));
        Pad((4 - name.size() % 4) % 4);
        Card(4, 3); // serial of the last change
    }
    bool FMsb;
    std::vector<std::byte> FBytes;
};

TEST(XSettings, FindsTheIntegerAmongOtherSettings) {
    for (bool msb : {false, true}) {
        const auto blob = TBlob(msb, 4)
                              .String("Net/ThemeName", "Adwaita")
                              .Color("Gtk/Color")
                              .Integer("Net/DoubleClickTime", 250)
                              .Integer("Net/CursorBlinkTime", 1200)
                              .Bytes();
        EXPECT_EQ(XSettingsInteger(blob, "Net/DoubleClickTime"), 250) << msb;
        EXPECT_EQ(XSettingsInteger(blob, "Net/CursorBlinkTime"), 1200) << msb;
        EXPECT_EQ(XSettingsInteger(blob, "Net/ThemeName"), std::nullopt) << "a string is no integer";
        EXPECT_EQ(XSettingsInteger(blob, "Net/Missing"), std::nullopt);
    }
}

TEST(XSettings, MalformedBlobsGiveNothing) {
    const TBlob full =
        TBlob(false, 2).String("Net/IconThemeName", "hicolor").Integer("Net/DoubleClickTime", 300);
    const struct {
        const char* Name;
        std::vector<std::byte> Blob;
    } cases[] = {
        {"empty", {}},
        {"value cut off", full.Bytes(2)},
        {"more settings announced than present", TBlob(false, 5).Integer("A", 1).Bytes()},
        {"unknown type before it", TBlob(false, 2).Raw(9, "X").Integer("Net/DoubleClickTime", 300).Bytes()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XSettingsInteger(c.Blob, "Net/DoubleClickTime"), std::nullopt) << c.Name;
    EXPECT_EQ(XSettingsInteger(full.Bytes(), "Net/DoubleClickTime"), 300);
}

} // namespace
} // namespace quop::test
