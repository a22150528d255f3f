// The built-in resources of the shell: the main frame's menu, accelerator keys, document string and icon,
// the application title and the About box template.
#pragma once

#include "core/Version.h"
#include "platform/framework/Application.h"

namespace quorby {

constexpr int IDR_MAINFRAME = 128;
constexpr int IDD_ABOUTBOX = 100;
constexpr int AFX_IDS_APP_TITLE = 57344;

// String 57344: the application's name.
inline constexpr std::string_view APP_TITLE_TEXT = APP_NAME;
// String 128: window title, document name, new-file name, filter name, filter extension, file type id
// and file type name.
inline constexpr std::string_view MAINFRAME_DOC_STRING =
    "Quorby\n\nQuorby\n\n\nQuorby.Document\nQuorby Document";

inline constexpr std::string_view ABOUT_CAPTION = "About Quorby";
inline constexpr std::string_view ABOUT_VERSION_TEXT = "Quorby Version D611";
static_assert(ABOUT_VERSION_TEXT.ends_with(VERSION_TEXT));
// Short enough for its line of 119 dialog units in the box's face, and in the faces Wine puts in its place.
inline constexpr std::string_view ABOUT_LEGAL_TEXT = "Free software, without warranty.";
// The face the box's template is laid out in (8 points, its fontPoints).
inline constexpr std::string_view ABOUT_FONT_FACE = "MS Sans Serif";

// Resource 128: menu, accelerators, document string and icon of the main frame.
const FrameResources& MainFrameResources();
// Template 100: the About box.
const DialogTemplate& AboutBoxTemplate();

} // namespace quorby
