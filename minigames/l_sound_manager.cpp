#include "minigames/l_sound_manager.h"

#include "frame/save_data.h"

using namespace eng;

Ref<L_SoundManager> L_SoundManager::_instance;

void L_SoundManager::PlaySound() {
    AudioSource* src = shotSound.Get();
    if (!src) return;
    // The effects switch covers this sound too, as it does every other effect.
    src->SetVolume(SaveData::Sound ? shotVolume : 0.f);
    src->Play();
}
