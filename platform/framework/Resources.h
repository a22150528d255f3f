// The resources a frame and its dialogs are built from: menus, accelerator keys, icon images, the
// document string and dialog templates.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/VirtualKeys.h"

namespace quorby {

// One menu entry; a command id of 0 is a separator.
struct MenuItem {
    std::string_view text; // '&' marks the access letter, '\t' separates the shortcut text
    int id = 0;
};

struct Menu {
    std::string_view title;
    std::span<const MenuItem> items;
};

// Accelerator modifier flags, with the window system's values.
constexpr unsigned FSHIFT = 0x04;
constexpr unsigned FCONTROL = 0x08;
constexpr unsigned FALT = 0x10;

struct Accelerator {
    unsigned modifiers = 0; // FSHIFT, FCONTROL, FALT
    unsigned key = 0;       // virtual key ('A'..'Z' for letters)
    int id = 0;
};

// One image of an icon: 16 colours, one palette index per pixel, rows from the top.
struct IconImage {
    int width = 0;
    int height = 0;
    std::span<const Color> palette;       // 16 colours
    std::span<const std::uint8_t> pixels; // width * height indices
    std::span<const std::uint8_t> mask;   // width * height, 1 = transparent; empty: opaque
};

// The resources a document template names by its resource id.
struct FrameResources {
    std::span<const Menu> menus;
    std::span<const Accelerator> accelerators;
    // Seven parts separated by '\n': window title, document name, new-file name, filter name, filter
    // extension, file type id, file type name.
    std::string_view documentString;
    std::span<const IconImage> icon;
};

// A dialog template in dialog units.
enum class ControlKind { Icon, Text, DefaultButton, Button };

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Control style bits beyond a control's kind, with the window system's values.
constexpr std::uint32_t WS_GROUP = 0x00020000;    // starts a group of the dialog's keyboard navigation
constexpr std::uint32_t WS_TABSTOP = 0x00010000;  // Tab stops at it
constexpr std::uint32_t SS_NOPREFIX = 0x00000080; // '&' in a static text is shown, not an access mark

struct DialogControl {
    ControlKind kind = ControlKind::Text;
    std::string_view text;
    Rect box; // left, top, right, bottom in dialog units
    int id = 0;
    std::uint32_t style = 0; // WS_GROUP, WS_TABSTOP, SS_NOPREFIX
};

struct DialogTemplate {
    std::string_view caption;
    int width = 0; // dialog units
    int height = 0;
    int fontPoints = 8;
    std::span<const DialogControl> controls;
    std::span<const IconImage> icon; // the picture of an Icon control
};

} // namespace quorby
