/*
 * Each opened surface is split in two: a recording surface that the window keeps, and a forwarding
 * handle that the caller owns. Destroying the handle is the release, while the recording remains
 * readable through the window.
 */
#include "platform/testing/FakeViewWindow.h"

#include "platform/ForwardingSurface.h"

namespace quorby {

// What the caller holds: forwards to a recording surface the window keeps, and logs its release.
class FakeViewWindow::Handle : public ForwardingSurface {
  public:
    Handle(FakeViewWindow& owner, RecordingSurface& target, int index)
        : m_owner(owner), m_target(target), m_index(index) {}
    ~Handle() override {
        // The destructor writes to the window and its log, so both must outlive the handle.
        --m_owner.m_live;
        m_owner.m_log.Add("surface release " + std::to_string(m_index));
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

  protected:
    Surface& Target() override { return m_target; }

  private:
    FakeViewWindow& m_owner;
    RecordingSurface& m_target;
    int m_index;
};

std::unique_ptr<Surface> FakeViewWindow::OpenClientSurface() {
    const int index = static_cast<int>(m_surfaces.size());
    m_surfaces.push_back(std::make_unique<RecordingSurface>(&m_log));
    // The vector holds pointers, so this reference stays valid when later openings make it
    // reallocate.
    RecordingSurface& target = *m_surfaces.back();
    ++m_live;
    m_log.Add("surface open " + std::to_string(index));
    return std::make_unique<Handle>(*this, target, index);
}

void FakeViewWindow::SetMainWindowText(std::string_view text) {
    m_caption = std::string(text);
    m_log.Add("caption " + QuoteText(text));
}

} // namespace quorby
