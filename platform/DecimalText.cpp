/*
 * Turns text into a whole number through one template; the two entry points differ only in the
 * integer type, and so in the range accepted. The characters are vetted first, then
 * std::from_chars converts them and reports overflow.
 */
#include "platform/DecimalText.h"

#include <charconv>
#include <system_error>

namespace quorby {

namespace {

template <typename Number> std::optional<Number> ParseDecimal(std::string_view text) {
    std::string_view digits = text;
    const bool plus = !digits.empty() && digits.front() == '+';
    if (!digits.empty() && (plus || digits.front() == '-')) {
        // Only one sign is removed, so "+-5" fails the digit test instead of reaching from_chars
        // as "-5".
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    for (const char ch : digits) {
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
    }
    // from_chars takes a minus sign but no plus sign.
    const char* first = text.data() + (plus ? 1 : 0);
    const char* last = text.data() + text.size();
    Number value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> ParseProfileInt(std::string_view text) {
    return ParseDecimal<int>(text);
}

std::optional<std::int64_t> ParseTimeValue(std::string_view text) {
    return ParseDecimal<std::int64_t>(text);
}

} // namespace quorby
