// The quorby program on Windows: the game on the Win32 back end, with its resources in the executable.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppResources.h"
#include "app/QuorbyApp.h"
#include "platform/win32/PlaySoundPlayer.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/Win32AppHost.h"

#include <shellapi.h>

namespace {

using namespace quorby;

// A fixed calendar time for whole-program tests: the game deals the same numbers at every start.
constexpr const wchar_t* TEST_TIME_VARIABLE = L"QUORBY_TEST_TIME";

// The command line's operands, as UTF-8; "--" ends the options, which this program has none of.
std::vector<std::string> Operands() {
    std::vector<std::string> operands;
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    for (int i = 1; argv != nullptr && i < argc; ++i) {
        if (std::wstring_view(argv[i]) != L"--") {
            operands.push_back(Utf8FromWide(argv[i]));
        }
    }
    ::LocalFree(argv);
    return operands;
}

std::optional<long long> FixedTime() {
    wchar_t value[32] = {};
    const DWORD n = ::GetEnvironmentVariableW(TEST_TIME_VARIABLE, value, 32);
    if (n == 0 || n >= 32) {
        return std::nullopt;
    }
    wchar_t* end = nullptr;
    const long long time = std::wcstoll(value, &end, 10);
    return end != value && *end == L'\0' ? std::optional<long long>(time) : std::nullopt;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    PlaySoundPlayer sound(instance);
    Win32AppHost host(instance, std::string(APP_TITLE_TEXT), sound, Operands());
    host.MapDialogResource(AboutBoxTemplate(), IDD_ABOUTBOX);
    if (const std::optional<long long> time = FixedTime()) {
        host.GetClock().FixTime(*time);
    }
    CQuorbyApp theApp(host.Framework());
    return host.Run(theApp);
}
