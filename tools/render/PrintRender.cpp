/*
 * Brings the game to its instruction or recap screen and prints the page belonging to it.
 * RenderPrintedPage handles help, parses and checks the options, and sets up Qt before Run builds
 * the game. Run repaints once, plays the requested games for the results page, and passes the view
 * to PrintOps or PrintPdf. PrintOps calls the view's print drawing directly on a recording
 * surface, while PrintPdf goes through the print command and a print framework. Mistakes on the
 * command line exit with 2, failures while playing or printing with 1.
 */
#include "tools/render/PrintRender.h"

#include <QApplication>
#include <QFile>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "app/QuorbyView.h"
#include "core/GameConstants.h"
#include "platform/qt/print/QtPrintFramework.h"
#include "platform/testing/RecordingSurface.h"
#include "tools/render/CommandLine.h"
#include "tools/render/GameDriver.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/RenderWindow.h"
#include "tools/render/RenderedGame.h"

namespace quorby {

const char* const PRINT_RENDER_USAGE =
    R"(Usage: quorby-render --page instructions|results [--scores S1,S2,...] [--seed N] [--size WxH]
                     (--pdf FILE [--paper a4|letter] | --ops --page-rect WxH [--line-height H])

Prints the page of the instruction screen or of the recap screen.

  --page NAME       instructions, or results (the recap after the games of --scores)
  --scores S1,...   results: the scores of the games played, 1 to 20 games, each 0 to 140 (default 0)
  --seed N          the time value that seeds the deal (default 1)
  --size WxH        the client size of the screen the page is printed from (default 1024x742)
  --pdf FILE        print the page to a PDF file at 1200 dpi, as the game's print command does
  --paper NAME      the PDF's paper: a4 (default) or letter
  --ops             print the page's drawing operations, one a line
  --page-rect WxH   the page's drawing rectangle in printer units (for --ops)
  --line-height H   the height every text extent measures (for --ops; default: the font's height)
)";

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The defaults stand for options not given. The single 0 in scores makes a results page without
// --scores play one game of no points, and a pageWidth of 0 means that --page-rect is missing.
struct PrintRenderOptions {
    bool results = false;
    std::vector<int> scores{0};
    std::int64_t seed = 1;
    int width = 1024;
    int height = 742;
    std::string pdfFile;
    bool letter = false;
    bool ops = false;
    int pageWidth = 0;
    int pageHeight = 0;
    int lineHeight = 0;
};

// Upper limit for both sides of the page rectangle and for the line height.
constexpr int kMaxPageSide = 100000;

// One option with its value; a message when the value is not usable.
std::optional<std::string> Apply(std::string_view name, std::string_view value, PrintRenderOptions& o) {
    // Each branch writes straight into the options, so a repeated option replaces the earlier
    // value.
    if (name == "--page") {
        if (value != "instructions" && value != "results") {
            return "--page wants instructions or results";
        }
        o.results = value == "results";
    } else if (name == "--scores") {
        if (!ParseScores(value, o.scores)) {
            return "--scores wants 1 to 20 scores from 0 to 140, e.g. 7,0,100";
        }
    } else if (name == "--seed") {
        const auto seed = ParseNumber(value, INT64_MIN, INT64_MAX);
        if (!seed) {
            return "--seed wants a whole number";
        }
        o.seed = *seed;
    } else if (name == "--size") {
        // Only the upper limit is enforced here. A client that is too small is refused later,
        // through ClientSizeProblem.
        if (!ParseSize(value, 8192, o.width, o.height)) {
            return "--size wants WxH, e.g. 1024x742";
        }
    } else if (name == "--pdf") {
        o.pdfFile = std::string(value);
    } else if (name == "--paper") {
        if (value != "a4" && value != "letter") {
            return "--paper wants a4 or letter";
        }
        o.letter = value == "letter";
    } else if (name == "--page-rect") {
        if (!ParseSize(value, kMaxPageSide, o.pageWidth, o.pageHeight)) {
            return "--page-rect wants WxH, e.g. 500x700";
        }
    } else if (name == "--line-height") {
        const auto h = ParseNumber(value, 1, kMaxPageSide);
        if (!h) {
            return "--line-height wants a number from 1 to 100000";
        }
        o.lineHeight = static_cast<int>(*h);
    } else {
        return "unknown option " + std::string(name);
    }
    return std::nullopt;
}

using Parsed = std::variant<PrintRenderOptions, std::string>;

Parsed Parse(const std::vector<std::string_view>& args) {
    PrintRenderOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The one option without a value is handled first, because everything after this point
        // expects a pair.
        if (args[i] == "--ops") {
            o.ops = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            return std::string(args[i]) + " needs a value";
        }
        if (std::optional<std::string> error = Apply(args[i], args[i + 1], o)) {
            return *error;
        }
        // Steps over the value just used. Together with the loop's own increment this moves on by
        // a whole pair.
        ++i;
    }
    // The two sides are equal when both outputs are given or neither is, and both cases are
    // refused. An empty file name counts as no --pdf.
    if (o.ops == !o.pdfFile.empty()) {
        return std::string("give one of --pdf FILE and --ops (see --help)");
    }
    // ParseSize accepts no side below 1, so 0 can only mean that the option was not given.
    if (o.ops && o.pageWidth == 0) {
        return std::string("--ops needs --page-rect WxH");
    }
    return o;
}

