#include "platform/qt/printmodule/PrintModule.h"

#include <type_traits>

#include "platform/qt/print/QtPrintFramework.h"

// The only symbol the module exports; everything else in it is its own.
extern "C" __attribute__((visibility("default"))) quorby::PreviewPrintFramework*
quorby_make_print_framework(quorby::QtPreviewFrame* frame, quorby::Shell& shell) {
    return new quorby::QtPrintFramework(frame, shell);
}

static_assert(std::is_same_v<decltype(&quorby_make_print_framework), quorby::MakePrintFrameworkCall>);
