// The one stored setting: the number of pages the print preview shows side by side, read at start-up and
// written back at the orderly end.
#pragma once

#include <optional>

#include "platform/Services.h"

namespace quorby {

// The largest preview page count the settings may hold.
constexpr int MAX_PREVIEW_PAGES = 2;

// A stored count the preview can use: 1 to MAX_PREVIEW_PAGES; anything else is absent (0).
int UsablePreviewPages(std::optional<int> stored);

// The stored count, 0 when absent or unusable; 0 without a store.
int LoadPreviewPages(Settings* settings);
// Nothing is written for a count that is absent (0), so a run that never changed it writes nothing, nor
// for the count the store already holds.
void SavePreviewPages(Settings* settings, int pages);

} // namespace quorby