// The page's operations on a recording surface, as the view draws them for the printer.
int PrintOps(CQuorbyView& view, const PrintRenderOptions& o) {
    RecordingSurface surface;
    // Passes 0 when --line-height was not given.
    surface.SetLineHeight(o.lineHeight);
    PrintInfo info;
    // The page rectangle starts at the origin, so its right and bottom edges equal the requested
    // width and height.
    info.m_rectDraw = {0, 0, o.pageWidth, o.pageHeight};
    view.OnPrint(surface, info);
    for (const std::string& line : surface.Lines()) {
        std::cout << line << '\n';
    }
    return 0;
}

// The page through the game's own print command, without its dialog, into the PDF file.
int PrintPdf(CQuorbyView& view, RecordingShell& shell, const PrintRenderOptions& o) {
    // The framework shares the shell whose message boxes are examined after printing.
    QtPrintFramework framework(nullptr, shell);
    const QString file = QString::fromStdString(o.pdfFile);
    framework.SetPdfOutput(file);
    framework.SetPageSize(QPageSize(o.letter ? QPageSize::Letter : QPageSize::A4));
    view.SetPrintFramework(&framework);
    // A file left from an earlier run would satisfy the existence check below even if nothing had
    // been printed this time.
    QFile::remove(file);
    view.OnCommand(ID_FILE_PRINT_DIRECT);
    // The framework is local to this function and the view outlives it, so the view must let go of
    // the pointer before the return.
    view.SetPrintFramework(nullptr);
    // A message box counts as a failure, and the text of the last one becomes the error line.
    if (!shell.Boxes().empty()) {
        return Fail(shell.Boxes().back().text, kExitFailed);
    }
    if (!QFile::exists(file)) {
        return Fail("nothing was printed", kExitFailed);
    }
    return 0;
}

int Run(const PrintRenderOptions& o) {
    RenderedGame game(o.seed, o.width, o.height, nullptr);
    // The first repaint comes before any key press, and its error check keeps a game that has
    // already stopped from being played further.
    std::optional<std::string> error = game.driver.Repaint();
    if (!error && o.results) {
        // The recap of the last game is the state the results page is printed from. For the
        // instructions page the game stays where it started.
        error = game.driver.PlayGames(o.scores);
    }
    if (error) {
        return Fail(*error, kExitFailed);
    }
    return o.ops ? PrintOps(game.view, o) : PrintPdf(game.view, game.d.shell, o);
}

} // namespace

// Decides between the two modes before any parsing, so --page may stand anywhere among the
// arguments.
bool WantsPrintedPage(const std::vector<std::string_view>& args) {
    for (const std::string_view arg : args) {
        if (arg == "--page") {
            return true;
        }
    }
    return false;
}

int RenderPrintedPage(int argc, char** argv, const std::vector<std::string_view>& args) {
    for (const std::string_view arg : args) {
        // Help is looked for before parsing, so it is shown even when other arguments are wrong,
        // and no Qt application is needed for it.
        if (arg == "--help" || arg == "-h") {
            std::cout << PRINT_RENDER_USAGE;
            return 0;
        }
    }
    const Parsed parsed = Parse(args);
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
        return Fail(*error, kExitUsage);
    }
    const PrintRenderOptions& options = std::get<PrintRenderOptions>(parsed);
    // The size is checked before the game exists, so one that is too small is reported as a usage
    // error and not as a game that stopped.
    if (const std::optional<std::string> problem = ClientSizeProblem(options.width, options.height)) {
        return Fail(*problem, kExitUsage);
    }
    // The platform must be chosen before the next line, and the application object must live until
    // Run has finished with its painting and printing.
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    return Run(options);
}

} // namespace quorby
