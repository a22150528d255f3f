#include "platform/web/WebPrintFramework.h"

namespace quorby {

bool WebPrintFramework::DoPreparePrinting(View& view, PrintInfo& info) {
    (void)view, (void)info;
    return false;
}

void WebPrintFramework::OnFilePrint(View& view, bool direct) {
    (void)view, (void)direct;
}

void WebPrintFramework::OnFilePrintPreview(View& view) {
    (void)view;
}

} // namespace quorby
