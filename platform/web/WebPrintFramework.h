// The framework's side of printing in the browser.
#pragma once

#include "platform/framework/Printing.h"

namespace quorby {

class WebPrintFramework final : public PreviewPrintFramework {
  public:
    bool DoPreparePrinting(View& view, PrintInfo& info) override;
    void OnFilePrint(View& view, bool direct) override;
    void OnFilePrintPreview(View& view) override;
};

} // namespace quorby
