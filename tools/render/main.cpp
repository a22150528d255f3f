// quorby-render: draws one screen of the game offscreen, for looking at and for comparing builds.
#include <QGuiApplication>
#include <QImage>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/QuorbyView.h"
#include "platform/DisplayScale.h"
#include "tools/render/CommandLine.h"
#include "tools/render/GameDriver.h"
#include "tools/render/LayoutDump.h"
#include "tools/render/PrintRender.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/RenderWindow.h"
#include "tools/render/RenderedGame.h"

namespace quorby {

// Exit status when drawing itself fails: the screen is not reached, the image gets no memory or
// the file cannot be written. Bad options and client sizes end with kExitUsage instead, before any
// game is built.
static constexpr int kExitFailed = 1;
static constexpr int kExitUsage = 2;

// Drives the game to the screen and repaints it; the log position where the screen's drawing starts.
static std::optional<std::string> ReachScreen(const RenderOptions& o, GameDriver& driver,
                                              RenderWindow& window, EventLog& log, std::size_t& from) {
    // This repaint comes before any play. For the instructions it is the whole job, and from keeps
    // the caller's value.
    if (std::optional<std::string> error = driver.Repaint()) {
        return error;
    }
    std::optional<std::string> error;
    switch (o.screen) {
    case RenderScreen::Instructions:
        return std::nullopt;
    case RenderScreen::Board:
    case RenderScreen::Erased:
        error = driver.PlayToShowing(o.round, o.showing, o.score);
        break;
    case RenderScreen::Recap:
        // Without a list of scores one game is played, to the single score: no scores and a score
        // of 50 give the list {50}.
        error = driver.PlayGames(o.scores.empty() ? std::vector<int>{o.score} : o.scores);
        break;
    }
    if (error) {
        return error;
    }
    // Taken after the playing and before the last repaint, so the listing leaves out what was
    // drawn on the way.
    from = log.Size();
    if ((error = driver.Repaint())) {
        return error;
    }
    if (o.screen == RenderScreen::Erased) {
        // The board as it is between the erasing of the numbers and the next drawing.
        window.ArmSnapshot();
        // Arming has to come before the tick, because the snapshot is taken at the next release of
        // a client surface. Armed afterwards, it would miss a surface the tick had already
        // released.
        driver.Tick();
    }
    return std::nullopt;
}

// Prints the log lines from from up to, but not including, to. Drawing lines lose their "draw "
// prefix, surface lines such as "surface open repaint" stay whole, and other entries are skipped.
static void PrintOps(const EventLog& log, std::size_t from, std::size_t to) {
    constexpr std::string_view kDraw = "draw ";
    constexpr std::string_view kSurface = "surface ";
    for (std::size_t i = from; i < to && i < log.Size(); ++i) {
        const std::string& line = log.Lines()[i];
        if (line.starts_with(kDraw)) {
            std::cout << line.substr(kDraw.size()) << '\n';
        } else if (line.starts_with(kSurface)) {
            std::cout << line << '\n';
        }
    }
}

static int Render(const RenderOptions& o) {
    // The game lays out the logical client; the image holds every pixel of the real one.
    const ClientScale scale = ClientScaleFor(o.width, o.height);
    // Declared before the game so that it is destroyed after it: the window keeps a pointer to
    // this image and a painter on it.
    QImage image;
    if (o.output == RenderOutput::Png) {
        image = QImage(o.width, o.height, QImage::Format_RGB32);
        if (image.isNull()) {
            return Fail("not enough memory for an image of " + std::to_string(o.width) + "x" +
                            std::to_string(o.height),
                        kExitFailed);
        }
        // A new QImage has undefined pixels, so they are filled before anything is drawn.
        image.fill(Qt::black);
        // With a ratio of 2, a painter coordinate of 100 lands on pixel 200, which lets the game
        // draw in logical units.
        image.setDevicePixelRatio(scale.factor);
    }
    RenderedGame game(o.seed, scale.logical.cx, scale.logical.cy,
                      o.output == RenderOutput::Png ? &image : nullptr);
    RenderWindow& window = game.window;

    std::size_t from = 0;
    if (std::optional<std::string> error = ReachScreen(o, game.driver, window, game.d.log, from)) {
        return Fail(*error, kExitFailed);
    }
    const std::optional<RenderSnapshot>& snapshot = window.Snapshot();
    switch (o.output) {
    case RenderOutput::Layout:
        PrintLayout(game.view.GetLayout(), std::cout);
        break;
    case RenderOutput::Ops:
        // A snapshot ends the listing at the log length it noted, so operations logged after that
        // release are not printed.
        PrintOps(game.d.log, from, snapshot ? snapshot->logLines : game.d.log.Size());
        break;
    case RenderOutput::Png: {
        // The painter has to be finished before the image is saved. An erased board is saved from
        // the snapshot, since later drawing may have changed the main image.
        window.EndPainting();
        const QImage& shown = snapshot ? snapshot->image : image;
        if (!shown.save(QString::fromStdString(o.pngFile), "PNG")) {
            return Fail("cannot write " + o.pngFile, kExitFailed);
        }
        break;
    }
    // main answers a help request before calling Render; the case only completes the switch.
    case RenderOutput::Help:
        break;
    }
    return 0;
}

} // namespace quorby

int main(int argc, char** argv) {
    using namespace quorby;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // The printed page is chosen before the screen options are parsed, so its arguments do not
    // reach ParseRenderOptions.
    if (WantsPrintedPage(args)) {
        return RenderPrintedPage(argc, argv, args);
    }
    const ParsedOptions parsed = ParseRenderOptions(args);
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
        return Fail(*error, kExitUsage);
    }
    const RenderOptions& options = std::get<RenderOptions>(parsed);
    if (options.output == RenderOutput::Help) {
        std::cout << RENDER_USAGE << '\n' << PRINT_RENDER_USAGE;
        return 0;
    }
    if (const std::optional<std::string> problem = ClientSizeProblem(options.width, options.height)) {
        return Fail(*problem, kExitUsage);
    }
    // Qt picks its platform plugin while the application object is constructed, so the choice has
    // to be made first.
    UseOffscreenUnlessChosen();
    QGuiApplication app(argc, argv);
    return Render(options);
}
