/*
 * Stores integer settings for the current user, opening the registry afresh on each call. The
 * reader and the writer both get their path from SectionKey, so a value written under a section is
 * found again under the same section. Failure is quiet on both sides: a read yields nothing and a
 * write is dropped.
 */
#include "platform/win32/RegistrySettings.h"

#include "platform/win32/Utf8.h"
#include "platform/win32/Win32Api.h"

namespace quorby {

RegistrySettings::RegistrySettings(std::string key, std::string appName)
    : m_key(std::move(key)), m_appName(std::move(appName)) {}

std::wstring RegistrySettings::SectionKey(std::string_view section) const {
    return L"Software\\" + WideFromUtf8(m_key) + L"\\" + WideFromUtf8(m_appName) + L"\\" +
           WideFromUtf8(section);
}

std::optional<int> RegistrySettings::GetProfileInt(std::string_view section, std::string_view entry) {
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(),
                                          WideFromUtf8(entry).c_str(), RRF_RT_ANY, &type, &value, &size);
    // RRF_RT_ANY lets a value of whatever type through the call, so the type has to be tested
    // here.
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) {
        return std::nullopt;
    }
    // The DWORD carries the int's bits, so negative settings survive: -1 is stored as 0xFFFFFFFF
    // and reads back as -1.
    return static_cast<int>(value);
}

void RegistrySettings::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                          nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return; // a store that cannot be written loses the setting, nothing else
    }
    const DWORD data = static_cast<DWORD>(value);
    ::RegSetValueExW(key, WideFromUtf8(entry).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                     sizeof data);
    ::RegCloseKey(key);
}

} // namespace quorby
