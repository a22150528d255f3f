// A view window double: a settable client rectangle, client surfaces that record into the shared log
// and stay available to the test after release, and the caption text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/testing/EventLog.h"
#include "platform/testing/RecordingSurface.h"

namespace quorby {

class FakeViewWindow : public ViewWindow {
  public:
    explicit FakeViewWindow(EventLog& log, Rect client = {0, 0, 1024, 742}) : m_log(log), m_client(client) {}

    Rect GetClientRect() override { return m_client; }
    // Logs "surface open <n>" (n counts from 0); the surface's ops go to the log as "draw ..." and its
    // release as "surface release <n>".
    std::unique_ptr<Surface> OpenClientSurface() override;
    void SetMainWindowText(std::string_view text) override;

    Size GetFullClientSize() override { return m_full.value_or(Size{m_client.Width(), m_client.Height()}); }

    void SetClientRect(const Rect& client) { m_client = client; }
    // The full client the screen could give; by default the present one.
    void SetFullClientSize(Size full) { m_full = full; }

    // Every surface handed out so far, released ones included, in order of opening.
    const std::vector<std::unique_ptr<RecordingSurface>>& Surfaces() const { return m_surfaces; }
    int OpenCount() const { return static_cast<int>(m_surfaces.size()); }
    // Surfaces handed out and not released yet.
    int LiveCount() const { return m_live; }
    const std::string& Caption() const { return m_caption; }

  private:
    class Handle;

    EventLog& m_log;
    Rect m_client;
    std::optional<Size> m_full;
    std::vector<std::unique_ptr<RecordingSurface>> m_surfaces;
    int m_live = 0;
    std::string m_caption;
};

} // namespace quorby
