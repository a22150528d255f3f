// The stored preview page count at the orderly end: written only when there is one and the store does
// not hold it already.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/framework/FrameworkTexts.h"
#include "platform/framework/PreviewPagesSetting.h"
#include "platform/testing/MemorySettings.h"

namespace quorby {
namespace {

TEST(PreviewPagesSetting, IsWrittenOnlyWhenThereIsOneAndItDiffersFromTheStoredOne) {
    struct Case {
        std::optional<std::string> stored; // the entry's raw text; empty when absent
        int pages;
        std::optional<std::string> after;
        int writes;
    };
    const Case cases[] = {
        {std::nullopt, 0, std::nullopt, 0},
        {std::nullopt, 2, "2", 1},
        {"2", 2, "2", 0},
        {"1", 2, "2", 1},
        {"abc", 1, "1", 1},
        {"7", 0, "7", 0},
    };
    for (const Case& c : cases) {
        const std::string name = c.stored.value_or("<absent>") + " -> " + std::to_string(c.pages);
        EventLog log;
        MemorySettings settings(log);
        if (c.stored) {
            settings.SetRaw(SETTINGS_SECTION, PREVIEW_PAGES_ENTRY, *c.stored);
        }
        SavePreviewPages(&settings, c.pages);
        EXPECT_EQ(settings.Raw(SETTINGS_SECTION, PREVIEW_PAGES_ENTRY), c.after) << name;
        EXPECT_EQ(settings.WriteCount(), c.writes) << name;
    }
    SavePreviewPages(nullptr, 2); // no store: nothing to do
}

} // namespace
} // namespace quorby
