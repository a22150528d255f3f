// Writes the instruction screen's texts as a script for the bare page of the first-pixel budget, so
// that the anchor draws exactly the text the game draws, from the one place the texts live.
#include <cstdio>

#include "platform/testing/EventLog.h"
#include "ui/InstructionTexts.h"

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
                 quorby::QuoteText(quorby::BuildHelp1()).c_str(),
                 quorby::QuoteText(quorby::INSTRUCTIONS_PROMPT).c_str());
    return std::fclose(out) == 0 ? 0 : 1;
}
