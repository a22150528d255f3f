/*
 * Bridges C++ calls to the page object: each function in the page namespace flattens its arguments
 * to numbers and pointers for one imported JavaScript body. Texts cross as an address and a byte
 * length, so they need no terminator, and flags cross as 0 or 1. Most bodies return at once, while
 * the asynchronous ones suspend the C++ caller until the page's promise settles. A dialog is built
 * by a sequence of calls: begin it, add its controls, then show it.
 */
#include "platform/web/PageCalls.h"

#include <emscripten.h>

// Every body hands its arguments to the page object, which does the work in plain JavaScript.
// clang-format off
EM_JS(void, qb_fill_rect, (int id, int l, int t, int r, int b, unsigned c), { QuorbyPage.fillRect(id, l, t, r, b, c); });
EM_JS(void, qb_fill_text, (int id, const char* s, int n, const char* f, int fn, int x, int y, unsigned c,
                           int l, int t, int r, int b),
      { QuorbyPage.fillText(id, QuorbyPage.text(s, n), QuorbyPage.text(f, fn), x, y, c, l, t, r, b); });
EM_JS(void, qb_set_title, (const char* s, int n, int utf8), { document.title = QuorbyPage.text(s, n, utf8); });
// The result is the value's full length even when the buffer is smaller, and negative when the
// parameter is not set.
EM_JS(int, qb_url_parameter, (const char* s, int n, char* buf, int size),
      { return QuorbyPage.urlParameter(QuorbyPage.text(s, n), buf, size); });
EM_JS(int, qb_set_timer, (int id, int ms), { return QuorbyPage.setTimer(id, ms); });
EM_JS(void, qb_kill_timer, (int id), { QuorbyPage.killTimer(id); });
EM_JS(void, qb_invalidate, (), { QuorbyPage.invalidate(); });
EM_JS(void, qb_add_menu, (const char* s, int n), { QuorbyPage.addMenu(QuorbyPage.text(s, n)); });
EM_JS(void, qb_add_menu_item, (const char* s, int n, int id), { QuorbyPage.addMenuItem(QuorbyPage.text(s, n), id); });
EM_JS(void, qb_add_accelerator, (unsigned m, unsigned k, int id), { QuorbyPage.addAccelerator(m, k, id); });
EM_JS(void, qb_set_enabled, (int id, int on), { QuorbyPage.setEnabled(id, on !== 0); });
EM_JS(void, qb_show_frame, (), { QuorbyPage.showFrame(); });
EM_JS(void, qb_set_printed_page, (const char* s, int n), { QuorbyPage.setPrintedPage(QuorbyPage.text(s, n)); });
EM_JS(void, qb_print_page, (), { QuorbyPage.printPage(); });
EM_JS(void, qb_printed_page_stale, (), { QuorbyPage.printedPageStale(); });
EM_JS(void, qb_show_preview, (int shown), { QuorbyPage.showPreview(shown !== 0); });
EM_JS(void, qb_preview_buttons, (int one, int two), { QuorbyPage.setPreviewButtons(one !== 0, two !== 0); });
EM_JS(void, qb_add_preview_button, (const char* s, int n, int id), { QuorbyPage.addPreviewButton(QuorbyPage.text(s, n), id); });
EM_JS(void, qb_show_menu_bar, (int shown), { QuorbyPage.showMenuBar(shown !== 0); });
// The await suspends the C++ stack while the browser's event loop keeps running, which is what
// lets the player close the box. Both texts are decoded before the wait begins.
EM_ASYNC_JS(void, qb_message_box, (const char* s, int n, int utf8, const char* c, int cn, int warning),
      { await QuorbyPage.messageBox(QuorbyPage.text(s, n, utf8), QuorbyPage.text(c, cn), warning !== 0); });
