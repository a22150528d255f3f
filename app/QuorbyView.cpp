#include "app/QuorbyView.h"

#include "ui/CaptionText.h"

namespace quorby {

CQuorbyView::CQuorbyView(const FlowServices& services)
    : m_services(services), m_screens(services.window, m_layout, m_palette, m_record),
      m_flow(services, m_screens, m_record, m_layout.m_rcCell) {
    m_flow.NewGame(true);
}

// The caption is set before the size test, so it shows even when the program stops here.
void CQuorbyView::OnDraw(Surface& s) {
    // Once a stop has begun, the repaints its message box lets through must not stop again.
    if (m_bStopping || m_flow.Stopped()) {
        return;
    }
    m_layout.m_rcClient = m_services.window.GetClientRect();
    const int W = m_layout.m_rcClient.Width();
    const int H = m_layout.m_rcClient.Height();
    m_strDate = FormatDateText(m_services.clock.LocalNow());
    m_strCaption = BuildCaption(m_strDate);
    m_services.window.SetMainWindowText(m_strCaption);
    m_nHelpFontHeight = HelpFontHeight(H);
    m_nNumberFontHeight = NumberFontHeight(H);
    if (StopIfTooSmall(W, H)) {
        return;
    }
    m_layout = ComputeLayout(W, H);
    m_palette.RecreateFonts(m_layout);
    DrawStateScreen(s);
}

// Exits with a failure status: an abort must not look like a normal end to whoever started the game.
bool CQuorbyView::StopIfTooSmall(int W, int H) {
    if (!IsClientTooSmall(W, H)) {
        return false;
    }
    m_bStopping = true;
    m_services.shell.AppMessageBox(MIN_SIZE_TEXT);
    m_services.timer.KillTimer(ID_TIMER_RESHOW);
    m_services.shell.Exit(FATAL_EXIT_CODE);
    return true;
}

void CQuorbyView::DrawStateScreen(Surface& s) {
    switch (m_flow.GetState()) {
    case STATE_INSTRUCTIONS:
        m_screens.DrawInstructions(s);
        break;
    case STATE_ROUND_SHOWN:
        m_screens.PaintBoard(s);
        m_flow.ShowRound();
        break;
    case STATE_ROUND_RESHOWN:
        m_screens.PaintBoard(s);
        m_flow.ReshowRound();
        break;
    case STATE_RECAP:
        m_screens.DrawRecap();
        break;
    default:
        break;
    }
}

void CQuorbyView::OnKeyDown(unsigned virtualKey, unsigned repeatCount, unsigned flags) {
    (void)repeatCount, (void)flags;
    if (m_bStopping) {
        return;
    }
    m_flow.OnKeyDown(virtualKey);
}

void CQuorbyView::OnTimer(int timerId) {
    if (m_bStopping) {
        return;
    }
    m_flow.OnTimer(timerId);
}

void CQuorbyView::OnLButtonDown(unsigned flags, Point point) {
    (void)flags;
    if (m_bStopping) {
        return;
    }
    m_flow.OnLButtonDown(point.x, point.y);
}

} // namespace quorby
