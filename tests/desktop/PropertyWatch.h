// Counts the changes of one property of a window, and its moves and resizes, seen through an X connection of
// its own that has asked for the window's property events before the first change a test makes can happen.
#pragma once

#include <string>

struct xcb_connection_t;

namespace quorby::desktop {

class PropertyWatch {
  public:
    // Watching starts before the constructor returns: a change made after it is always counted.
    PropertyWatch(const std::string& display, unsigned window, const std::string& property);
    ~PropertyWatch();
    PropertyWatch(const PropertyWatch&) = delete;
    PropertyWatch& operator=(const PropertyWatch&) = delete;

    bool Ok() const { return m_ok; }
    // The changes (new values and deletions) that have arrived so far.
    int Changes();
    // The configure events (moves and resizes) that have arrived so far.
    int Configures();

  private:
    void Poll();

    xcb_connection_t* m_connection = nullptr;
    unsigned m_atom = 0;
    unsigned m_window = 0;
    int m_changes = 0;
    int m_configures = 0;
    bool m_ok = false;
};

} // namespace quorby::desktop
