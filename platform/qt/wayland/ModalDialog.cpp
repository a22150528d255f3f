#include "platform/qt/wayland/ModalDialog.h"

#include <QObject>
#include <wayland-client.h>

#include "gtk-shell-modal-client.h"
#include "platform/qt/wayland/WaylandGlobals.h"

namespace quorby::wayland {

namespace {

// The extension object of one surface, which may be asked for only once per surface; it lives as long as
// the window (version 1 has no request that ends it, so only the client's side is freed).
class GtkSurface final : public QObject {
  public:
    GtkSurface(QWindow& window, gtk_surface1* surface, wl_surface* of)
        : QObject(&window), m_surface(surface), m_of(of) {}
    ~GtkSurface() override { wl_proxy_destroy(reinterpret_cast<wl_proxy*>(m_surface)); }
    GtkSurface(const GtkSurface&) = delete;
    GtkSurface& operator=(const GtkSurface&) = delete;

    gtk_surface1* Get() const { return m_surface; }
    wl_surface* Of() const { return m_of; }

  private:
    gtk_surface1* m_surface;
    wl_surface* m_of;
};

} // namespace

void MarkModal(QWindow& dialog) {
    gtk_shell1* shell = TheGlobals().gtkShell;
    wl_surface* surface = shell != nullptr ? SurfaceOf(dialog) : nullptr;
    if (surface == nullptr) {
        return;
    }
    for (GtkSurface* known : dialog.findChildren<GtkSurface*>(Qt::FindDirectChildrenOnly)) {
        if (known->Of() == surface) {
            gtk_surface1_set_modal(known->Get());
            return;
        }
    }
    auto* extension = new GtkSurface(dialog, gtk_shell1_get_gtk_surface(shell, surface), surface);
    gtk_surface1_set_modal(extension->Get());
}

} // namespace quorby::wayland
