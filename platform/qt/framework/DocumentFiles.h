// The file side of the document commands: a document opens a file without reading it and saves an empty
// one. Only regular files are used, and nothing ever waits on a FIFO or a device.
#pragma once

#include <QString>
#include <string>

namespace quorby {

// Empty when the operation worked; otherwise why it did not, for the user.
using FileProblem = QString;

// Opens the regular file for reading and closes it again.
FileProblem CheckOpenForReading(const std::string& path);
// Writes an empty regular file at the path, creating or emptying it.
FileProblem WriteEmptyFile(const std::string& path);

// The file's name without its folders, for titles and messages.
QString DisplayNameOf(const std::string& path);
// The whole path as the user reads it.
QString DisplayPathOf(const std::string& path);

} // namespace quorby
