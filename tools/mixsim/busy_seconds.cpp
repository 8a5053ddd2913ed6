#include "tools/mixsim/busy_seconds.h"

#include <functional>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/soft_limiter.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/resources/clips.h"
#include "presentation/sound_manager.h"
#include "scenes/scenes.h"

using namespace eng;

namespace mixsim {
namespace {

// Every busy second starts at kSettleSec on the clock, after the music has faded in and the
// first requests have had time to stack up.
constexpr double kLeadInSec = 0.5;  // requests begin here, ringing into the window
constexpr double kSettleSec = 1.0;
constexpr double kWindowSec = 1.0;

// What the draw plays beside the sound manager, built as the shop builds them.
struct DrawSounds {
    AudioSource* tick = nullptr;
    AudioSource* win = nullptr;
};

struct Request {
    double at;
    std::function<void(SoundManager&, DrawSounds&)> play;
};

std::function<void(SoundManager&, DrawSounds&)> Sound(SoundData d) {
    return [d](SoundManager& sm, DrawSounds&) { sm.PlaySound(d); };
}

// `count` requests from `first`, `stepSec` apart.
void Every(std::vector<Request>& out, double first, double stepSec, int count,
           std::function<void(SoundManager&, DrawSounds&)> play) {
    for (int i = 0; i < count; ++i) out.push_back({first + i * stepSec, play});
}

std::vector<Request> Requests(const std::string& name) {
    std::vector<Request> r;
    const double end = kSettleSec + kWindowSec;
    const auto span = [end](double stepSec) {
        return static_cast<int>((end - kLeadInSec) / stepSec);
    };
    if (name == "collecting") {
        // A coin caught 30 times a second; three diamonds (reward, boom and coin at once).
        Every(r, kLeadInSec, 1.0 / 30, span(1.0 / 30), Sound(GetCoin));
        for (double at : {1.05, 1.45, 1.85})
            for (SoundData d : {L2_Reward, L_Hit, GetCoin}) r.push_back({at, Sound(d)});
    } else if (name == "battle") {
        // The hero's held attack (a hit every 150 ms), the enemy's hits, a kill's coins and a
        // level-up over the battle music.
        Every(r, kLeadInSec, 0.15, span(0.15), Sound(PlayerHitEnemy));
        Every(r, kLeadInSec + 0.07, 0.4, span(0.4), Sound(EnemeHitPlayer));
        r.push_back({1.3, Sound(GetCoin)});
        r.push_back({1.3, Sound(LevelUp)});
    } else if (name == "shooting") {
        // A bullet's boom every 100 ms, a kill every half second.
        Every(r, kLeadInSec, 0.1, span(0.1), Sound(L_Hit));
        Every(r, kLeadInSec + 0.05, 0.5, span(0.5), Sound(L_HitReward));
    } else if (name == "draw") {
        // The wheel's tick every 20 ms, slowing to 50 ms, then the win.
        const auto tick = [](SoundManager&, DrawSounds& d) { d.tick->Play(); };
        double at = kLeadInSec;
        for (double step = 0.02; at < end - 0.3; step = std::min(0.05, step + 0.0015)) {
            r.push_back({at, tick});
            at += step;
        }
        r.push_back({at + 0.05, [](SoundManager&, DrawSounds& d) { d.win->Play(); }});
    }
    return r;
}

AudioSource* DrawSource(Scene& scene, const char* name, const char* clip) {
    auto* src = scene.CreateObject(name)->AddComponent<AudioSource>();
    src->clip = Resources::LoadClip(clip);
    return src;
}

// The chain before headroom, pools and faded restarts: every source at full level and one voice,
// cut on restart (the title's music aside, no scene played music under full level).
void UseChainBefore(SoundManager& sm, DrawSounds& draw) {
    std::vector<AudioSource*> all = {draw.tick, draw.win, sm.bgm.Get()};
    for (Ref<AudioSource>* r :
         {&sm.playerHit, &sm.enemyHit, &sm.levelUp, &sm.getProp, &sm.hpRestore, &sm.getCoin,
          &sm.hitBoom, &sm.hitBoomReward, &sm.loseTime, &sm.l2_reward})
        all.push_back(r->Get());
    for (AudioSource* s : all) {
        if (!s) continue;
        s->level = 1.f;
        s->maxVoices = 1;
        s->restartFadeSec = 0.f;
        s->musicFadeInSec = 0.f;
    }
}

}  // namespace

const std::vector<BusySecond>& BusySeconds() {
    static const std::vector<BusySecond> seconds = {
        {"collecting", "L2_GameTans", "30 coin catches, 3 diamonds (reward + boom + coin)"},
        {"battle", "Game", "hero hit every 150 ms, enemy hit every 400 ms, coins, level-up"},
        {"shooting", "GameTans", "boom every 100 ms, a kill's boom every 500 ms"},
        {"draw", "Game", "wheel tick every 20 ms slowing to 50 ms, then the win"},
    };
    return seconds;
}

MixRender::Result Render(const std::string& name, Chain chain) {
    const BusySecond* busy = nullptr;
    for (const BusySecond& b : BusySeconds())
        if (b.name == name) busy = &b;
    if (!busy) return {};

    double now = 0.0;
    Audio::SetClock([&now] { return now; });
    Random::InitState(1);
    MixRender::Result result;
    {
        Scene scene(busy->scene);
        scene.BeginBuild();
        scenes::BuildSoundManager(scene);
        DrawSounds draw{DrawSource(scene, "tickSound", "Sound/spin_tick"),
                        DrawSource(scene, "winSound", "Sound/fanfare")};
        scene.EndBuild();
        SoundManager* sm = SoundManager::_instance.Get();
        if (chain == Chain::Before) UseChainBefore(*sm, draw);
        Audio::RecordMixEvents(true);
        scene.RunPendingStarts();  // the music starts
        for (const Request& req : Requests(name)) {
            now = req.at;
            req.play(*sm, draw);
        }
        // The recorded times are on the audio playhead, which need not read 0 at our 0: the
        // music's start (the first request, at 0) anchors the window.
        const auto& events = Audio::MixEvents();
        const double origin = events.empty() ? 0.0 : events.front().time;
        MixRender::Options options;
        options.fromSec = origin + kSettleSec;
        options.toSec = origin + kSettleSec + kWindowSec;
        options.headroom = chain == Chain::Current ? SoftLimiter::kMixHeadroom : 1.f;
        options.limiter = chain == Chain::Current;
        result = MixRender::Render(events, options);
        Audio::RecordMixEvents(false);
    }
    Audio::StopAll();
    Audio::StopMusic();
    Audio::SetClock(nullptr);
    return result;
}

}  // namespace mixsim
