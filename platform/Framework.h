// The application framework as the program's classes see it: command ids, command routing with update
// handlers, the view's events and its printing hooks. platform/qt/framework hosts these on Qt.
#pragma once

#include "platform/Geometry.h"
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
    bool m_bPreview = false;          // drawing for the print preview
    bool m_bDirect = false;           // print without the dialog
    bool m_bContinuePrinting = true;  // the view clears it on its last page
    int m_nMinPage = 1;
    int m_nMaxPage = 0xFFFF;
    int m_nCurPage = 1;
    int m_nNumPreviewPages = 0;       // pages the preview shows side by side, from the settings
    Rect m_rectDraw;                  // the page's drawing rectangle, in printer device pixels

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

} // namespace quorby
