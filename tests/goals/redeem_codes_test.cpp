// Gift codes kept as salted hashes: the digest rule shared with the tool,
// exact matching, the settings file's checks, and the tool itself.

#include "goals/redeem_codes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/game_run.h"

using namespace goals;

// The fixed digest pins the rule from outside: the salt is decoded from hex to bytes and the
// code's UTF-8 bytes follow. If either changed, hashes already written to a settings file would
// stop matching.
TEST(RedeemCodes, DigestIsSha256OfSaltBytesThenCode) {
    // python3 -c "import hashlib;
    // print(hashlib.sha256(bytes.fromhex('00112233445566778899aabbccddeeff')
    //     + '勇者礼包-2026'.encode()).hexdigest())"
    EXPECT_EQ(HashCode("勇者礼包-2026", "00112233445566778899aabbccddeeff"),
              "425bfca10b625057b4719e22fe1ef6f13ed6bc86beacbf242163c4d20add19bb");
    // A salt that can't be decoded gives an empty string instead of a digest.
    EXPECT_EQ(HashCode("x", "0g"), "");  // not hex
}

TEST(RedeemCodes, FindsTheFirstExactMatchOnly) {
    // GIFT-A is listed twice under different salts, so its two hashes differ. The typed text has
    // to be hashed anew with each entry's salt, and the lower position, 0, wins over 2.
    const std::vector<CodeHash> list = {MakeCodeHash("GIFT-A", "a1"), MakeCodeHash("GIFT-B", "b2"),
                                        MakeCodeHash("GIFT-A", "c3")};
    // Nothing is trimmed and case counts; no match, like empty input, gives -1.
    const struct {
        const char* typed;
        int position;
    } cases[] = {{"GIFT-A", 0},   {"GIFT-B", 1},   {"gift-a", -1},
                 {"GIFT-A ", -1}, {" GIFT-A", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(FindCode(list, c.typed), c.position) << '"' << c.typed << '"';
}

TEST(RedeemCodes, SettingsFileIsCheckedAndErrorsNameNoSecret) {
    // A valid entry built with HashCode itself, so the cases below fail for their own reason and
    // not for a bad hash.
    const std::string entry = R"({"salt":"ab","hash":")" + HashCode("SECRET-CODE", "ab") + R"("})";
    // Each MysteryCode needs its headId: one code with [3] passes, one with [] doesn't. The row
    // with a plain string where a list belongs carries the code itself, which tempts an error text
    // to quote it.
    const struct {
        std::string json;
        bool ok;
    } cases[] = {
        {R"({"DiamondCode":[)" + entry + R"(],"MysteryCode":[)" + entry + R"(],"headId":[3]})",
         true},
        {R"({"MysteryCode":[)" + entry + R"(],"headId":[]})",
         false},  // headId shorter than the codes
        {R"({"DiamondCode":[{"salt":"zz","hash":"00"}]})", false},
        {R"({"DiamondCode":"SECRET-CODE"})", false},
        {"not json", false},
    };
    for (const auto& c : cases) {
        RedeemSettings s;
        std::string error;
        EXPECT_EQ(ParseRedeemCodes(c.json, s, error), c.ok) << c.json;
        if (!c.ok) {
            // A refused file must leave both lists empty, with no entries taken over before the
            // error was found.
            EXPECT_TRUE(s.DiamondCode.empty() && s.MysteryCode.empty());
            EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
        }
    }
    const struct {
        const char* json;
        bool ok;
    } keys[] = {{R"({"keyValue":"Qb7yZk2LmN4pR8sT1vW3xY5aC6dE9fGh"})", true},
                {R"({"keyValue":"Qb7yZk2LmN4pR8sT1vW3xY5aC6dE9fG"})", false},  // 31
                {R"({"keyValue":"勇者b7yZk2LmN4pR8sT1vW3xY5aC6dE9f"})",
                 false},  // 32 characters, more bytes
                {R"({"key":"Qb7yZk2LmN4pR8sT1vW3xY5aC6dE9fGh"})", false}};
    // The last row holds a key of the right length under another field name, and is refused all
    // the same. As with the codes, the error may not repeat any input, here checked by the key's
    // first characters.
    for (const auto& k : keys) {
        std::string key, error;
        EXPECT_EQ(ParseDecryptKey(k.json, key, error), k.ok) << k.json;
        EXPECT_EQ(error.find("Qb7y"), std::string::npos) << error;
    }
}

TEST(RedeemCodes, TheToolWritesWhatTheGameMatches) {
    // The tool is a Python script, so a machine without python3 skips this test instead of failing
    // it.
    if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    testsupport::TempDir dir("idle-redeem-tool");
    {
        std::ofstream plain(dir / "codes.txt");
        // A MysteryCode line ends with its headId. The code here contains a space itself, so only
        // the last one may split: "神秘 礼物 3" gives the code "神秘 礼物" and the id 3.
        plain << "# test "
                 "list\n[DiamondCode]\nD-ONE\nD-TWO\n[QunDiamondCode]\nQ-ONE\n[MysteryCode]\n神秘 "
                 "礼物 3\n";
    }
    // Standard error is sent to the same file as standard output, so the search for printed codes
    // below covers both.
    const std::string cmd = "python3 " IDLE_SOURCE_DIR "/tools/redeem_codes/redeem_codes.py " +
                            (dir / "codes.txt").string() + " --out " + (dir / "out.json").string() +
                            " >" + (dir / "stdout.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << testsupport::ReadAll(dir / "stdout.txt");
    const std::string text = testsupport::ReadAll(dir / "out.json");
    for (const char* code : {"D-ONE", "D-TWO", "Q-ONE", "神秘 礼物"}) {
        EXPECT_EQ(text.find(code), std::string::npos) << "a code in the clear";
        EXPECT_EQ(testsupport::ReadAll(dir / "stdout.txt").find(code), std::string::npos)
            << "a code printed";
    }
    RedeemSettings s;
    std::string error;
    // The game's own parser reads the tool's output, so file layout, hex and digest rule all have
    // to agree between the two programs.
    ASSERT_TRUE(ParseRedeemCodes(text, s, error)) << error;
    // D-TWO is the second line of its section and must be found at 1: the tool keeps the order of
    // the list.
    EXPECT_EQ(FindCode(s.DiamondCode, "D-TWO"), 1);
    EXPECT_EQ(FindCode(s.QunDiamondCode, "Q-ONE"), 0);
    EXPECT_EQ(FindCode(s.MysteryCode, "神秘 礼物"), 0);
    EXPECT_EQ(s.headId, std::vector<int>{3});
}
