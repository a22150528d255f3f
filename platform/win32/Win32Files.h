// The document's files on Windows: only regular files on disk are opened or written, and device names
// (CON, NUL, COM1, \\.\...) are refused before anything is opened, so nothing waits on a device.
#pragma once

#include "platform/framework/DocumentServices.h"

namespace quorby {

// True for a path that names a device rather than a file: the \\.\ and \\?\GLOBALROOT namespaces, and
// the reserved names (with any extension) in any folder.
bool IsDevicePath(std::string_view path);

class Win32Files final : public DocumentFiles {
  public:
    std::string CheckOpenForReading(const std::string& path) override;
    std::string WriteEmptyFile(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool IsSameFile(const std::string& a, const std::string& b) override;
    std::string PathBeside(const std::string& path, std::string_view name) override;
    std::string DisplayPath(const std::string& path) override;
    std::string DisplayName(const std::string& path) override;
};

} // namespace quorby
