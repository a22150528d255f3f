// What the frame's menus and shortcuts ask of the command route.
#pragma once

namespace quorby {

class CommandRouter {
  public:
    virtual ~CommandRouter() = default;
    // The update handlers' answer; a command that nobody handles is disabled.
    virtual bool IsCommandEnabled(int id) = 0;
    // Runs the command when it is enabled.
    virtual void RunCommand(int id) = 0;
};

} // namespace quorby
