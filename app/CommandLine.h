#pragma once
// The Linux program's command line, by GNU conventions: --stop, --help and --version (or an
// unambiguous abbreviation of one), "--" ends the options, and nothing else is accepted. The
// Windows program takes --stop alone.

#include <string>
#include <string_view>
#include <vector>

namespace quop {

enum class TCommand { Run, Stop, Help, Version, Misuse };

struct TCommandLine {
    TCommand Command = TCommand::Run;
    std::string Error; // Misuse: one line for stderr, without the newline
};

// The arguments after the program's name, read in order: the first option decides, unless a word
// it cannot use comes before it.
TCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// What --help and --version print, each ending with a newline.
std::string HelpText();
std::string VersionText();

// The exit statuses, one meaning each (the manual page's EXIT STATUS): 0 for what ended as asked
// (the frog sent away, --stop, a text printed), FailureStatus when something failed (no display,
// the display lost, missing data, an error while running, a text not written, a frog that
// stayed), MisuseStatus for a wrong command line. A fault ends the program by its signal.
inline constexpr int FailureStatus = 1;
inline constexpr int MisuseStatus = 2;

} // namespace quop
