// The command line's operands and usage errors, before and after the toolkit has taken its options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace quorby {
namespace {

TEST(CommandLine, OperandsAndUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        bool skipToolkitOptions;
        std::vector<std::string> operands;
        std::string error; // the first line; empty when there is none
    };
    const Case cases[] = {
        {{}, false, {}, ""},
        {{"keep.txt"}, false, {"keep.txt"}, ""},
        {{"-"}, false, {"-"}, ""}, // a lone dash is a name
        {{"--", "-odd name"}, false, {"-odd name"}, ""},
        {{"--bogus"}, false, {}, "quorby: unknown option '--bogus'"},
        {{"a", "b"}, false, {}, "quorby: only one FILE may be given"},
        {{"-x", "a", "b"}, true, {}, "quorby: unknown option '-x'"}, // the first fault is the one named
        // Before the toolkit has taken its options: they, and their values, are passed over.
        {{"-style", "Fusion", "-reverse", "--platform", "xcb", "-style=Fusion", "keep.txt"},
         true,
         {"keep.txt"},
         ""},
        {{"-display", ":1", "-geometry", "800x600", "--", "-display"}, true, {"-display"}, ""},
        // After it, or with a form it does not know, they are unknown.
        {{"-style", "Fusion"}, false, {}, "quorby: unknown option '-style'"},
        {{"-platformtheme=x"}, true, {}, "quorby: unknown option '-platformtheme=x'"},
        {{"-stylish"}, true, {}, "quorby: unknown option '-stylish'"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) {
            shown += "[" + a + "]";
        }
        SCOPED_TRACE(shown + (c.skipToolkitOptions ? " before the toolkit" : ""));
        const CommandLine line = ParseCommandLine(c.args, c.skipToolkitOptions);
        if (c.error.empty()) {
            EXPECT_EQ(line.error, "");
            EXPECT_EQ(line.operands, c.operands);
        } else {
            EXPECT_EQ(line.error, c.error + "\nTry 'quorby --help' for more information.\n");
        }
    }
}

} // namespace
} // namespace quorby
