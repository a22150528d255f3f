// The operands of the quorby command line and its usage errors. The check can run before Qt has taken
// its own options out, so that an unknown option is reported even where no display can be opened.
#pragma once

#include <string>
#include <vector>

namespace quorby {

struct CommandLine {
    std::vector<std::string> operands; // at most one: the file to open
    std::string error;                 // the usage error's text (two lines), empty when there is none
};

// args without the program's name. With skipToolkitOptions the toolkit's documented options (and the
// value that follows one of them) are passed over, as before the toolkit has taken them out.
CommandLine ParseCommandLine(const std::vector<std::string>& args, bool skipToolkitOptions);

} // namespace quorby
