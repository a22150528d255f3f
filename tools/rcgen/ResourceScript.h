// The Windows program's resource script, written from the shell's resource tables: menu, accelerators,
// string table, About box, icon, sound cues and version information.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/Resources/SoundResources.h"

namespace quorby::tools {

// The names of the binary files the script includes, inside its folder.
inline constexpr std::string_view ICON_FILE_NAME = "quorby.ico";
inline constexpr std::string_view MANIFEST_FILE_NAME = "quorby.exe.manifest";
std::string SoundFileName(int id);

// A string literal of the script: quotes doubled, backslashes, control and non-ASCII bytes escaped.
std::string RcString(std::string_view text);

// The application manifest: the program draws in device pixels on every monitor (per-monitor DPI
// awareness, version 2 where there is one), takes version 6 of the common controls and names the
// versions of Windows it was made for.
std::string BuildManifest();

// The script; folder: where the icon and cue files lie (absolute, with '/' separators).
std::string BuildResourceScript(std::string_view folder, std::span<const SoundResource> sounds);

} // namespace quorby::tools
