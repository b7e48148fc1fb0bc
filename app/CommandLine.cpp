#include "app/CommandLine.h"

#include "Version.h"

#include <array>

namespace quop {

namespace {

struct TLongOption {
    std::string_view Name;
    TCommand Command;
};

constexpr std::array<TLongOption, 3> LongOptions = {
    {{"help", TCommand::Help}, {"stop", TCommand::Stop}, {"version", TCommand::Version}}};

TCommandLine Misuse(std::string what) {
    return {TCommand::Misuse, "quop: " + std::move(what) + "; try 'quop --help'"};
}

// "--name" exactly or any prefix of one option's name only, as getopt_long takes them.
TCommandLine LongOption(std::string_view word) {
    const std::string_view name = word.substr(2);
    const TLongOption* found = nullptr;
    int matches = 0;
    for (const TLongOption& option : LongOptions) {
        if (option.Name == name) return {option.Command, {}};
        if (!name.empty() && option.Name.starts_with(name)) {
            found = &option;
            ++matches;
        }
    }
    if (name.find('=') != std::string_view::npos && matches == 0) {
        const std::string_view bare = name.substr(0, name.find('='));
        for (const TLongOption& option : LongOptions)
            if (!bare.empty() && option.Name.starts_with(bare))
                return Misuse("option '--" + std::string(option.Name) + "' takes no argument");
    }
    if (matches == 1) return {found->Command, {}};
    if (matches > 1) return Misuse("option '" + std::string(word) + "' is ambiguous");
    return Misuse("unrecognized option '" + std::string(word) + "'");
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
    bool optionsEnded = false;
    for (std::string_view word : arguments) {
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && word.starts_with("--")) {
            return LongOption(word);
        } else if (!optionsEnded && word.size() > 1 && word.starts_with('-')) {
            return Misuse("invalid option -- '" + std::string(word.substr(1, 1)) + "'");
        } else {
            return Misuse("unexpected argument '" + std::string(word) + "'");
        }
    }
    return {};
}

std::string HelpText() {
    return "Usage: quop [OPTION]\n"
           "A small frog that lives on your desktop.\n"
           "\n"
           "It falls onto the bottom of the screen and onto the top edges of windows, rides along\n"
           "when the window it sits on moves, and sits, hops, leaps, croaks or looks at you.\n"
           "Drag it with the left button and throw it; any other button opens its settings;\n"
           "a double-click sends it away. Every start is one more frog.\n"
           "\n"
           "      --stop     send every frog of yours on this display away, and exit\n"
           "      --help     display this help and exit\n"
           "      --version  output version information and exit\n"
           "\n"
           "Settings are saved in $XDG_CONFIG_HOME/quop/quop.cfg\n"
           "(~/.config/quop/quop.cfg when XDG_CONFIG_HOME is not set).\n"
           "Under Wayland it runs natively where the compositor lets it see the windows (KWin,\n"
           "sway, GNOME with the frog's Shell extension enabled), else through XWayland;\n"
           "elsewhere it needs an X display (DISPLAY).\n"
           "QUOP_BACKEND=x11 or QUOP_BACKEND=wayland chooses the backend.\n"
           "\n"
           "Exit status:\n"
           " 0  the frog was sent away (double-click, Remove, a close request or --stop),\n"
           "    or --stop, --help or --version did what was asked\n"
           " 1  something failed: no display, the display was lost, data missing, an error\n"
           "    while running, or a frog that --stop asked did not go\n"
           " 2  the command line was wrong, and nothing was done\n"
           "A fault in the program ends it by its signal (a shell shows 128 + the signal).\n";
}

std::string VersionText() {
    return "quop (Quop) " QUOP_VERSION "\n"
           "Copyright (c) 2026 The Quop developers\n"
           "License MIT: <https://opensource.org/license/mit>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

} // namespace quop
