#include "app/QuorbyView.h"

#include "app/ClientFit.h"
#include "ui/CaptionText.h"

namespace quorby {

namespace {

FlowServices WithWindow(const FlowServices& services, ViewWindow& window) {
    return {services.random, services.clock, services.timer, services.sound, services.shell, window};
}

} // namespace

CQuorbyView::CQuorbyView(const FlowServices& services)
    : m_gate(services.window), m_services(WithWindow(services, m_gate)),
      m_screens(m_gate, m_layout, m_palette, m_record),
      m_flow(m_services, m_screens, m_record, m_layout.m_rcCell) {
    m_flow.NewGame(true);
}

// The caption is set before the size test, so it shows even when the program stops here.
void CQuorbyView::OnDraw(Surface& s) {
    // Once a stop has begun, the repaints its message box lets through must not stop again.
    if (m_bStopping || m_flow.Stopped()) {
        return;
    }
    const Rect client = m_services.window.GetClientRect();
    const int W = client.Width();
    const int H = client.Height();
    m_strDate = FormatDateText(m_services.clock.LocalNow());
    m_strCaption = BuildCaption(m_strDate);
    m_services.window.SetMainWindowText(m_strCaption);
    switch (FitOfClient(Size{W, H}, m_services.window.GetFullClientSize())) {
    case ClientFit::Shrunk:
        WaitForSize(s, client);
        return;
    case ClientFit::ScreenTooSmall:
        m_layout.m_rcClient = client;
        m_nHelpFontHeight = HelpFontHeight(H);
        m_nNumberFontHeight = NumberFontHeight(H);
        StopTooSmall();
        return;
    case ClientFit::Fits:
        break;
    }
    m_gate.SetOpen(true);
    m_layout = ComputeLayout(W, H);
    m_nHelpFontHeight = HelpFontHeight(H);
    m_nNumberFontHeight = NumberFontHeight(H);
    m_palette.RecreateFonts(m_layout);
    DrawStateScreen(s);
}

// Exits with a failure status: an abort must not look like a normal end to whoever started the game.
void CQuorbyView::StopTooSmall() {
    m_bStopping = true;
    m_services.shell.AppMessageBox(MIN_SIZE_TEXT);
    m_services.timer.KillTimer(ID_TIMER_RESHOW);
    m_services.shell.Exit(FATAL_EXIT_CODE);
}

void CQuorbyView::WaitForSize(Surface& s, const Rect& client) {
    m_gate.SetOpen(false);
    m_screens.DrawBackground(s, m_flow.GetState(), client);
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
    // While the client waits for its size, the screen a key or a click would act on is not shown.
    if (m_bStopping || !m_gate.IsOpen()) {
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
    if (m_bStopping || !m_gate.IsOpen()) {
        return;
    }
    m_flow.OnLButtonDown(point.x, point.y);
}

} // namespace quorby
