#pragma once
// The position codes of formation records: rows from the goal outwards (10 the goalkeeper,
// 20-49 defence, 50-139 midfield in three rows, 140 and above forwards) and, within a row,
// left, centre and right. The bands and lines that line counts, strength, power and the
// script queries use all come from here.
#include <string>

namespace tq {

enum class PositionBand { None, Keeper, Defence, Midfield, Forward };

// 10 the keeper, 20-49 defence, 50-139 midfield, 140 and above forwards, anything else none.
PositionBand positionBand(int code);

// The line of a code with the midfield split into three rows: "F" (140 and above), "AM"
// (110-139), "M" (80-109), "DM" (50-79), "D" (20-49), "GK" (10), else "".
std::string positionLine(int code);

}  // namespace tq
