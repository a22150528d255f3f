// The program's version: the text shown in the caption, the About box and the printed header, and the
// numeric version of the package.
#pragma once

namespace quorby {

inline constexpr const char* VERSION_TEXT = "D611";
inline constexpr const char* PACKAGE_VERSION = "1.0.0.1";
inline constexpr const char* APP_NAME = "Quorby";

} // namespace quorby
