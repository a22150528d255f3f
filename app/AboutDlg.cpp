/*
 * Shows the framework's modal box from the shared About template and passes its result back.
 */
#include "app/AboutDlg.h"

#include "app/AppResources.h"

namespace quorby {

int CAboutDlg::DoModal() {
    return m_framework.DoModal(AboutBoxTemplate());
}

} // namespace quorby
