// The widths of runs of one text in one font, each word measured once. Line breaking measures a run
// for every word it adds; shaping each run anew made breaking a paragraph cost more than drawing it.
// Advances are whole pixels (kerning off, full hinting) and no shaping crosses a space, so a run from
// a word's start to a word's end is as wide as its words and spaces added up.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace quorby {

class RunWidths {
  public:
    // `measure` gives the width of one word or one space as drawn alone.
    RunWidths(std::string_view text, const std::function<int(std::string_view)>& measure);

    // The width of `run`, a part of the text that starts at the start of the text, of a word or of a
    // space and ends at the end of a word or of a space; nullopt for any other run.
    std::optional<int> Of(std::string_view run) const;

  private:
    std::string_view m_text;
    // m_before[i]: the width of the text before byte i, counting whole words and spaces only.
    std::vector<int> m_before;
};

} // namespace quorby
