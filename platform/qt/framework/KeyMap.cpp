#include "platform/qt/framework/KeyMap.h"

#include <array>
#include <utility>

namespace quorby {

namespace {

// Keys whose virtual key is not simply their character.
constexpr std::array<std::pair<int, unsigned>, 26> kSpecialKeys{{
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, 0x09},        {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},  {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},       {Qt::Key_Pause, 0x13},      {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, VK_ESCAPE},  {Qt::Key_Space, 0x20},      {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},     {Qt::Key_End, 0x23},        {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},         {Qt::Key_Up, 0x26},         {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},         {Qt::Key_Print, 0x2C},      {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_Meta, 0x5B},       {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},      {Qt::Key_ScrollLock, 0x91},
}};

constexpr int kFunctionKeys = 24;

} // namespace

unsigned VirtualKeyFromQt(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<unsigned>(qtKey); // Qt's values are the upper-case ASCII codes, as are VKs
    }
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) {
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
