// Writes the instruction screen's texts as a script for the bare page of the first-pixel budget, so
// that the anchor draws exactly the text the game draws, from the one place the texts live.
#include <cstdio>
#include <string>
#include <string_view>

#include "ui/InstructionTexts.h"

namespace {

// A JavaScript string literal; the texts are printable ASCII with line feeds.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_web_text OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Written by bench_web_text from the game's texts.\nconst HELP_TEXT = %s;\nconst "
                 "PROMPT_TEXT = %s;\n",
                 Quoted(quorby::BuildHelp1()).c_str(), Quoted(quorby::INSTRUCTIONS_PROMPT).c_str());
    return std::fclose(out) == 0 ? 0 : 1;
}
