// The command line's operands and usage errors, before and after the toolkit has taken its options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace quorby {
namespace {

constexpr CommandLineRules kPlain{};
constexpr CommandLineRules kToolkit{.skipToolkitOptions = true};
constexpr CommandLineRules kWindows{.slashOptions = true};

TEST(CommandLine, OperandsAndUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        CommandLineRules rules;
        std::vector<std::string> operands;
        std::string error; // the first line; empty when there is none
    };
    const Case cases[] = {
        {{}, kPlain, {}, ""},
        {{"keep.txt"}, kPlain, {"keep.txt"}, ""},
        {{"-"}, kPlain, {"-"}, ""}, // a lone dash is a name
        {{"--", "-odd name"}, kPlain, {"-odd name"}, ""},
        {{"--bogus"}, kPlain, {}, "quorby: unknown option '--bogus'"},
        {{"a", "b"}, kPlain, {}, "quorby: only one FILE may be given"},
        {{""}, kPlain, {}, "quorby: an empty FILE name was given"},
        {{"--", ""}, kWindows, {}, "quorby: an empty FILE name was given"},
        {{"-x", "a", "b"}, kToolkit, {}, "quorby: unknown option '-x'"}, // the first fault is the one named
        // Before the toolkit has taken its options: they, and their values, are passed over.
        {{"-style", "Fusion", "-reverse", "--platform", "xcb", "-style=Fusion", "keep.txt"},
         kToolkit,
         {"keep.txt"},
         ""},
        {{"-display", ":1", "-geometry", "800x600", "--", "-display"}, kToolkit, {"-display"}, ""},
        // After it, or with a form it does not know, they are unknown.
        {{"-style", "Fusion"}, kPlain, {}, "quorby: unknown option '-style'"},
        {{"-platformtheme=x"}, kToolkit, {}, "quorby: unknown option '-platformtheme=x'"},
        {{"-stylish"}, kToolkit, {}, "quorby: unknown option '-stylish'"},
        // Where '/' starts an option, as on Windows; elsewhere it starts a path.
        {{"/x"}, kWindows, {}, "quorby: unknown option '/x'"},
        {{"/tmp/keep.txt"}, kPlain, {"/tmp/keep.txt"}, ""},
        {{"/"}, kWindows, {"/"}, ""},
        {{"--", "/x"}, kWindows, {"/x"}, ""},
        {{"C:\\a.txt", "b.txt"}, kWindows, {}, "quorby: only one FILE may be given"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) {
            shown += "[" + a + "]";
        }
        SCOPED_TRACE(shown + (c.rules.skipToolkitOptions ? " before the toolkit" : "") +
                     (c.rules.slashOptions ? " with slash options" : ""));
        const CommandLine line = ParseCommandLine(c.args, c.rules);
        if (c.error.empty()) {
            EXPECT_EQ(line.error, "");
            EXPECT_EQ(line.operands, c.operands);
        } else {
            EXPECT_EQ(line.error, c.error + "\nTry 'quorby --help' for more information.\n");
        }
    }
}

TEST(CommandLine, HelpAndVersionAreAskedBeforeTheOptionsEnd) {
    struct Case {
        std::vector<std::string> args;
        bool slashOptions;
        InfoRequest request;
    };
    const Case cases[] = {
        {{"--help"}, false, InfoRequest::Help},
        {{"a", "-h"}, false, InfoRequest::Help},
        {{"-V", "--help"}, false, InfoRequest::Version}, // the first one counts
        {{"--version"}, true, InfoRequest::Version},
        {{"/?"}, true, InfoRequest::Help},
        {{"/?"}, false, InfoRequest::None},
        {{"--", "--help"}, false, InfoRequest::None},
        {{"keep.txt"}, true, InfoRequest::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(FindInfoRequest(c.args, c.slashOptions), c.request);
    }
    EXPECT_TRUE(HelpText(false).starts_with("Usage: quorby [OPTION]... [FILE]\n"));
    EXPECT_EQ(HelpText(false).find("Qt"), std::string::npos) << "the Windows program takes no Qt options";
    EXPECT_NE(HelpText(true).find("Qt options"), std::string::npos);
}

} // namespace
} // namespace quorby
