// The About box: the icon, the version line, a legal notice and OK.
#pragma once

#include "platform/framework/Application.h"

namespace quorby {

class CAboutDlg {
  public:
    explicit CAboutDlg(AppFramework& framework) : m_framework(framework) {}
    // Shows the box modally; IDOK or IDCANCEL.
    int DoModal();

  private:
    AppFramework& m_framework;
};

} // namespace quorby
