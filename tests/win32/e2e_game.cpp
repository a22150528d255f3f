// The whole Windows program under Wine, on the X display the runner started: it reads the screen and
// sends real keys and clicks. On a full screen: the instruction screen's colours and the caption; the
// Open, Save As and print dialogs; the print preview closing alone on Alt+F4; Space starting a round, a
// click on the prime raising the score, the recap after the 20th round with every cue heard, and Alt+F4
// ending with status 0. With a printer of the test's own: the instruction page from File > Print... and the
// direct command, and the results page after a game, read back from the job's PostScript. On a screen
// below the minimum: the stop message, then status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppResources.h"
#include "app/QuorbyView.h"
#include "app/Resources/SoundResources.h"
#include "core/GameConstants.h"
#include "core/Version.h"
#include "platform/DisplayScale.h"
#include "platform/WavImage.h"
#include "platform/framework/Commands.h"
#include "platform/framework/Printing.h"
#include "platform/sound/CuePlayer.h"
#include "platform/testing/ServiceDoubles.h"
#include "platform/win32/GdiSurface.h"
#include "platform/win32/MemoryBitmap.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32ViewWindow.h"
#include "print/PrintTexts.h"
#include "print/PrintedPage.h"
#include "tests/support/WaitFor.h"
#include "tests/win32/PreviewLines.h"
#include "ui/Palette.h"
#include "ui/ScreenLayout.h"

