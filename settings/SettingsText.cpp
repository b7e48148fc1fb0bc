#include "settings/SettingsText.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace quop {

namespace {

using traits = std::streambuf::traits_type;

// The classic locale's white space, as a formatted read skips it.
bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// One formatted read of a 32-bit integer; the byte that ends the number stays unread.
std::optional<std::int32_t> ReadInt32(std::streambuf& text) {
    int c = text.sgetc();
    while (IsSpace(c)) c = text.snextc();
    const bool negative = c == '-';
    if (c == '-' || c == '+') c = text.snextc();
    if (!IsDigit(c)) return std::nullopt;

    // The magnitude saturates just past the range, so any number of digits is consumed safely.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; IsDigit(c); c = text.snextc()) {
        if (magnitude <= limit) magnitude = magnitude * 10 + (c - '0');
    }
    if (magnitude > (negative ? limit : limit - 1)) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::string FormatSettings(const TSettingsStates& states) {
    std::string text;
    for (const bool ticked : states) text += ticked ? "1\r\n" : "0\r\n";
    return text;
}

TSettingsValues ParseSettings(std::streambuf& text) {
    TSettingsValues values;
    while (values.Count < SettingsCount) {
        const std::optional<std::int32_t> value = ReadInt32(text);
        if (!value) break;
        values.Ticked[values.Count++] = *value != 0;
    }
    return values;
}

} // namespace quop
