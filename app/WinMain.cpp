// The quorby program on Windows: the game on the Win32 back end, with its resources in the executable.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppResources.h"
#include "app/QuorbyApp.h"
#include "platform/framework/TestTime.h"
#include "platform/win32/PlaySoundPlayer.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/Win32AppHost.h"

#include <shellapi.h>

namespace {

using namespace quorby;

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

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    PlaySoundPlayer sound(instance);
    Win32AppHost host(instance, std::string(APP_TITLE_TEXT), sound, Operands());
    host.MapDialogResource(AboutBoxTemplate(), IDD_ABOUTBOX);
    if (const TestTime fixed = TestTimeFromEnvironment(); fixed.time) {
        host.GetClock().FixTime(*fixed.time);
    }
    CQuorbyApp theApp(host.Framework());
    return host.Run(theApp);
}
