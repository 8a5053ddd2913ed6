/*
 * Starts a scene's music and plays its effects through separate audio sources. Awake publishes the
 * instance, Start picks the track and sets the volumes, and PlaySound maps an effect id to a
 * source. The saved switches act on volumes alone, so after changing one, UpdateSoundType must run
 * for the sources to follow it.
 */
#include "presentation/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "frame/save_data.h"

using namespace eng;

Ref<SoundManager> SoundManager::_instance;

void SoundManager::Awake() {
    _instance = this;
}

void SoundManager::Start() {
    bgm = gameObject()->GetComponent<AudioSource>();
    const std::string& scene = gameObject()->scene()->name();
    // These numbers index bgms, so its order must match. Another scene name gives -1, which, like
    // a track past the end of bgms, leaves the music unstarted here.
    int track = scene == "Game" ? 0 : scene == "GameTans" ? 1 : scene == "L2_GameTans" ? 2 : -1;
    if (AudioSource* music = bgm.Get();
        music && track >= 0 && track < static_cast<int>(bgms.size())) {
        music->clip = bgms[static_cast<size_t>(track)];
        music->Play();
    }
    // Runs even when no track was chosen, as the effects need their volumes too.
    UpdateSoundType();
}

std::vector<AudioSource*> SoundManager::Effects() const {
    std::vector<AudioSource*> out;
    // An effect source left out of this list would ignore the effects switch, because
    // UpdateSoundType reaches sources only through it.
    for (const Ref<AudioSource>* r : {&playerHit, &enemyHit, &levelUp, &getProp, &hpRestore,
                                      &getCoin, &hitBoom, &hitBoomReward, &loseTime, &l2_reward})
        if (AudioSource* s = r->Get()) out.push_back(s);
    return out;
}

void SoundManager::UpdateSoundType() {
    // A switched-off source keeps playing silently, so music resumes where
    // it is when switched back on.
    if (AudioSource* music = bgm.Get()) music->SetVolume(SaveData::Music ? 1.f : 0.f);
    for (AudioSource* s : Effects()) s->SetVolume(SaveData::Sound ? 1.f : 0.f);
}

void SoundManager::PlayHit(AudioSource* source) {
    if (!source) return;
    // Draws 0 or 1. If playerHitClips is too short for the draw, the source plays with the clip it
    // already has.
    int k = Random::Range(0, 2);
    if (k < static_cast<int>(playerHitClips.size()))
        source->clip = playerHitClips[static_cast<size_t>(k)];
    source->Play();
}

void SoundManager::PlaySound(SoundData data) {
    AudioSource* s = nullptr;
    switch (data) {
        // The two hits return at once because PlayHit picks a clip and starts the source itself;
        // the other cases share the Play at the end.
        case PlayerHitEnemy:
            PlayHit(playerHit.Get());
            return;
        case EnemeHitPlayer:
            PlayHit(enemyHit.Get());
            return;
        case LevelUp:
            s = levelUp.Get();
            break;
        case GetProp:
            s = getProp.Get();
            break;
        case HpRestore:
            s = hpRestore.Get();
            break;
        case GetCoin:
            s = getCoin.Get();
            break;
        case L_Hit:
            s = hitBoom.Get();
            break;
        case L_HitReward:
            s = hitBoomReward.Get();
            break;
        case L_LoseTime:
            s = loseTime.Get();
            break;
        case L2_Reward:
            s = l2_reward.Get();
            break;
        default:
            return;
    }
    if (s) s->Play();
}
