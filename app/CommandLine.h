// The quorby command line: its operands, its usage errors and the two questions it answers (--help and
// --version). One rule for both programs; the Windows one also takes '/' as the start of an option, as
// Windows programs do. The check can run before Qt has taken its own options out, so that an unknown
// option is reported even where no display can be opened.
#pragma once

#include <string>
#include <vector>

namespace quorby {

// Exit status of a refused command line.
constexpr int EXIT_USAGE = 2;

struct CommandLine {
    std::vector<std::string> operands; // at most one: the file to open
    std::string error;                 // the usage error's text (two lines), empty when there is none
};

struct CommandLineRules {
    // The toolkit's documented options (and the value that follows one of them) are passed over, as
    // before the toolkit has taken them out.
    bool skipToolkitOptions = false;
    // A word that starts with '/' is an option too.
    bool slashOptions = false;
};

// args without the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args, CommandLineRules rules);

enum class InfoRequest { None, Help, Version };

// --help (-h, and /? with slash options) or --version (-V) anywhere before "--"; the first one counts.
InfoRequest FindInfoRequest(const std::vector<std::string>& args, bool slashOptions);

// The answers; toolkitOptions: the program also takes the toolkit's standard options.
std::string HelpText(bool toolkitOptions);
std::string VersionText();

} // namespace quorby
