/*
 * Turns the operands into a start-up request; the first names the file and later ones are ignored.
 */
#include "platform/framework/CommandLine.h"

namespace quorby {

CommandLineInfo ShellCommandFor(const std::vector<std::string>& operands) {
    CommandLineInfo info;
    if (!operands.empty()) {
        info.m_nShellCommand = CommandLineInfo::Shell::FileOpen;
        info.m_strFileName = operands.front();
    }
    return info;
}

} // namespace quorby
