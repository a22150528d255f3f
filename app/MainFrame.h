// The main frame window: created maximized with a caption and a thin fixed border only, so that it can be
// neither moved, resized, minimised nor restored; no toolbar, no status bar.
#pragma once

#include "platform/framework/Application.h"

namespace quorby {

// WS_MAXIMIZE | WS_CAPTION | FWS_ADDTOTITLE: the framework's title puts the application name first.
constexpr std::uint32_t MAINFRAME_STYLE = WS_MAXIMIZE | WS_CAPTION | FWS_ADDTOTITLE;
static_assert(MAINFRAME_STYLE == 0x01C08000);

class CMainFrame final : public FrameWindow {
  public:
    bool PreCreateWindow(CreateStruct& cs) override;
};

} // namespace quorby