namespace quorby {
namespace {

using namespace std::chrono_literals;

// Every wait is generous: the machine is shared and Wine starts slowly.
constexpr auto kDeadline = 120s;
constexpr std::int64_t kTestTime = 1000000;
constexpr int kRounds = 20;

using testsupport::WaitFor;

// The program under test, started with a fixed deal; it is ended by its handle if a test fails early.
class Game {
  public:
    // arguments: the rest of the command line, as typed.
    // testTime: the value of QUORBY_TEST_TIME it starts with.
    explicit Game(const std::wstring& arguments = L"",
                  const std::wstring& testTime = std::to_wstring(kTestTime)) {
        std::wstring command =
            L"\"" + WideFromLatin1(QUORBY_EXE_PATH) + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
        ::SetEnvironmentVariableW(L"QUORBY_TEST_TIME", testTime.c_str());
        STARTUPINFOW si{};
        si.cb = sizeof si;
        m_started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                     &si, &m_process);
    }
    ~Game() {
        if (m_started && !Exited()) {
            ::TerminateProcess(m_process.hProcess, 99);
            ::WaitForSingleObject(m_process.hProcess, 10000);
        }
        if (m_started) {
            ::CloseHandle(m_process.hThread);
            ::CloseHandle(m_process.hProcess);
        }
    }
    bool Started() const { return m_started; }
    bool Exited() const { return ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0; }
    std::optional<int> WaitForExit() {
        if (::WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(kDeadline / 1ms)) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD code = 0;
        ::GetExitCodeProcess(m_process.hProcess, &code);
        return static_cast<int>(code);
    }
    // A visible top-level window of the game of the class (and title, when given).
    HWND FindWindowOf(const wchar_t* windowClass, const wchar_t* title = nullptr) const {
        struct Search {
            DWORD pid;
            const wchar_t* cls;
            const wchar_t* title;
            HWND found;
        } search{m_process.dwProcessId, windowClass, title, nullptr};
        ::EnumWindows(
            [](HWND hwnd, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                ::GetWindowThreadProcessId(hwnd, &pid);
                wchar_t cls[64] = {};
                wchar_t title[256] = {};
                ::GetClassNameW(hwnd, cls, 64);
                ::GetWindowTextW(hwnd, title, 256);
                if (pid == s->pid && ::IsWindowVisible(hwnd) &&
                    (s->cls == nullptr || std::wstring(cls) == s->cls) &&
                    (s->title == nullptr || std::wstring(title) == s->title)) {
                    s->found = hwnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

  private:
    PROCESS_INFORMATION m_process{};
    bool m_started = false;
};

// ---- Input as a user gives it ----

void SendKeys(std::initializer_list<WORD> down) {
    std::vector<INPUT> inputs;
    for (WORD vk : down) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        inputs.push_back(in);
    }
    for (auto it = std::rbegin(down); it != std::rend(down); ++it) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = *it;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void ClickAt(POINT screen) {
    ::SetCursorPos(screen.x, screen.y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, in, sizeof(INPUT));
}

void Activate(HWND hwnd) {
    ::SetForegroundWindow(hwnd);
}

// ---- What the screen shows ----

// This process reads the screen in device pixels, as the game draws it, at any DPI setting.
const bool kDpiAware = ::SetProcessDPIAware() != FALSE;

// The magnification of the view's client, as the game lays it out (1 up to 1920 x 1200).
ClientScale ScaleOf(HWND view) {
    RECT rc{};
    ::GetClientRect(view, &rc);
    return ClientScaleFor(rc.right, rc.bottom);
}

// The client area of a window, copied from the screen; read in the game's client pixels, each at the
// device pixel in its middle.
class Capture {
  public:
    explicit Capture(HWND view) : m_factor(ScaleOf(view).factor) {
        RECT rc{};
        ::GetClientRect(view, &rc);
        POINT origin{0, 0};
        ::ClientToScreen(view, &origin);
        m_bitmap.Resize(rc.right, rc.bottom);
        HDC screen = ::GetDC(nullptr);
        ::BitBlt(m_bitmap.Dc(), 0, 0, rc.right, rc.bottom, screen, origin.x, origin.y, SRCCOPY);
        ::ReleaseDC(nullptr, screen);
    }
    Color At(int x, int y) const {
        return m_bitmap.PixelAt(static_cast<int>((x + 0.5) * m_factor),
                                static_cast<int>((y + 0.5) * m_factor));
    }
    // The share of sampled points in the rectangle that have the colour.
    double Share(const Rect& rc, Color colour, int step = 8) const {
        int all = 0;
        int match = 0;
        for (int y = rc.top; y < rc.bottom; y += step) {
            for (int x = rc.left; x < rc.right; x += step) {
                ++all;
                match += At(x, y) == colour ? 1 : 0;
            }
        }
        return all == 0 ? 0.0 : static_cast<double>(match) / all;
    }
    bool Has(const Rect& rc, Color colour) const {
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x) {
                if (At(x, y) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
    std::vector<Color> Pixels(const Rect& rc) const {
        std::vector<Color> pixels;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x) {
                pixels.push_back(At(x, y));
            }
        }
        return pixels;
    }
    // The cells whose text rectangle shows anything but black: where the numbers are.
    std::set<std::pair<int, int>> LitCells(const ScreenLayout& layout) const {
        std::set<std::pair<int, int>> lit;
        for (int r = 0; r < GRID_SIZE; ++r) {
            for (int c = 0; c < GRID_SIZE; ++c) {
                const Rect& t = layout.m_rcCellText[r][c];
                for (int y = t.top + 2; y < t.bottom - 2 && !lit.contains({r, c}); y += 2) {
                    for (int x = t.left + 2; x < t.right - 2; x += 2) {
                        if (At(x, y) != BLACK_COLOR) {
                            lit.insert({r, c});
                            break;
                        }
                    }
                }
            }
        }
        return lit;
    }

    // Writes the capture as a BMP file into $QUORBY_SCREENSHOT_DIR, for looking at; nothing without it.
    void Save(const char* name) const {
        char folder[MAX_PATH] = {};
        if (::GetEnvironmentVariableA("QUORBY_SCREENSHOT_DIR", folder, MAX_PATH) == 0) {
            return;
        }
        const int w = m_bitmap.Width();
        const int h = m_bitmap.Height();
        std::vector<std::uint8_t> rows;
        for (int y = h - 1; y >= 0; --y) {
            for (int x = 0; x < w; ++x) {
                const Color c = m_bitmap.PixelAt(x, y);
                rows.insert(rows.end(),
                            {static_cast<std::uint8_t>(BlueOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
                             static_cast<std::uint8_t>(RedOf(c)), 0});
            }
        }
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = static_cast<DWORD>(file.bfOffBits + rows.size());
        info.biSize = sizeof info;
        info.biWidth = w;
        info.biHeight = h;
        info.biPlanes = 1;
        info.biBitCount = 32;
        const std::string path = std::string(folder) + "\\" + name + ".bmp";
        if (FILE* out = std::fopen(path.c_str(), "wb")) {
            std::fwrite(&file, sizeof file, 1, out);
            std::fwrite(&info, sizeof info, 1, out);
            std::fwrite(rows.data(), 1, rows.size(), out);
            std::fclose(out);
        }
    }

  private:
    double m_factor;
    MemoryBitmap m_bitmap;
};

// The same game in this process, from the same time value: it names the cells of each showing.
class Replica {
  public:
    explicit Replica(const Rect& client) {
        m_doubles.clock.SetTime(kTestTime);
        m_doubles.window.SetClientRect(client);
        m_view =
            std::make_unique<CQuorbyView>(FlowServices{m_doubles.random, m_doubles.clock, m_doubles.timer,
                                                       m_doubles.sound, m_doubles.shell, m_doubles.window});
        RecordingSurface surface(nullptr);
        m_view->OnDraw(surface);
    }
    CQuorbyView& View() { return *m_view; }
    const std::vector<int>& PlayedCues() const { return m_doubles.sound.Played(); }
    std::set<std::pair<int, int>> Cells() const {
        std::set<std::pair<int, int>> cells;
        for (int q = 0; q < SHOWINGS_PER_ROUND; ++q) {
            cells.insert({m_view->GetFlow().GetSlotRows()[q], m_view->GetFlow().GetSlotCols()[q]});
        }
        return cells;
    }

  private:
    ServiceDoubles m_doubles;
    std::unique_ptr<CQuorbyView> m_view;
};

// The sample bytes the game's cues sent to the audio device, captured by the runner through ALSA's
// file plugin (empty without QUORBY_CUE_CAPTURE).
std::vector<std::uint8_t> CapturedSound() {
    char path[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("QUORBY_CUE_CAPTURE", path, MAX_PATH) == 0) {
        return {};
    }
    std::vector<std::uint8_t> bytes;
    if (FILE* in = std::fopen(path, "rb")) {
        std::uint8_t buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        std::fclose(in);
    }
    return bytes;
}

// Where the captured bytes stop being the cues' sample bytes in order; empty when they are. Wine's mixer
// pads a stream with silence (0x00, or 0x80 for 8-bit samples) whenever a busy machine lets the device
// run dry, between the cues and inside them, so silence may come anywhere; nothing else may.
std::string CueMismatch(const std::vector<std::uint8_t>& captured, const std::vector<int>& ids) {
    const auto silence = [](std::uint8_t b) { return b == 0x00 || b == 0x80; };
    std::size_t at = 0;
    for (std::size_t n = 0; n < ids.size(); ++n) {
        const WavImage wav = ParseWavImage(FindSoundResource(ids[n]));
        // The cue's bytes in order, silence the only thing between them: matching greedily is exact,
        // since a padding byte taken for the cue's own silence leaves the real one to be skipped.
        std::size_t matched = 0;
        for (; matched < wav.data.size() && at < captured.size(); ++at) {
            if (captured[at] == wav.data[matched]) {
                ++matched;
            } else if (!silence(captured[at])) {
                break;
            }
        }
        if (matched < wav.data.size()) {
            return "cue " + std::to_string(n) + " (" + std::to_string(ids[n]) + ") breaks off after " +
                   std::to_string(matched) + " of its " + std::to_string(wav.data.size()) +
                   " bytes, at captured byte " + std::to_string(at);
        }
    }
    for (; at < captured.size(); ++at) {
        if (!silence(captured[at])) {
            return "more than silence after the last cue, at captured byte " + std::to_string(at);
        }
    }
    return {};
}

Point Centre(const Rect& rc) {
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// The screen point in the middle of a client pixel of the game's view.
POINT OnScreen(HWND view, Point p) {
    const double f = ScaleOf(view).factor;
    POINT pt{static_cast<int>((p.x + 0.5) * f), static_cast<int>((p.y + 0.5) * f)};
    ::ClientToScreen(view, &pt);
    return pt;
}

// A running game whose frame and view are found and whose view shows the instruction screen.
class FullScreen : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.Started()) << "cannot start " << QUORBY_EXE_PATH;
        ASSERT_TRUE(WaitFor([&] { return (m_frame = m_game.FindWindowOf(L"QuorbyFrame")) != nullptr; }))
            << "no main window";
        m_view = ::FindWindowExW(m_frame, nullptr, L"QuorbyView", nullptr);
        ASSERT_NE(m_view, nullptr);
        const Size logical = ScaleOf(m_view).logical;
        m_client = {0, 0, logical.cx, logical.cy};
        m_layout = ComputeLayout(m_client.Width(), m_client.Height());
        ASSERT_TRUE(WaitFor([&] { return Capture(m_view).Share(m_client, HELP_BACK_COLOR) > 0.5; }))
            << "no instruction screen";
        Activate(m_frame);
    }
    void AltF4EndsWithStatusZero() {
        Activate(m_frame);
        SendKeys({VK_MENU, VK_F4});
        EXPECT_EQ(m_game.WaitForExit(), std::optional<int>(0));
    }

    // Plays a whole game as a user: Space, then a click on the prime of each of the rounds, with the
    // replica following; ends on the recap screen. `firstNumbers`, when given, receives the time from
    // the Space key to the first round's numbers on screen.
    void PlayAGame(Replica& replica, std::chrono::steady_clock::duration* firstNumbers = nullptr) {
        const auto space = std::chrono::steady_clock::now();
        SendKeys({VK_SPACE});
        replica.View().OnKeyDown(VK_SPACE, 1, 0);
        ASSERT_TRUE(WaitFor([&] { return Capture(m_view).Share(m_layout.m_rcPlayArea, BLACK_COLOR) > 0.8; }))
            << "no board after Space";
        EXPECT_GT(Capture(m_view).Share({0, 0, m_layout.m_rcPlayArea.left, m_client.bottom}, PLAY_BACK_COLOR),
                  0.5);

        for (int round = 1; round <= kRounds; ++round) {
            SCOPED_TRACE(round);
            // The showing on screen: two captures in a row that agree, with all seven numbers drawn.
            std::set<std::pair<int, int>> lit;
            ASSERT_TRUE(WaitFor([&] {
                const auto first = Capture(m_view).LitCells(m_layout);
                lit = Capture(m_view).LitCells(m_layout);
                return first == lit && lit.size() == SHOWINGS_PER_ROUND;
            })) << "the numbers are not all shown";
            if (round == 1 && firstNumbers != nullptr) {
                *firstNumbers = std::chrono::steady_clock::now() - space;
            }
            // A slow machine may have let the game reshow the numbers; the replica follows.
            for (int tick = 0; tick < SHOWINGS_PER_ROUND && replica.Cells() != lit; ++tick) {
                replica.View().OnTimer(ID_TIMER_RESHOW);
            }
            ASSERT_EQ(replica.Cells(), lit) << "the replica deals other numbers";
            const Capture before(m_view);
            if (round == 1) {
                before.Save("board");
            }
            const auto& flow = replica.View().GetFlow();
            const Point target = Centre(m_layout.m_rcCell[flow.GetTargetRow()][flow.GetTargetCol()]);
            ClickAt(OnScreen(m_view, target));
            replica.View().OnLButtonDown(MK_LBUTTON, target);
            if (round == 1) {
                ASSERT_TRUE(WaitFor([&] {
                    return Capture(m_view).Pixels(m_layout.m_rcScoreValue) !=
                           before.Pixels(m_layout.m_rcScoreValue);
                })) << "the score did not change";
                EXPECT_GT(replica.View().GetFlow().GetScore(), 0);
            }
            if (round < kRounds) {
                ASSERT_TRUE(WaitFor([&] {
                    return Capture(m_view).Pixels(m_layout.m_rcRoundValue) !=
                           before.Pixels(m_layout.m_rcRoundValue);
                })) << "the next round did not begin";
            }
        }
        ASSERT_TRUE(WaitFor([&] { return Capture(m_view).Share(m_client, RECAP_BACK_COLOR) > 0.4; }))
            << "no recap after the last round";
    }

    Game m_game;
    HWND m_frame = nullptr;
    HWND m_view = nullptr;
    Rect m_client;
    ScreenLayout m_layout;
};

// Maximised as Windows maximises, with or without a window manager: the borders lie outside the screen,
// so the view is as wide as the screen (1280 at 1280 x 1024, the text units of its band) and reaches down
// to the screen's bottom edge; the caption and the menu bar are on the screen.
TEST_F(FullScreen, MaximisedTheViewIsAsWideAsTheScreen) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(m_frame, MONITOR_DEFAULTTOPRIMARY), &monitor));
    const RECT& work = monitor.rcWork;
    RECT client{};
    ::GetClientRect(m_view, &client);
    EXPECT_EQ(client.right, work.right - work.left);
    // The game counts device pixels at every DPI setting: it is aware of each monitor's DPI.
    char dpi[8] = {};
    const UINT expectedDpi = ::GetEnvironmentVariableA("QUORBY_E2E_DPI", dpi, 8) != 0 ? std::atoi(dpi) : 96;
    EXPECT_EQ(::GetDpiForWindow(m_frame), expectedDpi);
    EXPECT_EQ(::GetAwarenessFromDpiAwarenessContext(::GetWindowDpiAwarenessContext(m_frame)),
              DPI_AWARENESS_PER_MONITOR_AWARE);
    RECT frame{};
    ::GetWindowRect(m_frame, &frame);
    EXPECT_LE(frame.left, work.left);
    EXPECT_GE(frame.right, work.right);
    EXPECT_GE(frame.bottom, work.bottom);
    POINT origin{0, 0};
    ::ClientToScreen(m_view, &origin);
    EXPECT_EQ(origin.x, work.left);
    EXPECT_EQ(origin.y + client.bottom, work.bottom) << "the view reaches the bottom of the screen";
    EXPECT_GE(frame.top, work.top - 8) << "the caption is on the screen";
    EXPECT_TRUE(::IsZoomed(m_frame)) << "the window is maximised";
    // A move or a size from outside leaves it where it is.
    ::SetWindowPos(m_frame, nullptr, 40, 40, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT after{};
    ::GetWindowRect(m_frame, &after);
    EXPECT_TRUE(::EqualRect(&after, &frame));
    AltF4EndsWithStatusZero();
}

TEST_F(FullScreen, InstructionScreenAndTheDialogsOfTheFileMenu) {
    const Capture screen(m_view);
    screen.Save("instructions");
    EXPECT_GT(screen.Share(m_layout.m_rcHelpText, HELP_BACK_COLOR), 0.6);
    EXPECT_TRUE(screen.Has(m_layout.m_rcHelpText, HELP_TEXT_COLOR)) << "the help text";
    EXPECT_TRUE(screen.Has(m_layout.m_rcPrompt, PROMPT_TEXT_COLOR)) << "the prompt";
    wchar_t caption[256] = {};
    ::GetWindowTextW(m_frame, caption, 256);
    EXPECT_TRUE(std::wstring(caption).starts_with(WideFromLatin1(APP_NAME))) << Latin1FromWide(caption);
    EXPECT_NE(std::wstring(caption).find(WideFromLatin1(VERSION_TEXT)), std::wstring::npos);

    // File Open and File Save bring up the common dialogs; Escape cancels them and nothing happens.
    for (const auto& [key, title] : {std::pair<WORD, const wchar_t*>{'O', L"Open"}, {'S', L"Save As"}}) {
        SCOPED_TRACE(Latin1FromWide(title));
        Activate(m_frame);
        SendKeys({VK_CONTROL, key});
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = m_game.FindWindowOf(L"#32770", title)) != nullptr; }))
            << "no dialog";
        Activate(box);
        SendKeys({VK_ESCAPE});
        ASSERT_TRUE(WaitFor([&] { return m_game.FindWindowOf(L"#32770", title) == nullptr; }))
            << "the dialog stays";
    }

    // Without a printer Wine's print dialog says so in its own box, titled as the dialog.
    SendKeys({VK_CONTROL, 'P'});
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = m_game.FindWindowOf(nullptr, L"Print")) != nullptr; }))
        << "no print dialog";
    Activate(dialog);
    SendKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitFor([&] { return m_game.FindWindowOf(nullptr, L"Print") == nullptr; }))
        << "the dialog stays";
    EXPECT_FALSE(m_game.Exited());

    AltF4EndsWithStatusZero();
}

