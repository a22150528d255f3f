// The framework's own names and texts: the settings entry, the new document's name, the file dialogs'
// filter, the messages of the document commands and the complaint about an unusable test time.
#pragma once

#include <string_view>

namespace quorby {

inline constexpr std::string_view SETTINGS_SECTION = "Settings";
inline constexpr std::string_view PREVIEW_PAGES_ENTRY = "PreviewPages";
inline constexpr std::string_view UNTITLED_NAME = "Untitled";
inline constexpr std::string_view ALL_FILES_FILTER = "All Files (*.*)";
inline constexpr std::string_view FAILED_EMPTY_DOC_TEXT = "Failed to create empty document.";

// The messages of the document commands, in UTF-8; %1 is a file's name as the user reads it, %2 why.
inline constexpr std::string_view CANNOT_OPEN_TEXT = "Cannot open the file \"%1\".\n%2";
inline constexpr std::string_view CANNOT_SAVE_TEXT = "Cannot save the file \"%1\".\n%2";
inline constexpr std::string_view REPLACE_QUESTION_TEXT = "%1 already exists.\nDo you want to replace it?";
inline constexpr std::string_view SAVE_OVER_OPENED_TEXT =
    "The document was opened from \"%1\"; saving it there would empty that file.\nChoose another name.";
inline constexpr std::string_view NOT_REGULAR_FILE_TEXT = "It is not a regular file.";

// When the tests' fixed time is unusable (on the terminal, or in the web page's message box); %1 is the
// variable or the page's parameter, %2 its value, in UTF-8.
inline constexpr std::string_view BAD_TEST_TIME_TEXT =
    "%1=\"%2\" is not a whole number of seconds; the clock is not fixed";

} // namespace quorby
