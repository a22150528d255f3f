// The frame's accelerator keys as the page delivers keys: the command of a key with its modifiers.
#pragma once

#include <span>

#include "platform/framework/Resources.h"

namespace quorby {

// The command of the first entry for the key with exactly these modifiers (FSHIFT, FCONTROL, FALT);
// 0 when there is none.
int FindAccelerator(std::span<const Accelerator> table, unsigned modifiers, unsigned key);

} // namespace quorby