// The window that has the keyboard in the game's window thread.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// The grey of the desk the preview's pages lie on.
constexpr Color DESK_GREY = MakeColor(128, 128, 128);

void TurnWheel(POINT at, int notches) {
    ::SetCursorPos(at.x, at.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    ::SendInput(1, &in, sizeof in);
}

// File > Print Preview shows the preview in the main window's place, the menu bar hidden. Its keys:
// Alt with a button's letter presses it (Alt+I, Alt+U, Alt+O, Alt+C, Alt+P), Tab moves the keyboard on,
// a zoomed page scrolls by the page keys and the wheel. Escape, Alt+C, Alt+F4 and a close request posted to
// the main window each end the preview only, and the game comes back exactly as it was; Alt+P ends it and
// opens the print dialog.
TEST_F(FullScreen, PrintPreviewTakesTheWindowsPlaceAndEndsOnEachCloseRequest) {
    const std::vector<Color> game = Capture(m_view).Pixels(m_client);
    HMENU menu = ::GetMenu(m_frame);
    ASSERT_NE(menu, nullptr);
    HWND pane = nullptr;
    HWND page = nullptr;
    const auto openPreview = [&] {
        Activate(m_frame);
        SendKeys({VK_MENU, 'F'});
        SendKeys({'V'});
        ASSERT_TRUE(WaitFor([&] {
            pane = ::FindWindowExW(m_frame, nullptr, L"QuorbyPrintPreview", nullptr);
            return pane != nullptr && ::IsWindowVisible(pane);
        })) << "no print preview";
        page = ::FindWindowExW(pane, nullptr, L"QuorbyPreviewPage", nullptr);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(WaitFor([&] { return FocusOf(m_frame) == page; })) << "the page has the keyboard";
    };
    const auto expectGameBack = [&](const char* how) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(pane); })) << "the preview stays";
        EXPECT_FALSE(m_game.Exited()) << "the preview ends, not the program";
        EXPECT_EQ(::GetMenu(m_frame), menu) << "the menu bar is back";
        EXPECT_TRUE(::IsWindowVisible(m_view));
        EXPECT_TRUE(WaitFor([&] { return Capture(m_view).Pixels(m_client) == game; }))
            << "the game is back exactly as it was";
        EXPECT_TRUE(WaitFor([&] { return FocusOf(m_frame) == m_view; })) << "the view has the keyboard";
    };

    openPreview();
    Capture(m_frame).Save("preview");
    EXPECT_EQ(::GetMenu(m_frame), nullptr) << "the menu bar is hidden";
    EXPECT_FALSE(::IsWindowVisible(m_view));
    RECT client{};
    RECT shown{};
    ::GetClientRect(m_frame, &client);
    ::GetClientRect(pane, &shown);
    EXPECT_EQ(shown.right, client.right) << "the preview fills the window";
    EXPECT_EQ(shown.bottom, client.bottom);

    // Zoomed in, the page keys and the wheel reach every part of the page (read on the screen: another
    // process cannot read a window's scroll bars under Wine). The desk's grey shows above the page at its
    // top and below it at its bottom; in between, the middle of the page area is paper.
    RECT area{};
    ::GetClientRect(page, &area);
    const int middle = area.right / 2;
    const auto edgeShows = [&](int y) { return Capture(page).At(middle, y) == DESK_GREY; };
    const auto pageChanges = [&](const std::function<void()>& act) {
        const std::vector<Color> before = Capture(page).Pixels({0, 0, area.right, area.bottom});
        act();
        return WaitFor([&] { return Capture(page).Pixels({0, 0, area.right, area.bottom}) != before; });
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(pageChanges([] { SendKeys({VK_MENU, 'I'}); })) << "Alt+I zooms in";
    }
    Capture(m_frame).Save("preview-zoomed");
    SendKeys({VK_HOME});
    EXPECT_TRUE(WaitFor([&] { return edgeShows(2); })) << "Home: the page's top";
    EXPECT_FALSE(edgeShows(area.bottom - 3)) << "zoomed in, the page is taller than the pane";
    SendKeys({VK_NEXT});
    EXPECT_TRUE(WaitFor([&] { return !edgeShows(2); })) << "Page Down";
    RECT onScreen{};
    ::GetWindowRect(page, &onScreen);
    EXPECT_TRUE(pageChanges([&] {
        TurnWheel({(onScreen.left + onScreen.right) / 2, (onScreen.top + onScreen.bottom) / 2}, -2);
    })) << "the wheel";
    SendKeys({VK_END});
    EXPECT_TRUE(WaitFor([&] { return edgeShows(area.bottom - 3); })) << "End: the page's bottom";
    EXPECT_TRUE(pageChanges([] { SendKeys({VK_MENU, 'U'}); })) << "Alt+U zooms out";

    // Tab moves the keyboard from the page to the buttons, as in a dialog.
    SendKeys({VK_TAB});
    EXPECT_TRUE(WaitFor([&] {
        wchar_t cls[32] = {};
        HWND focus = FocusOf(m_frame);
        return focus != page && ::GetClassNameW(focus, cls, 32) && std::wstring(cls) == L"Button";
    })) << "Tab";

    // A job of one page keeps Two Pages off; Alt+O presses One Page, which the preview already shows.
    HWND twoPages = ::FindWindowExW(pane, nullptr, L"Button", L"&Two Pages");
    HWND onePage = ::FindWindowExW(pane, nullptr, L"Button", L"&One Page");
    ASSERT_NE(twoPages, nullptr);
    ASSERT_NE(onePage, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(twoPages));
    SendKeys({VK_MENU, 'O'});
    EXPECT_TRUE(WaitFor([&] { return FocusOf(m_frame) == onePage; })) << "Alt+O";
    EXPECT_TRUE(::IsWindowVisible(pane));

    SendKeys({VK_ESCAPE});
    expectGameBack("Escape");
    for (const auto& [name, close] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"Alt+C",
              [] {
                  SendKeys({VK_MENU, 'C'});
              }},
             {"Alt+F4",
              [] {
                  SendKeys({VK_MENU, VK_F4});
              }},
             {"a close request of another program", [&] { ::PostMessageW(m_frame, WM_CLOSE, 0, 0); }}}) {
        openPreview();
        close();
        expectGameBack(name);
    }

    // Alt+P closes the preview and runs the print command: without a printer Wine's dialog says so.
    openPreview();
    SendKeys({VK_MENU, 'P'});
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = m_game.FindWindowOf(nullptr, L"Print")) != nullptr; }))
        << "no print dialog";
    EXPECT_FALSE(::IsWindowVisible(pane));
    Activate(dialog);
    SendKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitFor([&] { return m_game.FindWindowOf(nullptr, L"Print") == nullptr; }));
    EXPECT_FALSE(m_game.Exited());
    AltF4EndsWithStatusZero();
}

