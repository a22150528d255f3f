// What the command line's operands ask the framework for at start-up: none, File New; one file name,
// File Open of that file. Options are the program's own business and are gone by then.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/Application.h"

namespace quorby {

CommandLineInfo ShellCommandFor(const std::vector<std::string>& operands);

} // namespace quorby
