#include "platform/framework/PreviewPagesSetting.h"

#include "platform/framework/Application.h"
#include "platform/framework/FrameworkTexts.h"

namespace quorby {

int UsablePreviewPages(std::optional<int> stored) {
    return stored && *stored >= 1 && *stored <= MAX_PREVIEW_PAGES ? *stored : 0;
}

int LoadPreviewPages(Settings* settings) {
    return settings != nullptr
               ? UsablePreviewPages(settings->GetProfileInt(SETTINGS_SECTION, PREVIEW_PAGES_ENTRY))
               : 0;
}

// A store may write its whole file anew for one entry (an INI file loses its comments and other lines),
// so a count already stored is not written again.
void SavePreviewPages(Settings* settings, int pages) {
    if (settings != nullptr && pages != 0 &&
        settings->GetProfileInt(SETTINGS_SECTION, PREVIEW_PAGES_ENTRY) != pages) {
        settings->WriteProfileInt(SETTINGS_SECTION, PREVIEW_PAGES_ENTRY, pages);
    }
}

} // namespace quorby
