#include "platform/qt/framework/FillMemory.h"

#include <algorithm>
#include <utility>

#include "platform/framework/DrawingOp.h"

namespace quorby {

namespace {

// Past these the memory gives up on an area, or forgets the oldest one: the game keeps a handful.
constexpr std::size_t kMaxMarks = 64;
constexpr std::size_t kMaxAreas = 32;

} // namespace

void FillMemory::Mark(Area& area, const Rect& box) {
    if (std::find(area.marks.begin(), area.marks.end(), box) == area.marks.end()) {
        area.marks.push_back(box);
    }
}

// Only a fill of one colour inside an area of that colour can leave pixels as they were; it also makes
// the marks it covers whole its colour again.
std::vector<Rect> FillMemory::Fill(const Rect& rc, const Rect& plain, Color colour) {
    if (IsEmpty(rc)) {
        return {};
    }
    std::size_t same = m_areas.size();
    for (std::size_t i = m_areas.size(); plain == rc && i-- > 0;) {
        if (m_areas[i].colour == colour && Contains(m_areas[i].rc, rc)) {
            same = i;
            break;
        }
    }
    std::vector<Rect> changed;
    std::vector<Area> areas;
    for (std::size_t i = 0; i < m_areas.size(); ++i) {
        Area& a = m_areas[i];
        if (i == same) {
            for (const Rect& mark : a.marks) {
                if (Overlaps(mark, rc)) {
                    changed.push_back(Intersection(mark, rc));
                }
            }
            std::erase_if(a.marks, [&](const Rect& mark) { return Contains(rc, mark); });
        } else if (Contains(rc, a.rc)) {
            continue; // all of it is the fill's now
        } else if (Overlaps(a.rc, rc)) {
            Mark(a, rc);
        }
        if (a.marks.size() <= kMaxMarks) {
            areas.push_back(std::move(a));
        }
    }
    if (same == m_areas.size()) {
        changed.push_back(rc);
        if (!IsEmpty(plain)) {
            areas.push_back(Area{plain, colour, {}});
        }
    }
    if (areas.size() > kMaxAreas) {
        areas.erase(areas.begin());
    }
    m_areas = std::move(areas);
    return changed;
}

void FillMemory::Drawn(const Rect& box) {
    for (Area& a : m_areas) {
        if (Overlaps(a.rc, box)) {
            Mark(a, box);
        }
    }
    std::erase_if(m_areas, [](const Area& a) { return a.marks.size() > kMaxMarks; });
}

} // namespace quorby
