/*
 * Forwards the print commands to a framework made by a shared library, which is loaded when a
 * command first needs it. Each command goes through Run, which gets the framework from Loaded and
 * keeps the preview's page count in step between this object and the loaded one. Without a
 * framework Run returns before the command is called.
 */
#include "platform/qt/framework/LoadedPrintFramework.h"

#include <QCoreApplication>
#include <QDir>
#include <dlfcn.h>

#include "platform/framework/PrintMessages.h"
#include "platform/qt/log/LogCategories.h"
#include "platform/qt/printmodule/PrintModule.h"

namespace quorby {

LoadedPrintFramework::LoadedPrintFramework(QtPreviewFrame* frame, Shell& shell,
                                           std::vector<std::string> modules)
    : m_frame(frame), m_shell(shell), m_modules(std::move(modules)) {}

// The module is never unloaded, so the code of the framework it made is still there when that goes.
LoadedPrintFramework::~LoadedPrintFramework() = default;

std::vector<std::string> LoadedPrintFramework::ProgramModules() {
    const QString dir = QCoreApplication::applicationDirPath();
    // The module folder is appended to the program's own, and cleanPath folds any ".." steps in
    // the text without asking the file system.
    const QString installed = QDir::cleanPath(dir + QString::fromUtf8("/" QUORBY_PRINT_MODULE_DIR));
    return {(dir + "/" + PRINT_MODULE_FILE).toStdString(),
            (installed + "/" + PRINT_MODULE_FILE).toStdString()};
}

PreviewPrintFramework* LoadedPrintFramework::Loaded() {
    // Only success is remembered. After a failure the next command tries every path again and
    // warns again.
    if (m_loaded) {
        return m_loaded.get();
    }
    if (m_modules.empty()) {
        m_modules = ProgramModules();
    }
    std::string why;
    for (const std::string& path : m_modules) {
        // RTLD_NOW resolves the module's functions here, so one with missing symbols fails at once
        // and the next path gets its turn, instead of failing in the middle of a print. RTLD_LOCAL
        // keeps its symbols from serving libraries loaded later.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            // Reading dlerror also clears it, so it is called once and kept. A later path's
            // failure replaces the earlier text, and the player sees the last one.
            const char* error = dlerror();
            why = error != nullptr ? error : path;
            continue;
        }
        const auto make = reinterpret_cast<MakePrintFrameworkCall>(dlsym(module, PRINT_MODULE_ENTRY));
        if (make == nullptr) {
            why = path + ": " + PRINT_MODULE_ENTRY + " is missing";
            dlclose(module);
            continue;
        }
        qCInfo(logPrint, "the print module is %s", path.c_str());
        // m_loaded takes ownership of what the module's entry makes.
        m_loaded.reset(make(m_frame, m_shell));
        return m_loaded.get();
    }
    qCWarning(logPrint, "no print module could be loaded: %s", why.c_str());
    m_shell.Warn(std::string(PRINT_MODULE_MISSING_TEXT) + why);
    return nullptr;
}

// The count goes in before the outermost command and comes back after it: a preparation the view asks
// for within a command must not set back what the preview changed.
template <typename Command> void LoadedPrintFramework::Run(Command command) {
    PreviewPrintFramework* loaded = Loaded();
    if (loaded == nullptr) {
        return;
    }
    // A preview command enters at depth 0 and copies the count in; a DoPreparePrinting it causes
    // enters at 1 and copies nothing. The count is copied back once the depth has returned to 0.
    const bool outermost = m_depth++ == 0;
    if (outermost) {
        loaded->SetPreviewPages(PreviewPages());
    }
    command(*loaded);
    if (--m_depth == 0) {
        SetPreviewPages(loaded->PreviewPages());
    }
}

bool LoadedPrintFramework::DoPreparePrinting(View& view, PrintInfo& info) {
    // Stays false when Run finds no framework, so the caller sees an unprepared print.
    bool prepared = false;
    Run([&](PreviewPrintFramework& loaded) { prepared = loaded.DoPreparePrinting(view, info); });
    return prepared;
}

void LoadedPrintFramework::OnFilePrint(View& view, bool direct) {
    Run([&](PreviewPrintFramework& loaded) { loaded.OnFilePrint(view, direct); });
}

void LoadedPrintFramework::OnFilePrintPreview(View& view) {
    Run([&](PreviewPrintFramework& loaded) { loaded.OnFilePrintPreview(view); });
}

} // namespace quorby
