#include "platform/qt/framework/QtSettingsStore.h"

#include <charconv>

namespace quorby {

namespace {

QString KeyOf(std::string_view section, std::string_view entry) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
}

} // namespace

std::optional<int> ParseProfileInt(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::string_view digits = text;
    if (digits.front() == '-' || digits.front() == '+') {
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
    int value = 0;
    const char* first = text.data() + (text.front() == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

QtSettingsStore::QtSettingsStore(const std::string& organisation, const std::string& application)
    : m_settings(std::make_unique<QSettings>(QString::fromStdString(organisation),
                                             QString::fromStdString(application))) {}

std::optional<int> QtSettingsStore::GetProfileInt(std::string_view section, std::string_view entry) {
    const QVariant value = m_settings->value(KeyOf(section, entry));
    if (m_settings->status() != QSettings::NoError) {
        return std::nullopt;
    }
    if (!value.isValid() || value.typeId() != QMetaType::QString) {
        return std::nullopt; // absent, or a list or other value the INI syntax made of it
    }
    const QByteArray text = value.toString().toUtf8();
    return ParseProfileInt(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void QtSettingsStore::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
    const QString key = KeyOf(section, entry);
    (void)m_settings->contains(key); // reads the file first, so that its status is known
    if (m_settings->status() != QSettings::NoError) {
        return;
    }
    m_settings->setValue(key, QString::number(value));
    m_settings->sync(); // a folder that cannot be written leaves an AccessError, nothing more
}

} // namespace quorby
