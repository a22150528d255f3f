/*
 * Finds the optional compositor globals once and looks up the native objects behind a Qt window.
 * The first call of TheGlobals runs Bind, which lists the registry on a private queue while
 * OnGlobal fills in the result; SurfaceOf and ToplevelOf ask Qt afresh each time. Every path
 * depends on OnWayland, so on another platform all the pointers come out null.
 */
#include "platform/qt/wayland/WaylandGlobals.h"

#include <QGuiApplication>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include "gtk-shell-modal-client.h"
#include "xdg-decoration-unstable-v1-client.h"

namespace quorby::wayland {

namespace {

QPlatformNativeInterface* Native() {
    return OnWayland() ? QGuiApplication::platformNativeInterface() : nullptr;
}

wl_display* Display() {
    QPlatformNativeInterface* native = Native();
    return native != nullptr ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                             : nullptr;
}

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    (void)version; // every interface is bound at version 1, which all versions offer
    auto& globals = *static_cast<Globals*>(data);
    // The null test keeps the first global of each kind; a repeated announcement would otherwise
    // overwrite the pointer and leak its proxy.
    if (globals.decorations == nullptr &&
        std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0) {
        globals.decorations = static_cast<zxdg_decoration_manager_v1*>(
            wl_registry_bind(registry, name, &zxdg_decoration_manager_v1_interface, 1));
    } else if (globals.gtkShell == nullptr && std::strcmp(interface, gtk_shell1_interface.name) == 0) {
        globals.gtkShell =
            static_cast<gtk_shell1*>(wl_registry_bind(registry, name, &gtk_shell1_interface, 1));
    }
}

void OnGlobalRemove(void* data, wl_registry* registry, std::uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

// The registry is read on a queue of its own, so that the answer can be awaited here while Qt's thread
// reads the connection; the bound globals then move to Qt's queue, whose events Qt dispatches on the
// main thread, and the objects made from them follow.
Globals Bind() {
    Globals globals;
    wl_display* display = Display();
    if (display == nullptr) {
        return globals;
    }
    wl_event_queue* queue = wl_display_create_queue(display);
    // A new proxy inherits the queue of the one it is made from. Going through the wrapper puts
    // the registry on the private queue from the start; moving it there afterwards would leave a
    // gap in which Qt could dispatch its first events before the listener is set.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    // One round trip is enough: the compositor announces its present globals before it answers the
    // sync.
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    if (globals.decorations != nullptr) {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(globals.decorations), nullptr);
    }
    if (globals.gtkShell != nullptr) {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(globals.gtkShell), nullptr);
    }
    // Last, because no proxy may still be on the queue: the registry is gone and the globals have
    // moved.
    wl_event_queue_destroy(queue);
    return globals;
}

} // namespace

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

const Globals& TheGlobals() {
    // A first call before Qt has chosen its platform would keep both pointers null for the whole
    // run.
    static const Globals globals = Bind();
    return globals;
}

wl_surface* SurfaceOf(QWindow& window) {
    QPlatformNativeInterface* native = Native();
    return native != nullptr && window.handle() != nullptr
               ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &window))
               : nullptr;
}

xdg_toplevel* ToplevelOf(QWindow& window) {
    QPlatformNativeInterface* native = Native();
    return native != nullptr && window.handle() != nullptr
               ? static_cast<xdg_toplevel*>(native->nativeResourceForWindow("xdg_toplevel", &window))
               : nullptr;
}

} // namespace quorby::wayland
