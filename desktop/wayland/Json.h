#pragma once
// A small reader of JSON text, enough for a compositor's answers: every value kept as a tree.
// Malformed text gives no value, never an exception; nesting deeper than MaxJsonDepth is refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quop {

inline constexpr int MaxJsonDepth = 256;

struct TJson {
    enum class TKind { Null, Bool, Number, String, Array, Object };
    TKind Kind = TKind::Null;
    bool Bool = false;
    double Number = 0;
    std::string String;
    std::vector<TJson> Items;
    std::vector<std::pair<std::string, TJson>> Members; // in the text's order

    // The member of that name, or null when there is none or this is no object.
    const TJson* Find(std::string_view name) const;
    // The member's number, or the fallback when it is missing or no number.
    double NumberOr(std::string_view name, double fallback) const;
    // The member's text, or empty.
    std::string_view StringOr(std::string_view name) const;
    // Whether the member is true.
    bool IsTrue(std::string_view name) const;
};

std::optional<TJson> ParseJson(std::string_view text);

} // namespace quop
