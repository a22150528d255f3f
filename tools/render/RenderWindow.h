// The view window of quorby-render: client surfaces draw either onto one image (every surface on the
// same painter, so a client surface opened inside a repaint draws on the same pixels) or into the
// event log as operation lines. A snapshot can be armed to keep the pixels as a surface is released.
#pragma once

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/Services.h"
#include "platform/qt/draw/TextCaches.h"
#include "platform/testing/EventLog.h"

namespace quorby {

struct RenderSnapshot {
    QImage image;         // empty when drawing into the log
    std::size_t logLines; // the length of the log at the release
};

class RenderWindow final : public ViewWindow {
  public:
    // With an image, surfaces draw on it; without, they record into the log.
    RenderWindow(EventLog& log, int width, int height, QImage* image);
    ~RenderWindow() override;
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    Rect GetClientRect() override { return {0, 0, m_width, m_height}; }
    std::unique_ptr<Surface> OpenClientSurface() override;
    void SetMainWindowText(std::string_view text) override;

    // The surface a repaint draws on, logged as "surface open repaint" and "surface release repaint".
    std::unique_ptr<Surface> OpenRepaintSurface();
    // The next release of a client surface takes a snapshot.
    void ArmSnapshot() { m_armed = true; }
    const std::optional<RenderSnapshot>& Snapshot() const { return m_snapshot; }
    // Ends drawing on the image, so that it can be written out; no surface may be open.
    void EndPainting();

  private:
    class Handle;
    std::unique_ptr<Surface> Open(const std::string& name, bool client);
    void Released(const std::string& name, bool client);

    EventLog& m_log;
    int m_width;
    int m_height;
    QImage* m_image;
    std::unique_ptr<QPainter> m_painter;
    TextCaches m_keptText; // as the game's screen keeps its text
    int m_opened = 0;
    bool m_armed = false;
    std::optional<RenderSnapshot> m_snapshot;
};

} // namespace quorby
