/*
 * Decides which operations of a list can be left out and what the screen shows afterwards.
 * OpsToDraw starts with every operation marked and clears marks in three passes: covered
 * operations, groups already shown, then repeated transparent texts. The order matters, as the
 * later passes ask Reached about the marks still set. ShownAfter works from the whole list, not
 * from the marks, because what was left out is on the screen all the same.
 */
#include "platform/framework/DrawingReduction.h"

#include <cstddef>
#include <optional>

namespace quorby {

namespace {

// More groups or texts than this are not kept: forgetting one only means drawing it again.
constexpr std::size_t kMaxShown = 128;

bool Touches(const std::optional<Rect>& extent, const Rect& rc) {
    return !extent || Overlaps(*extent, rc);
}

// The group a Rectangle at `head` begins: the texts inside it up to the first other operation that
// touches it. `open` says whether none did, to the end of the list.
struct Group {
    std::vector<std::size_t> texts;
    bool open = true;
};

Group GroupAt(const std::vector<DrawingOp>& ops, const std::vector<std::optional<Rect>>& extents,
              std::size_t head) {
    // The head must be a Rectangle, which always has an extent. With a box {0, 0, 100, 20}, a text
    // inside it joins, a text wholly beside it is passed over, and a line ends the group with open
    // false.
    Group group;
    const Rect& box = *extents[head];
    for (std::size_t k = head + 1; k < ops.size(); ++k) {
        if (ops[k].kind == DrawingKind::DrawText && Contains(box, *extents[k])) {
            group.texts.push_back(k);
        } else if (Touches(extents[k], box)) {
            group.open = false;
            break;
        }
    }
    return group;
}

bool SameGroup(const ShownGroup& shown, const std::vector<DrawingOp>& ops, std::size_t head,
               const Group& group) {
    // Texts must match in number and order, since a later text may lie over an earlier one.
    if (!SameDrawing(shown.fill, ops[head]) || shown.texts.size() != group.texts.size()) {
        return false;
    }
    for (std::size_t t = 0; t < group.texts.size(); ++t) {
        if (!SameDrawing(shown.texts[t], ops[group.texts[t]])) {
            return false;
        }
    }
    return true;
}

const ShownGroup* GroupShownAt(const ScreenMemory& shown, const Rect& box) {
    for (const ShownGroup& group : shown.groups) {
        // A remembered fill keeps its corners as they were given, while `box` has them in order.
        if (Normalized(group.fill.rect) == box) {
            return &group;
        }
    }
    return nullptr;
}

bool IsTransparentText(const DrawingOp& op) {
    return op.kind == DrawingKind::DrawText && op.state.bkMode == BkMode::Transparent;
}

// Whether an operation before `end` that is drawn reaches into `box`.
bool Reached(const std::vector<std::optional<Rect>>& extents, const std::vector<bool>& draw, std::size_t end,
             const Rect& box) {
    for (std::size_t k = 0; k < end; ++k) {
        if (draw[k] && Touches(extents[k], box)) {
            return true;
        }
    }
    return false;
}

// Whether an operation after `first` touches `box`.
bool TouchedAfter(const std::vector<std::optional<Rect>>& extents, std::size_t first, const Rect& box) {
    for (std::size_t k = first + 1; k < extents.size(); ++k) {
        if (Touches(extents[k], box)) {
            return true;
        }
    }
    return false;
}

template <typename T> void KeepLast(std::vector<T>& items) {
    if (items.size() > kMaxShown) {
        // Drops from the front, where ShownAfter puts what it carried over, so the oldest go
        // first: of 130 items the first 2 are erased.
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(items.size() - kMaxShown));
    }
}

std::vector<std::optional<Rect>> ExtentsOf(const std::vector<DrawingOp>& ops) {
    std::vector<std::optional<Rect>> extents;
    extents.reserve(ops.size());
    for (const DrawingOp& op : ops) {
        extents.push_back(ExtentOf(op));
    }
    return extents;
}

} // namespace

