#include "desktop/linux/OpenAddress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quop::test {
namespace {

TEST(OpenAddress, OnlyPlainHttpsAddressesAreOpened) {
    const struct {
        const char* Address;
        bool Openable;
    } cases[] = {
        {"https://www.paypal.com/donate?business=a%40b.example", true},
        {"https://x", true},
        {"https://", false},
        {"http://www.example.com", false},
        {"HTTPS://www.example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://a.example/ b", false},
        {"https://a.example/\nb", false},
        {"https://a.example/\x7f", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOpenableAddress(c.Address), c.Openable) << c.Address;
}

// The browser is started without a shell: whatever the address holds reaches it as one argument.
TEST(OpenAddress, TheAddressIsOneArgumentAndNoShellReadsIt) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quop-open-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "fake-open";
    const std::filesystem::path record = dir / "arguments";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << record.string()
            << ".tmp'\n"
            << "mv '" << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    chmod(script.c_str(), 0755);
    const std::string address = "https://a.example/?q=$(touch${IFS}pwned);x=`id`&y='z'";
    {
        TAddressOpener opener(script.c_str());
        EXPECT_TRUE(opener.Open(address));
        EXPECT_FALSE(opener.Open("http://refused.example"));
        for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    std::stringstream seen;
    seen << in.rdbuf();
    EXPECT_EQ(seen.str(), "[" + address + "]\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    std::filesystem::remove_all(dir);
}

TEST(OpenAddress, AMissingProgramIsAFailureNotACrash) {
    TAddressOpener opener("/nonexistent/quop-no-such-opener");
    EXPECT_FALSE(opener.Open("https://a.example"));
}

} // namespace
} // namespace quop::test
