/*
 * Composes store keys from a fixed prefix and a decimal number: CDKSPTag(1) gives "CDKSP1".
 */
#include "frame/save_data.h"

#include <fmt/format.h>

std::string SaveData::AC_AChieMentTag(int n) {
    return fmt::format("AC_AChieMent{}", n);
}
std::string SaveData::CDKDiaTag(int n) {
    return fmt::format("CDKDia{}", n);
}
std::string SaveData::CDKSPTag(int n) {
    return fmt::format("CDKSP{}", n);
}
