/*
 * Holds achievement data fixed at compile time in two linked forms: separately named constants,
 * and an array that gathers them into records that can be walked by index. The array copies its
 * values from the named constants, so a number is edited in one place and reaches both forms. What
 * ties a constant to its position is only the hand-written initialiser row that names it. Nothing
 * here keeps progress or pays anything out; a caller compares its own tally with an entry's count
 * and acts on the type and reward together.
 */
#pragma once
// The game's thirty achievements as named constants: for each, its text, its
// reward code, the count it requires and the amount it pays. The panel reads
// the same list from the table "CsvLoad/CumulativeAchievements" at run time;
// these constants are what that table must hold (the shipped-table tests
// compare the two) and what code names when it means an achievement. Three
// names break the pattern and are kept as the game has them: AChieMen25,
// AChieMentCountReward226 and AChieMentCoun28t.

#include <array>

/// Reward codes of the achievements (the table's RewardType names them).
enum class AChieMentType { Diamond = 0, SoulStone = 1, Head = 2, Pet = 3 };

/// The name a table's RewardType cell gives `type`: "Diamond", "SoulStone", "Head" or "Pet".
constexpr const char* AChieMentTypeName(AChieMentType type) {
    // There is no default case on purpose of checking: a compiler that warns about unhandled
    // enumerators can then point here when a reward type is added. Each result is a string
    // literal, so it lives for the whole program and must not be freed. Compare it by content, not
    // by pointer.
    switch (type) {
        case AChieMentType::Diamond:
            return "Diamond";
        case AChieMentType::SoulStone:
            return "SoulStone";
        case AChieMentType::Head:
            return "Head";
        case AChieMentType::Pet:
            return "Pet";
    }
    // Reached only when the value matches no enumerator, for example a 4 cast to AChieMentType.
    // The empty string equals none of the four names, and without this return such a value would
    // run off the end of the function, which is undefined behaviour.
    return "";
}

// A holder of static constants, grouped by slot number into a text, a type, a count and a reward.
// The slots run in four blocks: logins in 0 to 6, special rewards in 7 to 12, developer defeats in
// 13 to 20 and watched adverts in 21 to 29. Within a block the counts rise, but they start again
// in the next one, so a count does not identify a slot: 150 is required by slots 11, 18 and 25.
class AchievementData {
public:
    // The members are all static and are read through the class name, so no object is needed;
    // declaring a default-constructed variable of this type fails to compile.
    AchievementData() = delete;