std::vector<bool> OpsToDraw(const std::vector<DrawingOp>& ops, const ScreenMemory& shown) {
    const std::vector<std::optional<Rect>> extents = ExtentsOf(ops);
    std::vector<bool> draw(ops.size(), true);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        // A TextOut or line has no extent and is passed over. One later Rectangle must hold the
        // whole extent; two that cover half each do not count. The covering one may itself be
        // covered by a still later one.
        for (std::size_t j = i + 1; j < ops.size() && extents[i]; ++j) {
            if (ops[j].kind == DrawingKind::Rectangle && Contains(*extents[j], *extents[i])) {
                draw[i] = false;
                break;
            }
        }
    }
    for (std::size_t head = 0; head < ops.size(); ++head) {
        if (ops[head].kind != DrawingKind::Rectangle || !draw[head]) {
            continue;
        }
        const Rect& box = *extents[head];
        const Group group = GroupAt(ops, extents, head);
        const ShownGroup* already = GroupShownAt(shown, box);
        // An operation that ended the group does not matter here: it comes later and goes over the
        // same pixels whether or not the group is drawn again.
        if (already == nullptr || !SameGroup(*already, ops, head, group)) {
            continue;
        }
        // What is drawn before the group and reaches into it would be left on the screen without it.
        if (Reached(extents, draw, head, box)) {
            continue;
        }
        draw[head] = false;
        for (const std::size_t t : group.texts) {
            draw[t] = false;
        }
    }
    for (std::size_t i = 0; i < ops.size(); ++i) {
        // An erase under the text that is still to be drawn takes the old text away, so the text
        // must be drawn too. Going in list order lets a text left out here no longer count as
        // reaching a later one. The extent is read just for a DrawText, which always has one.
        if (!draw[i] || !IsTransparentText(ops[i]) || Reached(extents, draw, i, *extents[i])) {
            continue;
        }
        for (const DrawingOp& text : shown.texts) {
            if (SameDrawing(text, ops[i])) {
                draw[i] = false;
                break;
            }
        }
    }
    return draw;
}

ScreenMemory ShownAfter(const std::vector<DrawingOp>& ops, const ScreenMemory& before) {
    const std::vector<std::optional<Rect>> extents = ExtentsOf(ops);
    ScreenMemory after;
    // A single TextOut or line in the list touches every box, so nothing from `before` survives
    // it.
    const auto untouched = [&](const Rect& box) {
        for (const std::optional<Rect>& extent : extents) {
            if (Touches(extent, box)) {
                return false;
            }
        }
        return true;
    };
    // A group drawn again is touched by its own operations and dropped here, then added anew
    // below, so it is not kept twice.
    for (const ShownGroup& group : before.groups) {
        if (untouched(Normalized(group.fill.rect))) {
            after.groups.push_back(group);
        }
    }
    for (const DrawingOp& text : before.texts) {
        if (untouched(*ExtentOf(text))) {
            after.texts.push_back(text);
        }
    }
    for (std::size_t i = 0; i < ops.size(); ++i) {
        // Only what comes after the text counts. A text that belongs to an open group may be
        // remembered both here and with its group.
        if (IsTransparentText(ops[i]) && !TouchedAfter(extents, i, *extents[i])) {
            after.texts.push_back(ops[i]);
        }
    }
    for (std::size_t head = 0; head < ops.size(); ++head) {
        if (ops[head].kind != DrawingKind::Rectangle || extents[head]->Width() <= 0 ||
            extents[head]->Height() <= 0) {
            continue;
        }
        const Group group = GroupAt(ops, extents, head);
        // Something later reaches into the box, so its pixels are no longer the group's alone.
        // This also keeps remembered groups from overlapping: of two overlapping Rectangles the
        // earlier one is closed.
        if (!group.open) {
            continue;
        }
        ShownGroup shown{ops[head], {}};
        for (const std::size_t t : group.texts) {
            shown.texts.push_back(ops[t]);
        }
        after.groups.push_back(std::move(shown));
    }
    KeepLast(after.groups);
    KeepLast(after.texts);
    return after;
}

} // namespace quorby