TEST_F(FullScreen, SpaceStartsARoundTheprimeScoresAndTheRecapFollowsTheTwentiethRound) {
    Replica replica(m_client);
    PlayAGame(replica);
    ASSERT_FALSE(HasFatalFailure());
    // PlaySound delivered every cue the game played, in order, byte for byte.
    if (::GetEnvironmentVariableA("QUORBY_CUE_CAPTURE", nullptr, 0) != 0) {
        EXPECT_GT(replica.PlayedCues().size(), static_cast<std::size_t>(kRounds));
        EXPECT_TRUE(WaitFor([&] { return CueMismatch(CapturedSound(), replica.PlayedCues()).empty(); }))
            << CapturedSound().size() << " bytes captured for " << replica.PlayedCues().size()
            << " cues: " << CueMismatch(CapturedSound(), replica.PlayedCues());
    }
    Capture(m_view).Save("recap");
    EXPECT_EQ(replica.View().GetState(), STATE_RECAP);
    AltF4EndsWithStatusZero();
}

// ---- A printer of the test's own ----

// Wine's PostScript driver on a printer whose port is a pipe into a file in the runner's folder
// ($QUORBY_PRINT_DIR, a Unix path): each job replaces the file. The printer is described by the PPD that
// Wine's spooler carries for printers without one of their own, so nothing outside the prefix is needed.
constexpr const wchar_t* kPrinterName = L"Quorby Test Printer";

