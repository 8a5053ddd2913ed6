#pragma once
// The sound effects and the music of one playing scene, following the two
// saved switches (music, effects). Other code reaches the current scene's
// manager through `_instance` and asks for an effect by SoundData.

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

enum SoundData {
    PlayerHitEnemy = 0,
    EnemeHitPlayer = 1,
    LevelUp = 2,
    GetProp = 3,
    HpRestore = 4,
    GetCoin = 5,
    L_Hit = 6,
    L_HitReward = 7,
    L_LoseTime = 8,
    L2_Reward = 9,
};

class SoundManager : public eng::Behaviour {
public:
    static eng::Ref<SoundManager> _instance;

    /// Music of the three playing scenes: 0 "Game", 1 "GameTans", 2 "L2_GameTans".
    std::vector<std::shared_ptr<eng::AudioClip>> bgms;
    /// The two hit clips; a hit plays one of them at random.
    std::vector<std::shared_ptr<eng::AudioClip>> playerHitClips;

    eng::Ref<eng::AudioSource> playerHit;
    eng::Ref<eng::AudioSource> enemyHit;
    eng::Ref<eng::AudioSource> levelUp;
    eng::Ref<eng::AudioSource> getProp;
    eng::Ref<eng::AudioSource> hpRestore;
    eng::Ref<eng::AudioSource> getCoin;
    eng::Ref<eng::AudioSource> hitBoom;
    eng::Ref<eng::AudioSource> hitBoomReward;
    eng::Ref<eng::AudioSource> loseTime;
    eng::Ref<eng::AudioSource> l2_reward;
    /// The music player: the audio source on the manager's own object.
    eng::Ref<eng::AudioSource> bgm;

    /// Plays effect `data` at once (a playing one restarts); values outside
    /// the enum do nothing.
    void PlaySound(SoundData data);
    /// Applies the saved music and effect switches to the volumes.
    void UpdateSoundType();

    void Awake() override;
    void Start() override;

private:
    void PlayHit(eng::AudioSource* source);
    std::vector<eng::AudioSource*> Effects() const;
};
