/*
 * Defines the startup values of the mutable statics, which hold until other code assigns them.
 */
#include "frame/base_data.h"

bool BaseData::isFight = true;
std::string BaseData::LoadSceneName = "Game";
bool BaseData::L_GameIsFight = true;
eng::Color BaseData::BlueColorDiaTex = eng::Color::Bytes(149, 230, 240, 128);
eng::Color BaseData::RedColorDiaTex = eng::Color::Bytes(244, 97, 187, 128);
