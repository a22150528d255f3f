/*
 * Checks, empties, compares and names files by UTF-8 paths. CheckOpenForReading and WriteEmptyFile
 * judge a target twice, first by its path in RefuseNonFile and then by the type of the opened
 * handle, and they return an error text that is empty on success. Neither keeps the file open, so
 * the caller has to open it again for its own work. The functions that take a path apart share
 * NameStart, which finds where the last component begins.
 */
#include "platform/win32/Win32Files.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/framework/FrameworkTexts.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/Win32Api.h"

namespace quorby {

namespace {

// The names are in lower case because IsDevicePath lowers what it compares. The empty last entry
// is a filler that the search leaves out by stopping one short, so a new name belongs before it.
constexpr std::array<std::string_view, 8> RESERVED_NAMES{"con",    "prn",     "aux",    "nul",
                                                         "conin$", "conout$", "clock$", ""};

// std::tolower is undefined for negative values other than EOF, so the bytes of UTF-8 beyond ASCII
// must reach it as unsigned char.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A colon also ends the folder part: "c:a.dat" gives 2 and "C:\games\a.dat" gives 9. A path that
// ends in a separator gives its own length, which means an empty name.
std::size_t NameStart(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? 0 : cut + 1;
}

// FormatMessageW allocates the buffer itself, hence the cast of the pointer's address and the
// LocalFree, which accepts null. System texts end in a line break, which is trimmed; an error
// without a text becomes "Error" and its number.
std::string SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text =
        n > 0 && buffer != nullptr ? std::wstring(buffer, n) : L"Error " + std::to_wstring(error);
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    return Utf8FromWide(text);
}

// Checks that the open handle is a file on disk, then closes it.
std::string CloseRegular(HANDLE file) {
    const bool disk = ::GetFileType(file) == FILE_TYPE_DISK;
    ::CloseHandle(file);
    return disk ? std::string() : std::string(NOT_REGULAR_FILE_TEXT);
}

// Refuses what is not a plain file before it is opened; empty when the path may be opened.
std::string RefuseNonFile(const std::string& path, bool mustExist) {
    if (IsDevicePath(path)) {
        return std::string(NOT_REGULAR_FILE_TEXT);
    }
    const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // For a file about to be written, missing attributes are no refusal: it may simply not
        // exist yet, and the open that follows reports other trouble.
        return mustExist ? SystemMessage(::GetLastError()) : std::string();
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return std::string(NOT_REGULAR_FILE_TEXT);
    }
    return {};
}

} // namespace

// Decides from the spelling alone, without touching the disk. Folder and extension do not matter:
// "C:\x\NUL .txt" is lowered and cut to "nul .txt", then at its first dot to "nul ", and loses the
// blank to match "nul". "com1.log" matches too, while "com10" is too long.
bool IsDevicePath(std::string_view path) {
    if (path.starts_with("\\\\.\\") || path.starts_with("//./") ||
        Lower(path).starts_with("\\\\?\\globalroot")) {
        return true;
    }
    std::string name = Lower(path.substr(NameStart(path)));
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    // A name such as ".scores" has nothing before its first dot and is an ordinary file.
    if (name.empty()) {
        return false;
    }
    if (std::find(RESERVED_NAMES.begin(), RESERVED_NAMES.end() - 1, name) != RESERVED_NAMES.end() - 1) {
        return true;
    }
    // COM1..COM9 and LPT1..LPT9.
    return name.size() == 4 && (name.starts_with("com") || name.starts_with("lpt")) && name[3] >= '1' &&
           name[3] <= '9';
}

std::string Win32Files::CheckOpenForReading(const std::string& path) {
    if (std::string refused = RefuseNonFile(path, true); !refused.empty()) {
        return refused;
    }
    // Sharing write access lets the check succeed on a file that another program holds open for
    // writing, if that program shares reading.
    HANDLE file = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return SystemMessage(::GetLastError());
    }
    return CloseRegular(file);
}

// Opened without truncation first, so that a handle that turns out not to be a disk file is left as it was.
std::string Win32Files::WriteEmptyFile(const std::string& path) {
    if (std::string refused = RefuseNonFile(path, false); !refused.empty()) {
        return refused;
    }
    // OPEN_ALWAYS creates a missing file but leaves the content of an existing one alone until the
    // handle has been checked.
    HANDLE file = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return SystemMessage(::GetLastError());
    }
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return std::string(NOT_REGULAR_FILE_TEXT);
    }
    LARGE_INTEGER zero{};
    // SetEndOfFile cuts the file at the current position, so the position has to be at the start.
    const bool emptied = ::SetFilePointerEx(file, zero, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    // Saved before CloseHandle, which may replace the last error.
    const DWORD error = ::GetLastError();
    const bool closed = ::CloseHandle(file) != 0;
    if (!emptied) {
        return SystemMessage(error);
    }
    // A close that fails is reported as well, though the emptying itself succeeded.
    return closed ? std::string() : SystemMessage(::GetLastError());
}

bool Win32Files::Exists(const std::string& path) {
    // Folders count as existing too, and a path whose attributes cannot be read counts as absent.
    return ::GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The volume serial number and file index name a file however its path is spelled.
bool Win32Files::IsSameFile(const std::string& a, const std::string& b) {
    auto identify = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        if (IsDevicePath(path)) {
            return false;
        }
        // An access of 0 asks for no right to the data, so a file in use elsewhere can still be
        // identified. FILE_FLAG_BACKUP_SEMANTICS is what allows a folder to be opened.
        HANDLE file = ::CreateFileW(WideFromUtf8(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return false;
        }
        const bool ok = ::GetFileInformationByHandle(file, &info) != 0;
        ::CloseHandle(file);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION ia{};
    BY_HANDLE_FILE_INFORMATION ib{};
    // Both must be identified; if just one of them exists, the comparison falls through to the
    // paths.
    if (identify(a, ia) && identify(b, ib)) {
        return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
               ia.nFileIndexLow == ib.nFileIndexLow;
    }
    // Without a file to compare, the full paths decide, without regard to case.
    return Lower(DisplayPath(a)) == Lower(DisplayPath(b));
}

std::string Win32Files::PathBeside(const std::string& path, std::string_view name) {
    // The folder part keeps its separator: "C:\games\a.dat" and "b.dat" give "C:\games\b.dat". A
    // bare file name gives the new name alone.
    return path.substr(0, NameStart(path)) + std::string(name);
}

std::string Win32Files::DisplayPath(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    // Without a buffer the call returns the size with the terminator, and with one the length
    // without it. For "a.dat" in C:\games, n is 15 and written is 14, and the resize drops the
    // spare null.
    const DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) {
        return path;
    }
    std::wstring full(n, L'\0');
    const DWORD written = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    full.resize(written);
    return Utf8FromWide(full);
}

std::string Win32Files::DisplayName(const std::string& path) {
    return path.substr(NameStart(path));
}

} // namespace quorby