EM_JS(void, qb_begin_dialog, (const char* s, int n, int w, int h), { QuorbyPage.beginDialog(QuorbyPage.text(s, n), w, h); });
EM_JS(void, qb_dialog_text, (const char* s, int n, int l, int t, int r, int b),
      { QuorbyPage.dialogText(QuorbyPage.text(s, n), l, t, r, b); });
EM_JS(void, qb_dialog_button, (const char* s, int n, int l, int t, int r, int b, int id, int def),
      { QuorbyPage.dialogButton(QuorbyPage.text(s, n), l, t, r, b, id, def !== 0); });
// The slice copies the pixels out of the module's memory, so the caller may free them as soon as
// the call returns. An image of 32 by 32 takes 4096 bytes.
EM_JS(void, qb_dialog_icon, (const unsigned char* p, int w, int h, int l, int t, int r, int b),
      { QuorbyPage.dialogIcon(HEAPU8.slice(p, p + w * h * 4), w, h, l, t, r, b); });
EM_JS(void, qb_show_dialog, (), { QuorbyPage.showDialog(); });
EM_JS(int, qb_read_stored, (const char* k, int kn, char* buf, int size),
      { return QuorbyPage.readStored(QuorbyPage.text(k, kn), buf, size); });
EM_JS(void, qb_write_stored, (const char* k, int kn, const char* v, int vn),
      { QuorbyPage.writeStored(QuorbyPage.text(k, kn), QuorbyPage.text(v, vn)); });
EM_JS(void, qb_sound_off, (), { QuorbyPage.soundOff(); });
// HEAPF32 is indexed in floats, so the byte address is divided by 4: address 4096 is element 1024.
// The count covers the samples of all channels together. The slice is taken before the wait, and
// being a copy it stays valid if the module's memory grows meanwhile.
EM_ASYNC_JS(void, qb_play_samples, (const float* p, int count, int channels, int rate, int deadline),
      { await QuorbyPage.playSamples(HEAPF32.slice(p >> 2, (p >> 2) + count), channels, rate, deadline); });
EM_JS(void, qb_end_run, (), { QuorbyPage.endRun(); });
// Awaited like the message box, so the caller stays suspended while the page ends the run.
EM_ASYNC_JS(void, qb_end_run_now, (int code), { await QuorbyPage.endRunNow(code); });
// clang-format on

