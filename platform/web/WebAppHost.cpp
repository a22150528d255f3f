#include "platform/web/WebAppHost.h"

#include <algorithm>

#include "platform/web/Accelerators.h"
#include "platform/web/IconPixels.h"
#include "platform/web/PageCalls.h"
#include "platform/web/WebSettings.h"

namespace quorby {

namespace {

class EnableQuery final : public CmdUI {
  public:
    void Enable(bool on) override { enabled = on; }
    bool enabled = false;
};

} // namespace

WebAppHost::WebAppHost(std::string appName, SoundPlayer& sound)
    : m_appName(std::move(appName)), m_shell(m_appName), m_sound(sound),
      m_core(m_appName, {}, *this, m_shell, m_shell, m_shell) {}

// The view goes before its window, and nothing calls it while it goes.
WebAppHost::~WebAppHost() {
    m_core.CloseDown();
}

void WebAppHost::Run(App& app, int width, int height) {
    m_view.SetDeviceSize(width, height);
    m_running = m_core.Start(app);
    if (!m_running) {
        page::EndRun();
        return;
    }
    AfterEntry();
}

void WebAppHost::Warn(std::string_view utf8Text) {
    if (m_running) {
        m_shell.Warn(utf8Text);
    }
}

void WebAppHost::Resize(int width, int height) {
    m_view.SetDeviceSize(width, height);
    Paint();
}

void WebAppHost::Paint() {
    if (m_running) {
        m_view.Paint();
        AfterEntry();
    }
}

void WebAppHost::KeyDown(unsigned virtualKey, unsigned modifiers, bool repeat) {
    if (!FrameCommandsActive()) {
        return;
    }
    if (m_resources != nullptr) {
        if (const int id = FindAccelerator(m_resources->accelerators, modifiers, virtualKey); id != 0) {
            m_core.Router().RunCommand(id);
            AfterEntry();
            return;
        }
    }
    // Keys held with Alt are the menu's, as system keys never reach the view.
    if ((modifiers & FALT) == 0) {
        m_view.KeyDown(virtualKey, repeat);
        AfterEntry();
    }
}

void WebAppHost::Press(int x, int y) {
    if (m_running) {
        m_view.Press(x, y);
        AfterEntry();
    }
}

void WebAppHost::Tick(int id) {
    if (m_running) {
        m_view.Tick(id);
        AfterEntry();
    }
}

void WebAppHost::Command(int id) {
    if (FrameCommandsActive()) {
        m_core.Router().RunCommand(id);
        AfterEntry();
    }
}

void WebAppHost::PreviewResize(int width, int height) {
    if (m_running && m_print) {
        m_print->PreviewResize(width, height);
    }
}

void WebAppHost::PreviewCommand(int button) {
    if (m_running && m_print) {
        m_print->PreviewCommand(static_cast<PreviewButton>(button));
        AfterEntry();
    }
}

void WebAppHost::AfterEntry() {
    if (!m_running) {
        return;
    }
    for (const int id : m_menuCommands) {
        page::SetCommandEnabled(id, m_core.Router().IsCommandEnabled(id));
    }
    page::PrintedPageStale();
}

void WebAppHost::KeepPrintedPage() {
    if (m_running && m_print && m_core.GetView() != nullptr) {
        m_print->KeepPageCurrent(*m_core.GetView());
    }
}

void WebAppHost::PageLeft() {
    if (m_running) {
        m_core.SaveStdProfileSettings();
    }
}

std::unique_ptr<Settings> WebAppHost::CreateSettings(std::string_view key) {
    return std::make_unique<WebSettings>(std::string(key), m_appName);
}

void WebAppHost::SetFileFilter(std::string_view name, std::string_view extension) {
    (void)name, (void)extension; // the page opens no files
}

std::optional<FrameView> WebAppHost::CreateFrame(const DocTemplate& docTemplate, std::uint32_t style) {
    (void)style; // the page's frame is always the whole page: nothing to move, size or close
    m_resources = docTemplate.resources;
    if (m_resources != nullptr) {
        for (const Menu& menu : m_resources->menus) {
            page::AddMenu(menu.title);
            for (const MenuItem& item : menu.items) {
                page::AddMenuItem(item.text, item.id);
                if (item.id != 0) {
                    m_menuCommands.push_back(item.id);
                }
            }
        }
        for (const Accelerator& key : m_resources->accelerators) {
            page::AddAccelerator(key.modifiers, key.key, key.id);
        }
    }
    m_view.SetSoundPlayer(&m_sound);
    return FrameView{m_view, m_view, m_view};
}

void WebAppHost::SetFrameView(View* view) {
    m_view.SetView(view);
}

PreviewPrintFramework& WebAppHost::CreatePrintFramework() {
    m_print = std::make_unique<WebPrintFramework>(m_shell);
    return *m_print;
}

void WebAppHost::ShowFrame() {
    m_shown = true;
    page::ShowFrame();
    m_view.Paint(); // the first repaint at once, at the full size
}

// The orderly end: the setting is written back, the view goes, and the page says the game has ended.
void WebAppHost::CloseFrame() {
    if (!m_running) {
        return;
    }
    m_running = false;
    m_core.SaveStdProfileSettings();
    m_core.CloseDown();
    page::EndRun();
}

// The dialog stays above the game, which goes on behind it, until the player closes it.
int WebAppHost::RunDialog(const DialogTemplate& dialog) {
    page::BeginDialog(dialog.caption, dialog.width, dialog.height);
    for (const DialogControl& control : dialog.controls) {
        switch (control.kind) {
        case ControlKind::Icon:
            if (!dialog.icon.empty()) {
                const IconImage& image = dialog.icon.front();
                page::AddDialogIcon(IconRgba(image), image.width, image.height, control.box);
            }
            break;
        case ControlKind::Text:
            page::AddDialogText(control.text, control.box);
            break;
        case ControlKind::DefaultButton:
        case ControlKind::Button:
            page::AddDialogButton(control.text, control.box, control.id,
                                  control.kind == ControlKind::DefaultButton);
            break;
        }
    }
    page::ShowDialog();
    return IDOK;
}

// The frame's title is the document commands' text, in UTF-8.
void WebAppHost::SetTitle(std::string_view title) {
    page::SetTitle(title, page::Coding::Utf8);
}

// Before the frame is shown its showing paints it, at once.
void WebAppHost::InvalidateView() {
    if (m_shown) {
        page::Invalidate();
    }
}

} // namespace quorby
