// The tables the game ships with: each loads completely, without a warning,
// and holds every ID the game looks up, with content that a player can read.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/text_resources.h"
#include "game_ids.h"
#include "goals/achievement_data.h"
#include "tables/armor_house_load.h"
#include "tables/csv_attributes_load_android.h"
#include "tables/cumulative_achievements_load.h"
#include "tables/enemy_warehouse_load.h"
#include "tables/headwear_house_load.h"
#include "tables/jewelry_house_load.h"
#include "tables/pet_house_load.h"
#include "tables/weapon_house_load.h"
#include "temp_tables.h"

using eng::LogLevel;
using eng::Log::Capture;

namespace {

// Compared byte for byte with EnemyName in the enemy test. If the table's spelling changes and
// this doesn't, every band counts zero bosses and fails.
constexpr const char* kDeveloperBoss = "Quobble开发者";

// Points the resource loader at the shipped data for the length of one test. The root is set
// through static calls and outlives the fixture object, so TearDown has to put the earlier one
// back.
class TableShipped : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the next line replaces it; otherwise TearDown would restore the
        // shipped root instead of the one the test found.
        m_previousRoot = eng::Resources::DataRoot();
        eng::Resources::SetDataRoot(tabletest::ShippedDataRoot());
    }
    void TearDown() override { eng::Resources::SetDataRoot(m_previousRoot); }

    /// Loads a shipped table and expects it whole: no error, no warning.
    template <class Load>
    Load LoadWhole() {
        // Created before Init runs, so that the lines Init logs land in it. Each captured line
        // then becomes a failure of its own, whatever its level, which is how a mere warning fails
        // a shipped table.
        Capture log;
        Load load;
        // EXPECT and not ASSERT, because gtest's ASSERT macros work only in functions that return
        // void. After a failed load the caller still gets the loader, perhaps short of rows, and a
        // later at() on an absent ID throws std::out_of_range, which fails the test as well.
        EXPECT_TRUE(load.Init()) << load.TableName();
        for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
        // Needed besides the result of Init: a table with a header and no rows loads successfully
        // and silently.
        EXPECT_FALSE(load.csvDataDic.empty()) << load.TableName();
        return load;
    }

private:
    std::string m_previousRoot;
};

template <class Dictionary>
void ExpectIds(const Dictionary& dic, const std::vector<int>& ids, const char* what) {
    // EXPECT lets the loop go on, so one run names every missing ID and not just the first.
    for (int id : ids) EXPECT_EQ(dic.count(id), 1u) << what << " lacks ID " << id;
}

// Starts with 1, the empty item's ID, and appends the IDs of each level band in band order. The
// result is used for lookups, so its order and any repeats don't matter.
std::vector<int> ShopIds(const std::vector<tabletest::LevelBand>& bands) {
    std::vector<int> ids = {1};
    for (const auto& band : bands) ids.insert(ids.end(), band.ids.begin(), band.ids.end());
    return ids;
}

