// The application object: its start-up creates document, frame and view from the one template and
// carries out the command line; it answers the About command.
#pragma once

#include "platform/framework/Application.h"

namespace quorby {

inline constexpr std::string_view REGISTRY_KEY = "Local AppWizard-Generated Applications";

class CQuorbyApp final : public App {
  public:
    using App::App;

    bool InitInstance() override;
    void OnAppAbout();

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CmdUI& ui) override;
};

// The template of the main frame: resource 128 with CQuorbyDoc, CMainFrame and CQuorbyView.
DocTemplate MakeMainDocTemplate();

} // namespace quorby
