/*
 * Resolves a command by asking the links in order, first for its enabling and then to run it.
 * RunCommand goes through IsCommandEnabled each time, so a shortcut cannot run what its update
 * handler has disabled.
 */
#include "platform/framework/CommandRouter.h"

namespace quorby {

namespace {

// The enabling an update handler asks for; enabled unless the handler says otherwise.
class EnableQuery final : public CmdUI {
  public:
    void Enable(bool on) override { m_enabled = on; }
    bool Enabled() const { return m_enabled; }

  private:
    bool m_enabled = true;
};

} // namespace

bool CommandRouter::IsCommandEnabled(int id) const {
    for (CommandTarget* target : m_route) {
        // A fresh query for each link, so that an answer set by a link that then declines the
        // command does not carry over.
        EnableQuery query;
        if (target != nullptr && target->OnUpdateCommand(id, query)) {
            return query.Enabled();
        }
    }
    return false;
}

void CommandRouter::RunCommand(int id) const {
    if (!IsCommandEnabled(id)) {
        return;
    }
    for (CommandTarget* target : m_route) {
        if (target != nullptr && target->OnCommand(id)) {
            return;
        }
    }
}

bool FrameworkCommands::OnCommand(int id) {
    if (id != ID_APP_EXIT) {
        return false;
    }
    // Exit counts as handled even without a callback.
    if (m_exit) {
        m_exit();
    }
    return true;
}

bool FrameworkCommands::OnUpdateCommand(int id, CmdUI& ui) {
    switch (id) {
    case ID_APP_EXIT:
        return true;
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        ui.Enable(false);
        return true;
    default:
        return false;
    }
}

} // namespace quorby
