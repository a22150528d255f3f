// The application framework as the program's classes see it: command ids, command routing with update
// handlers, the view's events and its printing hooks. platform/qt/framework hosts these on Qt.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/Services.h"
#include "platform/Surface.h"

namespace quorby {

// Command ids, with the framework's values.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;

// The enabling of one command, asked before its menu opens and before its shortcut runs.
class CmdUI {
  public:
    virtual ~CmdUI() = default;
    virtual void Enable(bool on) = 0;
};

// One link of the command route (view, then document, frame, application).
class CommandTarget {
  public:
    virtual ~CommandTarget() = default;
    // Runs the command when this target handles it; true when it did.
    virtual bool OnCommand(int id) {
        (void)id;
        return false;
    }
    // Runs the update handler of the command; true when this target handles the command at all. A command
    // that no target handles is disabled.
    virtual bool OnUpdateCommand(int id, CmdUI& ui) {
        (void)id;
        (void)ui;
        return false;
    }
};

// What a print job or preview tells the view, and what the view tells it back.
struct PrintInfo {
    bool m_bPreview = false;         // drawing for the print preview
    bool m_bDirect = false;          // print without the dialog
    bool m_bContinuePrinting = true; // the view clears it on its last page
    int m_nMinPage = 1;
    int m_nMaxPage = 0xFFFF;
    int m_nCurPage = 1;
    int m_nNumPreviewPages = 0; // pages the preview shows side by side, from the settings (0: unset)
    Rect m_rectDraw;            // the page's drawing rectangle, in printer device pixels

    void SetMaxPage(int page) { m_nMaxPage = page; }
};

class View;

// The framework's side of a view's printing.
class PrintFramework {
  public:
    virtual ~PrintFramework() = default;
    // For the print command: the print dialog; for the preview and the direct print: the default
    // printer, no dialog. False when cancelled or no printer can be had.
    virtual bool DoPreparePrinting(View& view, PrintInfo& info) = 0;
    virtual void OnFilePrint(View& view, bool direct) = 0;
    virtual void OnFilePrintPreview(View& view) = 0;
};

// The one view of the document. The host delivers these events on the window thread.
class View : public CommandTarget {
  public:
    virtual void OnDraw(Surface& s) = 0;
    virtual void OnInitialUpdate() {}
    virtual void OnKeyDown(unsigned virtualKey, unsigned repeatCount, unsigned flags) {
        (void)virtualKey, (void)repeatCount, (void)flags;
    }
    virtual void OnTimer(int timerId) { (void)timerId; }
    // Single presses of the left button only, in client coordinates.
    virtual void OnLButtonDown(unsigned flags, Point point) { (void)flags, (void)point; }

    virtual bool OnPreparePrinting(PrintInfo& info) {
        (void)info;
        return false;
    }
    virtual void OnBeginPrinting(Surface& s, PrintInfo& info) { (void)s, (void)info; }
    virtual void OnPrint(Surface& s, PrintInfo& info) { (void)s, (void)info; }
    virtual void OnEndPrinting(Surface& s, PrintInfo& info) { (void)s, (void)info; }

    void SetPrintFramework(PrintFramework* framework) { m_printFramework = framework; }

  protected:
    // The framework's own printing steps, for the view's handlers to call.
    bool DoPreparePrinting(PrintInfo& info) {
        return m_printFramework != nullptr && m_printFramework->DoPreparePrinting(*this, info);
    }
    void OnFilePrint(bool direct) {
        if (m_printFramework != nullptr) {
            m_printFramework->OnFilePrint(*this, direct);
        }
    }
    void OnFilePrintPreview() {
        if (m_printFramework != nullptr) {
            m_printFramework->OnFilePrintPreview(*this);
        }
    }

  private:
    PrintFramework* m_printFramework = nullptr;
};

// ---- The application framework: document, frame, application, dialogs and resources ----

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

// One menu entry; a command id of 0 is a separator.
struct MenuItem {
    std::string_view text; // '&' marks the access letter, '\t' separates the shortcut text
    int id = 0;
};

struct Menu {
    std::string_view title;
    std::span<const MenuItem> items;
};

// Virtual-key values of the keys the accelerator tables use.
constexpr unsigned VK_BACK = 0x08;
constexpr unsigned VK_RETURN = 0x0D;
constexpr unsigned VK_SHIFT = 0x10;
constexpr unsigned VK_CONTROL = 0x11;
constexpr unsigned VK_MENU = 0x12;
constexpr unsigned VK_ESCAPE = 0x1B;
constexpr unsigned VK_INSERT = 0x2D;
constexpr unsigned VK_DELETE = 0x2E;
constexpr unsigned VK_F1 = 0x70;
constexpr unsigned VK_F4 = 0x73;
constexpr unsigned VK_F6 = 0x75;

// Accelerator modifier flags, with the window system's values.
constexpr unsigned FSHIFT = 0x04;
constexpr unsigned FCONTROL = 0x08;
constexpr unsigned FALT = 0x10;

struct Accelerator {
    unsigned modifiers = 0; // FSHIFT, FCONTROL, FALT
    unsigned key = 0;       // virtual key ('A'..'Z' for letters)
    int id = 0;
};

// One image of an icon: 16 colours, one palette index per pixel, rows from the top.
struct IconImage {
    int width = 0;
    int height = 0;
    std::span<const Color> palette;       // 16 colours
    std::span<const std::uint8_t> pixels; // width * height indices
    std::span<const std::uint8_t> mask;   // width * height, 1 = transparent; empty: opaque
};

// The resources a document template names by its resource id.
struct FrameResources {
    std::span<const Menu> menus;
    std::span<const Accelerator> accelerators;
    // Seven parts separated by '\n': window title, document name, new-file name, filter name, filter
    // extension, file type id, file type name.
    std::string_view documentString;
    std::span<const IconImage> icon;
};

// Creates the document, frame and view of the single-document application.
struct DocTemplate {
    int resourceId = 0;
    const FrameResources* resources = nullptr;
    std::function<std::unique_ptr<Document>()> createDocument;
    std::function<std::unique_ptr<FrameWindow>()> createFrame;
    std::function<std::unique_ptr<View>(const ViewServices&)> createView;
};

// A dialog template in dialog units.
enum class ControlKind { Icon, Text, DefaultButton, Button };

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

struct DialogControl {
    ControlKind kind = ControlKind::Text;
    std::string_view text;
    Rect box; // left, top, right, bottom in dialog units
    int id = 0;
};

struct DialogTemplate {
    std::string_view caption;
    int width = 0; // dialog units
    int height = 0;
    int fontPoints = 8;
    std::span<const DialogControl> controls;
    std::span<const IconImage> icon; // the picture of an Icon control
};

// What the command line asks for.
struct CommandLineInfo {
    enum class Shell { FileNew, FileOpen };
    Shell m_nShellCommand = Shell::FileNew;
    std::string m_strFileName; // bytes as the file system has them
};

// The largest preview page count the settings may hold.
constexpr int MAX_PREVIEW_PAGES = 2;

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
