#include "desktop/linux/OpenAddress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

// What the opener says on its message stream for an opener program that ends in each way.
TEST(OpenAddress, SaysWhenTheBrowserCannotBeStarted) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quop-opener-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto script = [&](const char* name, const char* body) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
        return path.string();
    };
    const struct {
        std::string Program;
        bool Started;
        const char* Says; // empty: nothing
    } cases[] = {
        {"/nonexistent/quop-no-such-opener", false,
         "quop: cannot start the browser (/nonexistent/quop-no-such-opener: No such file or directory); "
         "the page is https://a.example/?x=1\n"},
        {script("no-browser", "exit 3"), true, "ended with status 3); the page is https://a.example/?x=1\n"},
        {script("killed", "kill -9 $$"), true,
         "was ended by signal 9); the page is https://a.example/?x=1\n"},
        {script("opened", "exit 0"), true, ""},
    };
    for (const auto& c : cases) {
        std::FILE* messages = std::tmpfile();
        ASSERT_NE(messages, nullptr);
        {
            TAddressOpener opener(c.Program.c_str(), messages);
            EXPECT_EQ(opener.Open("https://a.example/?x=1"), c.Started) << c.Program;
            for (int i = 0; i < 500 && opener.Waiting(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                opener.Reap();
            }
            EXPECT_FALSE(opener.Waiting()) << c.Program << " did not end";
        }
        std::rewind(messages);
        std::string said;
        for (int ch = std::fgetc(messages); ch != EOF; ch = std::fgetc(messages))
            said += static_cast<char>(ch);
        std::fclose(messages);
        if (*c.Says == '\0') {
            EXPECT_EQ(said, "") << c.Program;
        } else {
            EXPECT_TRUE(said.starts_with("quop: cannot start the browser (")) << said;
            EXPECT_TRUE(said.ends_with(c.Says)) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace quop::test
