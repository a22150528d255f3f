// The one view of the document: the events the host delivers to it on the window thread, and its
// printing hooks.
#pragma once

#include "platform/Geometry.h"
#include "platform/Surface.h"
#include "platform/framework/Commands.h"
#include "platform/framework/Printing.h"

namespace quorby {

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
