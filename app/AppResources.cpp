/*
 * Builds the main frame's resources and the About box template from constant tables. Each is a
 * function-local static, built on the first call and returned by reference from then on, so a
 * caller may keep its address. The About template takes its icon from the frame's resources, so
 * asking for the box first builds those too.
 */
#include "app/AppResources.h"

#include <array>

#include "app/Resources/IconResource.h"

namespace quorby {

namespace {

// The text after a tab only displays the key; the key works through its row in kAccelerators, so
// change both together.
constexpr std::array<MenuItem, 5> kFileMenu{{
    {"", 0}, // the menu starts with a separator
    {"&Print...\tCtrl+P", ID_FILE_PRINT},
    {"Print Pre&view", ID_FILE_PRINT_PREVIEW},
    {"", 0},
    {"E&xit", ID_APP_EXIT},
}};

constexpr std::array<MenuItem, 1> kHelpMenu{{
    {"&About Quorby...", ID_APP_ABOUT},
}};

constexpr std::array<Menu, 2> kMenuBar{{
    {"&File", kFileMenu},
    {"&Help", kHelpMenu},
}};

// Several commands have two rows: Ctrl+Z and Alt+Backspace both send ID_EDIT_UNDO. Keep the array
// size equal to the rows, since a larger one would add all-zero entries at the end.
constexpr std::array<Accelerator, 14> kAccelerators{{
    {FCONTROL, 'N', ID_FILE_NEW},
    {FCONTROL, 'O', ID_FILE_OPEN},
    {FCONTROL, 'S', ID_FILE_SAVE},
    {FCONTROL, 'P', ID_FILE_PRINT},
    {FCONTROL, 'Z', ID_EDIT_UNDO},
    {FALT, VK_BACK, ID_EDIT_UNDO},
    {FCONTROL, 'X', ID_EDIT_CUT},
    {FSHIFT, VK_DELETE, ID_EDIT_CUT},
    {FCONTROL, 'C', ID_EDIT_COPY},
    {FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {FCONTROL, 'V', ID_EDIT_PASTE},
    {FSHIFT, VK_INSERT, ID_EDIT_PASTE},
    {0, VK_F6, ID_NEXT_PANE},
    {FSHIFT, VK_F6, ID_PREV_PANE},
}};

// Positions in dialog units: left, top, right, bottom.
constexpr std::array<DialogControl, 4> kAboutControls{{
    {ControlKind::Icon, "", Rect{11, 17, 11 + 20, 17 + 20}, 0},
    {ControlKind::Text, ABOUT_VERSION_TEXT, Rect{40, 10, 40 + 119, 10 + 8}, 0, SS_NOPREFIX | WS_GROUP},
    {ControlKind::Text, ABOUT_LEGAL_TEXT, Rect{40, 25, 40 + 119, 25 + 8}, 0, WS_GROUP},
    {ControlKind::DefaultButton, "OK", Rect{178, 7, 178 + 50, 7 + 14}, IDOK, WS_TABSTOP | WS_GROUP},
}};

} // namespace

const FrameResources& MainFrameResources() {
    static const FrameResources resources{kMenuBar, kAccelerators, MAINFRAME_DOC_STRING, MainIconImages()};
    return resources;
}

const DialogTemplate& AboutBoxTemplate() {
    static const DialogTemplate about{ABOUT_CAPTION, 235, 55, 8, kAboutControls, MainFrameResources().icon};
    return about;
}

} // namespace quorby
