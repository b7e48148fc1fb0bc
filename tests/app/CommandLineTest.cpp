// The Linux command line: what each list of words asks for, and the texts the program prints.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace quop {
namespace {

TEST(CommandLine, EachListOfWords) {
    const struct {
        std::vector<std::string_view> Words;
        TCommand Expected;
        const char* ErrorNames; // Misuse: the error line names this
    } cases[] = {
        {{}, TCommand::Run, ""},
        {{"--help"}, TCommand::Help, ""},
        {{"--version"}, TCommand::Version, ""},
        {{"--he"}, TCommand::Help, ""},
        {{"--v"}, TCommand::Version, ""},
        {{"--stop"}, TCommand::Stop, ""},
        {{"--s"}, TCommand::Stop, ""},
        {{"--stop", "--help"}, TCommand::Stop, ""},
        {{"--stop=now"}, TCommand::Misuse, "'--stop' takes no argument"},
        {{"--stopall"}, TCommand::Misuse, "'--stopall'"},
        {{"frog", "--stop"}, TCommand::Misuse, "'frog'"},
        {{"--help", "--bogus"}, TCommand::Help, ""},
        {{"--version", "--help"}, TCommand::Version, ""},
        {{"--bogus"}, TCommand::Misuse, "'--bogus'"},
        {{"--bogus", "--help"}, TCommand::Misuse, "'--bogus'"},
        {{"--helpme"}, TCommand::Misuse, "'--helpme'"},
        {{"--help=yes"}, TCommand::Misuse, "'--help' takes no argument"},
        {{"--"}, TCommand::Run, ""},
        {{"---help"}, TCommand::Misuse, "'---help'"},
        {{"-h"}, TCommand::Misuse, "'h'"},
        {{"-x", "--help"}, TCommand::Misuse, "'x'"},
        {{"frog"}, TCommand::Misuse, "'frog'"},
        {{"-"}, TCommand::Misuse, "'-'"},
        {{"--", "--help"}, TCommand::Misuse, "'--help'"},
        {{""}, TCommand::Misuse, "''"},
    };
    for (const auto& c : cases) {
        std::string words;
        for (std::string_view word : c.Words) words += "[" + std::string(word) + "]";
        const TCommandLine line = ParseCommandLine(c.Words);
        EXPECT_EQ(line.Command, c.Expected) << words;
        if (c.Expected != TCommand::Misuse) {
            EXPECT_EQ(line.Error, "") << words;
            continue;
        }
        EXPECT_NE(line.Error.find(c.ErrorNames), std::string::npos) << words << ": " << line.Error;
        EXPECT_TRUE(line.Error.starts_with("quop: ")) << line.Error;
        EXPECT_NE(line.Error.find("quop --help"), std::string::npos) << "points to the help: " << line.Error;
        EXPECT_EQ(line.Error.find('\n'), std::string::npos) << "one line: " << line.Error;
    }
}

TEST(CommandLine, TheTextsSayWhatAUserNeeds) {
    const std::string help = HelpText();
    for (const char* part : {"Usage: quop [OPTION]", "--help", "--version", "--stop",
                             "$XDG_CONFIG_HOME/quop/quop.cfg", "~/.config/quop/quop.cfg", "Exit status:"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // Each status is listed once, with one meaning: the statuses the program uses and no other.
    std::string listed; // the status at the head of each line of the table, in order
    std::istringstream lines(help.substr(help.find("Exit status:")));
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 4 && line[0] == ' ' && std::isdigit(static_cast<unsigned char>(line[1])) &&
            line.substr(2, 2) == "  ")
            listed += line[1];
    EXPECT_EQ(listed, "0" + std::to_string(FailureStatus) + std::to_string(MisuseStatus));
    EXPECT_NE(help.find(" 2  the command line was wrong"), std::string::npos);
    EXPECT_TRUE(help.ends_with('\n'));

    const std::string version = VersionText();
    EXPECT_TRUE(version.starts_with("quop (Quop) " QUOP_TEST_VERSION "\n")) << version;
    EXPECT_NE(version.find("MIT"), std::string::npos);
}

} // namespace
} // namespace quop
