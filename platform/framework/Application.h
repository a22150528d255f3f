// The single-document application: the document, the frame window and its style, the template that
// creates them with the view, and the application object with the framework services it calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Services.h"
#include "platform/framework/Commands.h"
#include "platform/framework/Resources.h"
#include "platform/framework/View.h"

namespace quorby {

// The document of the single-document application.
class Document : public CommandTarget {
  public:
    // Empties the document for File New; false when that fails.
    virtual bool OnNewDocument() { return true; }
    // Called when a file is saved (storing) or opened (loading).
    virtual void Serialize(bool storing) { (void)storing; }
};

// Main window style bits, with the window system's values.
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_MAXIMIZE = 0x01000000;
constexpr std::uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr std::uint32_t FWS_ADDTOTITLE = 0x00008000;
constexpr std::uint32_t FWS_PREFIXTITLE = 0x00004000;

// What a frame window is created with.
struct CreateStruct {
    std::uint32_t style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE | FWS_PREFIXTITLE;
};

// The main frame window: hosts the view and the menu.
class FrameWindow : public CommandTarget {
  public:
    // Adjusts the creation data; false stops the creation.
    virtual bool PreCreateWindow(CreateStruct& cs) {
        (void)cs;
        return true;
    }
};

// Creates the document, frame and view of the single-document application.
struct DocTemplate {
    int resourceId = 0;
    const FrameResources* resources = nullptr;
    std::function<std::unique_ptr<Document>()> createDocument;
    std::function<std::unique_ptr<FrameWindow>()> createFrame;
    std::function<std::unique_ptr<View>(const ViewServices&)> createView;
};

// What the command line asks for.
struct CommandLineInfo {
    enum class Shell { FileNew, FileOpen };
    Shell m_nShellCommand = Shell::FileNew;
    std::string m_strFileName; // bytes as the file system has them
};

// The framework services the application object calls, on the window thread.
class AppFramework {
  public:
    virtual ~AppFramework() = default;
    // Chooses the settings store: the organisation key, with the application's name.
    virtual void SetRegistryKey(std::string_view key) = 0;
    // Reads the stored preview page count (0 when absent or unusable); no recent-file list.
    virtual void LoadStdProfileSettings() = 0;
    virtual int GetPreviewPages() const = 0;
    virtual void SetPreviewPages(int pages) = 0;
    virtual void AddDocTemplate(DocTemplate docTemplate) = 0;
    virtual void ParseCommandLine(CommandLineInfo& info) = 0;
    // Carries the command line out; false when the program is not to run.
    virtual bool ProcessShellCommand(const CommandLineInfo& info) = 0;
    // Shows the main window maximized and paints it at once.
    virtual void ShowMainWindow() = 0;
    // Shows the dialog modally; returns IDOK or IDCANCEL.
    virtual int DoModal(const DialogTemplate& dialog) = 0;
};

// The application object: its command handlers form the last link of the command route.
class App : public CommandTarget {
  public:
    explicit App(AppFramework& framework) : m_framework(framework) {}
    // False when start-up failed: the program then ends.
    virtual bool InitInstance() = 0;

  protected:
    AppFramework& Framework() { return m_framework; }

  private:
    AppFramework& m_framework;
};

} // namespace quorby