    // The first text states no number, and its count of 1 stands for the first login. The texts
    // after it spell their count out in the string, so changing a count means changing its text as
    // well: slot 1 says 3天 and requires 3.
    static constexpr const char* AChieMent0 = "首次登陆";
    static constexpr AChieMentType AChieMentType0 = AChieMentType::Diamond;
    static constexpr int AChieMentCount0 = 1;
    static constexpr int AChieMentCountReward0 = 5;
    static constexpr const char* AChieMent1 = "登陆3天";
    static constexpr AChieMentType AChieMentType1 = AChieMentType::Diamond;
    static constexpr int AChieMentCount1 = 3;
    static constexpr int AChieMentCountReward1 = 10;
    static constexpr const char* AChieMent2 = "登陆7天";
    static constexpr AChieMentType AChieMentType2 = AChieMentType::Diamond;
    static constexpr int AChieMentCount2 = 7;
    static constexpr int AChieMentCountReward2 = 10;
    static constexpr const char* AChieMent3 = "登陆15天";
    static constexpr AChieMentType AChieMentType3 = AChieMentType::Diamond;
    static constexpr int AChieMentCount3 = 15;
    static constexpr int AChieMentCountReward3 = 10;
    static constexpr const char* AChieMent4 = "登陆20天";
    static constexpr AChieMentType AChieMentType4 = AChieMentType::Diamond;
    static constexpr int AChieMentCount4 = 20;
    static constexpr int AChieMentCountReward4 = 10;
    static constexpr const char* AChieMent5 = "登陆25天";
    static constexpr AChieMentType AChieMentType5 = AChieMentType::Diamond;
    static constexpr int AChieMentCount5 = 25;
    static constexpr int AChieMentCountReward5 = 10;
    static constexpr const char* AChieMent6 = "登陆30天";
    static constexpr AChieMentType AChieMentType6 = AChieMentType::Diamond;
    static constexpr int AChieMentCount6 = 30;
    static constexpr int AChieMentCountReward6 = 20;
    // The block of special rewards: the required count goes up by 30 a slot, from 30 to 180, and
    // the reward stays at 30.
    static constexpr const char* AChieMent7 = "特殊奖励30次";
    static constexpr AChieMentType AChieMentType7 = AChieMentType::Diamond;
    static constexpr int AChieMentCount7 = 30;
    static constexpr int AChieMentCountReward7 = 30;
    static constexpr const char* AChieMent8 = "特殊奖60次";
    static constexpr AChieMentType AChieMentType8 = AChieMentType::Diamond;
    static constexpr int AChieMentCount8 = 60;
    static constexpr int AChieMentCountReward8 = 30;
    static constexpr const char* AChieMent9 = "特殊奖励90次";
    static constexpr AChieMentType AChieMentType9 = AChieMentType::Diamond;
    static constexpr int AChieMentCount9 = 90;
    static constexpr int AChieMentCountReward9 = 30;
    static constexpr const char* AChieMent10 = "特殊奖励120次";
    static constexpr AChieMentType AChieMentType10 = AChieMentType::Diamond;
    static constexpr int AChieMentCount10 = 120;
    static constexpr int AChieMentCountReward10 = 30;
    static constexpr const char* AChieMent11 = "特殊奖励150次";
    static constexpr AChieMentType AChieMentType11 = AChieMentType::Diamond;
    static constexpr int AChieMentCount11 = 150;
    static constexpr int AChieMentCountReward11 = 30;
    static constexpr const char* AChieMent12 = "特殊奖励180次";
    static constexpr AChieMentType AChieMentType12 = AChieMentType::Diamond;
    static constexpr int AChieMentCount12 = 180;
    static constexpr int AChieMentCountReward12 = 30;
    // The block of developer defeats: the count goes up by 25 a slot, from 25 to 200. The reward
    // is 15 except at 100, which pays 30, and at 200, which pays 40.
    static constexpr const char* AChieMent13 = "击败开发者25次";
    static constexpr AChieMentType AChieMentType13 = AChieMentType::Diamond;
    static constexpr int AChieMentCount13 = 25;
    static constexpr int AChieMentCountReward13 = 15;
    static constexpr const char* AChieMent14 = "击败开发者50次";
    static constexpr AChieMentType AChieMentType14 = AChieMentType::Diamond;
    static constexpr int AChieMentCount14 = 50;
    static constexpr int AChieMentCountReward14 = 15;
    static constexpr const char* AChieMent15 = "击败开发者75次";
    static constexpr AChieMentType AChieMentType15 = AChieMentType::Diamond;
    static constexpr int AChieMentCount15 = 75;
    static constexpr int AChieMentCountReward15 = 15;
    static constexpr const char* AChieMent16 = "击败开发者100次";
    static constexpr AChieMentType AChieMentType16 = AChieMentType::Diamond;
    static constexpr int AChieMentCount16 = 100;
    static constexpr int AChieMentCountReward16 = 30;
    static constexpr const char* AChieMent17 = "击败开发者125次";
    static constexpr AChieMentType AChieMentType17 = AChieMentType::Diamond;
    static constexpr int AChieMentCount17 = 125;
    static constexpr int AChieMentCountReward17 = 15;
    static constexpr const char* AChieMent18 = "击败开发者150次";
    static constexpr AChieMentType AChieMentType18 = AChieMentType::Diamond;
    static constexpr int AChieMentCount18 = 150;
    static constexpr int AChieMentCountReward18 = 15;
    static constexpr const char* AChieMent19 = "击败开发者175次";
    static constexpr AChieMentType AChieMentType19 = AChieMentType::Diamond;
    static constexpr int AChieMentCount19 = 175;
    static constexpr int AChieMentCountReward19 = 15;
    static constexpr const char* AChieMent20 = "击败开发者200次";
    static constexpr AChieMentType AChieMentType20 = AChieMentType::Diamond;
    static constexpr int AChieMentCount20 = 200;
    static constexpr int AChieMentCountReward20 = 40;
    // The advert block has uneven steps, 10, 30, 50, 100, 150, 200, 300, 400 and 500, so its
    // counts cannot be computed from the slot number.
    static constexpr const char* AChieMent21 = "累计观看10次广告";
    static constexpr AChieMentType AChieMentType21 = AChieMentType::Diamond;
    static constexpr int AChieMentCount21 = 10;
    static constexpr int AChieMentCountReward21 = 50;
    static constexpr const char* AChieMent22 = "累计观看30次广告";
    static constexpr AChieMentType AChieMentType22 = AChieMentType::Diamond;
    static constexpr int AChieMentCount22 = 30;
    static constexpr int AChieMentCountReward22 = 100;
    static constexpr const char* AChieMent23 = "累计观看50次广告";
    static constexpr AChieMentType AChieMentType23 = AChieMentType::Diamond;
    static constexpr int AChieMentCount23 = 50;
    static constexpr int AChieMentCountReward23 = 100;
    static constexpr const char* AChieMent24 = "累计观看100次广告";
    static constexpr AChieMentType AChieMentType24 = AChieMentType::Diamond;
    static constexpr int AChieMentCount24 = 100;
    static constexpr int AChieMentCountReward24 = 300;
    static constexpr const char* AChieMen25 = "累计观看150次广告";
    static constexpr AChieMentType AChieMentType25 = AChieMentType::Diamond;
    static constexpr int AChieMentCount25 = 150;
    static constexpr int AChieMentCountReward25 = 300;
    static constexpr const char* AChieMent26 = "累计观看200次广告";
    static constexpr AChieMentType AChieMentType26 = AChieMentType::Diamond;
    static constexpr int AChieMentCount26 = 200;
    // This is the reward for slot 26, and the list below pairs it with AChieMentCount26. Code that
    // builds these names from a slot number, such as a token-pasting macro, would fail on this
    // slot.
    static constexpr int AChieMentCountReward226 = 300;
    static constexpr const char* AChieMent27 = "累计观看300次广告";
    static constexpr AChieMentType AChieMentType27 = AChieMentType::Diamond;
    static constexpr int AChieMentCount27 = 300;
    static constexpr int AChieMentCountReward27 = 500;
    static constexpr const char* AChieMent28 = "累计观看400次广告";
    static constexpr AChieMentType AChieMentType28 = AChieMentType::Diamond;
    static constexpr int AChieMentCoun28t = 400;
    static constexpr int AChieMentCountReward28 = 500;
    static constexpr const char* AChieMent29 = "累计观看500次广告";
    // The one slot whose type is not Diamond. Its reward of 2 therefore must not be added to a
    // diamond total; the rewards of slots 0 to 28 add up to 2565 diamonds.
    static constexpr AChieMentType AChieMentType29 = AChieMentType::Head;
    static constexpr int AChieMentCount29 = 500;
    static constexpr int AChieMentCountReward29 = 2;
};

