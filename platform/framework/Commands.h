// Command ids and the command route: each link (view, document, frame, application) may handle a command
// and answer its update handler.
#pragma once

namespace quorby {

// Command ids, with the framework's values.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;

// The enabling of one command, asked before its menu opens and before its shortcut runs.
class CmdUI {
  public:
    virtual ~CmdUI() = default;
    virtual void Enable(bool on) = 0;
};

// One link of the command route (view, then document, frame, application).
class CommandTarget {
  public:
    virtual ~CommandTarget() = default;
    // Runs the command when this target handles it; true when it did.
    virtual bool OnCommand(int id) {
        (void)id;
        return false;
    }
    // Runs the update handler of the command; true when this target handles the command at all. A command
    // that no target handles is disabled.
    virtual bool OnUpdateCommand(int id, CmdUI& ui) {
        (void)id;
        (void)ui;
        return false;
    }
};

} // namespace quorby