// ASCII letters other than "t" in a description would be shown with their
// t's turned into line breaks; the shipped texts are Chinese.
void ExpectReadableDescription(const std::string& detailed, int id, const char* table) {
    EXPECT_FALSE(detailed.empty()) << table << " ID " << id;
    // The loop goes byte by byte. The bytes of a Chinese character in UTF-8 all lie outside the
    // ASCII letters and pass. A small "t" passes because it stands for a line break, while a
    // capital "T" is refused: "锋利t好用" is fine, "Atk+1" fails at "A" and at "k".
    for (char c : detailed)
        EXPECT_FALSE(((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && c != 't')
            << table << " ID " << id << ": latin letter in \"" << detailed << '"';
}

// Takes the common EquipmentHouse type, so the weapon, armor, headwear and pet tests can share it.
// Every bonus, the price and the durability must be zero, yet the animation and the name must
// still be filled in.
void ExpectEmptyItem(const EquipmentHouse& item, const char* table) {
    EXPECT_EQ(item.ID, 1) << table;
    // The braced list needs one element type, so a field that is not a float can't be added here
    // without a cast.
    for (float stat : {item.HP, item.Def, item.Rate, item.Atk, item.HPPercent, item.DefPercent,
                       item.RatePercent, item.AtkPercent, item.Price, item.Durable})
        EXPECT_EQ(stat, 0.f) << table << ": the empty item adds nothing";
    EXPECT_FALSE(item.Anim.empty()) << table;
    EXPECT_FALSE(item.WaeponName.empty()) << table;
}

// A rough worth of an item's bonuses, to check that each bracket's items
// outclass the bracket before.
float Worth(const EquipmentHouse& item) {
    // HP 100, Def 10, Atk 4 and Rate 2 give 5 + 5 + 12 + 10 = 32, and an AtkPercent of 0.05 adds 5
    // more. The number means nothing by itself; it is compared between two items of the same
    // table. Changing a weight can turn a comparison around and fail tables that passed before.
    return item.HP / 20 + item.Def / 2 + item.Atk * 3 + item.Rate * 5 +
           100 * (item.HPPercent + item.DefPercent + item.AtkPercent + item.RatePercent);
}

// Compares in two directions: the same slot from one bracket to the next, and neighbouring slots
// inside one bracket. Call it after ExpectIds, which reports absent IDs by number; here at() would
// throw on the first of them.
void ExpectShopItemsRiseWithTheBracket(const std::map<int, WeaponHouse>& weapons,
                                       const std::map<int, ArmorHouse>& armors) {
    auto check = [](const auto& dic, const std::vector<tabletest::LevelBand>& bands,
                    const char* table) {
        // Each band must list at least three IDs, ordered from cheapest to dearest, since the slot
        // indexes them directly.
        for (size_t slot = 0; slot < 3; ++slot) {
            // Starts at 1 because the first bracket has nothing before it. The comparisons are
            // strict, so each passing step proves a rise over all earlier brackets as well.
            for (size_t b = 1; b < bands.size(); ++b) {
                const EquipmentHouse& before = dic.at(bands[b - 1].ids[slot]);
                const EquipmentHouse& now = dic.at(bands[b].ids[slot]);
                EXPECT_GT(now.Price, before.Price) << table << " ID " << now.ID;
                EXPECT_GT(now.Durable, before.Durable) << table << " ID " << now.ID;
                EXPECT_GT(Worth(now), Worth(before)) << table << " ID " << now.ID;
            }
            for (const auto& band : bands) {
                const EquipmentHouse& item = dic.at(band.ids[slot]);
                EXPECT_GT(item.Price, 0.f) << table << " ID " << item.ID;
                // The loader refuses a weapon or armor with durability 0 unless its ID is 1, so
                // this repeats the rule on the shop's own items.
                EXPECT_GE(item.Durable, 1.f) << table << " ID " << item.ID;
                EXPECT_FALSE(item.Anim.empty()) << table << " ID " << item.ID;
                EXPECT_FALSE(item.WaeponName.empty()) << table << " ID " << item.ID;
                EXPECT_FALSE(item.Type.empty()) << table << " ID " << item.ID;
                ExpectReadableDescription(item.Detailed, item.ID, table);
                // Slot 0 has no cheaper neighbour, and slot - 1 would wrap around there because
                // size_t is unsigned.
                if (slot > 0) {
                    const EquipmentHouse& cheaper = dic.at(band.ids[slot - 1]);
                    EXPECT_GT(item.Price, cheaper.Price) << table << " ID " << item.ID;
                    EXPECT_GT(Worth(item), Worth(cheaper)) << table << " ID " << item.ID;
                }
            }
        }
    };
    check(weapons, tabletest::WeaponShopBands(), "WeaponHouse");
    check(armors, tabletest::ArmorShopBands(), "ArmorHouse");
}

TEST_F(TableShipped, WeaponsAndArmorsHoldTheEmptyItemAndEveryShopOffer) {
    auto weapons = LoadWhole<WeaponHouseLoad>();
    auto armors = LoadWhole<ArmorHouseLoad>();
    ExpectIds(weapons.csvDataDic, ShopIds(tabletest::WeaponShopBands()), "WeaponHouse");
    ExpectIds(armors.csvDataDic, ShopIds(tabletest::ArmorShopBands()), "ArmorHouse");
    ExpectEmptyItem(weapons.csvDataDic.at(1), "WeaponHouse");
    ExpectEmptyItem(armors.csvDataDic.at(1), "ArmorHouse");
    ExpectShopItemsRiseWithTheBracket(weapons.csvDataDic, armors.csvDataDic);
}

TEST_F(TableShipped, HeadwearHoldsNoneAndTheGifts) {
    auto heads = LoadWhole<HeadwearHouseLoad>();
    ExpectEmptyItem(heads.csvDataDic.at(1), "HeadwearHouse");
    for (int id : tabletest::GiftHeadwearIds()) {
        // ASSERT ends the test here, before at() below could throw for an absent ID.
        ASSERT_EQ(heads.csvDataDic.count(id), 1u) << "headwear " << id;
        const HeadwearHouse& h = heads.csvDataDic.at(id);
        EXPECT_GE(h.Durable, 1.f) << "a gift that breaks at once is no gift";
        EXPECT_GT(h.Scale, 0.f);
        ExpectReadableDescription(h.Detailed, id, "HeadwearHouse");
    }
}

TEST_F(TableShipped, PetsHoldNoneAndEverySummonablePet) {
    auto pets = LoadWhole<PetHouseLoad>();
    ExpectIds(pets.csvDataDic, tabletest::PetIds(), "PetHouse");
    ExpectEmptyItem(pets.csvDataDic.at(1), "PetHouse");
    std::set<std::string> names;
    // Thirty pets, with ID 1 left out as the empty one. The range is written here separately from
    // tabletest::PetIds(), so a pet added beyond 31 is not checked by this loop until the bound
    // moves.
    for (int id = 2; id <= 31; ++id) {
        const PetHouse& p = pets.csvDataDic.at(id);
        // insert() returns false in second when the name is already in the set, so the failure
        // appears at the later of two pets that share a name.
        EXPECT_TRUE(names.insert(p.WaeponName).second) << "two pets named " << p.WaeponName;
        float percent = p.HPPercent + p.DefPercent + p.AtkPercent + p.RatePercent;
        EXPECT_GT(percent, 0.f) << "pet " << id << " gains nothing from strengthening";
        // Strengthening reaches level 20, which multiplies these by 20.
        EXPECT_LE(percent * 20, 2.01f) << "pet " << id;
        EXPECT_FALSE(p.Type.empty());
        ExpectReadableDescription(p.Detailed, id, "PetHouse");
    }
}

TEST_F(TableShipped, EnemiesCoverEveryBandAndTheDeveloperBossStandsInEach) {
    auto enemies = LoadWhole<EnemyWarehouseLoad>();
    for (const auto& band : tabletest::EnemyBands()) {
        // Counted afresh for each band: a band without the boss fails, and so does one that lists
        // him twice.
        int bosses = 0;
        for (int id : band.ids) {
            ASSERT_EQ(enemies.csvDataDic.count(id), 1u) << "enemy " << id;
            const EnemyWarehouse& e = enemies.csvDataDic.at(id);
            EXPECT_GT(e.HP, 0.f) << id;
            EXPECT_GT(e.Rate, 0.f) << id;
            EXPECT_GT(e.Atk, 0.f) << id;
            EXPECT_GE(e.Level, 1) << id;
            EXPECT_GT(e.Scale, 0.f) << id;
            EXPECT_FALSE(e.Sprite.empty()) << id;
            EXPECT_FALSE(e.EnemyName.empty()) << id;
            if (e.EnemyName == kDeveloperBoss) ++bosses;
        }
        EXPECT_EQ(bosses, 1) << "band of levels " << band.fromLevel << "-" << band.toLevel;
    }
}

TEST_F(TableShipped, JewelryOneAddsNothingSoTheBaseStatsHold) {
    auto jewelry = LoadWhole<JewelryHouseLoad>();
    ASSERT_EQ(jewelry.csvDataDic.count(1), 1u);
    const JewelryHouse& j = jewelry.csvDataDic.at(1);
    EXPECT_EQ(j.HP, 0.f);
    EXPECT_EQ(j.Def, 0.f);
    EXPECT_EQ(j.Rate, 0.f);
    EXPECT_EQ(j.Atk, 0.f);
}

TEST_F(TableShipped, AchievementsAreTheThirtyGoalsInOrder) {
    // The table is what the constants say, row for row.
    auto achievements = LoadWhole<CumulativeAchievementsLoad>();
    // Equal sizes, together with the lookup of every index below, prove that the IDs are exactly 0
    // to size - 1, with no gap and no extra row.
    ASSERT_EQ(achievements.csvDataDic.size(), kAchievementList.size());
    for (int i = 0; i < static_cast<int>(kAchievementList.size()); ++i) {
        ASSERT_EQ(achievements.csvDataDic.count(i), 1u) << "slot " << i;
        const CumulativeAchievements& a = achievements.csvDataDic.at(i);
        const AchievementEntry& want = kAchievementList[static_cast<size_t>(i)];
        EXPECT_EQ(a.Introduce, want.text) << "slot " << i;
        // The table keeps the type as text, so the constant's enum value is turned into its name
        // before comparing.
        EXPECT_EQ(a.RewardType, AChieMentTypeName(want.type)) << "slot " << i;
        EXPECT_EQ(a.RewardRequire, want.count) << "slot " << i;
        EXPECT_EQ(a.Reward, want.reward) << "slot " << i;
    }
    // The names that break the pattern hold what their place says.
    EXPECT_STREQ(AchievementData::AChieMen25, "累计观看150次广告");
    EXPECT_EQ(AchievementData::AChieMentCountReward226, 300);
    EXPECT_EQ(AchievementData::AChieMentCoun28t, 400);
    EXPECT_EQ(AchievementData::AChieMentType29, AChieMentType::Head);
    EXPECT_STREQ(AchievementData::AChieMent8, "特殊奖60次");
    // The last achievement's headwear must exist.
    auto heads = LoadWhole<HeadwearHouseLoad>();
    // Entry 29 is of type Head, so its Reward is read as a headwear ID and not as an amount.
    EXPECT_EQ(heads.csvDataDic.count(achievements.csvDataDic.at(29).Reward), 1u);
}

TEST_F(TableShipped, AttributesLoad) {
    auto attributes = LoadWhole<CSVAttributesLoadAndroid>();
    EXPECT_EQ(attributes.csvDataDic.count(1), 1u);
}

// Every picture and animation the tables name is listed for the art in
// docs/tables.md, so nothing the game asks for is forgotten.
TEST_F(TableShipped, EveryPicturePathIsListedInTheDocs) {
    // Read directly from the source tree and not through the data root that the fixture sets, so
    // the docs must be present where the test runs.
    std::ifstream in(std::string(IDLE_SOURCE_DIR) + "/docs/tables.md");
    ASSERT_TRUE(in) << "docs/tables.md";
    std::stringstream doc;
    doc << in.rdbuf();
    const std::string text = doc.str();
    std::vector<std::string> paths;
    // Looping over a data member of the temporary loader keeps the whole loader alive until the
    // loop ends. Going through a function that returns a reference to the map would not do so
    // before C++23.
    for (const auto& [id, w] : LoadWhole<WeaponHouseLoad>().csvDataDic) {
        // An Anim of "IronSword" asks for two entries, "WeaponAnim/IronSword" and
        // "WeaponAnim/WeaponSprites/IronSword". Armor and pets add one path per record.
        paths.push_back("WeaponAnim/" + w.Anim);
        paths.push_back("WeaponAnim/WeaponSprites/" + w.Anim);
    }
    for (const auto& [id, a] : LoadWhole<ArmorHouseLoad>().csvDataDic)
        paths.push_back("Armor/" + a.Anim);
    for (const auto& [id, h] : LoadWhole<HeadwearHouseLoad>().csvDataDic) {
        paths.push_back("HeadAnim/" + h.Anim);
        paths.push_back("HeadAnim/HeadSprites/" + h.Anim);
    }
    for (const auto& [id, p] : LoadWhole<PetHouseLoad>().csvDataDic)
        paths.push_back("PetAnim/PetSprites/" + p.Anim);
    for (const auto& [id, e] : LoadWhole<EnemyWarehouseLoad>().csvDataDic) {
        paths.push_back("EnemySprites/" + e.Sprite);
        paths.push_back("EnemySprites/EnemyAnims/" + e.Sprite);
    }
    // The backticks on both sides make the match exact: without them "Armor/Iron" would be found
    // inside "Armor/IronPlate" and a missing entry would go unnoticed.
    for (const std::string& path : paths)
        EXPECT_NE(text.find("`" + path + "`"), std::string::npos)
            << path << " is not in docs/tables.md";
}

}  // namespace
