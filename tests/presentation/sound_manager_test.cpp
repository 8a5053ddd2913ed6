// Effects and music follow the two saved switches; hits pick one of the two
// hit clips.

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "frame/save_data.h"
#include "presentation/sound_manager.h"
#include "scenes/scenes.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

TEST(SoundManager, NewPlayerHearsBothAndSwitchedOffEffectsAreSilentEverywhere) {
    for (const char* scene : {"Game", "L2_GameTans"}) {
        Audio::ClearPlayLog();
        // Empty prefs make this a new player, and they must be in place before the runner builds
        // the scene. It is repeated for each scene so the first one's settings do not reach the
        // second.
        Prefs::UseMemory();
        SceneRunner run(scene, scenes::RegisterAll);
        run.Step();
        SoundManager* sm = SoundManager::_instance.Get();
        ASSERT_NE(sm, nullptr) << scene;
        ASSERT_TRUE(sm->bgm);
        EXPECT_FLOAT_EQ(sm->bgm->volume(), 1.f) << scene;
        EXPECT_TRUE(sm->bgm->isPlaying()) << scene;
        SaveData::Sound = false;
        // Changing the saved switch alone is not enough here: this call brings the sources'
        // volumes in line with it.
        sm->UpdateSoundType();
        sm->PlaySound(L2_Reward);
        EXPECT_FLOAT_EQ(sm->l2_reward->volume(), 0.f) << scene;
        EXPECT_FLOAT_EQ(Audio::PlayLog().back().volume, 0.f) << "plays, silently: " << scene;
        // SaveData is shared by the whole process, so the switch is put back for the next scene
        // and later tests.
        SaveData::Sound = true;
    }
}

TEST(SoundManager, MusicSwitchKeepsTheSameTrackAndHitsUseBothClips) {
    SceneRunner run("Game", scenes::RegisterAll);
    run.Step();
    SoundManager* sm = SoundManager::_instance.Get();
    // Kept from before the music is switched off, to show that switching it on again resumes the
    // same clip and not another.
    auto clip = sm->bgm->clip;
    SaveData::Music = false;
    sm->UpdateSoundType();
    EXPECT_FLOAT_EQ(sm->bgm->volume(), 0.f);
    SaveData::Music = true;
    sm->UpdateSoundType();
    EXPECT_EQ(sm->bgm->clip, clip);
    EXPECT_TRUE(sm->bgm->isPlaying());
    std::set<const AudioClip*> used;
    // The clip is picked at random for each hit; if both are equally likely, 40 hits that use only
    // one are practically impossible.
    for (int i = 0; i < 40; ++i) {
        sm->PlaySound(PlayerHitEnemy);
        used.insert(sm->playerHit->clip.get());
    }
    EXPECT_EQ(used.size(), 2u);
    sm->PlaySound(static_cast<SoundData>(12));  // outside the enum: nothing
}

// The manager is built in a scene with a name of its own, and it must exist there while leaving
// its music stopped.
TEST(SoundManager, OtherScenesPlayNoMusicOfTheManager) {
    SceneRunner run("Other", [] {
        scenes::RegisterAll();
        SceneManager::Get().Register(
            {"Other", [](Scene& s) { scenes::BuildSoundManager(s); }, nullptr});
    });
    run.Step();
    SoundManager* sm = SoundManager::_instance.Get();
    ASSERT_NE(sm, nullptr);
    EXPECT_FALSE(sm->bgm->isPlaying());
}