std::string PrintDir() {
    char dir[MAX_PATH] = {};
    ::GetEnvironmentVariableA("QUORBY_PRINT_DIR", dir, MAX_PATH);
    return dir;
}

// A file of the print folder as this program names it (the spooler splits paths at backslashes only).
std::string InPrintDir(const std::string& name) {
    std::string path = "Z:" + PrintDir() + "/" + name;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[8192];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
            bytes.append(buffer, n);
        }
        std::fclose(in);
    }
    return bytes;
}

// Installs the driver with the fallback PPD, then the printer on its pipe port, as the default printer.
std::string InstallFilePrinter() {
    HMODULE spooler = ::GetModuleHandleW(L"winspool.drv");
    HRSRC res = spooler ? ::FindResourceW(spooler, MAKEINTRESOURCEW(1), L"PPDFILE") : nullptr;
    const char* ppd = res ? static_cast<const char*>(::LockResource(::LoadResource(spooler, res))) : nullptr;
    if (ppd == nullptr) {
        return "no PPD in winspool.drv";
    }
    const std::string ppdText(ppd, ::strnlen(ppd, ::SizeofResource(spooler, res)));
    const std::string ppdPath = InPrintDir("printer.ppd");
    if (FILE* out = std::fopen(ppdPath.c_str(), "wb")) {
        std::fwrite(ppdText.data(), 1, ppdText.size(), out);
        std::fclose(out);
    }
    std::wstring driverFile = L"wineps.drv";
    std::wstring raw = L"RAW";
    std::wstring name = kPrinterName;
    std::wstring dataFile = WideFromLatin1(ppdPath);
    std::wstring processor = L"winprint";
    std::wstring port = WideFromLatin1("|cat > '" + PrintDir() + "/page.ps'");
    std::wstring empty;
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = name.data();
    driver.pDriverPath = driverFile.data();
    driver.pDataFile = dataFile.data();
    driver.pConfigFile = driverFile.data();
    driver.pDefaultDataType = raw.data();
    if (!::AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                               APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY)) {
        return "AddPrinterDriverEx failed: " + std::to_string(::GetLastError());
    }
    PRINTER_INFO_2W info{};
    info.pPrinterName = name.data();
    info.pPortName = port.data();
    info.pDriverName = name.data();
    info.pPrintProcessor = processor.data();
    info.pDatatype = raw.data();
    info.pParameters = info.pShareName = info.pSepFile = empty.data();
    HANDLE printer = ::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (printer == nullptr && ::GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
        return "AddPrinter failed: " + std::to_string(::GetLastError());
    }
    if (printer != nullptr) {
        ::ClosePrinter(printer);
    }
    if (!::SetDefaultPrinterW(kPrinterName)) {
        return "SetDefaultPrinter failed: " + std::to_string(::GetLastError());
    }
    return {};
}

// The PostScript of the last job once the driver has written all of it, or empty at the deadline.
std::string WaitForJob() {
    std::string ps;
    WaitFor([&] {
        ps = ReadWholeFile(InPrintDir("page.ps"));
        return ps.ends_with("%%EOF\n");
    });
    return ps.ends_with("%%EOF\n") ? ps : std::string();
}

int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

std::string Simplified(const std::string& text) {
    std::istringstream words(text);
    std::string out;
    for (std::string w; words >> w;) {
        out += (out.empty() ? "" : " ") + w;
    }
    return out;
}

// A grey-level rendering of the page, one pixel per printer pixel from the paper's corner.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::string pixels;
    int At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height
                   ? 255
                   : static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]);
    }
};

// The job read back by Debian's tools, which Wine starts as Unix programs: the page's text and its
// rendering at the printer's resolution. Each result is renamed into place only when complete.
struct ReadBack {
    std::string text;
    GreyPage page;
};

