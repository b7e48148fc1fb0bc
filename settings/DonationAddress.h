#pragma once
// The address of the donation page on the payment service.

#include <string>
#include <string_view>

namespace quop {

// A plain host name: dot-separated labels of 1 to 63 letters, digits and inner hyphens, 253
// characters at most. Nothing else can reach the browser as the host.
constexpr bool IsPlainHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t labelStart = 0;
    for (std::size_t i = 0; i <= host.size(); ++i) {
        const bool end = i == host.size() || host[i] == '.';
        if (end) {
            const std::size_t length = i - labelStart;
            if (length == 0 || length > 63) return false;
            if (host[labelStart] == '-' || host[i - 1] == '-') return false;
            labelStart = i + 1;
            continue;
        }
        const char c = host[i];
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!allowed) return false;
    }
    return true;
}

// Every byte outside [A-Za-z0-9_~-] as "%" and two lower-case hex digits ("@" gives "%40", "." "%2e"),
// so no byte of the text can change the address's structure.
std::string PercentEncode(std::string_view text);

// "https://<host>/cgi-bin/webscr?cmd=_xclick&business=<account, encoded>&..." for donations in euros;
// empty when the host is not a plain host name or there is no account (no page to open).
std::string DonationPageAddress(std::string_view host, std::string_view account);

} // namespace quop
