#include "settings/DonationAddress.h"

namespace quop {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '~' || c == '-';
}

} // namespace

std::string PercentEncode(std::string_view text) {
    constexpr char hex[] = "0123456789abcdef";
    std::string encoded;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return encoded;
}

std::string DonationPageAddress(std::string_view host, std::string_view account) {
    if (!IsPlainHostName(host) || account.empty()) return {};
    std::string address = "https://";
    address += host;
    address += "/cgi-bin/webscr?cmd=_xclick&business=";
    address += PercentEncode(account);
    address += "&item_name=Donations%20for%20Quop&no_shipping=0&no_note=1&tax=0&currency_code=EUR"
               "&bn=PP%2dDonationsBF&charset=UTF%2d8";
    return address;
}

} // namespace quop
