// The quorby program on Windows: the game on the Win32 back end, with its resources in the executable.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppResources.h"
#include "app/CommandLine.h"
#include "app/QuorbyApp.h"
#include "platform/framework/TestTime.h"
#include "platform/win32/PlaySoundPlayer.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/Win32AppHost.h"

namespace {

using namespace quorby;

// The command line's words after the program's name, as UTF-8: as the run time split them, by the same
// rules as CommandLineToArgvW, without loading the shell at start-up.
std::vector<std::string> Arguments() {
    std::vector<std::string> args;
    for (int i = 1; __wargv != nullptr && i < __argc; ++i) {
        args.push_back(Utf8FromWide(__wargv[i]));
    }
    return args;
}

// A Windows program has no terminal: the answers and the usage errors come in a box.
void Tell(const std::string& text, UINT icon) {
    ::MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(APP_TITLE_TEXT).c_str(), MB_OK | icon);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const std::vector<std::string> args = Arguments();
    switch (FindInfoRequest(args, true)) {
    case InfoRequest::Help:
        Tell(HelpText(false), MB_ICONINFORMATION);
        return EXIT_SUCCESS;
    case InfoRequest::Version:
        Tell(VersionText(), MB_ICONINFORMATION);
        return EXIT_SUCCESS;
    case InfoRequest::None:
        break;
    }
    CommandLine line = ParseCommandLine(args, {.slashOptions = true});
    if (!line.error.empty()) {
        Tell(line.error, MB_ICONERROR);
        return EXIT_USAGE;
    }
    PlaySoundPlayer sound(instance);
    Win32AppHost host(instance, std::string(APP_TITLE_TEXT), sound, std::move(line.operands));
    host.MapDialogResource(AboutBoxTemplate(), IDD_ABOUTBOX);
    // A windowed program has no standard error to say it on: a bad value is told in a box, and the
    // game then plays on the running clock.
    if (const TestTime fixed = TestTimeFromEnvironment(); fixed.time) {
        host.GetClock().FixTime(*fixed.time);
    } else if (!fixed.complaint.empty()) {
        Tell(fixed.complaint, MB_ICONWARNING);
    }
    CQuorbyApp theApp(host.Framework());
    return host.Run(theApp);
}
