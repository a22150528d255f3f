/*
 * Keeps integer settings as text in the page's storage, with reading and writing going through
 * KeyOf so that both meet at the same key.
 */
#include "platform/web/WebSettings.h"

#include <array>

#include "platform/DecimalText.h"
#include "platform/web/PageCalls.h"

namespace quorby {

WebSettings::WebSettings(std::string organisation, std::string application)
    : m_prefix(std::move(organisation) + "/" + std::move(application) + "/") {}

std::string WebSettings::KeyOf(std::string_view section, std::string_view entry) const {
    return m_prefix + std::string(section) + "/" + std::string(entry);
}

std::optional<int> WebSettings::GetProfileInt(std::string_view section, std::string_view entry) {
    // The longest int, -2147483648, takes 11 characters, so whatever WriteProfileInt stored fits.
    // The view below is cut to the reported length and needs no terminator.
    std::array<char, 32> buffer{};
    int length = 0;
    if (!page::ReadStored(KeyOf(section, entry), buffer.data(), static_cast<int>(buffer.size()), &length)) {
        return std::nullopt;
    }
    return ParseProfileInt(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
}

void WebSettings::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
    page::WriteStored(KeyOf(section, entry), std::to_string(value));
}

} // namespace quorby
