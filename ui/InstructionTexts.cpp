/*
 * Holds the wording of the instructions and joins it into the strings that the screens keep. The
 * figures in it are plain text, not taken from the game's constants, so a change to the rules has
 * to be made here by hand as well.
 */
#include "ui/InstructionTexts.h"

namespace quorby {

// The pieces are joined with nothing between them, so each carries its own spaces and line breaks:
// "left-" and "click on it" become "left-click on it". Neighbouring literals without a comma form
// one piece, so a lost comma merges two pieces and leaves an empty one at the end of the array.
// The perfect score of 140 is 20 rounds of 7 points.
const std::array<std::string_view, HELP1_PIECE_COUNT> HELP1_PIECES{
    "This game is about finding a prime number. A prime number is one that can only be divided by 1 and by "
    "itself. ",
    "For example, 5, 7, 23, are prime numbers because they have no other factors than 1 and themselves. ",
    "\n\n",
    "After you press the space bar, seven numbers will appear on a black background. One of these is a prime "
    "number. ",
    "The other six are not. ",
    "You should find the prime number and left-",
    "click on it. If you can do this before the numbers are erased you will get seven points and go on to "
    "the ",
    "next round. After about four ",
    "seconds, the numbers are erased and will reappear in different locations and you will get another "
    "chance to ",
    "find the prime number. In total you will have seven chances but the points you get will decrease by one "
    "each time. ",
    "If you click on a non-prime number you'll get no points and go to the next round where a new set of "
    "numbers will be ",
    "displayed. This is the demo version where a game consists of 20 rounds, each with a different set of "
    "numbers. A game ",
    "is completed after the 20th round. At the end of a game, you'll get a recap of your performance. ",
    "\n   While you are playing, you'll see three numbers on the upper left side of the screen. On top is "
    "the "
    "Round ",
    "number. It starts at 1 and ends at 20. Below this are the Points. This starts at 7 and goes down by one "
    "each time ",
    "the numbers are erased and redrawn in different positions. When you click on the prime number, the "
    "current Points are ",
    "added to the Score which appears directly below. This Score is cumulative during a game. ",
    "\n   At the end of a game you'll see a recap that has a line for every game you've played so far, up to "
    "a maximum ",
    "of 20. After that you must exit and start a new session. In this demo version, your scores are lost "
    "once ",
    "you exit the game. Each line shows the game number, the score for that game, the total score of all ",
    "games up to and including the current one, the average of the preceding total score, and your ",
    "total score as a percentage of an equal number of perfect scores (140 points each). ",
};

// The two line breaks end the last paragraph and leave an empty line before the notice.
const std::string_view HELP1_CLOSING_NOTICE =
    "\n\n"
    "Quorby keeps no files: your results exist only while it runs.\n"
    "Good luck, and enjoy the primes!";

// The digit rule finds 57, since 5 + 7 = 12 and 57 = 3 * 19. A number such as 91 = 7 * 13 passes
// both tests and still needs a closer look.
const std::string_view HELP2_TEXT =
    "\n\n"
    "A tip for practice: every prime above 5 ends in 1, 3, 7 or 9, and a number whose digits add up to a "
    "multiple of 3 can be divided by 3. Setting those numbers aside first leaves only a few to look at "
    "closely.";

// Appends the pieces in array order and puts the notice last, so reordering the array reorders the
// text on the screen.
std::string BuildHelp1() {
    std::string text;
    for (std::string_view piece : HELP1_PIECES) {
        text += piece;
    }
    text += HELP1_CLOSING_NOTICE;
    return text;
}

std::string BuildHelp2() {
    return std::string(HELP2_TEXT);
}

} // namespace quorby