ReadBack ReadBackJob(int dpi) {
    static int s_kept = 0;
    for (const char* name : {"page.txt", "page.pgm"}) {
        std::remove(InPrintDir(name).c_str());
    }
    const std::string dir = PrintDir();
    // With $QUORBY_PAGE_DIR (a Unix path) the PDF is kept there, for looking at.
    char shots[MAX_PATH] = {};
    const std::string keep =
        ::GetEnvironmentVariableA("QUORBY_PAGE_DIR", shots, MAX_PATH) != 0
            ? std::string(" && cp page.pdf '") + shots + "/page-" + std::to_string(++s_kept) + ".pdf'"
            : std::string();
    std::string command = "/bin/sh -c \"cd '" + dir +
                          "' && ps2pdf page.ps page.pdf && pdftotext -layout page.pdf text.tmp && "
                          "pdftoppm -r " +
                          std::to_string(dpi) +
                          " -gray -singlefile page.pdf grey && mv grey.pgm page.pgm && mv text.tmp page.txt" +
                          keep + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ReadBack back;
    if (!::CreateProcessA("Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                          &pi)) {
        return back;
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    WaitFor([&] {
        back.text = ReadWholeFile(InPrintDir("page.txt"));
        return !back.text.empty() && !ReadWholeFile(InPrintDir("page.pgm")).empty();
    });
    const std::string pgm = ReadWholeFile(InPrintDir("page.pgm"));
    std::istringstream header(pgm);
    std::string magic;
    int maxValue = 0;
    header >> magic >> back.page.width >> back.page.height >> maxValue;
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    if (magic == "P5" && maxValue == 255 &&
        pgm.size() >= start + static_cast<std::size_t>(back.page.width) * back.page.height) {
        back.page.pixels = pgm.substr(start);
    }
    return back;
}

// Whether the text holds the header line. The game's date is the time of its own last repaint, so the
// date's place takes any text of the replica's date's form: each run of digits stands for any number.
bool HoldsHeader(const std::string& text, GameState state, const std::string& replicaDate) {
    std::string pattern;
    bool inNumber = false;
    for (const char c : Simplified(PrintHeaderText(state, replicaDate))) {
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (digit && !inNumber) {
            pattern += "[0-9]+";
        } else if (!digit) {
            pattern += std::isalnum(static_cast<unsigned char>(c)) || c == ' ' ? std::string(1, c)
                                                                               : std::string("\\") + c;
        }
        inNumber = digit;
    }
    return std::regex_search(text, std::regex(pattern));
}

bool IsGridGrey(int v) {
    return v >= 88 && v <= 168;
}

// The running game with the test printer as Wine's default printer, installed before the game starts.
class Printing : public FullScreen {
  protected:
    static void SetUpTestSuite() { s_installed = InstallFilePrinter(); }
    void SetUp() override {
        ASSERT_FALSE(PrintDir().empty()) << "QUORBY_PRINT_DIR is not set";
        ASSERT_EQ(s_installed, "");
        FullScreen::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The printer's page geometry, from a device context of it on which no job is started.
        HDC ic = ::CreateDCW(L"WINSPOOL", kPrinterName, nullptr, nullptr);
        ASSERT_NE(ic, nullptr) << ::GetLastError();
        m_dpi = ::GetDeviceCaps(ic, LOGPIXELSX);
        m_offset = {::GetDeviceCaps(ic, PHYSICALOFFSETX), ::GetDeviceCaps(ic, PHYSICALOFFSETY)};
        m_drawRect = {0, 0, ::GetDeviceCaps(ic, HORZRES), ::GetDeviceCaps(ic, VERTRES)};
        ::DeleteDC(ic);
        std::remove(InPrintDir("page.ps").c_str());
    }
    // The fields of the page as the replica lays it out on this printer, in its present state: the same
    // drawing on a device context of the printer with no job, so nothing is printed.
    const PrintFields& FieldsOf(Replica& replica) {
        HDC ic = ::CreateDCW(L"WINSPOOL", kPrinterName, nullptr, nullptr);
        PrintInfo info;
        info.m_rectDraw = m_drawRect;
        {
            GdiSurface s(ic);
            replica.View().OnPrint(s, info);
        }
        ::DeleteDC(ic);
        return replica.View().GetPrintFields();
    }
    // File > Print... through Wine's print dialog, confirmed with Enter.
    std::string PrintThroughTheDialog() {
        Activate(m_frame);
        SendKeys({VK_CONTROL, 'P'});
        HWND dialog = nullptr;
        if (!WaitFor([&] { return (dialog = m_game.FindWindowOf(nullptr, L"Print")) != nullptr; })) {
            ADD_FAILURE() << "no print dialog";
            return {};
        }
        Activate(dialog);
        SendKeys({VK_RETURN});
        return WaitForJob();
    }
    // A page job leaves no message box behind: neither the failure nor the no-printer message.
    void ExpectNoMessageBox() { EXPECT_EQ(m_game.FindWindowOf(L"#32770"), nullptr); }

    static inline std::string s_installed;
    int m_dpi = 0;
    POINT m_offset{};
    Rect m_drawRect;
};

TEST_F(Printing, InstructionPageThroughThePrintDialogAndTheDirectCommand) {
    Replica replica(m_client);
    const PrintFields& f = FieldsOf(replica);
    const std::string help = Simplified(replica.View().GetHelp1()).substr(0, 40);
    const auto checkPage = [&](const std::string& ps) {
        ASSERT_FALSE(ps.empty()) << "no print job";
        EXPECT_EQ(CountOf(ps, "\n%%Page: "), 1) << "one page";
        EXPECT_NE(ps.find("%%Title: Quorby\n"), std::string::npos);
        const ReadBack back = ReadBackJob(m_dpi);
        const std::string text = Simplified(back.text);
        EXPECT_TRUE(HoldsHeader(text, STATE_INSTRUCTIONS, replica.View().GetDate())) << text;
        EXPECT_NE(text.find(help), std::string::npos) << help;
        EXPECT_EQ(text.find(std::string(PRINT_HEADING_SCORES)), std::string::npos) << "no results table";
        // The header begins at the top-left margin: dark pixels in the first line's band, none above it.
        ASSERT_FALSE(back.page.pixels.empty()) << "no rendering";
        const int x0 = m_offset.x + f.m_nPrintLeft;
        const int y0 = m_offset.y + f.m_nPrintTop;
        const auto darkIn = [&](int left, int top, int right, int bottom) {
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    if (back.page.At(x, y) < 100) {
                        return true;
                    }
                }
            }
            return false;
        };
        const int h = f.m_sizePrintChar.cy;
        EXPECT_TRUE(darkIn(x0, y0, x0 + 4 * h, y0 + h)) << "the header's first letters";
        EXPECT_FALSE(darkIn(0, 0, back.page.width, y0 - 2)) << "nothing above the header";
        EXPECT_FALSE(darkIn(0, 0, x0 - 2, back.page.height)) << "nothing left of the margin";
    };
    {
        SCOPED_TRACE("File > Print...");
        checkPage(PrintThroughTheDialog());
        ExpectNoMessageBox();
    }
    {
        SCOPED_TRACE("direct print");
        std::remove(InPrintDir("page.ps").c_str());
        ::PostMessageW(m_frame, WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_DIRECT, 0), 0);
        checkPage(WaitForJob());
        ExpectNoMessageBox();
    }
    EXPECT_EQ(replica.View().GetState(), STATE_INSTRUCTIONS);
    AltF4EndsWithStatusZero();
}

