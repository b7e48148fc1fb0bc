// The donation page's address: https only, to a plain host, with the account encoded so that no
// byte of it can change the address.

#include "settings/DonationAddress.h"
#include "settings/Form2.h"

#include <gtest/gtest.h>

namespace quop::test {
namespace {

TEST(DonationAddress, DefaultSettings) {
    EXPECT_EQ(DonationPageAddress("www.paypal.com", "donate@quop.example"),
              "https://www.paypal.com/cgi-bin/webscr?cmd=_xclick&business=donate%40quop%2eexample"
              "&item_name=Donations%20for%20Quop&no_shipping=0&no_note=1&tax=0&currency_code=EUR"
              "&bn=PP%2dDonationsBF&charset=UTF%2d8");
}

TEST(DonationAddress, BuildUsesTheConfiguredHostAndAccount) {
    EXPECT_EQ(TForm2::DonationAddress(), DonationPageAddress(QUOP_DONATION_HOST, QUOP_DONATION_ACCOUNT));
    // A build that names no account has no page, so its dialog offers none.
    const bool named = std::string_view(QUOP_DONATION_ACCOUNT) != "";
    EXPECT_EQ(TForm2::DonationAddress().starts_with("https://" QUOP_DONATION_HOST "/cgi-bin/webscr?"), named);
    EXPECT_EQ(TForm2::DonationAddress().empty(), !named);
}

TEST(DonationAddress, NoAccountNoPage) {
    EXPECT_EQ(DonationPageAddress("www.paypal.com", ""), "");
}

struct TEncodingCase {
    std::string Text;
    std::string Encoded;
};

class PercentEncoding : public ::testing::TestWithParam<TEncodingCase> {};

TEST_P(PercentEncoding, LeavesOnlyUnreservedBytes) {
    EXPECT_EQ(PercentEncode(GetParam().Text), GetParam().Encoded);
}

INSTANTIATE_TEST_SUITE_P(Accounts, PercentEncoding,
                         ::testing::Values(TEncodingCase{"a.b@c.d", "a%2eb%40c%2ed"},
                                           TEncodingCase{"AZaz09_~-", "AZaz09_~-"},
                                           TEncodingCase{"x&cmd=_donations#y", "x%26cmd%3d_donations%23y"},
                                           TEncodingCase{"a+b c/d?e%f", "a%2bb%20c%2fd%3fe%25f"},
                                           TEncodingCase{"\r\n\t", "%0d%0a%09"},
                                           TEncodingCase{std::string("\0\x7f\x80\xff", 4), "%00%7f%80%ff"},
                                           TEncodingCase{"m\xc3\xa9l@q.example", "m%c3%a9l%40q%2eexample"},
                                           TEncodingCase{"", ""}));

TEST(DonationAddress, OddAccountStaysInsideTheBusinessValue) {
    const std::string address = DonationPageAddress("www.paypal.com", "evil&cmd=x@a.b#frag");
    EXPECT_EQ(address.substr(0, address.find("&item_name")),
              "https://www.paypal.com/cgi-bin/webscr?cmd=_xclick&business=evil%26cmd%3dx%40a%2eb%23frag");
}

// Three labels of 63 letters and one of the given length: 253 characters for 61.
std::string LongHost(std::size_t lastLabel) {
    const std::string label(63, 'a');
    return label + "." + label + "." + label + "." + std::string(lastLabel, 'b');
}

struct THostCase {
    std::string Host;
    bool Plain;
};

class HostNames : public ::testing::TestWithParam<THostCase> {};

TEST_P(HostNames, OnlyPlainHostNamesGiveAnAddress) {
    EXPECT_EQ(IsPlainHostName(GetParam().Host), GetParam().Plain);
    EXPECT_EQ(DonationPageAddress(GetParam().Host, "a@b.c").empty(), !GetParam().Plain);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, HostNames,
    ::testing::Values(THostCase{"www.paypal.com", true}, THostCase{"localhost", true},
                      THostCase{"a-b.example", true}, THostCase{"x1.y2.z3", true},
                      THostCase{std::string(63, 'a') + ".com", true},
                      THostCase{std::string(64, 'a') + ".com", false}, THostCase{LongHost(61), true},
                      THostCase{LongHost(62), false}, THostCase{"", false}, THostCase{".", false},
                      THostCase{"a..b", false}, THostCase{"a.b.", false}, THostCase{".a.b", false},
                      THostCase{"-a.com", false}, THostCase{"a-.com", false}, THostCase{"evil.com/x", false},
                      THostCase{"user@evil.com", false}, THostCase{"evil.com:8080", false},
                      THostCase{"evil.com?", false}, THostCase{"a b.com", false},
                      THostCase{"ex\xc3\xa4mple.com", false}, THostCase{"javascript:alert(1)", false}));

} // namespace
} // namespace quop::test
