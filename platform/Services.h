// The small services the game's code calls: timer, sound, message box and process end, clock, random
// numbers, the view window and the per-user settings. Each back end (platform/qt, platform/win32) has a
// real implementation of each, and platform/testing a recording double.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/Surface.h"

namespace quorby {

// The view's timers. Starting a running id again restarts its interval.
class Timer {
  public:
    virtual ~Timer() = default;
    // False when no timer could be started.
    virtual bool SetTimer(int id, int milliseconds) = 0;
    virtual void KillTimer(int id) = 0;
};

// Plays a built-in sound cue by its resource id and returns when it has ended. A cue that is missing,
// malformed or cannot reach an audio device plays nothing, silently.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void PlaySoundResource(int id) = 0;
    // True when every cue returns at once without a sound (sound is off): a cue then holds nothing up.
    virtual bool Silent() const { return false; }
};

// Message box types, with the window system's values.
enum MessageBoxType : unsigned {
    MB_OK = 0x00,
    MB_ICONWARNING = 0x30,
};

// Modal message boxes and the end of the process.
// Message text follows one rule: the game's own texts are 8-bit Latin-1 and go to MessageBox and
// AppMessageBox; a message that carries a name from the system (a file's path, a printer's name) is
// UTF-8 and goes to Warn, so that the name shows as the user typed it.
class Shell {
  public:
    virtual ~Shell() = default;
    // A modal box with an OK button; returns when the user has closed it.
    virtual void MessageBox(std::string_view text, std::string_view caption, unsigned type) = 0;
    // The application-level box: the application's name as caption, the warning icon added.
    virtual void AppMessageBox(std::string_view text) = 0;
    // The application-level box for a UTF-8 text.
    virtual void Warn(std::string_view utf8Text) = 0;
    // Ends the process at once with the code, closing nothing and saving nothing. The real one does not
    // return; a test double records the call and returns, so callers return right after it.
    virtual void Exit(int code) = 0;
};

// Broken-down local time.
struct LocalTime {
    int year = 0;  // e.g. 2026
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // The calendar time in whole seconds (the seed of every deal).
    virtual std::int64_t Time() = 0;
    // The local date and time now; empty when it cannot be converted.
    virtual std::optional<LocalTime> LocalNow() = 0;
};

// The standard srand/rand contract: Rand() gives 0..32767.
class Random {
  public:
    virtual ~Random() = default;
    virtual void Srand(unsigned seed) = 0;
    virtual int Rand() = 0;
};

constexpr int RAND_MAX_VALUE = 32767;

// The classic linear congruential generator of the C standard's example, so that one seed gives the same
// deal on every platform.
class LcgRandom final : public Random {
  public:
    void Srand(unsigned seed) override { m_next = seed; }
    int Rand() override {
        m_next = m_next * 1103515245u + 12345u;
        return static_cast<int>((m_next / 65536u) % 32768u);
    }

  private:
    std::uint32_t m_next = 1;
};

// The view's window as the game's code sees it.
class ViewWindow {
  public:
    virtual ~ViewWindow() = default;
    // The client rectangle: left and top 0.
    virtual Rect GetClientRect() = 0;
    // A fresh surface for the whole client area, in its default state. Releasing it (destroying the
    // object) shows what was drawn at once.
    virtual std::unique_ptr<Surface> OpenClientSurface() = 0;
    // The caption of the application's main window.
    virtual void SetMainWindowText(std::string_view text) = 0;
    // The client size the window has when its frame fills the screen's work area, in the pixels of
    // GetClientRect. A window that no window manager can shrink has it already.
    virtual Size GetFullClientSize() {
        const Rect client = GetClientRect();
        return Size{client.Width(), client.Height()};
    }
};

// The per-user settings store.
class Settings {
  public:
    virtual ~Settings() = default;
    // Empty when the entry is absent or does not hold a usable integer.
    virtual std::optional<int> GetProfileInt(std::string_view section, std::string_view entry) = 0;
    virtual void WriteProfileInt(std::string_view section, std::string_view entry, int value) = 0;
};

// What a view is built with: the services of its window.
struct ViewServices {
    Random& random;
    Clock& clock;
    Timer& timer;
    SoundPlayer& sound;
    Shell& shell;
    ViewWindow& window;
};

} // namespace quorby
