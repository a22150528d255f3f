#include "app/MainFrame.h"

namespace quorby {

// The style is assigned, not combined: none of the framework's default bits survive.
bool CMainFrame::PreCreateWindow(CreateStruct& cs) {
    if (!FrameWindow::PreCreateWindow(cs)) {
        return false;
    }
    cs.style = MAINFRAME_STYLE;
    return true;
}

} // namespace quorby
