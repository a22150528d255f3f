/*
 * Joins the document, frame and view classes into one template and starts the program with it.
 * InitInstance registers the template, then lets the framework carry out the command line, and
 * shows the window only if that succeeded. The two command handlers claim the About command and
 * return false for everything else.
 */
#include "app/QuorbyApp.h"

#include "app/AboutDlg.h"
#include "app/AppResources.h"
#include "app/MainFrame.h"
#include "app/QuorbyDoc.h"
#include "app/QuorbyView.h"

namespace quorby {

DocTemplate MakeMainDocTemplate() {
    DocTemplate docTemplate;
    docTemplate.resourceId = IDR_MAINFRAME;
    docTemplate.resources = &MainFrameResources();
    docTemplate.createDocument = [] { return std::make_unique<CQuorbyDoc>(); };
    docTemplate.createFrame = [] { return std::make_unique<CMainFrame>(); };
    docTemplate.createView = [](const ViewServices& s) -> std::unique_ptr<View> {
        // The list is positional, so its order must match the members of FlowServices.
        return std::make_unique<CQuorbyView>(
            FlowServices{s.random, s.clock, s.timer, s.sound, s.shell, s.window});
    };
    return docTemplate;
}

bool CQuorbyApp::InitInstance() {
    Framework().SetRegistryKey(REGISTRY_KEY);
    Framework().LoadStdProfileSettings();
    // The template must be registered before the shell command below, which creates the document,
    // frame and view from it.
    Framework().AddDocTemplate(MakeMainDocTemplate());
    CommandLineInfo cmdInfo;
    Framework().ParseCommandLine(cmdInfo);
    if (!Framework().ProcessShellCommand(cmdInfo)) {
        return false;
    }
    Framework().ShowMainWindow();
    return true;
}

void CQuorbyApp::OnAppAbout() {
    CAboutDlg aboutDlg(Framework());
    aboutDlg.DoModal();
}

bool CQuorbyApp::OnCommand(int id) {
    if (id != ID_APP_ABOUT) {
        return false;
    }
    OnAppAbout();
    return true;
}

bool CQuorbyApp::OnUpdateCommand(int id, CmdUI& ui) {
    (void)ui;
    // Claims the About item but leaves ui as it came.
    return id == ID_APP_ABOUT;
}

} // namespace quorby
