// The object arena: blocks on cache lines, and blocks of every size that
// never overlap while they come and go.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/object_arena.h"

using namespace eng;

namespace {
struct Block {
    unsigned char* p;
    size_t size;
    unsigned char fill;
};

bool Intact(const Block& b) {
    for (size_t i = 0; i < b.size; ++i)
        if (b.p[i] != b.fill) return false;
    return true;
}
}  // namespace

TEST(ObjectArena, EveryBlockStartsOnACacheLine) {
    for (size_t size : {1u, 40u, 63u, 64u, 65u, 96u, 136u, 1023u, 1024u, 1025u, 5000u}) {
        void* p = detail::ArenaAllocate(size);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u) << size;
        detail::ArenaFree(p, size);
    }
}

TEST(ObjectArena, BlocksOfMixedSizesNeverOverlapWhileTheyComeAndGo) {
    // Each live block is filled with its own byte; a block handed out twice,
    // or one too small for its size, shows as another block's bytes.
    std::mt19937 rng(7);
    std::vector<Block> live;
    const size_t sizes[] = {48, 64, 72, 96, 104, 120, 136, 200, 1024, 1500};
    unsigned char next = 1;
    for (int round = 0; round < 4000; ++round) {
        if (!live.empty() && rng() % 3 == 0) {
            const size_t i = rng() % live.size();
            ASSERT_TRUE(Intact(live[i])) << "block of " << live[i].size << " overwritten";
            detail::ArenaFree(live[i].p, live[i].size);
            live[i] = live.back();
            live.pop_back();
            continue;
        }
        const size_t size = sizes[rng() % std::size(sizes)];
        auto* p = static_cast<unsigned char*>(detail::ArenaAllocate(size));
        std::memset(p, next, size);
        live.push_back({p, size, next});
        next = static_cast<unsigned char>(next % 250 + 1);
    }
    for (const Block& b : live) {
        EXPECT_TRUE(Intact(b)) << "block of " << b.size << " overwritten";
        detail::ArenaFree(b.p, b.size);
    }
}
