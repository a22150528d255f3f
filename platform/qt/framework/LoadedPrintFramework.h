// The print framework the print module makes, loaded on the first print or preview command and kept.
// Where the module cannot be loaded, the command says so and nothing prints; the game goes on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/framework/Printing.h"

namespace quorby {

class QtPreviewFrame;

class LoadedPrintFramework final : public PreviewPrintFramework {
  public:
    // frame and shell: what the module's framework works with; modules: the paths the module is looked
    // for at, in turn (none: the program's own, found at the first command).
    LoadedPrintFramework(QtPreviewFrame* frame, Shell& shell, std::vector<std::string> modules = {});
    ~LoadedPrintFramework() override;

    // Where the program's module may be: beside the program (in a build), then where it is installed.
    static std::vector<std::string> ProgramModules();

    bool DoPreparePrinting(View& view, PrintInfo& info) override;
    void OnFilePrint(View& view, bool direct) override;
    void OnFilePrintPreview(View& view) override;

  private:
    // The module's framework, loaded now if need be; null (and the player told why) when it cannot be.
    PreviewPrintFramework* Loaded();
    // Runs a command on the module's framework, which keeps the preview's page count while it runs.
    template <typename Command> void Run(Command command);

    QtPreviewFrame* m_frame;
    Shell& m_shell;
    std::vector<std::string> m_modules;
    std::unique_ptr<PreviewPrintFramework> m_loaded;
    int m_depth = 0; // commands running, the view's preparation within one included
};

} // namespace quorby