TEST_F(Printing, ResultsPageAfterAGame) {
    Replica replica(m_client);
    PlayAGame(replica);
    ASSERT_FALSE(HasFatalFailure());
    RecordingSurface repaint(nullptr);
    replica.View().OnDraw(repaint);
    const PrintFields& f = FieldsOf(replica);
    const ScoreRecord& record = replica.View().GetScoreRecord();
    ASSERT_EQ(record.m_nGames, 1);

    const std::string ps = PrintThroughTheDialog();
    ASSERT_FALSE(ps.empty()) << "no print job";
    ExpectNoMessageBox();
    EXPECT_EQ(CountOf(ps, "\n%%Page: "), 1) << "one page";
    const ReadBack back = ReadBackJob(m_dpi);
    const std::string text = Simplified(back.text);
    EXPECT_TRUE(HoldsHeader(text, STATE_RECAP, replica.View().GetDate())) << text;
    EXPECT_NE(text.find("Game Scores Number This Game All Games Average Percent"), std::string::npos) << text;
    const std::string row = "1 " + std::to_string(record.m_aGameScore[0]) + " " +
                            std::to_string(record.m_aTotalScore[0]) + " " +
                            std::to_string(record.AverageFor(0)) + " " + std::to_string(record.PercentFor(0));
    EXPECT_NE(text.find(row), std::string::npos) << row << " in " << text;
    EXPECT_EQ(text.find("2 0 "), std::string::npos) << "no row beyond the game played";
    EXPECT_NE(text.find(Simplified(replica.View().GetHelp1()).substr(0, 40)), std::string::npos);

    // The grey grid where the game's fields put it, within a printer pixel.
    ASSERT_FALSE(back.page.pixels.empty()) << "no rendering";
    const int L = f.m_nPrintLeft;
    const int cw = f.m_nColWidth;
    const int h = f.m_sizePrintChar.cy;
    const int T0 = f.m_nTableTop;
    const int Y = T0 + 3 * h;
    const auto greyNear = [&](int x, int y, bool vertical) {
        for (int d = -1; d <= 1; ++d) {
            if (IsGridGrey(
                    back.page.At(m_offset.x + x + (vertical ? d : 0), m_offset.y + y + (vertical ? 0 : d)))) {
                return true;
            }
        }
        return false;
    };
    for (int k = 0; k <= PRINT_COLUMNS; ++k) {
        EXPECT_TRUE(greyNear(L + k * cw, Y - h / 2, true)) << "vertical " << k;
    }
    for (const int y : {T0, T0 + 2 * h, T0 + 3 * h}) {
        EXPECT_TRUE(greyNear(L + cw / 2, y, false)) << "horizontal " << y;
        EXPECT_TRUE(greyNear(f.m_nPrintRight - cw / 2, y, false)) << "horizontal " << y;
    }
    EXPECT_EQ(replica.View().GetState(), STATE_RECAP);
    AltF4EndsWithStatusZero();
}

// The runner's audio device takes a cue's first bytes and then nothing more (its pipe leads to a
// program that never reads), and never moves again.
class StalledSound : public FullScreen {
  protected:
    void SetUp() override {
        char stalled[8] = {};
        ASSERT_NE(::GetEnvironmentVariableA("QUORBY_SOUND_STALLED", stalled, 8), 0u)
            << "run through run-e2e.sh with QUORBY_E2E_STALL=1";
        FullScreen::SetUp();
    }
};

// The round's cue sticks: it is given up on at its deadline (its length plus the margin), so the numbers
// appear then, not never. Every later cue returns at once while that one is stuck, so a whole game plays
// on; Alt+F4 ends it with status 0 though the cue never comes out.
TEST_F(StalledSound, TheGameGoesOnAndEndsWhileACueIsStuck) {
    Replica replica(m_client);
    std::chrono::steady_clock::duration firstNumbers{};
    PlayAGame(replica, &firstNumbers);
    ASSERT_FALSE(HasFatalFailure());
    const auto limit = WavLength(ParseWavImage(FindSoundResource(IDR_SOUND_ROUND))) + DEFAULT_STALL_MARGIN;
    std::printf("The first numbers came %lld ms after Space; the round's cue is given up on after %lld ms\n",
                static_cast<long long>(firstNumbers / 1ms), static_cast<long long>(limit / 1ms));
    EXPECT_GE(firstNumbers, limit) << "the round's cue was waited for until its deadline: it was stuck";
    AltF4EndsWithStatusZero();
}

// The About box as the window system builds it from quorby.exe's template, in its font and dialog
// units: every text fits on its line, none is cut.
// On a real printer's metrics too, the preview's lines are the printed page's at every zoom.
TEST_F(Printing, PreviewBreaksLinesAsThisPrinterAtEveryZoom) {
    Replica replica(m_client);
    HDC ic = ::CreateDCW(L"WINSPOOL", kPrinterName, nullptr, nullptr);
    ASSERT_NE(ic, nullptr);
    testing_preview::ExpectPreviewLinesAsPrinted(replica.View(), ic, {m_drawRect.right, m_drawRect.bottom},
                                                 {m_dpi, ::GetDeviceCaps(ic, LOGPIXELSY)});
    ::DeleteDC(ic);
    AltF4EndsWithStatusZero();
}

