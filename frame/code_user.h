#pragma once
// Creates the local player profile the first time the game runs: the
// registration time and the eight-digit account string, saved once and never
// changed afterwards. Place it in a scene whose saved state is loaded by the
// time Start runs (the main scene, beside SavaManager).

#include <string>

#include "engine/core/behaviour.h"

class CodeUser : public eng::Behaviour {
public:
    // The moment the profile was made and the random part of it; left at 0
    // when the profile already existed.
    int hour = 0;
    int minute = 0;
    int second = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    /// 0..99.
    int randomValue = 0;
    /// The account string: minute, day, month and randomValue, two digits each.
    std::string user;

    /// Creates and saves the profile unless one exists.
    void Start() override;
};
