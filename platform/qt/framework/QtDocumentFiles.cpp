/*
 * Gives the document commands their file operations through POSIX calls. Opening and saving return
 * an empty string on success and a message otherwise; both check the path, open it and let
 * CloseRegular check the opened file again. Exists and IsSameFile ask the file system about paths,
 * while the remaining methods only cut, join or decode path strings.
 */
#include "platform/qt/framework/QtDocumentFiles.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/FrameworkTexts.h"

namespace quorby {

namespace {

std::string FromErrno(int error) {
    // The system's message is in the locale's encoding; going through QString turns it into UTF-8.
    return QString::fromLocal8Bit(std::strerror(error)).toStdString() + '.';
}

// Checks the file that a descriptor names, then closes it.
std::string CloseRegular(int fd) {
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // The descriptor is closed whatever fstat found, so no path through here leaks it. A file of
    // the wrong kind is reported ahead of a failed close.
    const int closed = close(fd);
    if (!regular) {
        return std::string(NOT_REGULAR_FILE_TEXT);
    }
    return closed == 0 ? std::string() : FromErrno(errno);
}

std::string Decoded(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes)).toStdString();
}

} // namespace

// O_NONBLOCK keeps a FIFO that slipped past the first check from blocking the open.
std::string QtDocumentFiles::CheckOpenForReading(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return FromErrno(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return std::string(NOT_REGULAR_FILE_TEXT);
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return FromErrno(errno);
    }
    return CloseRegular(fd);
}

std::string QtDocumentFiles::WriteEmptyFile(const std::string& path) {
    struct stat info {};
    // Only an existing file of another kind is refused here. A missing one goes on to be created,
    // and other stat errors are left for open to report.
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return std::string(NOT_REGULAR_FILE_TEXT);
    }
    // O_TRUNC empties an existing file as it is opened, so nothing has to be written. The
    // process's umask reduces the 0666 permissions of a new one.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        return FromErrno(errno);
    }
    return CloseRegular(fd);
}

// lstat: a dangling link is still something that saving would replace.
bool QtDocumentFiles::Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

bool QtDocumentFiles::IsSameFile(const std::string& a, const std::string& b) {
    struct stat infoA {};
    struct stat infoB {};
    // Inode numbers are unique only within one file system, hence the device as well. stat follows
    // links, unlike the lstat in Exists, and a path that cannot be examined is the same as
    // nothing, not even itself.
    return stat(a.c_str(), &infoA) == 0 && stat(b.c_str(), &infoB) == 0 && infoA.st_dev == infoB.st_dev &&
           infoA.st_ino == infoB.st_ino;
}

std::string QtDocumentFiles::PathBeside(const std::string& path, std::string_view name) {
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept: "/docs/a.txt" with "b.txt" gives "/docs/b.txt", and "/a.txt" gives
    // "/b.txt". Without a slash the name alone stays relative to the current folder.
    return slash == std::string::npos ? std::string(name) : path.substr(0, slash + 1) + std::string(name);
}

std::string QtDocumentFiles::DisplayPath(const std::string& path) {
    return Decoded(path);
}

std::string QtDocumentFiles::DisplayName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // The cut is made on the raw bytes and only the last part is decoded for display; the result
    // is not meant for opening the file.
    return Decoded(slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace quorby
