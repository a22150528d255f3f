/*
 * Searches linearly in table order, so of two entries for one combination the earlier wins.
 */
#include "platform/web/Accelerators.h"

namespace quorby {

int FindAccelerator(std::span<const Accelerator> table, unsigned modifiers, unsigned key) {
    for (const Accelerator& entry : table) {
        if (entry.key == key && entry.modifiers == modifiers) {
            return entry.id;
        }
    }
    return 0;
}

} // namespace quorby
