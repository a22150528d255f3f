// What the document commands need of a back end: its file dialogs and message boxes, its file system,
// and the frame whose title and view they update. Texts are UTF-8; paths are the file system's bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorby {

class DocumentDialogs {
  public:
    virtual ~DocumentDialogs() = default;
    // The Open dialog; the chosen file, or nothing when cancelled.
    virtual std::optional<std::string> GetOpenFileName() = 0;
    // The Save As dialog, proposing the path (a bare name, or a name in a folder); it asks nothing about
    // an existing file, the document commands do. Nothing when cancelled.
    virtual std::optional<std::string> GetSaveFileName(const std::string& proposed) = 0;
    // A question with Yes and No buttons; true for Yes.
    virtual bool AskYesNo(std::string_view text) = 0;
    // A warning box with an OK button.
    virtual void Warn(std::string_view text) = 0;
};

// Only regular files are used, and nothing ever waits on a FIFO or a device.
class DocumentFiles {
  public:
    virtual ~DocumentFiles() = default;
    // Each operation answers empty when it worked, otherwise why it did not, for the user.
    // Opens the regular file for reading and closes it again.
    virtual std::string CheckOpenForReading(const std::string& path) = 0;
    // Writes an empty regular file at the path, creating or emptying it.
    virtual std::string WriteEmptyFile(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // True when both paths name one file, however each is spelled.
    virtual bool IsSameFile(const std::string& a, const std::string& b) = 0;
    // The path of a file called `name` in the folder that holds `path`.
    virtual std::string PathBeside(const std::string& path, std::string_view name) = 0;
    // The whole path, and the file's name without its folders, as the user reads them.
    virtual std::string DisplayPath(const std::string& path) = 0;
    virtual std::string DisplayName(const std::string& path) = 0;
};

class DocumentFrame {
  public:
    virtual ~DocumentFrame() = default;
    virtual void SetTitle(std::string_view title) = 0;
    // The view repaints in its current state.
    virtual void InvalidateView() = 0;
};

} // namespace quorby
