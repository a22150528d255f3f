#include "platform/win32/Win32AppHost.h"

#include "platform/framework/DocString.h"
#include "platform/framework/FrameworkTexts.h"
#include "platform/framework/PreviewPagesSetting.h"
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
        if (owner != nullptr && ::GetWindowRect(owner, &o) && ::GetWindowRect(dialog, &d)) {
            ::SetWindowPos(dialog, nullptr, o.left + ((o.right - o.left) - (d.right - d.left)) / 2,
                           o.top + ((o.bottom - o.top) - (d.bottom - d.top)) / 2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return TRUE; // the default button takes the focus
    }
    case WM_COMMAND:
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

Win32AppHost::Win32AppHost(HINSTANCE instance, std::string appName, SoundPlayer& sound,
                           std::vector<std::string> arguments)
    : m_instance(instance), m_appName(std::move(appName)), m_sound(sound), m_arguments(std::move(arguments)),
      m_shell(m_appName), m_fileDialogs(m_shell), m_documents(m_files, m_fileDialogs, m_appName),
      m_frameworkCommands([this] { OnAppExit(); }) {}

// The view goes before its window, and nothing calls it while it goes.
Win32AppHost::~Win32AppHost() {
    m_router.SetRoute({});
    if (m_frame) {
        m_frame->View().SetView(nullptr);
    }
    m_view.reset();
    m_print.reset();
    m_frame.reset();
}

void Win32AppHost::MapDialogResource(const DialogTemplate& dialog, int resourceId) {
    m_dialogResources[&dialog] = resourceId;
}

int Win32AppHost::Run(App& app) {
    m_app = &app;
    if (!app.InitInstance()) {
        return 1; // a failed start-up must not look like success
    }
    MSG msg{};
    int status = 0;
    while (true) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            status = got == 0 ? static_cast<int>(msg.wParam) : 1;
            break;
        }
        if (m_frame && m_frame->Handle() != nullptr &&
            ::TranslateAcceleratorW(m_frame->Handle(), m_frame->Accelerators(), &msg)) {
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    SavePreviewPages(m_settings.get(), GetPreviewPages());
    return status;
}

void Win32AppHost::SetRegistryKey(std::string_view key) {
    m_settings = std::make_unique<RegistrySettings>(std::string(key), m_appName);
}

void Win32AppHost::LoadStdProfileSettings() {
    m_previewPages = LoadPreviewPages(m_settings.get());
}

// While the frame lives the print framework keeps the count, as the preview changes it.
int Win32AppHost::GetPreviewPages() const {
    return m_print ? UsablePreviewPages(m_print->PreviewPages()) : m_previewPages;
}

void Win32AppHost::SetPreviewPages(int pages) {
    m_previewPages = pages;
    if (m_print) {
        m_print->SetPreviewPages(pages);
    }
}

void Win32AppHost::AddDocTemplate(DocTemplate docTemplate) {
    m_template = std::move(docTemplate);
    if (const FrameResources* resources = m_template->resources) {
        const std::string_view docString = resources->documentString;
        m_documents.SetDocumentString(docString);
        m_fileDialogs.SetFilter(DocStringPart(docString, DOC_FILTER_NAME),
                                DocStringPart(docString, DOC_FILTER_EXT));
    }
}

void Win32AppHost::ParseCommandLine(CommandLineInfo& info) {
    if (m_arguments.empty()) {
        info.m_nShellCommand = CommandLineInfo::Shell::FileNew;
        return;
    }
    info.m_nShellCommand = CommandLineInfo::Shell::FileOpen;
    info.m_strFileName = m_arguments.front();
}

bool Win32AppHost::ProcessShellCommand(const CommandLineInfo& info) {
    const bool open = info.m_nShellCommand == CommandLineInfo::Shell::FileOpen;
    if (open && !m_documents.CheckStartUpFile(info.m_strFileName)) {
        return false;
    }
    if (!CreateDocumentAndFrame()) {
        m_shell.AppMessageBox(FAILED_EMPTY_DOC_TEXT);
        return false;
    }
    if (open) {
        m_documents.TakeStartUpFile(info.m_strFileName);
    }
    m_documents.UpdateFrameTitle();
    m_view->OnInitialUpdate();
    m_frame->View().Invalidate();
    return true;
}

bool Win32AppHost::CreateDocumentAndFrame() {
    if (!m_template || !m_template->createDocument || !m_template->createFrame || !m_template->createView) {
        return false;
    }
    m_document = m_template->createDocument();
    m_frameTarget = m_template->createFrame();
    if (!m_document || !m_frameTarget || !m_document->OnNewDocument()) {
        return false;
    }
    CreateStruct cs;
    if (!m_frameTarget->PreCreateWindow(cs)) {
        return false;
    }
    if (!Win32FrameWindow::RegisterClass(m_instance, m_template->resourceId)) {
        return false;
    }
    m_frame = std::make_unique<Win32FrameWindow>(m_router, m_instance);
    if (!m_frame->Create(cs.style, m_template->resourceId)) {
        return false;
    }
    Win32ViewWindow& window = m_frame->View();
    m_view = m_template->createView(ViewServices{m_random, m_clock, window, m_sound, m_shell, window});
    if (!m_view) {
        return false;
    }
    window.SetView(m_view.get());
    m_shell.SetOwner(m_frame->Handle());
    m_print = std::make_unique<Win32PrintFramework>(m_instance, m_shell);
    m_print->SetPreviewPages(m_previewPages);
    m_view->SetPrintFramework(m_print.get());
    m_documents.Attach(*m_document, *this, cs.style);
    m_router.SetRoute(
        {m_view.get(), m_document.get(), m_frameTarget.get(), m_app, &m_documents, &m_frameworkCommands});
    return true;
}

void Win32AppHost::ShowMainWindow() {
    if (m_frame) {
        m_frame->Show(); // the first repaint at once, at the full size
    }
}

int Win32AppHost::DoModal(const DialogTemplate& dialog) {
    const auto found = m_dialogResources.find(&dialog);
    if (found == m_dialogResources.end()) {
        return IDCANCEL;
    }
    const INT_PTR result =
        ::DialogBoxParamW(m_instance, MAKEINTRESOURCEW(found->second), m_shell.Owner(), &DialogProc, 0);
    if (m_frame) {
        ::SetFocus(m_frame->View().Handle()); // the keyboard goes back to the game
    }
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

void Win32AppHost::OnAppExit() {
    if (m_frame) {
        m_frame->Close();
    }
}

} // namespace quorby
