// The calls from the game into its page (site/quorby-page.js), each a short JavaScript body. Texts
// cross as Latin-1 bytes, as the game has them; a message or title that can carry a name from the
// system or the browser crosses as UTF-8, and says so.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

namespace quorby::page {

// How a text's bytes are read.
enum class Coding { Latin1 = 0, Utf8 = 1 };

// The page's canvases: the game's, and the print preview's in its place.
enum class CanvasId { Game = 0, Preview = 1 };

// Drawing on a canvas, in its device pixels.
void FillRect(CanvasId canvas, const Rect& rc, Color color);
void FillText(CanvasId canvas, std::string_view text, std::string_view font, int x, int baseline, Color color,
              const Rect& clip);

// The page's title (the main window's caption).
void SetTitle(std::string_view text, Coding coding);

// A parameter of the page's address (?name=value), in UTF-8; none when the address does not set it.
std::optional<std::string> UrlParameter(std::string_view name);

// The view's timer: a tick joins the page's event queue every `milliseconds`.
bool SetTimer(int id, int milliseconds);
void KillTimer(int id);
// The view wants a repaint: it joins the queue once.
void Invalidate();

// The menu bar, built from the frame's menus, and the keys the page hands to the game.
void AddMenu(std::string_view title);
void AddMenuItem(std::string_view text, int id);
void AddAccelerator(unsigned modifiers, unsigned key, int id);
// Whether the menu entry of a command is enabled, as the command route answers it now.
void SetCommandEnabled(int id, bool enabled);
// The frame is shown: the menu bar and the canvas appear.
void ShowFrame();

// The printed page (an SVG document) that the browser's print shows; empty: none.
void SetPrintedPage(std::string_view svg);
// The printed page may have changed: the page asks for it anew once the screen is shown.
void PrintedPageStale();
// The browser's print dialog for the printed page.
void PrintPage();
// The print preview in the view's place, with its buttons' enabled states; hidden: the view again.
void ShowPreview(bool shown);
void SetPreviewButtons(bool onePage, bool twoPages);
// One of the preview's buttons; the page runs the zoom buttons itself.
void AddPreviewButton(std::string_view text, int id);
// The menu bar shown or hidden.
void ShowMenuBar(bool shown);

// A modal message box: returns when the player has closed it. The caption is Latin-1.
void MessageBox(std::string_view text, Coding coding, std::string_view caption, bool warning);
// A dialog that stays on the page above the game until the player closes it; the game goes on behind.
void BeginDialog(std::string_view caption, int width, int height);
// One control of the dialog, in dialog units; an icon's pixels come as RGBA rows.
void AddDialogText(std::string_view text, const Rect& box);
void AddDialogButton(std::string_view text, const Rect& box, int id, bool isDefault);
void AddDialogIcon(std::span<const std::uint8_t> rgba, int width, int height, const Rect& box);
void ShowDialog();

// The per-user store: the page's local storage. Empty text: the entry is absent.
bool ReadStored(std::string_view key, char* buffer, int size, int* length);
void WriteStored(std::string_view key, std::string_view value);

// No sound is wanted: the page makes no audio context, and closes one it has made.
void SoundOff();
// Plays 32-bit float frames, one array per channel one after another, and returns when they have been
// played or at the deadline. Returns at once where the page has no running audio.
void PlaySamples(std::span<const float> samples, int channels, int sampleRate, int deadlineMs);

// The run has ended: an orderly end, or a fatal one that stops every further event. The fatal end
// does not return.
void EndRun();
void EndRunNow(int code);

} // namespace quorby::page
