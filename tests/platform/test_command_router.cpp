// The command route on recording links: which link's update handler answers, which link runs the
// command, and the framework's own last link.
#include <gtest/gtest.h>

#include "platform/framework/CommandRouter.h"
#include "platform/testing/EventLog.h"

namespace quorby {
namespace {

using Lines = std::vector<std::string>;

// Handles one command id, enabled or not, and logs "<name> update|run <id>".
class Link final : public CommandTarget {
  public:
    Link(EventLog& log, std::string name, int id, bool enabled)
        : m_log(log), m_name(std::move(name)), m_id(id), m_enabled(enabled) {}

    bool OnCommand(int id) override {
        if (id != m_id) {
            return false;
        }
        m_log.Add(m_name + " run " + std::to_string(id));
        return true;
    }
    bool OnUpdateCommand(int id, CmdUI& ui) override {
        if (id != m_id) {
            return false;
        }
        m_log.Add(m_name + " update " + std::to_string(id));
        if (!m_enabled) {
            ui.Enable(false);
        }
        return true;
    }

  private:
    EventLog& m_log;
    std::string m_name;
    int m_id;
    bool m_enabled;
};

TEST(CommandRouter, TheFirstLinkThatHandlesACommandDecidesAndRunsIt) {
    EventLog log;
    Link view(log, "view", 1, true);
    Link document(log, "document", 2, false);
    Link frame(log, "frame", 1, true); // behind the view: never asked for 1
    Link app(log, "app", 3, true);
    FrameworkCommands framework([&log] { log.Add("exit"); });
    CommandRouter router;
    router.SetRoute({&view, nullptr, &document, &frame, &app, &framework});

    struct Case {
        int id;
        bool enabled;
        Lines log; // of IsCommandEnabled, then of RunCommand
    };
    const std::vector<Case> cases{
        {1, true, {"view update 1", "view update 1", "view run 1"}},
        {2, false, {"document update 2", "document update 2"}},
        {3, true, {"app update 3", "app update 3", "app run 3"}},
        {ID_APP_EXIT, true, {"exit"}},
        {ID_NEXT_PANE, false, {}},
        {ID_PREV_PANE, false, {}},
        {ID_EDIT_COPY, false, {}}, // no link handles it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        log.Clear();
        EXPECT_EQ(router.IsCommandEnabled(c.id), c.enabled);
        router.RunCommand(c.id);
        EXPECT_EQ(log.Lines(), c.log);
    }
}

TEST(CommandRouter, AnEmptyRouteDisablesEverything) {
    CommandRouter router;
    EXPECT_FALSE(router.IsCommandEnabled(ID_APP_EXIT));
    router.RunCommand(ID_APP_EXIT); // nothing to run, nothing happens
}

} // namespace
} // namespace quorby
