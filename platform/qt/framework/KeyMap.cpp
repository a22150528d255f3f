/*
 * Translates key codes in both directions. Letters, digits and function keys are converted by
 * arithmetic, and the rest are looked up in one table that is searched by either column.
 * ShortcutFor uses the reverse direction to turn an accelerator entry into a Qt key sequence.
 */
#include "platform/qt/framework/KeyMap.h"

#include <array>
#include <utility>

namespace quorby {

namespace {

// Keys whose virtual key is not simply their character.
constexpr std::array<std::pair<int, unsigned>, 26> kSpecialKeys{{
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
}};

// Virtual keys stop at F24 while Qt's go on to F35; the higher ones fall through to the table and
// give 0.
constexpr int kFunctionKeys = 24;

} // namespace

unsigned VirtualKeyFromQt(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<unsigned>(qtKey); // Qt's values are the upper-case ASCII codes, as are VKs
    }
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) {
        // Both sides number the function keys consecutively, so the distance from F1 carries over:
        // Key_F5 is 4 past Key_F1 and becomes VK_F1 + 4.
        return VK_F1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    }
    for (const auto& [key, vk] : kSpecialKeys) {
        if (key == qtKey) {
            return vk;
        }
    }
    return 0;
}

int QtKeyFromVirtualKey(unsigned virtualKey) {
    // Only upper-case codes stand for letters. The code of a lower-case 'p' is the same number as
    // VK_F1, so it would come out as a function key.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return static_cast<int>(virtualKey);
    }
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + kFunctionKeys) {
        return Qt::Key_F1 + static_cast<int>(virtualKey - VK_F1);
    }
    for (const auto& [key, vk] : kSpecialKeys) {
        if (vk == virtualKey) {
            return key; // the first Qt key of a virtual key is its main one (Return before Enter)
        }
    }
    return 0;
}

QKeySequence ShortcutFor(const Accelerator& accelerator) {
    // Starts with no modifiers and gathers one per flag: FCONTROL and FSHIFT with the key 'S' give
    // Ctrl+Shift+S. Other flag bits are ignored.
    Qt::KeyboardModifiers modifiers;
    if ((accelerator.modifiers & FSHIFT) != 0) {
        modifiers |= Qt::ShiftModifier;
    }
    if ((accelerator.modifiers & FCONTROL) != 0) {
        modifiers |= Qt::ControlModifier;
    }
    if ((accelerator.modifiers & FALT) != 0) {
        modifiers |= Qt::AltModifier;
    }
    return QKeySequence(
        QKeyCombination(modifiers, static_cast<Qt::Key>(QtKeyFromVirtualKey(accelerator.key))));
}

} // namespace quorby
