/*
 * Turns an int into decimal text, with a minus for negatives.
 */
#include "ui/NumberText.h"

namespace quorby {

std::string NumberText(int value) {
    return std::to_string(value);
}

} // namespace quorby
