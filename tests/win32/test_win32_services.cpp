// The Windows services that keep the user's data safe: the document's file checks (only regular files,
// no device is ever opened, an opened file is recognised however it is spelled) and the settings in the
// registry (absent and unusable values read as absent).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/framework/FrameworkTexts.h"
#include "platform/win32/RegistrySettings.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Files.h"

namespace quorby {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the temporary folder, removed at the end.
class TempFolder {
  public:
    TempFolder() {
        // The process id separates cases that run side by side as processes. Cases run in turn by
        // one process share the path, which works because each removes the folder before the next
        // creates it.
        m_path = fs::temp_directory_path() / ("quorby-test-" + std::to_string(::GetCurrentProcessId()));
        fs::create_directories(m_path);
    }
    ~TempFolder() {
        // With an error code given, a file system error is stored instead of thrown; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string File(const std::string& name, const std::string& content) const {
        const fs::path p = m_path / name;
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before a test gets the path. Binary mode leaves line ends unchanged, so the size is the
        // content's length.
        std::ofstream(p, std::ios::binary) << content;
        return Utf8FromWide(p.wstring());
    }
    // Creates nothing, so it can also name missing files. An empty name gives the folder itself
    // with a trailing separator, which the tests use as a path that exists but is no regular file.
    std::string Path(const std::string& name) const { return Utf8FromWide((m_path / name).wstring()); }

  private:
    fs::path m_path;
};

std::uintmax_t SizeOf(const std::string& path) {
    return fs::file_size(fs::path(WideFromUtf8(path)));
}

TEST(Win32Files, DeviceNamesAreRecognisedBeforeAnythingIsOpened) {
    // The rows pin the limits of the match: other letter case, a folder in front or an extension
    // still leave a device, while a longer name (console.txt, com10), a port without its digit or
    // a device name used as a folder does not.
    const struct {
        const char* path;
        bool device;
    } cases[] = {
        {"CON", true},
        {"nul", true},
        {"C:\\games\\NUL.txt", true},
        {"com1", true},
        {"LPT9.doc", true},
        {"\\\\.\\pipe\\x", true},
        {"//./COM2", true},
        {"CONOUT$", true},
        {"conin$", true},
        {"aux .txt", true},
        {"console.txt", false},
        {"com10", false},
        {"C:\\games\\x.qrb", false},
        {"lpt", false},
        {"", false},
        {"C:\\nul\\a.txt", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDevicePath(c.path), c.device) << c.path;
    }
}

TEST(Win32Files, OnlyRegularFilesOpenAndNothingIsEmptiedOnARefusal) {
    TempFolder temp;
    Win32Files files;
    const std::string regular = temp.File("a.qrb", "keep me");
    // An empty answer means success; any other text is the reason for a refusal.
    EXPECT_EQ(files.CheckOpenForReading(regular), "");
    EXPECT_EQ(SizeOf(regular), 7u) << "checking reads nothing and writes nothing";
    EXPECT_EQ(files.CheckOpenForReading(temp.Path("")), NOT_REGULAR_FILE_TEXT) << "a folder";
    EXPECT_EQ(files.CheckOpenForReading("NUL"), NOT_REGULAR_FILE_TEXT);
    EXPECT_EQ(files.CheckOpenForReading("\\\\.\\pipe\\quorby-none"), NOT_REGULAR_FILE_TEXT);
    EXPECT_NE(files.CheckOpenForReading(temp.Path("missing.qrb")), "") << "a missing file";
    EXPECT_EQ(files.WriteEmptyFile("CON"), NOT_REGULAR_FILE_TEXT);
    EXPECT_EQ(files.WriteEmptyFile(temp.Path("")), NOT_REGULAR_FILE_TEXT);
    EXPECT_NE(files.WriteEmptyFile(temp.Path("no-such-folder\\b.qrb")), "");
}

TEST(Win32Files, SavingWritesAnEmptyFileNewOrOld) {
    TempFolder temp;
    Win32Files files;
    const std::string old = temp.File("old.qrb", "contents");
    EXPECT_EQ(files.WriteEmptyFile(old), "");
    EXPECT_EQ(SizeOf(old), 0u);
    const std::string fresh = temp.Path("new.qrb");
    EXPECT_FALSE(files.Exists(fresh));
    EXPECT_EQ(files.WriteEmptyFile(fresh), "");
    EXPECT_TRUE(files.Exists(fresh));
    EXPECT_EQ(SizeOf(fresh), 0u);
}

TEST(Win32Files, OneFileIsRecognisedHoweverItIsSpelled) {
    TempFolder temp;
    Win32Files files;
    const std::string path = temp.File("Same.qrb", "x");
    const std::string other = temp.File("other.qrb", "y");
    std::string upper = path;
    for (char& ch : upper) {
        // toupper accepts only unsigned char values and EOF, and the bytes of a non-ASCII UTF-8
        // character are negative where char is signed.
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    // Keeps the folder of the first path and replaces the file name, which gives a second spelling
    // of the same file.
    const std::string dotted = files.PathBeside(path, ".\\Same.qrb");
    EXPECT_TRUE(files.IsSameFile(path, path));
    EXPECT_TRUE(files.IsSameFile(path, dotted));
    EXPECT_TRUE(files.IsSameFile(path, upper));
    EXPECT_FALSE(files.IsSameFile(path, other));
    EXPECT_EQ(files.DisplayName(path), "Same.qrb");
    EXPECT_EQ(files.PathBeside(path, "Untitled"), temp.Path("Untitled"));
}

// A key of the test's own, removed at the end, so the game's real settings are never touched. CTest
// runs each case as a process of its own, side by side, so the key carries the process id.
class RegistryKey : public testing::Test {
  protected:
    void TearDown() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + WideFromUtf8(m_key)).c_str());
    }
    // Sets the value that GetProfileInt reads, but with a type and size of the caller's choice. A
    // later call opens the same key and replaces the value.
    void WriteRaw(DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, m_settings.SectionKey("Settings").c_str(), 0, nullptr,
                                    0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(key, L"PreviewPages", 0, type, static_cast<const BYTE*>(data), size);
        ::RegCloseKey(key);
    }
    // Must stay above m_settings: members are initialised in the order of declaration, and
    // m_settings is built from this string.
    const std::string m_key = "Quorby Test Settings " + std::to_string(::GetCurrentProcessId());
    RegistrySettings m_settings{m_key, "Quorby"};
};

