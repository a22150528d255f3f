// Numbers as the screens and the printout show them: plain decimal, no leading zeros or spaces.
#pragma once

#include <string>

namespace quorby {

std::string NumberText(int value);

} // namespace quorby
