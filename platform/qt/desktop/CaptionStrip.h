// The caption of a window that nothing else captions: without a window manager (or under one that draws
// no title bar) the window's title would be seen nowhere, so the frame shows it in a strip of its own
// at the top, drawn as a plain title bar. Presses on it do nothing: it starts no move.
#pragma once

#include <QString>
#include <QWidget>

namespace quorby {

class CaptionStrip final : public QWidget {
    Q_OBJECT

  public:
    explicit CaptionStrip(QWidget* window);

    // The strip's height for its font.
    int StripHeight() const;
    // The text the last paint showed (the window's title, elided to the width), for tests.
    const QString& ShownText() const { return m_shown; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QString m_shown;
};

} // namespace quorby
