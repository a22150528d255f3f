// quorby-render's printed pages: the instructions or the results page, printed to a PDF file through the
// real print framework, or drawn as operation lines on a page rectangle with a fixed line height.
#pragma once

#include <string_view>
#include <vector>

namespace quorby {

// True when the command line asks for a printed page (it names --page).
bool WantsPrintedPage(const std::vector<std::string_view>& args);

// Runs the printed-page command line; returns the process's exit status.
int RenderPrintedPage(int argc, char** argv, const std::vector<std::string_view>& args);

extern const char* const PRINT_RENDER_USAGE;

} // namespace quorby
