// The command route: a menu entry or shortcut asks its command's update handler along the route (view,
// document, frame, application, then the framework's own links) and runs the command at the first link
// that handles it.
#pragma once

#include <functional>
#include <vector>

#include "platform/framework/Commands.h"

namespace quorby {

class CommandRouter {
  public:
    // The links in order; a null link is passed over.
    void SetRoute(std::vector<CommandTarget*> route) { m_route = std::move(route); }

    // The update handler's answer; a command that no link handles is disabled.
    bool IsCommandEnabled(int id) const;
    // Runs the command when it is enabled.
    void RunCommand(int id) const;

  private:
    std::vector<CommandTarget*> m_route;
};

// The framework's last link: File Exit, and the pane commands, which are disabled because the one view
// is not split.
class FrameworkCommands final : public CommandTarget {
  public:
    // exit: sends the main window its close request.
    explicit FrameworkCommands(std::function<void()> exit) : m_exit(std::move(exit)) {}

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CmdUI& ui) override;

  private:
    std::function<void()> m_exit;
};

} // namespace quorby
