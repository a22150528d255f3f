// The view's handlers: what their client surfaces recorded is shown once, when the outermost ends, and
// before each cue that may sound.
#include <gtest/gtest.h>

#include "platform/framework/ViewHandlers.h"
#include "platform/testing/EventLog.h"
#include "platform/testing/RecordingSoundPlayer.h"

namespace quorby {
namespace {

class ViewHandlersTest : public testing::Test {
  protected:
    EventLog log;
    RecordingSoundPlayer sound{log};
    ViewHandlers handlers{[this] { log.Add("show"); }};
};

// A box's loop inside a handler runs handlers of its own: their ends show nothing yet.
TEST_F(ViewHandlersTest, TheOutermostHandlerShowsAtItsEnd) {
    EXPECT_FALSE(handlers.Running());
    {
        const ViewHandlers::Scope outer(handlers);
        {
            const ViewHandlers::Scope inner(handlers);
            EXPECT_TRUE(handlers.Running());
        }
        EXPECT_TRUE(handlers.Running());
        EXPECT_TRUE(log.Lines().empty()) << log.Joined();
    }
    EXPECT_FALSE(handlers.Running());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"show"});
}

TEST_F(ViewHandlersTest, ACueComesAfterWhatWasDrawnBeforeIt) {
    handlers.SetSoundPlayer(&sound);
    {
        const ViewHandlers::Scope handler(handlers);
        handlers.PlayCue(3);
    }
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"show", "sound 3", "show"}));
}

// Sound off, a cue returns at once: the drawing before it goes out with the rest, in one showing.
TEST_F(ViewHandlersTest, ASilentCueShowsNothingEarly) {
    class SilentPlayer final : public RecordingSoundPlayer {
      public:
        using RecordingSoundPlayer::RecordingSoundPlayer;
        bool Silent() const override { return true; }
    } silent{log};
    handlers.SetSoundPlayer(&silent);
    {
        const ViewHandlers::Scope handler(handlers);
        handlers.PlayCue(3);
    }
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"sound 3", "show"}));
}

} // namespace
} // namespace quorby
