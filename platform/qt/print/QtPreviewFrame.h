// The main window's side of the print preview on Qt: it hosts the preview pane in its view's place,
// by the shared rule of FramePreview.
#pragma once

#include <QWidget>

#include "platform/framework/FramePreview.h"

namespace quorby {

class QtPreviewFrame : public PreviewHost {
  public:
    FramePreview& Preview() { return m_preview; }
    // The window the pane goes into, and owner of the print dialogs.
    virtual QWidget& FrameWidget() = 0;
    // The pane shown in the view's place while the preview is open (null: none).
    virtual void SetPreviewPane(QWidget* pane) = 0;

  private:
    FramePreview m_preview{*this};
};

} // namespace quorby