TEST(AboutBox, EachTextFitsItsControl) {
    HMODULE exe =
        ::LoadLibraryExW(WideFromLatin1(QUORBY_EXE_PATH).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    HWND box = ::CreateDialogParamW(
        exe, MAKEINTRESOURCEW(IDD_ABOUTBOX), nullptr,
        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    ASSERT_NE(box, nullptr);
    int texts = 0;
    for (HWND c = ::GetWindow(box, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) {
        wchar_t text[256] = {};
        ::GetWindowTextW(c, text, 256);
        wchar_t cls[32] = {};
        ::GetClassNameW(c, cls, 32);
        const auto style = static_cast<DWORD>(::GetWindowLongW(c, GWL_STYLE));
        if (std::wstring(cls) != L"Static" || (style & SS_TYPEMASK) == SS_ICON || text[0] == 0) {
            continue;
        }
        SCOPED_TRACE(Latin1FromWide(text));
        ++texts;
        RECT rc{};
        ::GetClientRect(c, &rc);
        HDC dc = ::GetDC(c);
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(c, WM_GETFONT, 0, 0)));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
        wchar_t face[LF_FACESIZE] = {};
        ::GetTextFaceW(dc, LF_FACESIZE, face);
        ::SelectObject(dc, old);
        ::ReleaseDC(c, dc);
        EXPECT_LE(size.cx, rc.right) << "in " << Latin1FromWide(face);
        EXPECT_LE(size.cy, rc.bottom) << "in " << Latin1FromWide(face);
    }
    EXPECT_EQ(texts, 2) << "the version line and the legal notice";
    ::DestroyWindow(box);
    ::FreeLibrary(exe);
}

// The view window in this process, under real mouse input: a double click is one press, as on Linux,
// while two clicks too far apart to make a double click are two.
class PressCounter final : public View {
  public:
    void OnDraw(Surface& s) override { (void)s; }
    void OnLButtonDown(unsigned flags, Point point) override {
        (void)flags;
        presses.push_back(point);
    }
    std::vector<Point> presses;
};

// Handles this thread's messages until the condition holds or the deadline passes.
bool PumpUntil(const std::function<bool()>& condition) {
    return WaitFor([&] {
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        return condition();
    });
}

// Clicks at each point in turn, in one batch of input, so that no delay comes between them.
void ClickEach(std::initializer_list<POINT> points) {
    const auto absolute = [](int v, int size) { return (v * 65536 + size - 1) / size; };
    std::vector<INPUT> inputs;
    for (const POINT p : points) {
        for (const DWORD button : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
            INPUT in{};
            in.type = INPUT_MOUSE;
            in.mi.dx = absolute(p.x, ::GetSystemMetrics(SM_CXSCREEN));
            in.mi.dy = absolute(p.y, ::GetSystemMetrics(SM_CYSCREEN));
            in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | button;
            inputs.push_back(in);
        }
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST(ViewWindow, ADoubleClickIsOnePress) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    ASSERT_TRUE(Win32ViewWindow::RegisterClass(instance));
    HWND frame = ::CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400,
                                   nullptr, nullptr, instance, nullptr);
    ASSERT_NE(frame, nullptr);
    Win32ViewWindow window;
    ASSERT_TRUE(window.Create(frame, instance));
    PressCounter view;
    window.SetView(&view);
    Activate(frame);
    const int apart = 4 * ::GetSystemMetrics(SM_CXDOUBLECLK) + 20;
    const auto at = [&](int x, int y) { return OnScreen(window.Handle(), {x, y}); };
    // Apart, then together, then apart again: the last pair shows that the middle one was all handled.
    ClickEach({at(100, 100), at(100 + apart, 100)});
    ClickEach({at(200, 200), at(200, 200)});
    ClickEach({at(300, 300), at(300 + apart, 300)});
    ASSERT_TRUE(PumpUntil([&] { return view.presses.size() >= 5; })) << view.presses.size() << " presses";
    const std::vector<Point> expected{
        {100, 100}, {100 + apart, 100}, {200, 200}, {300, 300}, {300 + apart, 300}};
    EXPECT_EQ(view.presses, expected);
    window.SetView(nullptr);
    ::DestroyWindow(frame);
}

// The texts of a window's children, one after the other.
std::wstring ChildTexts(HWND parent) {
    std::wstring text;
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM p) -> BOOL {
            wchar_t buffer[1024] = {};
            ::GetWindowTextW(child, buffer, 1024);
            *reinterpret_cast<std::wstring*>(p) += buffer;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

// Options, an empty name and a second file are refused with the usage message, in a box, before any
// window of the game; --help and --version are answered in one.
TEST(CommandLine, RefusedOrAnsweredInABox) {
    struct Case {
        const wchar_t* arguments;
        const char* text;
        int status;
    };
    const Case cases[] = {
        {L"/x", "quorby: unknown option '/x'", 2},
        {L"--bogus keep.txt", "quorby: unknown option '--bogus'", 2},
        {L"\"\"", "quorby: an empty FILE name was given", 2},
        {L"a.txt b.txt", "quorby: only one FILE may be given", 2},
        {L"--help", "Usage: quorby [OPTION]... [FILE]", 0},
        {L"/?", "Usage: quorby [OPTION]... [FILE]", 0},
        {L"--version", "quorby 1.0.0.1 (version D611)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Latin1FromWide(c.arguments));
        Game game(c.arguments);
        ASSERT_TRUE(game.Started());
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = game.FindWindowOf(L"#32770")) != nullptr; })) << "no box";
        const std::wstring text = ChildTexts(box);
        EXPECT_NE(text.find(WideFromLatin1(c.text)), std::wstring::npos) << Latin1FromWide(text);
        if (c.status != 0) {
            EXPECT_NE(text.find(L"Try 'quorby --help' for more information."), std::wstring::npos);
        }
        EXPECT_EQ(game.FindWindowOf(L"QuorbyFrame"), nullptr) << "no game window";
        Activate(box);
        SendKeys({VK_RETURN});
        EXPECT_EQ(game.WaitForExit(), std::optional<int>(c.status));
    }
}

// A test time that is no number is told in a box; after OK the game starts on the running clock.
TEST(TestTime, ABadValueIsToldAndTheGamePlaysOn) {
    Game game(L"", L"12:00");
    ASSERT_TRUE(game.Started());
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = game.FindWindowOf(L"#32770")) != nullptr; })) << "no box";
    const std::wstring text = ChildTexts(box);
    EXPECT_NE(text.find(L"QUORBY_TEST_TIME=\"12:00\" is not a whole number of seconds"), std::wstring::npos)
        << Latin1FromWide(text);
    Activate(box);
    SendKeys({VK_RETURN});
    HWND frame = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (frame = game.FindWindowOf(L"QuorbyFrame")) != nullptr; }))
        << "no game window after the box";
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0));
}

// The screen is below the minimum: the box says so, and OK ends the program with status 1.
TEST(SmallScreen, ShowsTheMinimumSizeMessageAndEndsWithStatusOne) {
    Game game;
    ASSERT_TRUE(game.Started());
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = game.FindWindowOf(L"#32770")) != nullptr; })) << "no message box";
    const std::wstring text = ChildTexts(box);
    EXPECT_NE(text.find(WideFromLatin1(MIN_SIZE_TEXT)), std::wstring::npos) << Latin1FromWide(text);
    Activate(box);
    SendKeys({VK_RETURN});
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(1));
}

} // namespace
} // namespace quorby
