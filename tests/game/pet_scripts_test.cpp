// A guardian pet's whole life driven through the real binary by the replay
// script tests/game/scripts/pet_journey.replay: summoned for 2 soul stones,
// taken into the bag, equipped, strengthened three times over for 30
// diamonds, exiled. The same script is cut short after each step, and the
// store each run leaves is read back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/prefs.h"
#include "support/game_run.h"

using namespace testsupport;

namespace {
struct Store {
    int soul, diamond, bagIndex, bag1, bag1Level, petID, petIDLevel, index;
};

Store ReadStore(const fs::path& dir) {
    eng::Prefs::OpenFile(dir.string());
    // Keys never written read as the game loads them.
    auto k = [](const char* key, int loadDefault) { return eng::Prefs::GetInt(key, loadDefault); };
    Store s{k("SoulStone", 0),    k("Diamond", 0), k("PetBagIndex", 0), k("PetBag1", 1),
            k("PetBag1Level", 1), k("petID", 1),   k("petIDLevel", 1),  k("petIDIndexForBag", -1)};
    eng::Prefs::Close();
    eng::Prefs::UseMemory();
    return s;
}
}  // namespace

TEST(PetScripts, SummonTakeEquipStrengthenAndExileChangeTheStoreStepByStep) {
    TempDir dir("idle-pets");
    const fs::path script = kScripts / "pet_journey.replay";
    auto seed = [] {
        eng::Prefs::SetInt("SoulStone", 2);
        eng::Prefs::SetInt("Diamond", 30);
    };
    // The pet the seeded run summons, learnt from the first cut.
    int pet = 0;
    struct Cut {
        const char* after;
        int frames;
        int bagIndex, bag1Level, petIDLevel, index;
        bool equipped;
        int diamond;
    } cuts[] = {
        {"taking", 475, 1, 1, 1, -1, false, 30},
        {"equipping", 505, 1, 1, 1, 0, true, 30},
        {"strengthening", 835, 1, 2, 2, 0, true, 0},
        {"exile", 900, 0, 1, 1, -1, false, 0},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.after);
        const fs::path save = dir / c.after;
        const fs::path dump = dir / (std::string(c.after) + ".json");
        GameRun run = RunGame(save,
                              "--replay " + script.string() + " --frames " +
                                  std::to_string(c.frames) + " --dump " + dump.string(),
                              seed);
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
        const Store s = ReadStore(save);
        if (pet == 0) pet = s.bag1;
        EXPECT_GE(pet, 2);
        EXPECT_LE(pet, 31);
        EXPECT_EQ(s.soul, 0);
        EXPECT_EQ(s.diamond, c.diamond);
        EXPECT_EQ(s.bagIndex, c.bagIndex);
        EXPECT_EQ(s.bag1, c.bagIndex ? pet : 1);
        EXPECT_EQ(s.bag1Level, c.bag1Level);
        EXPECT_EQ(s.petID, c.equipped ? pet : 1);
        EXPECT_EQ(s.petIDLevel, c.petIDLevel);
        EXPECT_EQ(s.index, c.index);

        // The pet beside the hero shows exactly while one is equipped.
        auto j = nlohmann::json::parse(ReadAll(dump));
        const nlohmann::json* follower = Entry(j, "pController/PetFollower");
        ASSERT_NE(follower, nullptr);
        EXPECT_EQ(follower->contains("sprite"), c.equipped) << follower->dump();
    }
}
