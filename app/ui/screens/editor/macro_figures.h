#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// The numbers of the editor's nutrition panel. Pure functions, any thread.
class MacroFigures {
public:
    // A macro chip's value: "-" for none, at least 1 rounded to a whole number (half away from
    // zero: 1.5 gives "2"), below 1 with one decimal (0.46 gives "0.5", 0 gives "0.0").
    static QString value(std::optional<double> grams);
    // Calories as a whole number, cut rather than rounded (512.9 gives "512"); none counts as 0.
    static QString calories(std::optional<double> kcal);
};

} // namespace quillmere
