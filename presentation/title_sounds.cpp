/*
 * Plays a sting in Start, then counts frame time in Update until the theme is due. Start also sets
 * the theme's volume, so the switch is applied before the theme is heard.
 */
#include "presentation/title_sounds.h"

#include "engine/core/time.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"

using namespace eng;

void TitleSounds::Start() {
    const bool effects = SavaManager::GetBoolSaveData(SaveData::SoundTag, true);
    const bool music = SavaManager::GetBoolSaveData(SaveData::MusicTag, true);
    if (AudioSource* s = sting.Get()) {
        s->SetVolume(effects ? 1.f : 0.f);
        s->Play();
    }
    if (AudioSource* t = theme.Get()) t->SetVolume(music ? 1.f : 0.f);
}

void TitleSounds::Update() {
    if (m_themeStarted) return;
    m_elapsedSec += Time::deltaTime();
    if (m_elapsedSec < themeDelaySec) return;
    // Set even when there is no theme, so the countdown ends either way.
    m_themeStarted = true;
    if (AudioSource* t = theme.Get()) t->Play();
}
