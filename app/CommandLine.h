#pragma once
// The Linux program's command line, by GNU conventions: --help and --version (or an unambiguous
// abbreviation of either), "--" ends the options, and nothing else is accepted. The Windows
// program takes no options at all.

#include <string>
#include <string_view>
#include <vector>

namespace quop {

enum class TCommand { Run, Help, Version, Misuse };

struct TCommandLine {
    TCommand Command = TCommand::Run;
    std::string Error; // Misuse: one line for stderr, without the newline
};

// The arguments after the program's name, read in order: the first --help or --version decides,
// unless a word it cannot use comes before it.
TCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// What --help and --version print, each ending with a newline.
std::string HelpText();
std::string VersionText();

// The exit status for each command when it is not run: 0 for the texts, 2 for a misuse.
inline constexpr int MisuseStatus = 2;

} // namespace quop
