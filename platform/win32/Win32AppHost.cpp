/*
 * Carries out on Win32 windows what m_core asks for through the HostWindows calls, and runs the
 * message loop. Run starts m_core, pumps messages until the quit message or an error, then has the
 * standard settings saved. CreateFrame fills m_frame and makes the frame the owner of later
 * dialogs; CreatePrintFramework builds on that frame, so it has to come after.
 */
#include "platform/win32/Win32AppHost.h"

#include "platform/win32/RegistrySettings.h"
#include "platform/win32/Utf8.h"

namespace quorby {

namespace {

// The About box and any other dialog of one OK button: it centres itself on its owner.
INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: {
        HWND owner = ::GetWindow(dialog, GW_OWNER);
        RECT o{};
        RECT d{};
        // A dialog without an owner stays where it is. Otherwise half the difference in size is
        // added to the owner's corner: an owner from 100 to 900 and a dialog 300 wide give 100 +
        // (800 - 300) / 2 = 350.
        if (owner != nullptr && ::GetWindowRect(owner, &o) && ::GetWindowRect(dialog, &d)) {
            ::SetWindowPos(dialog, nullptr, o.left + ((o.right - o.left) - (d.right - d.left)) / 2,
                           o.top + ((o.bottom - o.top) - (d.bottom - d.top)) / 2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return TRUE; // the default button takes the focus
    }
    case WM_COMMAND:
        // Escape reaches a dialog as IDCANCEL even when it has no Cancel button, so both ids must
        // end it.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// The parameter appName is moved from at once, so what follows takes m_appName. m_core comes last
// because it is handed the shell, the files and the file dialogs, which must be built by then.
Win32AppHost::Win32AppHost(HINSTANCE instance, std::string appName, SoundPlayer& sound,
                           std::vector<std::string> arguments)
    : m_instance(instance), m_appName(std::move(appName)), m_shell(m_appName), m_fileDialogs(m_shell),
      m_sound(sound), m_core(m_appName, std::move(arguments), *this, m_shell, m_files, m_fileDialogs) {}

// The view goes before its window, and nothing calls it while it goes.
Win32AppHost::~Win32AppHost() {
    m_core.CloseDown();
    // The print framework was built with a reference to the frame, so it goes first.
    m_print.reset();
    m_frame.reset();
}

void Win32AppHost::MapDialogResource(const DialogTemplate& dialog, int resourceId) {
    // The key is the template's address: RunDialog finds the resource only when given this same
    // object, not a copy of it.
    m_dialogResources[&dialog] = resourceId;
}

int Win32AppHost::Run(App& app) {
    if (!m_core.Start(app)) {
        return 1; // a failed start-up must not look like success
    }
    MSG msg{};
    int status = 0;
    while (true) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT, whose wParam is the exit status, and -1 on an error.
        // A plain test for non-zero would take the error for a message and go on looping.
        if (got <= 0) {
            status = got == 0 ? static_cast<int>(msg.wParam) : 1;
            break;
        }
        // A key that matches an accelerator has already been sent on as a command, so dispatching
        // it too would handle it twice.
        if (m_frame && m_frame->Handle() != nullptr &&
            ::TranslateAcceleratorW(m_frame->Handle(), m_frame->Accelerators(), &msg)) {
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    m_core.SaveStdProfileSettings();
    return status;
}

std::unique_ptr<Settings> Win32AppHost::CreateSettings(std::string_view key) {
    return std::make_unique<RegistrySettings>(std::string(key), m_appName);
}

void Win32AppHost::SetFileFilter(std::string_view name, std::string_view extension) {
    m_fileDialogs.SetFilter(name, extension);
}

std::optional<FrameView> Win32AppHost::CreateFrame(const DocTemplate& docTemplate, std::uint32_t style) {
    if (!Win32FrameWindow::RegisterClass(m_instance, docTemplate.resourceId)) {
        return std::nullopt;
    }
    m_frame = std::make_unique<Win32FrameWindow>(m_core.Router(), m_instance);
    if (!m_frame->Create(style, docTemplate.resourceId)) {
        return std::nullopt;
    }
    m_shell.SetOwner(m_frame->Handle());
    Win32ViewWindow& window = m_frame->View();
    window.SetSoundPlayer(&m_sound);
    // One view window fills all three roles of the result.
    return FrameView{window, window, window};
}

void Win32AppHost::SetFrameView(View* view) {
    if (m_frame) {
        m_frame->View().SetView(view);
    }
}

PreviewPrintFramework& Win32AppHost::CreatePrintFramework() {
    m_print = std::make_unique<Win32PrintFramework>(m_instance, m_shell, *m_frame);
    return *m_print;
}

void Win32AppHost::ShowFrame() {
    if (m_frame) {
        m_frame->Show(); // the first repaint at once, at the full size
    }
}

void Win32AppHost::CloseFrame() {
    if (m_frame) {
        m_frame->Close();
    }
}

int Win32AppHost::RunDialog(const DialogTemplate& dialog) {
    const auto found = m_dialogResources.find(&dialog);
    // A template that was never mapped shows nothing and counts as cancelled.
    if (found == m_dialogResources.end()) {
        return IDCANCEL;
    }
    const INT_PTR result =
        ::DialogBoxParamW(m_instance, MAKEINTRESOURCEW(found->second), m_shell.Owner(), &DialogProc, 0);
    if (m_frame) {
        ::SetFocus(m_frame->View().Handle()); // the keyboard goes back to the game
    }
    // DialogBoxParamW returns 0 or -1 when it cannot show the dialog; both become IDCANCEL, so the
    // caller meets just two results.
    return result == IDOK ? IDOK : IDCANCEL;
}

void Win32AppHost::SetTitle(std::string_view title) {
    if (m_frame && m_frame->Handle() != nullptr) {
        ::SetWindowTextW(m_frame->Handle(), WideFromUtf8(title).c_str());
    }
}

void Win32AppHost::InvalidateView() {
    if (m_frame) {
        m_frame->View().Invalidate();
    }
}

} // namespace quorby
