#include "platform/web/WebSettings.h"

#include <array>
#include <charconv>

#include "platform/web/PageCalls.h"

namespace quorby {

namespace {

// A stored text as an integer: optional sign and decimal digits only, within the 32-bit range.
std::optional<int> StoredInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

WebSettings::WebSettings(std::string organisation, std::string application)
    : m_prefix(std::move(organisation) + "/" + std::move(application) + "/") {}

std::string WebSettings::KeyOf(std::string_view section, std::string_view entry) const {
    return m_prefix + std::string(section) + "/" + std::string(entry);
}

std::optional<int> WebSettings::GetProfileInt(std::string_view section, std::string_view entry) {
    std::array<char, 32> buffer{};
    int length = 0;
    if (!page::ReadStored(KeyOf(section, entry), buffer.data(), static_cast<int>(buffer.size()), &length)) {
        return std::nullopt;
    }
    return StoredInt(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
}

void WebSettings::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
    page::WriteStored(KeyOf(section, entry), std::to_string(value));
}

} // namespace quorby