TEST_F(RegistryKey, WrittenValuesReadBackAndLandUnderTheApplicationsKey) {
    EXPECT_EQ(m_settings.GetProfileInt("Settings", "PreviewPages"), std::nullopt);
    m_settings.WriteProfileInt("Settings", "PreviewPages", 2);
    EXPECT_EQ(m_settings.GetProfileInt("Settings", "PreviewPages"), std::optional<int>(2));
    m_settings.WriteProfileInt("Settings", "PreviewPages", -7);
    EXPECT_EQ(m_settings.GetProfileInt("Settings", "PreviewPages"), std::optional<int>(-7));
    const std::wstring section = L"Software\\" + WideFromUtf8(m_key) + L"\\Quorby\\Settings";
    EXPECT_EQ(m_settings.SectionKey("Settings"), section);
    DWORD value = 0;
    DWORD size = sizeof value;
    // Asks the registry directly and accepts only a 32-bit number, so a value stored elsewhere or
    // as another type fails here even if the class can read it back.
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, section.c_str(), L"PreviewPages", RRF_RT_REG_DWORD, nullptr,
                             &value, &size),
              ERROR_SUCCESS);
}

TEST_F(RegistryKey, ValuesOfAnotherTypeOrSizeReadAsAbsent) {
    // Two wide characters of two bytes each: the string is as long as a 32-bit number, so only its
    // type tells them apart.
    const wchar_t text[] = L"2";
    WriteRaw(REG_SZ, text, sizeof text);
    EXPECT_EQ(m_settings.GetProfileInt("Settings", "PreviewPages"), std::nullopt) << "a string";
    const std::uint64_t wide = 2;
    WriteRaw(REG_QWORD, &wide, sizeof wide);
    EXPECT_EQ(m_settings.GetProfileInt("Settings", "PreviewPages"), std::nullopt) << "eight bytes";
    const BYTE bytes[2] = {2, 0};
    WriteRaw(REG_BINARY, bytes, sizeof bytes);
    EXPECT_EQ(m_settings.GetProfileInt("Settings", "PreviewPages"), std::nullopt) << "binary";
}

} // namespace
} // namespace quorby
