// Pieces several playing scenes share: the sound manager and the loading
// screen.

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/resources/clips.h"
#include "frame/ui_load_scrren.h"
#include "presentation/sound_manager.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;

namespace scenes {
namespace {
// Sits above every panel of a playing scene.
constexpr int kLoadScreenOrder = 1000;

// The mix of a playing scene: music about 6 dB under the effects, which play at full level
// (their loudness is set in the clips themselves).
constexpr float kMusicLevel = 0.5f;
// The music rises in as the scene opens and fades as it leaves, never starting or stopping
// on a cut.
constexpr float kMusicFadeInSec = 0.3f;
constexpr float kMusicFadeOutSec = 0.5f;
// Coins caught in quick succession ring on under each other; so do the shooting game's booms
// (every 100 ms). Everything else restarts, the earlier play faded out.
constexpr int kCoinVoices = 3;
constexpr int kBoomVoices = 2;
}  // namespace

void BuildSoundManager(Scene& s) {
    GameObject* go = s.CreateObject("SoundManager");
    auto* music = go->AddComponent<AudioSource>();
    music->streamAsMusic = true;
    music->loop = true;
    music->level = kMusicLevel;
    music->musicFadeInSec = kMusicFadeInSec;
    music->musicFadeOutSec = kMusicFadeOutSec;
    auto* sm = go->AddComponent<SoundManager>();
    sm->bgms = {Resources::LoadClip("Sound/bgm_game"), Resources::LoadClip("Sound/bgm_shoot"),
                Resources::LoadClip("Sound/bgm_collect")};
    sm->playerHitClips = {Resources::LoadClip("Sound/hit1"), Resources::LoadClip("Sound/hit2")};
    struct Player {
        const char* name;
        Ref<AudioSource> SoundManager::*field;
        const char* clip;  // nullptr: the manager picks the clip per hit
        int voices = 1;
    } players[] = {
        {"playerHit", &SoundManager::playerHit, nullptr},
        {"enemyHit", &SoundManager::enemyHit, nullptr},
        {"levelUp", &SoundManager::levelUp, "Sound/levelup"},
        {"getProp", &SoundManager::getProp, "Sound/getprop"},
        {"hpRestore", &SoundManager::hpRestore, "Sound/hprestore"},
        {"getCoin", &SoundManager::getCoin, "Sound/coin", kCoinVoices},
        {"hitBoom", &SoundManager::hitBoom, "Sound/boom", kBoomVoices},
        {"hitBoomReward", &SoundManager::hitBoomReward, "Sound/boomreward"},
        {"loseTime", &SoundManager::loseTime, "Sound/losetime"},
        {"l2_reward", &SoundManager::l2_reward, "Sound/l2reward"},
    };
    for (const Player& p : players) {
        auto* src = s.CreateObject(p.name, go->transform())->AddComponent<AudioSource>();
        if (p.clip) src->clip = Resources::LoadClip(p.clip);
        src->maxVoices = p.voices;
        (sm->*p.field) = src;
    }
}

void BuildLoadScreen(Scene& s) {
    GameObject* canvas = MakeCanvas(s, "LoadScreenCanvas", kLoadScreenOrder);
    RectTransform* rt = FillRect(s, "UILoadScrren", canvas->transform());
    AddImage(rt, "", Color::Black(), true);
    rt->gameObject()->AddComponent<UILoadScrren>();
}

}  // namespace scenes
