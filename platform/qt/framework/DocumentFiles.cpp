/*
 * Checks and creates files through POSIX calls and reports each outcome as text, empty on success.
 * Both operations look at the path with stat, open it and hand the descriptor to CloseRegular,
 * which looks again at the file that was really opened. The two name helpers work on the path
 * string alone.
 */
#include "platform/qt/framework/DocumentFiles.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorby {

namespace {

const char* const kNotRegular = "It is not a regular file.";

FileProblem FromErrno(int error) {
    return QString::fromLocal8Bit(std::strerror(error)) + '.';
}

// Checks the file that a descriptor names, then closes it.
FileProblem CloseRegular(int fd) {
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // fstat has to come before this, as the descriptor is gone afterwards. errno is read below
    // only when close failed, so the text is close's own.
    const int closed = close(fd);
    if (!regular) {
        return QString::fromLatin1(kNotRegular);
    }
    return closed == 0 ? FileProblem() : FromErrno(errno);
}

} // namespace

// O_NONBLOCK keeps a FIFO that slipped past the first check from blocking the open.
FileProblem CheckOpenForReading(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return FromErrno(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return QString::fromLatin1(kNotRegular);
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return FromErrno(errno);
    }
    return CloseRegular(fd);
}

FileProblem WriteEmptyFile(const std::string& path) {
    struct stat info {};
    // A failed stat is let through: a missing file is what O_CREAT is for, and other errors come
    // back from open.
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return QString::fromLatin1(kNotRegular);
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        return FromErrno(errno);
    }
    return CloseRegular(fd);
}

QString DisplayNameOf(const std::string& path) {
    // "/home/x/a.txt" gives "a.txt"; a path without a slash is taken whole.
    const std::size_t slash = path.find_last_of('/');
    return QFile::decodeName(
        QByteArray::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1)));
}

QString DisplayPathOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace quorby
