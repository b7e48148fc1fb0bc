#include "desktop/wayland/Json.h"

#include <charconv>
#include <cstdint>

namespace quop {

namespace {

class TReader {
public:
    explicit TReader(std::string_view text) : FText(text) {}

    bool Value(TJson& out, int depth) {
        if (depth > MaxJsonDepth) return false;
        Skip();
        if (FAt >= FText.size()) return false;
        switch (FText[FAt]) {
        case '{':
            return Object(out, depth);
        case '[':
            return Array(out, depth);
        case '"':
            out.Kind = TJson::TKind::String;
            return String(out.String);
        case 't':
            out.Kind = TJson::TKind::Bool;
            out.Bool = true;
            return Word("true");
        case 'f':
            out.Kind = TJson::TKind::Bool;
            return Word("false");
        case 'n':
            return Word("null");
        default:
            out.Kind = TJson::TKind::Number;
            return Number(out.Number);
        }
    }

    bool AtEnd() {
        Skip();
        return FAt == FText.size();
    }

private:
    void Skip() {
        while (FAt < FText.size() &&
               (FText[FAt] == ' ' || FText[FAt] == '\n' || FText[FAt] == '\r' || FText[FAt] == '\t'))
            ++FAt;
    }

    bool Take(char c) {
        Skip();
        if (FAt < FText.size() && FText[FAt] == c) {
            ++FAt;
            return true;
        }
        return false;
    }

    bool Word(std::string_view word) {
        if (FText.substr(FAt, word.size()) != word) return false;
        FAt += word.size();
        return true;
    }

    bool Number(double& out) {
        const char* begin = FText.data() + FAt;
        const char* end = FText.data() + FText.size();
        const auto [next, error] = std::from_chars(begin, end, out);
        if (error != std::errc() || next == begin) return false;
        FAt += static_cast<std::size_t>(next - begin);
        return true;
    }

    bool Hex4(std::uint32_t& out) {
        if (FAt + 4 > FText.size()) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = FText[FAt++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    static void Utf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }

    bool Escape(std::string& out) {
        if (FAt >= FText.size()) return false;
        const char c = FText[FAt++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u': {
            std::uint32_t code = 0;
            if (!Hex4(code)) return false;
            // A surrogate pair makes one character; a lone half stands for itself.
            if (code >= 0xd800 && code < 0xdc00 && FText.substr(FAt, 2) == "\\u") {
                const std::size_t mark = FAt;
                FAt += 2;
                std::uint32_t low = 0;
                if (Hex4(low) && low >= 0xdc00 && low < 0xe000)
                    code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                else
                    FAt = mark;
            }
            Utf8(out, code);
            return true;
        }
        default:
            return false;
        }
    }

    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (FAt < FText.size()) {
            const char c = FText[FAt++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\')
                out += c;
            else if (!Escape(out))
                return false;
        }
        return false;
    }

    bool Array(TJson& out, int depth) {
        out.Kind = TJson::TKind::Array;
        ++FAt;
        if (Take(']')) return true;
        do {
            out.Items.emplace_back();
            if (!Value(out.Items.back(), depth + 1)) return false;
        } while (Take(','));
        return Take(']');
    }

    bool Object(TJson& out, int depth) {
        out.Kind = TJson::TKind::Object;
        ++FAt;
        if (Take('}')) return true;
        do {
            Skip();
            std::pair<std::string, TJson> member;
            if (!String(member.first) || !Take(':') || !Value(member.second, depth + 1)) return false;
            out.Members.push_back(std::move(member));
        } while (Take(','));
        return Take('}');
    }

    std::string_view FText;
    std::size_t FAt = 0;
};

} // namespace

const TJson* TJson::Find(std::string_view name) const {
    for (const auto& [key, value] : Members)
        if (key == name) return &value;
    return nullptr;
}

double TJson::NumberOr(std::string_view name, double fallback) const {
    const TJson* value = Find(name);
    return value && value->Kind == TKind::Number ? value->Number : fallback;
}

std::string_view TJson::StringOr(std::string_view name) const {
    const TJson* value = Find(name);
    return value && value->Kind == TKind::String ? std::string_view(value->String) : std::string_view();
}

bool TJson::IsTrue(std::string_view name) const {
    const TJson* value = Find(name);
    return value && value->Kind == TKind::Bool && value->Bool;
}

std::optional<TJson> ParseJson(std::string_view text) {
    TReader reader(text);
    TJson value;
    if (!reader.Value(value, 0) || !reader.AtEnd()) return std::nullopt;
    return value;
}

} // namespace quop
