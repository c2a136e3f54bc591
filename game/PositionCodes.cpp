/*
 * Maps position codes to coarse bands and to finer line names; codes below 20 other than 10 belong
 * to neither.
 */
#include "game/PositionCodes.h"

namespace tq {

PositionBand positionBand(int code) {
    if (code == 10) return PositionBand::Keeper;
    if (code >= 140) return PositionBand::Forward;
    if (code >= 50) return PositionBand::Midfield;
    if (code >= 20) return PositionBand::Defence;
    return PositionBand::None;
}

std::string positionLine(int code) {
    // Limits must run from high to low: 95 stops at 80 as "M" before the test for 50 could claim
    // it.
    if (code >= 140) return "F";
    if (code >= 110) return "AM";
    if (code >= 80) return "M";
    if (code >= 50) return "DM";
    if (code >= 20) return "D";
    if (code == 10) return "GK";
    return "";
}

}  // namespace tq
