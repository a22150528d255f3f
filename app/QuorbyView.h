// The one view of the game: it owns the game state, the score record, the screen layout, the palette and
// the screens, repaints the screen of the state and hands the view's events to the game flow.
#pragma once

#include <string>

#include "app/ClientGate.h"
#include "core/GameFlow.h"
#include "core/ScoreRecord.h"
#include "platform/framework/View.h"
#include "print/PrintFields.h"
#include "ui/GameScreens.h"
#include "ui/Palette.h"
#include "ui/ScreenLayout.h"

namespace quorby {

inline constexpr std::string_view MIN_SIZE_TEXT =
    "Program Abort: This game needs a minimum screen width of 800 "
    "and a minimum screen height of 600.";

class CQuorbyView : public View {
  public:
    // Prepares the first game of the run: drawing objects, an empty score record, the deal, the texts.
    explicit CQuorbyView(const FlowServices& services);
    CQuorbyView(const CQuorbyView&) = delete;
    CQuorbyView& operator=(const CQuorbyView&) = delete;

    // Events.
    void OnDraw(Surface& s) override;
    void OnKeyDown(unsigned virtualKey, unsigned repeatCount, unsigned flags) override;
    void OnTimer(int timerId) override;
    void OnLButtonDown(unsigned flags, Point point) override;

    // What the screens and the printout read; none of it changes the game.
    GameState GetState() const { return m_flow.GetState(); }
    const GameFlow& GetFlow() const { return m_flow; }
    const ScoreRecord& GetScoreRecord() const { return m_record; }
    const ScreenLayout& GetLayout() const { return m_layout; }
    const Palette& GetPalette() const { return m_palette; }
    const std::string& GetHelp1() const { return m_screens.Help1(); }
    const std::string& GetHelp2() const { return m_screens.Help2(); }
    const std::string& GetDate() const { return m_strDate; }
    const std::string& GetCaption() const { return m_strCaption; }
    int GetHelpFontHeight() const { return m_nHelpFontHeight; }
    int GetNumberFontHeight() const { return m_nNumberFontHeight; }

    // Printing: the print commands, enabled on the instruction and recap screens only, and the page.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CmdUI& ui) override;
    bool OnPreparePrinting(PrintInfo& info) override;
    void OnBeginPrinting(Surface& s, PrintInfo& info) override;
    void OnPrint(Surface& s, PrintInfo& info) override;
    void OnEndPrinting(Surface& s, PrintInfo& info) override;
    const PrintFields& GetPrintFields() const { return m_print; }

  private:
    // Shows the message, stops the timer and ends the program.
    void StopTooSmall();
    // A client the window manager made too small: the screen's background, and no input, until the
    // full size comes back; the layout of the last repaint stays.
    void WaitForSize(Surface& s, const Rect& client);
    void DrawStateScreen(Surface& s);

    // The window the screens and the flow draw through; declared before everything that keeps it.
    ClientGate m_gate;
    FlowServices m_services;
    // Declared before the screens and the flow, which keep references to them for the life of the view.
    ScoreRecord m_record;
    ScreenLayout m_layout;
    Palette m_palette;
    GameScreens m_screens;
    GameFlow m_flow;
    std::string m_strCaption;
    std::string m_strDate;
    int m_nHelpFontHeight = 0;
    int m_nNumberFontHeight = 0;
    bool m_bStopping = false;
    PrintFields m_print;
};

} // namespace quorby
