// The document commands' file system on Linux: a document opens a file without reading it and saves an
// empty one. Only regular files are used, and nothing ever waits on a FIFO or a device.
#pragma once

#include "platform/framework/DocumentServices.h"

namespace quorby {

class QtDocumentFiles final : public DocumentFiles {
  public:
    std::string CheckOpenForReading(const std::string& path) override;
    std::string WriteEmptyFile(const std::string& path) override;
    bool Exists(const std::string& path) override;
    // The same device and inode: a link or another spelling of the path is the same file.
    bool IsSameFile(const std::string& a, const std::string& b) override;
    std::string PathBeside(const std::string& path, std::string_view name) override;
    // Decoded from the file system's encoding, as Qt shows file names.
    std::string DisplayPath(const std::string& path) override;
    std::string DisplayName(const std::string& path) override;
};

} // namespace quorby
