// Two checks of the stored preview page count:
//  - the text parser against a plain reference (optional sign, decimal digits, 32-bit range);
//  - the settings store on a file of arbitrary bytes: reading never fails loudly, and a write either
//    takes effect or leaves the file exactly as it was.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <unistd.h>

#include "fuzz/Check.h"
#include "platform/DecimalText.h"
#include "platform/qt/framework/QtSettingsStore.h"

namespace {

namespace fs = std::filesystem;

const char* const ORGANISATION = "Local AppWizard-Generated Applications";
fs::path g_configHome;

std::optional<int> Reference(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
        if (value > 1LL << 32) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void CheckStore(const std::string& bytes) {
    // A fresh application name each time: QSettings keeps parsed files in a process-wide cache.
    static int counter = 0;
    const std::string application = "Quorby" + std::to_string(++counter);
    const fs::path file = g_configHome / ORGANISATION / (application + ".conf");
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    {
        quorby::QtSettingsStore store(ORGANISATION, application);
        (void)store.GetProfileInt("Settings", "PreviewPages");
        store.WriteProfileInt("Settings", "PreviewPages", 2);
    }
    const std::string after = ReadAll(file);
    if (after != bytes) {
        quorby::QtSettingsStore reread(ORGANISATION, application + "");
        CHECK(reread.GetProfileInt("Settings", "PreviewPages") == 2);
    }
    fs::remove(file);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_configHome = fs::temp_directory_path() / ("quorby-fuzz-settings-" + std::to_string(getpid()));
    fs::create_directories(g_configHome / ORGANISATION);
    setenv("XDG_CONFIG_HOME", g_configHome.c_str(), 1);
    std::atexit([] { fs::remove_all(g_configHome); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CHECK(quorby::ParseProfileInt(bytes) == Reference(bytes));
    if (size > 0 && data[0] == '[') { // looks like an INI file: try the store on it
        CheckStore(bytes);
    }
    return 0;
}
