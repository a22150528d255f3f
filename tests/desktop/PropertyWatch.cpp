#include "tests/desktop/PropertyWatch.h"

#include <cstdint>
#include <cstdlib>

#include <xcb/xcb.h>

namespace quorby::desktop {

PropertyWatch::PropertyWatch(const std::string& display, unsigned window, const std::string& property)
    : m_window(window) {
    m_connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(m_connection) != 0) {
        return;
    }
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(property.size()), property.c_str()),
        nullptr);
    if (atom == nullptr) {
        return;
    }
    m_atom = atom->atom;
    std::free(atom);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const xcb_void_cookie_t select =
        xcb_change_window_attributes_checked(m_connection, m_window, XCB_CW_EVENT_MASK, &mask);
    // The server handles one connection's requests in order: once the check's round trip is back, the
    // selection is in force for every later change by any client.
    xcb_generic_error_t* error = xcb_request_check(m_connection, select);
    if (error != nullptr) {
        std::free(error);
        return;
    }
    m_ok = true;
}

PropertyWatch::~PropertyWatch() {
    if (m_connection != nullptr) {
        xcb_disconnect(m_connection);
    }
}

int PropertyWatch::Changes() {
    Poll();
    return m_changes;
}

int PropertyWatch::Configures() {
    Poll();
    return m_configures;
}

// A move by the window manager reaches the client as a synthetic configure event, a resize as a real one.
void PropertyWatch::Poll() {
    if (!m_ok) {
        return;
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        const int type = event->response_type & 0x7f;
        if (type == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (notify->window == m_window && notify->atom == m_atom) {
                ++m_changes;
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (notify->window == m_window) {
                ++m_configures;
            }
        }
        std::free(event);
    }
}

} // namespace quorby::desktop
