// The messages of the print framework: what the user reads when a page went to a file or did not print.
#pragma once

#include <string_view>

namespace quorby {

// Followed by the file's path.
inline constexpr std::string_view PRINT_SAVED_AS_PDF_TEXT =
    "No printer is installed, so the page was saved as a PDF file:\n";
// Followed by the printer's name or the file's path.
inline constexpr std::string_view PRINT_FAILED_TEXT = "The page could not be printed to ";
// Where no printer is installed and the back end has no file to print to instead.
inline constexpr std::string_view NO_PRINTER_TEXT = "No printer is installed, so the page cannot be printed.";
// Followed by why (the loader's own words, with the path tried last).
inline constexpr std::string_view PRINT_MODULE_MISSING_TEXT =
    "Printing is not available: a part of Quorby that printing needs could not be loaded. Reinstalling "
    "Quorby should mend it.\n\n";

inline constexpr std::string_view PREVIEW_TITLE = "Print Preview";
inline constexpr std::string_view PREVIEW_PRINT = "&Print...";
inline constexpr std::string_view PREVIEW_ZOOM_IN = "Zoom &In";
inline constexpr std::string_view PREVIEW_ZOOM_OUT = "Zoom O&ut"; // Alt+O is One Page's
inline constexpr std::string_view PREVIEW_ONE_PAGE = "&One Page";
inline constexpr std::string_view PREVIEW_TWO_PAGES = "&Two Pages";
inline constexpr std::string_view PREVIEW_CLOSE = "&Close";

// The file a printout goes to when no printer is installed, in the user's documents folder (or home).
inline constexpr std::string_view DEFAULT_PDF_NAME = "quorby-print.pdf";

} // namespace quorby
