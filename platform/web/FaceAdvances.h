// The shipped faces' advance widths in font units (WEB_FONT_UNITS_PER_EM to the em), by Latin-1 code,
// written at build time (tools/web/face-advances.mjs) from the TrueType files the site's faces are cut
// from. The characters a canvas draws as nothing (control characters, the soft hyphen) have none.
#pragma once

#include <array>
#include <cstdint>

namespace quorby {

using FaceAdvances = std::array<std::uint16_t, 256>;

const FaceAdvances& ShippedFaceAdvances(bool bold);

} // namespace quorby