namespace quorby::page {

namespace {
// The JavaScript side takes int lengths, so a text must be shorter than 2^31 bytes.
int Length(std::string_view text) {
    return static_cast<int>(text.size());
}
} // namespace

void FillRect(CanvasId canvas, const Rect& rc, Color color) {
    qb_fill_rect(static_cast<int>(canvas), rc.left, rc.top, rc.right, rc.bottom, color);
}

void FillText(CanvasId canvas, std::string_view text, std::string_view font, int x, int baseline, Color color,
              const Rect& clip) {
    qb_fill_text(static_cast<int>(canvas), text.data(), Length(text), font.data(), Length(font), x, baseline,
                 color, clip.left, clip.top, clip.right, clip.bottom);
}

void SetTitle(std::string_view text, Coding coding) {
    // The enumerator's value is the flag itself: 0 reads the bytes as Latin-1, 1 as UTF-8.
    qb_set_title(text.data(), Length(text), static_cast<int>(coding));
}

// The page answers the value's length in bytes, and copies as much of it as the buffer holds.
std::optional<std::string> UrlParameter(std::string_view name) {
    // The first attempt uses 64 bytes, enough to answer a short value with a single call.
    std::string value(64, '\0');
    int length = qb_url_parameter(name.data(), Length(name), value.data(), Length(value));
    // Negative means absent. A length of 0 is a parameter that is set but empty, and gives an
    // empty string instead of none.
    if (length < 0) {
        return std::nullopt;
    }
    // A value of 100 bytes answers 100 to the first call, which could hold only 64; the buffer
    // grows to 100 and the second call fetches it whole.
    if (length > Length(value)) {
        value.resize(static_cast<std::size_t>(length));
        length = qb_url_parameter(name.data(), Length(name), value.data(), length);
    }
    // Cuts off the unused zeros: a value of 5 bytes leaves 59 of them behind it.
    value.resize(static_cast<std::size_t>(length));
    return value;
}

bool SetTimer(int id, int milliseconds) {
    return qb_set_timer(id, milliseconds) != 0;
}

void KillTimer(int id) {
    qb_kill_timer(id);
}

void Invalidate() {
    qb_invalidate();
}

void AddMenu(std::string_view title) {
    qb_add_menu(title.data(), Length(title));
}

void AddMenuItem(std::string_view text, int id) {
    qb_add_menu_item(text.data(), Length(text), id);
}

void AddAccelerator(unsigned modifiers, unsigned key, int id) {
    qb_add_accelerator(modifiers, key, id);
}

void SetCommandEnabled(int id, bool enabled) {
    qb_set_enabled(id, enabled ? 1 : 0);
}

void ShowFrame() {
    qb_show_frame();
}

void SetPrintedPage(std::string_view svg) {
    qb_set_printed_page(svg.data(), Length(svg));
}

void PrintedPageStale() {
    qb_printed_page_stale();
}

void PrintPage() {
    qb_print_page();
}

void ShowPreview(bool shown) {
    qb_show_preview(shown ? 1 : 0);
}

void SetPreviewButtons(bool onePage, bool twoPages) {
    qb_preview_buttons(onePage ? 1 : 0, twoPages ? 1 : 0);
}

void AddPreviewButton(std::string_view text, int id) {
    qb_add_preview_button(text.data(), Length(text), id);
}

void ShowMenuBar(bool shown) {
    qb_show_menu_bar(shown ? 1 : 0);
}

void MessageBox(std::string_view text, Coding coding, std::string_view caption, bool warning) {
    // Only the message carries a coding; the caption's body reads it without one.
    qb_message_box(text.data(), Length(text), static_cast<int>(coding), caption.data(), Length(caption),
                   warning ? 1 : 0);
}

void BeginDialog(std::string_view caption, int width, int height) {
    qb_begin_dialog(caption.data(), Length(caption), width, height);
}

void AddDialogText(std::string_view text, const Rect& box) {
    qb_dialog_text(text.data(), Length(text), box.left, box.top, box.right, box.bottom);
}

void AddDialogButton(std::string_view text, const Rect& box, int id, bool isDefault) {
    qb_dialog_button(text.data(), Length(text), box.left, box.top, box.right, box.bottom, id,
                     isDefault ? 1 : 0);
}

// The span's size does not cross, so it must hold at least width * height * 4 bytes.
void AddDialogIcon(std::span<const std::uint8_t> rgba, int width, int height, const Rect& box) {
    qb_dialog_icon(rgba.data(), width, height, box.left, box.top, box.right, box.bottom);
}

void ShowDialog() {
    qb_show_dialog();
}

bool ReadStored(std::string_view key, char* buffer, int size, int* length) {
    // On failure *length keeps its old value, so callers must test the result before reading it.
    const int n = qb_read_stored(key.data(), Length(key), buffer, size);
    if (n < 0) {
        return false;
    }
    *length = n;
    return true;
}

void WriteStored(std::string_view key, std::string_view value) {
    qb_write_stored(key.data(), Length(key), value.data(), Length(value));
}

void SoundOff() {
    qb_sound_off();
}

void PlaySamples(std::span<const float> samples, int channels, int sampleRate, int deadlineMs) {
    // The size counts floats, not frames: two channels of 1000 frames pass 2000.
    qb_play_samples(samples.data(), static_cast<int>(samples.size()), channels, sampleRate, deadlineMs);
}

void EndRun() {
    qb_end_run();
}

void EndRunNow(int code) {
    qb_end_run_now(code);
}

} // namespace quorby::page
