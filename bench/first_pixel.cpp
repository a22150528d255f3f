// Start-up as a player sees it: starts a program and times how long until a pixel of the screen changes,
// reading the X server's own pixels from outside the program. Prints the milliseconds and ends the
// program by its process id.
//
//   first_pixel X Y COMMAND [ARG]...
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Between two looks at the pixel: short against a start-up of tens of milliseconds, long enough not to
// keep the X server busy.
constexpr useconds_t kPollMicroseconds = 250;
constexpr double kGiveUpSeconds = 60.0;

bool ReadPixel(xcb_connection_t* connection, xcb_window_t root, int x, int y, unsigned& pixel) {
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), 1, 1, ~0U);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return false;
    }
    pixel = 0;
    std::memcpy(
        &pixel, xcb_get_image_data(reply),
        std::min<std::size_t>(sizeof pixel, static_cast<std::size_t>(xcb_get_image_data_length(reply))));
    std::free(reply);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: first_pixel X Y COMMAND [ARG]...\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "first_pixel: no display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    unsigned before = 0;
    if (!ReadPixel(connection, root, x, y, before)) {
        std::fprintf(stderr, "first_pixel: cannot read the screen\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        std::perror("first_pixel: exec");
        _exit(127);
    }
    double elapsed = 0;
    bool seen = false;
    for (;;) {
        unsigned now = 0;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (ReadPixel(connection, root, x, y, now) && now != before) {
            seen = true;
            break;
        }
        int status = 0;
        if (elapsed > kGiveUpSeconds || waitpid(child, &status, WNOHANG) == child) {
            break;
        }
        usleep(kPollMicroseconds);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    if (!seen) {
        std::fprintf(stderr, "first_pixel: the pixel never changed\n");
        return 1;
    }
    std::printf("%.3f\n", elapsed * 1e3);
    return 0;
}
