/*
 * Stands in for the game's window and hands out surfaces that either paint into an image or record
 * their operations. Open picks the kind and wraps it in a Handle, whose destruction reports back
 * through Released. Openings, releases and caption changes go into one shared log, so their order
 * is kept. When the window is armed, the next release of a client surface takes a snapshot of the
 * image and the log's length.
 */
#include "tools/render/RenderWindow.h"

#include "platform/ForwardingSurface.h"
#include "platform/qt/draw/QtSurface.h"
#include "platform/testing/RecordingSurface.h"

namespace quorby {

// Forwards to the real surface and reports its release to the window once that surface is gone.
class RenderWindow::Handle final : public ForwardingSurface {
  public:
    Handle(RenderWindow& owner, std::unique_ptr<Surface> target, std::string name, bool client)
        : m_owner(owner), m_target(std::move(target)), m_name(std::move(name)), m_client(client) {}
    ~Handle() override {
        // The real surface goes first, so whatever its destruction still does comes before the
        // release line and the snapshot.
        m_target.reset();
        m_owner.Released(m_name, m_client);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

  protected:
    Surface& Target() override { return *m_target; }

  private:
    RenderWindow& m_owner;
    std::unique_ptr<Surface> m_target;
    std::string m_name;
    bool m_client;
};

RenderWindow::RenderWindow(EventLog& log, int width, int height, QImage* image)
    : m_log(log), m_width(width), m_height(height), m_image(image) {
    // Without an image there is no painter, and Open then creates recording surfaces.
    if (m_image != nullptr) {
        m_painter = std::make_unique<QPainter>(m_image);
    }
}

RenderWindow::~RenderWindow() {
    EndPainting();
}

void RenderWindow::EndPainting() {
    // May be called again without effect, as the destructor does after an earlier call.
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

std::unique_ptr<Surface> RenderWindow::Open(const std::string& name, bool client) {
    m_log.Add("surface open " + name);
    std::unique_ptr<Surface> target;
    if (m_painter) {
        // Surfaces opened in turn share one painter and the same m_keptText.
        target = std::make_unique<QtSurface>(*m_painter, Point{}, &m_keptText);
    } else {
        target = std::make_unique<RecordingSurface>(&m_log);
    }
    return std::make_unique<Handle>(*this, std::move(target), name, client);
}

std::unique_ptr<Surface> RenderWindow::OpenClientSurface() {
    // Client surfaces are named by a running number, which repaint surfaces do not use up.
    return Open(std::to_string(m_opened++), true);
}

std::unique_ptr<Surface> RenderWindow::OpenRepaintSurface() {
    return Open("repaint", false);
}

void RenderWindow::Released(const std::string& name, bool client) {
    m_log.Add("surface release " + name);
    if (client && m_armed) {
        // Disarming first makes this a single shot, so later releases leave the snapshot alone.
        // The image is copied because painting may continue on the original.
        m_armed = false;
        m_snapshot = RenderSnapshot{m_image != nullptr ? m_image->copy() : QImage(), m_log.Size()};
    }
}

void RenderWindow::SetMainWindowText(std::string_view text) {
    m_log.Add("caption " + QuoteText(text));
}

} // namespace quorby
