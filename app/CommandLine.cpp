// The command line's rules: "--" ends the options, anything else that starts with '-' (or '/', where
// that starts an option) is an unknown option, an empty word names no file, and one FILE at most.
#include "app/CommandLine.h"

#include <array>
#include <string_view>

#include "core/Version.h"

namespace quorby {

namespace {

// The leading newline makes every error two lines: the fault, then this hint.
constexpr std::string_view kTryHelp = "\nTry 'quorby --help' for more information.\n";

// The toolkit's documented command-line options, each with one dash (two are accepted as well): those
// followed by a value, those with a value after '=', and those with none.
constexpr std::array<std::string_view, 15> kToolkitOptionsWithValue = {"-platform",
                                                                       "-platformpluginpath",
                                                                       "-platformtheme",
                                                                       "-plugin",
                                                                       "-qwindowgeometry",
                                                                       "-qwindowicon",
                                                                       "-qwindowtitle",
                                                                       "-session",
                                                                       "-display",
                                                                       "-geometry",
                                                                       "-title",
                                                                       "-icon",
                                                                       "-name",
                                                                       "-style",
                                                                       "-stylesheet"};
// "-style" and "-stylesheet" stand in both lists because they take their value either way: "-style
// x" is two words, "-style=x" is one.
constexpr std::array<std::string_view, 5> kToolkitOptionsWithEquals = {
    "-style", "-stylesheet", "-qmljsdebugger", "-dialogs", "-fontengine"};
constexpr std::array<std::string_view, 6> kToolkitFlags = {"-reverse", "-widgetcount", "-nograb",
                                                           "-dograb",  "-sync",        "-testability"};

template <std::size_t N> bool Contains(const std::array<std::string_view, N>& list, std::string_view name) {
    for (const std::string_view entry : list) {
        if (entry == name) {
            return true;
        }
    }
    return false;
}

// How many arguments a toolkit option takes up (itself and its value), or 0 when it is none.
std::size_t ToolkitOptionLength(std::string_view arg) {
    // Drops one dash, so "--platform" is looked up as "-platform". The size test leaves a bare
    // "--" whole.
    if (arg.size() > 2 && arg.substr(0, 2) == "--") {
        arg.remove_prefix(1);
    }
    // With '=' the value is part of the same word, so one argument is used up. Only the name
    // before '=' is looked up, and only in this list: "-style=x" gives 1, while "-platform=x"
    // gives 0 and is then reported as unknown.
    if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
        return Contains(kToolkitOptionsWithEquals, arg.substr(0, equals)) ? 1 : 0;
    }
    if (Contains(kToolkitFlags, arg)) {
        return 1;
    }
    // Gives 2 even when the value is missing at the end of the line; the caller's loop then simply
    // runs past the last argument and stops.
    return Contains(kToolkitOptionsWithValue, arg) ? 2 : 0;
}

// A lone '-' or '/' is a name.
bool IsOption(std::string_view arg, bool slashOptions) {
    // Without slashOptions a path such as "/tmp/a" is an operand.
    return arg.size() > 1 && (arg.front() == '-' || (slashOptions && arg.front() == '/'));
}

} // namespace

// Stops at the first bad word, but counts the files only after the loop, so "a b -x" reports the
// unknown "-x" and not the second file. After such an early return, operands may still hold names
// found before the error, so test error first.
CommandLine ParseCommandLine(const std::vector<std::string>& args, CommandLineRules rules) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" is swallowed. Once options have ended, a second "--" or a word like
        // "-x" falls through to the operands, while an empty word is still refused.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsOption(arg, rules.slashOptions)) {
            if (const std::size_t taken = rules.skipToolkitOptions ? ToolkitOptionLength(arg) : 0;
                taken > 0) {
                // The loop's own ++i adds the last step. For "-platform xcb game", taken is 2, i
                // goes from 0 to 1 here and then to 2, which is "game". The skipped value is never
                // examined, so it may start with '-' or be empty.
                i += taken - 1;
                continue;
            }
            line.error = "quorby: unknown option '" + arg + "'" + std::string(kTryHelp);
            return line;
        } else if (arg.empty()) {
            line.error = "quorby: an empty FILE name was given" + std::string(kTryHelp);
            return line;
        } else {
            line.operands.push_back(arg);
        }
    }
    if (line.operands.size() > 1) {
        // Cleared so that a refused line leaves no file to open.
        line.operands.clear();
        line.error = "quorby: only one FILE may be given" + std::string(kTryHelp);
    }
    return line;
}

// Ask this before ParseCommandLine, which knows none of these words and would report "--help" or
// "-V" as an unknown option. Other words are passed over without a check, so "-x --help" still
// gives Help. After "--" the same words are file names, hence the break.
InfoRequest FindInfoRequest(const std::vector<std::string>& args, bool slashOptions) {
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "--help" || arg == "-h" || (slashOptions && arg == "/?")) {
            return InfoRequest::Help;
        }
        if (arg == "--version" || arg == "-V") {
            return InfoRequest::Version;
        }
    }
    return InfoRequest::None;
}

std::string HelpText(bool toolkitOptions) {
    std::string text = "Usage: quorby [OPTION]... [FILE]\n"
                       "Train the recognition of prime numbers: click the one prime among seven numbers.\n"
                       "\n"
                       "FILE is opened as the game's document; nothing is read from it.\n"
                       "\n"
                       "  -h, --help     show this help and exit\n"
                       "  -V, --version  show the version and exit\n";
    if (toolkitOptions) {
        text += "\nStandard Qt options such as -platform and -display are understood as well.\n";
    }
    return text;
}

std::string VersionText() {
    // Starting from a std::string makes every + a string concatenation; two plain literals could
    // not be added.
    return std::string("quorby ") + PACKAGE_VERSION + " (version " + VERSION_TEXT + ")\n";
}

} // namespace quorby
