/*
 * Talks to the X server and the window manager over the connection that Qt already holds.
 * Questions about atoms and properties wait for the server's reply; requests to the window manager
 * go out as client messages to the root window, and the function that sends them flushes the
 * connection afterwards. Without an X11 connection the questions answer false and the requests do
 * nothing. The two watches hook into Qt's native event stream, call back on a matching event and
 * let it go on to Qt.
 */
#include "platform/qt/desktop/X11Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>

namespace quorby {

namespace {

// Null before the application object exists and on any platform other than X11. The connection
// stays Qt's: nothing here may close it.
xcb_connection_t* Connection() {
    const auto* x11 =
        qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// xcb hands out replies allocated with malloc, so they must go back through free, not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// A round trip to the server. The 0 asks it to create a missing atom, so XCB_ATOM_NONE comes back
// only when the request fails.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t Root(xcb_connection_t* c) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen != nullptr ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The window named by a WINDOW property, or none.
xcb_window_t WindowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    // Reads one 32-bit unit, which is 4 bytes. A missing property answers with format 0 and a
    // window that no longer exists gives no reply; both end as XCB_WINDOW_NONE.
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
        return XCB_WINDOW_NONE;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

constexpr std::uint32_t kNetWmStateRemove = 0;
constexpr std::uint32_t kNetWmStateAdd = 1;

// The request a pager sends: a _NET_WM_STATE client message to the root window.
void SendStateChange(xcb_connection_t* c, const QWindow& window, std::uint32_t action, xcb_atom_t first,
                     xcb_atom_t second) {
    // Zeroed first, so that the last data field, which is not filled in below, does not carry
    // stack contents to the server.
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = Atom(c, "_NET_WM_STATE");
    event.data.data32[0] = action;
    event.data.data32[1] = first;
    event.data.data32[2] = second;
    event.data.data32[3] = 1; // the source: a normal application
    // Sent to the root with the substructure masks because that is where a window manager listens;
    // event.window tells it which window is meant. The message is only queued until the caller
    // flushes.
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

bool OnX11() {
    return Connection() != nullptr;
}

bool X11HasWindowManager() {
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
        return false;
    }
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t child = WindowProperty(c, Root(c), check);
    // The window named by the root must name itself in the same property. A property left behind
    // by a window manager that has exited fails this, as its window is gone.
    return child != XCB_WINDOW_NONE && WindowProperty(c, child, check) == child;
}

// Qt follows the selection's owner itself (XFixes tells it of every change), so the answer costs no
// round trip to the X server: it is asked at every flush.
bool X11HasCompositor() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = QGuiApplication::primaryScreen();
    // The resource is a yes or no in the form of a pointer: it is compared with null and must not
    // be dereferenced.
    return OnX11() && native != nullptr && screen != nullptr &&
           native->nativeResourceForScreen(QByteArrayLiteral("compositingenabled"), screen) != nullptr;
}

void SetX11MotifHints(const QWindow& window, const MotifHints& hints) {
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
        return;
    }
    const xcb_atom_t atom = Atom(c, "_MOTIF_WM_HINTS");
    // flags, functions, decorations, input mode, status
    const std::uint32_t value[5] = {hints.flags, hints.functions, hints.decorations, 0, 0};
    // The property's type is the same atom as its name. The 5 counts 32-bit items, not bytes, and
    // replace mode overwrites the hints that Qt wrote.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom, atom, 32,
                        5, value);
    xcb_flush(c);
}

bool X11IsShaded(const QWindow& window) {
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
        return false;
    }
    const xcb_atom_t shaded = Atom(c, "_NET_WM_STATE_SHADED");
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()),
                                                Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
                               nullptr));
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 atoms. At most 64 atoms are read.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == shaded) {
            return true;
        }
    }
    return false;
}

void X11Unshade(const QWindow& window) {
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
        return;
    }
    SendStateChange(c, window, kNetWmStateRemove, Atom(c, "_NET_WM_STATE_SHADED"), XCB_ATOM_NONE);
    xcb_flush(c);
}

// Removed and added again in one go: a window manager that still counts the window as maximized ignores
// a request to add the state, and the window manager handles the two in order.
void X11Remaximize(const QWindow& window) {
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
        return;
    }
    const xcb_atom_t vert = Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horz = Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    SendStateChange(c, window, kNetWmStateRemove, vert, horz);
    SendStateChange(c, window, kNetWmStateAdd, vert, horz);
    xcb_flush(c);
}

// Keeps a reference, so the window must outlive the watch. The callback runs inside Qt's event
// dispatch.
X11StateWatch::X11StateWatch(const QWindow& window, std::function<void()> changed)
    : m_window(window), m_changed(std::move(changed)) {
    if (xcb_connection_t* c = Connection()) {
        m_stateAtom = Atom(c, "_NET_WM_STATE");
        qGuiApp->installNativeEventFilter(this);
    }
}

X11StateWatch::~X11StateWatch() {
    // The application object may already be gone. Removing a filter that was never installed has
    // no effect.
    if (qGuiApp != nullptr) {
        qGuiApp->removeNativeEventFilter(this);
    }
}

// Qt selects property changes on its windows already; the event goes on to Qt after this look.
bool X11StateWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    (void)result;
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client and is masked off: 0x9C and 0x1C are both
    // a property notify.
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    // The filter sees the events of all the application's windows. A match says only that the
    // state property was written, so the callback has to read what changed.
    if (property->atom == m_stateAtom && property->window == static_cast<xcb_window_t>(m_window.winId())) {
        m_changed();
    }
    return false;
}

X11GrabWatch::X11GrabWatch(const QWindow& window, std::function<void()> grabbed)
    : m_window(window), m_grabbed(std::move(grabbed)) {
    if (Connection() != nullptr) {
        qGuiApp->installNativeEventFilter(this);
    }
}

X11GrabWatch::~X11GrabWatch() {
    if (qGuiApp != nullptr) {
        qGuiApp->removeNativeEventFilter(this);
    }
}

// The focus-in and focus-out events share their layout.
bool X11GrabWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    (void)result;
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int type = event->response_type & 0x7F;
    if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT) {
        return false;
    }
    const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
    // An ordinary change of focus has another mode and is passed over. One grab can report twice,
    // at its start and its end: in AltTapGuard the first call clears the held Alt, and the second
    // finds no tap to undo.
    if ((focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB) &&
        focus->event == static_cast<xcb_window_t>(m_window.winId())) {
        m_grabbed();
    }
    return false;
}

} // namespace quorby