/// One achievement as the constants give it.
struct AchievementEntry {
    // Points at a string literal, so copies of an entry share the text and none of them owns it.
    const char* text;
    // Read this before using reward, since it decides what that number applies to.
    AChieMentType type;
    // The total to be reached. The entry has no field for what is being counted; only the text
    // says whether it is logins, defeats or adverts.
    int count;
    // Field order matters because the list fills entries by position. count and reward are both
    // int, so swapping them here or in a row would still compile and would quietly exchange the
    // requirement and the payment.
    int reward;
};

/// The thirty achievements in slot order (slot i shows entry i).
inline constexpr std::array<AchievementEntry, 30> kAchievementList = [] {
    using A = AchievementData;
    // The outer braces belong to std::array and the inner ones to the array inside it. A row's
    // position is its slot, so inserting or reordering rows moves achievements to other slots. A
    // thirty-first row would not compile, but a missing one would: the last entry would then have
    // a null text, type Diamond and zeros for count and reward.
    return std::array<AchievementEntry, 30>{{
        {A::AChieMent0, A::AChieMentType0, A::AChieMentCount0, A::AChieMentCountReward0},
        {A::AChieMent1, A::AChieMentType1, A::AChieMentCount1, A::AChieMentCountReward1},
        {A::AChieMent2, A::AChieMentType2, A::AChieMentCount2, A::AChieMentCountReward2},
        {A::AChieMent3, A::AChieMentType3, A::AChieMentCount3, A::AChieMentCountReward3},
        {A::AChieMent4, A::AChieMentType4, A::AChieMentCount4, A::AChieMentCountReward4},
        {A::AChieMent5, A::AChieMentType5, A::AChieMentCount5, A::AChieMentCountReward5},
        {A::AChieMent6, A::AChieMentType6, A::AChieMentCount6, A::AChieMentCountReward6},
        {A::AChieMent7, A::AChieMentType7, A::AChieMentCount7, A::AChieMentCountReward7},
        {A::AChieMent8, A::AChieMentType8, A::AChieMentCount8, A::AChieMentCountReward8},
        {A::AChieMent9, A::AChieMentType9, A::AChieMentCount9, A::AChieMentCountReward9},
        {A::AChieMent10, A::AChieMentType10, A::AChieMentCount10, A::AChieMentCountReward10},
        {A::AChieMent11, A::AChieMentType11, A::AChieMentCount11, A::AChieMentCountReward11},
        {A::AChieMent12, A::AChieMentType12, A::AChieMentCount12, A::AChieMentCountReward12},
        {A::AChieMent13, A::AChieMentType13, A::AChieMentCount13, A::AChieMentCountReward13},
        {A::AChieMent14, A::AChieMentType14, A::AChieMentCount14, A::AChieMentCountReward14},
        {A::AChieMent15, A::AChieMentType15, A::AChieMentCount15, A::AChieMentCountReward15},
        {A::AChieMent16, A::AChieMentType16, A::AChieMentCount16, A::AChieMentCountReward16},
        {A::AChieMent17, A::AChieMentType17, A::AChieMentCount17, A::AChieMentCountReward17},
        {A::AChieMent18, A::AChieMentType18, A::AChieMentCount18, A::AChieMentCountReward18},
        {A::AChieMent19, A::AChieMentType19, A::AChieMentCount19, A::AChieMentCountReward19},
        {A::AChieMent20, A::AChieMentType20, A::AChieMentCount20, A::AChieMentCountReward20},
        {A::AChieMent21, A::AChieMentType21, A::AChieMentCount21, A::AChieMentCountReward21},
        {A::AChieMent22, A::AChieMentType22, A::AChieMentCount22, A::AChieMentCountReward22},
        {A::AChieMent23, A::AChieMentType23, A::AChieMentCount23, A::AChieMentCountReward23},
        {A::AChieMent24, A::AChieMentType24, A::AChieMentCount24, A::AChieMentCountReward24},
        {A::AChieMen25, A::AChieMentType25, A::AChieMentCount25, A::AChieMentCountReward25},
        {A::AChieMent26, A::AChieMentType26, A::AChieMentCount26, A::AChieMentCountReward226},
        {A::AChieMent27, A::AChieMentType27, A::AChieMentCount27, A::AChieMentCountReward27},
        {A::AChieMent28, A::AChieMentType28, A::AChieMentCoun28t, A::AChieMentCountReward28},
        {A::AChieMent29, A::AChieMentType29, A::AChieMentCount29, A::AChieMentCountReward29},
    }};
}();
