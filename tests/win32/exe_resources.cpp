// The resources of the built quorby.exe, read back through the window system's own loaders: menu,
// accelerators, strings, About box, icon, sound cues and version, each compared with the tables and data
// the Linux program is built from.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/AppResources.h"
#include "app/Resources/IconResource.h"
#include "app/Resources/SoundResources.h"
#include "core/Version.h"
#include "platform/WavImage.h"
#include "platform/win32/PlaySoundPlayer.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Api.h"

namespace quorby {
namespace {

// Resource types by their numbers (the windows.h names are narrow strings in this build).
const wchar_t* const TYPE_ICON = MAKEINTRESOURCEW(3);
const wchar_t* const TYPE_DIALOG = MAKEINTRESOURCEW(5);
const wchar_t* const TYPE_GROUP_ICON = MAKEINTRESOURCEW(14);
const wchar_t* const TYPE_MANIFEST = MAKEINTRESOURCEW(24);

// The wide path lives in a function-local static, so the returned pointer stays valid for the rest
// of the run and both the loader and the version calls can use it.
const wchar_t* ExePath() {
    static const std::wstring path = WideFromLatin1(QUORBY_EXE_PATH);
    return path.c_str();
}

// Maps the built program afresh for each test and unmaps it afterwards. The tests reach the
// resources through m_module, except the version test, which gives the file's path to the version
// API.
class ExeResources : public testing::Test {
  protected:
    void SetUp() override {
        // Loaded as data, the program's code does not run and its imports are not resolved, yet
        // the handle still works with the resource functions.
        m_module =
            ::LoadLibraryExW(ExePath(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_module, nullptr) << "cannot load " << QUORBY_EXE_PATH;
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp has failed, so the handle may still be
        // null here.
        if (m_module != nullptr) {
            ::FreeLibrary(m_module);
        }
    }
    // Returns a view straight into the mapped module, not a copy, so it must not be used after
    // TearDown. A resource that is not there gives an empty span, which callers have to check
    // before reading fields.
    std::span<const std::uint8_t> Raw(const wchar_t* type, int id) const {
        HRSRC found = ::FindResourceW(m_module, MAKEINTRESOURCEW(id), type);
        if (found == nullptr) {
            return {};
        }
        // LockResource only turns the loaded handle into a pointer; there is nothing to unlock or
        // free before the module itself goes.
        const void* bytes = ::LockResource(::LoadResource(m_module, found));
        return {static_cast<const std::uint8_t*>(bytes), ::SizeofResource(m_module, found)};
    }
    HMODULE m_module = nullptr;
};

std::wstring MenuText(HMENU menu, int position) {
    // The zeroed buffer makes a failed call read as an empty text. At most 255 characters and the
    // terminator fit.
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    return text;
}

TEST_F(ExeResources, MenuHasTheTablesPopupsItemsAndSeparators) {
    // The same number also names the accelerators, the icon group and a string; resource ids only
    // have to be unique within their type.
    HMENU bar = ::LoadMenuW(m_module, MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(bar, nullptr);
    const auto& menus = MainFrameResources().menus;
    // A fatal check, because the loop below pairs popups with table entries purely by position.
    ASSERT_EQ(::GetMenuItemCount(bar), static_cast<int>(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        SCOPED_TRACE(std::string(menus[m].title));
        EXPECT_EQ(MenuText(bar, static_cast<int>(m)), WideFromLatin1(menus[m].title));
        HMENU popup = ::GetSubMenu(bar, static_cast<int>(m));
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(::GetMenuItemCount(popup), static_cast<int>(menus[m].items.size()));
        for (std::size_t i = 0; i < menus[m].items.size(); ++i) {
            const MenuItem& item = menus[m].items[i];
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID;
            // TRUE makes the second argument a position rather than a command id. Separators could
            // not be told apart by id.
            ASSERT_TRUE(::GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &info));
            // An id of 0 in the table stands for a separator, which has neither command nor text
            // to compare.
            if (item.id == 0) {
                EXPECT_NE(info.fType & MFT_SEPARATOR, 0u) << "item " << i;
                continue;
            }
            EXPECT_EQ(info.wID, static_cast<UINT>(item.id)) << "item " << i;
            EXPECT_EQ(MenuText(popup, static_cast<int>(i)), WideFromLatin1(item.text)) << "item " << i;
        }
    }
    ::DestroyMenu(bar);
}

TEST_F(ExeResources, AcceleratorsAreTheTablesEntriesInOrder) {
    HACCEL table = ::LoadAcceleratorsW(m_module, MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    // With a null destination the call only returns the number of entries; that sizes the vector
    // for the second call, which fills it.
    std::vector<ACCEL> entries(static_cast<std::size_t>(::CopyAcceleratorTableW(table, nullptr, 0)));
    ::CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
    const auto& expected = MainFrameResources().accelerators;
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        // The modifier flags have the window system's values in the table.
        EXPECT_EQ(entries[i].fVirt, FVIRTKEY | expected[i].modifiers);
        EXPECT_EQ(entries[i].key, expected[i].key);
        EXPECT_EQ(entries[i].cmd, expected[i].id);
    }
}

TEST_F(ExeResources, StringTableHoldsTheDocumentStringAndTheTitle) {
    const std::pair<int, std::string_view> strings[] = {{IDR_MAINFRAME, MAINFRAME_DOC_STRING},
                                                        {AFX_IDS_APP_TITLE, APP_TITLE_TEXT}};
    for (const auto& [id, text] : strings) {
        // A string that is missing from the program leaves the buffer empty, so it shows up as a
        // mismatch with the expected text.
        wchar_t buffer[512] = {};
        ::LoadStringW(m_module, static_cast<UINT>(id), buffer, 512);
        EXPECT_EQ(std::wstring(buffer), WideFromLatin1(text)) << id;
    }
}

TEST_F(ExeResources, SoundCuesAreTheGeneratedImagesByteForByte) {
    int count = 0;
    ::EnumResourceNamesW(
        m_module, L"SOUND",
        [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR n) { return ++*reinterpret_cast<int*>(n), TRUE; },
        reinterpret_cast<LONG_PTR>(&count));
    // The loop below looks up only the table's own cues; the count is what catches an extra image
    // in the program.
    EXPECT_EQ(count, static_cast<int>(SoundResourceTable().size()));
    for (const SoundResource& cue : SoundResourceTable()) {
        const std::span<const std::uint8_t> found = FindSoundImage(m_module, cue.id);
        // Must be fatal: memcmp below reads found.size() bytes from both images.
        ASSERT_EQ(found.size(), cue.image.size()) << cue.id;
        EXPECT_EQ(std::memcmp(found.data(), cue.image.data(), found.size()), 0) << cue.id;
        // Equal bytes could still be an unusable wave, so the image must also parse and have a
        // length above zero.
        EXPECT_GT(WavLength(ParseWavImage(found)).count(), 0) << cue.id;
    }
}

// One manifest, the process's own: DPI awareness per monitor, common controls 6, the supported systems.
TEST_F(ExeResources, ManifestIsTheProcesssOwnAndAsksForDeviceAndControls) {
    int count = 0;
    ::EnumResourceNamesW(
        m_module, TYPE_MANIFEST,
        [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR n) { return ++*reinterpret_cast<int*>(n), TRUE; },
        reinterpret_cast<LONG_PTR>(&count));
    EXPECT_EQ(count, 1);
    // Id 1 is the one Windows reads when it creates a process from an executable.
    const std::span<const std::uint8_t> bytes = Raw(TYPE_MANIFEST, 1);
    const std::string xml(bytes.begin(), bytes.end());
    // Each part is searched for as plain text, so attribute order and spacing matter. The closing
    // "<" after a value makes sure nothing follows it.
    for (const char* part :
         {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, "
          "PerMonitor<",
          "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm<",
          "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
          "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
          "<supportedOS Id=\"{e2011457-1546-43c5-a5fe-008deee3d3f0}\"/>",
          "<requestedExecutionLevel level=\"asInvoker\""}) {
        EXPECT_NE(xml.find(part), std::string::npos) << part;
    }
    std::size_t systems = 0;
    // Restarting one character after the last hit is enough to avoid finding the same element
    // twice.
    for (auto at = xml.find("<supportedOS "); at != std::string::npos;
         at = xml.find("<supportedOS ", at + 1)) {
        ++systems;
    }
    EXPECT_EQ(systems, 5u) << "Vista, 7, 8, 8.1 and 10";
}

TEST_F(ExeResources, VersionInfoCarriesThePackageVersionAndItsTexts) {
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(ExePath(), &handle);
    ASSERT_GT(size, 0u);
    // VerQueryValueW hands out pointers into this buffer, so it has to outlive fixed, value and
    // translation.
    std::vector<std::uint8_t> data(size);
    ASSERT_TRUE(::GetFileVersionInfoW(ExePath(), 0, size, data.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The path "\" asks for the fixed, binary part of the version resource.
    ASSERT_TRUE(::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    unsigned parts[4] = {};
    // All four numbers must be read, since the checks below use each of them.
    ASSERT_EQ(std::sscanf(PACKAGE_VERSION, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]), 4);
    EXPECT_EQ(fixed->dwFileVersionMS, (parts[0] << 16) | parts[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, (parts[2] << 16) | parts[3]);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    // Every string entry of the table, empty ones included, in the U.S. English Unicode block.
    const std::wstring block = L"\\StringFileInfo\\" + WideFromLatin1(VERSION_BLOCK) + L"\\";
    for (const VersionEntry& entry : VERSION_STRINGS) {
        SCOPED_TRACE(std::string(entry.key));
        wchar_t* value = nullptr;
        ASSERT_TRUE(::VerQueryValueW(data.data(), (block + WideFromLatin1(entry.key)).c_str(),
                                     reinterpret_cast<void**>(&value), &length));
        // A length of 0 means an empty value, in which case the pointer is not read.
        EXPECT_EQ(length == 0 ? std::wstring() : std::wstring(value), WideFromLatin1(entry.value));
    }
    // The version texts say the numeric version: "1, 0, 0, 1" for 1.0.0.1.
    const std::string numbers = std::to_string(parts[0]) + ", " + std::to_string(parts[1]) + ", " +
                                std::to_string(parts[2]) + ", " + std::to_string(parts[3]);
    for (const VersionEntry& entry : VERSION_STRINGS) {
        // This compares the table with the package version, not the program; the loop above has
        // already shown that the program's texts equal the table's.
        if (entry.key.ends_with("Version")) {
            EXPECT_EQ(entry.value, numbers) << entry.key;
        }
    }
    DWORD* translation = nullptr;
    ASSERT_TRUE(::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                                 reinterpret_cast<void**>(&translation), &length));
    // Here the length is in bytes, and a single DWORD means exactly one language and code page
    // pair.
    ASSERT_EQ(length, sizeof(DWORD));
    // The language is stored first, so it lands in the low half of the little-endian DWORD and the
    // code page in the high half.
    EXPECT_EQ(*translation, (VERSION_CODE_PAGE << 16) | VERSION_LANGUAGE);
}

// The icon group lists the 32 x 32 and 16 x 16 images; each is a 4-bit bitmap whose palette and pixel
// indices are the icon tables', with the mask's transparent pixels set.
TEST_F(ExeResources, IconImagesAreTheTablesPixels) {
    const std::span<const std::uint8_t> group = Raw(TYPE_GROUP_ICON, IDR_MAINFRAME);
    ASSERT_GE(group.size(), 6u);
    // Fields are put together byte by byte, low byte first, because they are not all aligned: the
    // first entry's size field, for example, starts at offset 14.
    const auto u16 = [](const std::uint8_t* p) { return static_cast<unsigned>(p[0] | (p[1] << 8)); };
    const auto u32 = [](const std::uint8_t* p) {
        return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
               (static_cast<std::uint32_t>(p[3]) << 24);
    };
    const std::span<const IconImage> images = MainIconImages();
    ASSERT_EQ(u16(group.data() + 4), images.size());
    // The group is a 6-byte header followed by 14 bytes for each image, so two images make 34
    // bytes. Entries are expected in the order of the tables.
    ASSERT_EQ(group.size(), 6 + 14 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& expected = images[i];
        SCOPED_TRACE(expected.width);
        const std::uint8_t* entry = group.data() + 6 + 14 * i;
        EXPECT_EQ(entry[0], expected.width);
        EXPECT_EQ(entry[1], expected.height);
        EXPECT_EQ(entry[2], 16); // colours
        EXPECT_EQ(u16(entry + 6), 4u);
        // The entry holds no pixels, only the id of a separate icon resource at offset 12 and that
        // resource's size at offset 8.
        const std::span<const std::uint8_t> bitmap = Raw(TYPE_ICON, static_cast<int>(u16(entry + 12)));
        ASSERT_EQ(bitmap.size(), u32(entry + 8));
        ASSERT_EQ(u32(bitmap.data()), 40u);
        EXPECT_EQ(static_cast<int>(u32(bitmap.data() + 4)), expected.width);
        // An icon bitmap's header counts the colour rows and the mask rows together, so a 32-pixel
        // icon says 64.
        EXPECT_EQ(static_cast<int>(u32(bitmap.data() + 8)), 2 * expected.height);
        const std::uint8_t* palette = bitmap.data() + 40;
        for (std::size_t c = 0; c < 16; ++c) {
            // Palette entries are stored as blue, green, red and an unused byte, hence the
            // reversed indices.
            EXPECT_EQ(MakeColor(palette[4 * c + 2], palette[4 * c + 1], palette[4 * c]), expected.palette[c])
                << c;
        }
        const std::uint8_t* colours = palette + 64;
        // Rows are padded to whole 4-byte units. At 4 bits a pixel, 32 pixels take 16 bytes and 16
        // pixels take 8; in the 1-bit mask both widths take 4.
        const std::size_t colourRow = (expected.width * 4 + 31) / 32 * 4;
        const std::uint8_t* mask = colours + colourRow * expected.height;
        const std::size_t maskRow = (expected.width + 31) / 32 * 4;
        for (int y = 0; y < expected.height; ++y) {
            const int row = expected.height - 1 - y; // bitmaps run from the bottom
            for (int x = 0; x < expected.width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * expected.width + x;
                // An empty mask in the table means that the whole image is opaque.
                const bool transparent = !expected.mask.empty() && expected.mask[at] != 0;
                const std::uint8_t packed = colours[row * colourRow + x / 2];
                // Two pixels share a byte, the left one in the high four bits.
                const int index = x % 2 == 0 ? packed >> 4 : packed & 0x0F;
                // The leftmost pixel is the highest bit: x = 10 is tested in byte 1 with 0x80 >>
                // 2, which is 0x20.
                const bool masked = (mask[row * maskRow + x / 8] & (0x80 >> (x % 8))) != 0;
                ASSERT_EQ(masked, transparent) << x << "," << y;
                // The colour index under a transparent pixel is not compared.
                if (!transparent) {
                    ASSERT_EQ(index, expected.pixels[at]) << x << "," << y;
                }
            }
        }
    }
}

// Reads the About box's extended dialog template back and compares it with the table it came from.
class TemplateReader {
  public:
    // Keeps only a view, so the template's bytes must outlive the reader.
    explicit TemplateReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    unsigned Word() {
        // Reading past the end yields 0, but the position still moves on. A truncated template
        // therefore ends strings at once and shows up in the final check of Offset.
        const unsigned v = m_at + 2 <= m_bytes.size() ? m_bytes[m_at] | (m_bytes[m_at + 1] << 8) : 0;
        m_at += 2;
        return v;
    }
    std::uint32_t Dword() {
        // The low word is read in a statement of its own, which fixes the order of the two reads.
        const std::uint32_t low = Word();
        return low | (static_cast<std::uint32_t>(Word()) << 16);
    }
    short Short() { return static_cast<short>(Word()); }
    // A string, or 0xFFFF and an ordinal (returned as "#<n>").
    std::wstring SzOrOrd() {
        // Peek does no range check itself, so the length is tested first.
        if (m_at + 2 <= m_bytes.size() && Peek() == 0xFFFF) {
            Word();
            return L"#" + std::to_wstring(Word());
        }
        std::wstring text;
        for (unsigned c = Word(); c != 0 && m_at <= m_bytes.size(); c = Word()) {
            text.push_back(static_cast<wchar_t>(c));
        }
        return text;
    }
    // Rounds up to a multiple of 4 counted from the template's start: 26 becomes 28, and 28 stays.
    void AlignDword() { m_at = (m_at + 3) & ~std::size_t{3}; }
    std::size_t Offset() const { return m_at; }

  private:
    unsigned Peek() const { return m_bytes[m_at] | (m_bytes[m_at + 1] << 8); }
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

TEST_F(ExeResources, AboutBoxIsTheTemplatesControlsInDialogUnits) {
    const std::span<const std::uint8_t> bytes = Raw(TYPE_DIALOG, IDD_ABOUTBOX);
    ASSERT_FALSE(bytes.empty());
    const DialogTemplate& expected = AboutBoxTemplate();
    // The fields have no names or offsets in the data, so every one must be read in order, even
    // those that are not compared. A skipped read would shift everything after it.
    TemplateReader r(bytes);
    ASSERT_EQ(r.Word(), 1u);      // version
    ASSERT_EQ(r.Word(), 0xFFFFu); // extended template
    r.Dword();                    // help id
    r.Dword();                    // extended style
    const std::uint32_t style = r.Dword();
    EXPECT_NE(style & DS_MODALFRAME, 0u);
    EXPECT_NE(style & WS_CAPTION, 0u);
    // Kept until the header has been read; it is compared just before the controls are walked.
    const unsigned count = r.Word();
    r.Short(), r.Short();
    EXPECT_EQ(r.Short(), expected.width);
    EXPECT_EQ(r.Short(), expected.height);
    EXPECT_EQ(r.SzOrOrd(), L""); // no menu
    EXPECT_EQ(r.SzOrOrd(), L""); // the default class
    EXPECT_EQ(r.SzOrOrd(), WideFromLatin1(expected.caption));
    EXPECT_EQ(r.Word(), static_cast<unsigned>(expected.fontPoints));
    r.Word(), r.Word(); // weight, italic and charset
    EXPECT_EQ(r.SzOrOrd(), WideFromLatin1(ABOUT_FONT_FACE));
    ASSERT_EQ(count, expected.controls.size());
    for (const DialogControl& c : expected.controls) {
        SCOPED_TRACE(std::string(c.text));
        // Each control record starts on a 4-byte boundary, while the strings before it can end on
        // any even offset.
        r.AlignDword();
        r.Dword(), r.Dword(); // help id, extended style
        const std::uint32_t controlStyle = r.Dword();
        // The declarators are evaluated from left to right, so the reads follow the order of the
        // fields.
        const short x = r.Short(), y = r.Short(), cx = r.Short(), cy = r.Short();
        // The template stores position and size, the table stores edges: x 10 with cx 50 becomes a
        // right edge of 60.
        EXPECT_EQ((Rect{x, y, x + cx, y + cy}), c.box);
        // Visible children with the table's own bits (group, tab stop, no prefix) and no others.
        constexpr std::uint32_t kOwnBits = WS_GROUP | WS_TABSTOP | SS_NOPREFIX;
        EXPECT_EQ(controlStyle & (WS_CHILD | WS_VISIBLE), static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE));
        EXPECT_EQ(controlStyle & kOwnBits, c.style) << std::hex << controlStyle;
        EXPECT_EQ(static_cast<int>(r.Dword()), c.id);
        // Predefined window classes are stored as ordinals, which the reader returns as "#128" or
        // "#130".
        const std::wstring windowClass = r.SzOrOrd();
        const std::wstring text = r.SzOrOrd();
        // The size is read but no data is skipped, so the walk relies on controls without creation
        // data.
        r.Word(); // creation data size
        switch (c.kind) {
        case ControlKind::Icon:
            EXPECT_EQ(windowClass, L"#130"); // static
            EXPECT_EQ(controlStyle & SS_TYPEMASK, static_cast<std::uint32_t>(SS_ICON));
            // An icon control's text is the ordinal of the icon to show, here the program's main
            // icon.
            EXPECT_EQ(text, L"#" + std::to_wstring(IDR_MAINFRAME));
            break;
        case ControlKind::Text:
            EXPECT_EQ(windowClass, L"#130");
            EXPECT_EQ(controlStyle & SS_TYPEMASK, static_cast<std::uint32_t>(SS_LEFT));
            EXPECT_EQ(text, WideFromLatin1(c.text));
            break;
        case ControlKind::DefaultButton:
        case ControlKind::Button:
            EXPECT_EQ(windowClass, L"#128"); // button
            EXPECT_EQ(controlStyle & BS_TYPEMASK,
                      static_cast<std::uint32_t>(c.kind == ControlKind::DefaultButton ? BS_DEFPUSHBUTTON
                                                                                      : BS_PUSHBUTTON));
            EXPECT_EQ(text, WideFromLatin1(c.text));
            break;
        }
    }
    // The position moves on even past the end, so a larger offset would mean that some fields
    // above were read as zeros.
    EXPECT_LE(r.Offset(), bytes.size());
}

} // namespace
} // namespace quorby
