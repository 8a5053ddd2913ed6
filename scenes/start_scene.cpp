// The title scene: a painted dusk landscape, the game's emblem and its two
// title texts growing and fading in over a short fanfare, then the loading
// bar of the main scene.

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/resources/clips.h"
#include "engine/ui/outline.h"
#include "frame/async_load_scene.h"
#include "frame/load_game.h"
#include "presentation/title_sounds.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;

namespace scenes {
namespace {
// Tunables of the splash.
constexpr float kEmblemStartScale = 0.35f;  // grows to 1 over the splash
constexpr float kTitleStartScale = 0.6f;
// The theme sits about 6 dB under the sting, as music does under effects in every scene, and
// rises in once the sting has rung out.
constexpr float kMusicLevel = 0.5f;
constexpr float kMusicFadeInSec = 0.3f;
constexpr float kMusicFadeOutSec = 0.5f;
constexpr Color kTitleOutline = Color(70 / 255.f, 24 / 255.f, 10 / 255.f, 1.f);
constexpr Color kSubtitleOutline = Color(40 / 255.f, 16 / 255.f, 50 / 255.f, 1.f);

RectTransform* TitleText(Scene& s, const char* name, Transform* parent, const char* text,
                         float fontSize, Vec2 pos, Vec2 size, Color outline, float outlineWidth) {
    RectTransform* rt = Rect(s, name, parent, {0.5f, 0.5f}, pos, size);
    AddText(rt, text, fontSize, Color(1, 1, 1, 0), 0.f);  // fades in
    auto* o = rt->gameObject()->AddComponent<Outline>();
    o->effectColor = outline;
    o->effectDistance = {outlineWidth, -outlineWidth};
    rt->localScale = {kTitleStartScale, kTitleStartScale, 1};
    return rt;
}
}  // namespace

void BuildStart(Scene& s) {
    MakeCamera(s, Color::Bytes(24, 14, 36));
    Transform* canvas = MakeCanvas(s)->transform();

    AddImage(FillRect(s, "Background", canvas), "Start/splash_bg");

    RectTransform* emblem =
        Rect(s, "rectTransformImage", canvas, {0.5f, 0.5f}, {0, 110}, {320, 320});
    emblem->localScale = {kEmblemStartScale, kEmblemStartScale, 1};
    AddImage(emblem, "Start/emblem", Color(1, 1, 1, 0));

    RectTransform* title = TitleText(s, "rectTransformText", canvas, "挂机勇者", 110, {0, -105},
                                     {900, 140}, kTitleOutline, 4);
    RectTransform* subtitle = TitleText(s, "rectTransformText2", canvas, "放置战斗 · 无尽征途", 40,
                                        {0, -195}, {900, 60}, kSubtitleOutline, 2.5f);

    // What follows the splash: the loading bar of the main scene.
    RectTransform* loadObj =
        Rect(s, "LoadObj", canvas, {0.5f, 0.f}, {0, 34}, {900, 110}, {0.5f, 0.f});
    Slider* bar = MakeBar(s, "loadingSlider", loadObj, {0.5f, 0.f}, {0, 20}, {800, 40});
    RectTransform* pct = Rect(s, "loadingText", loadObj, {0.5f, 1.f}, {0, -22}, {400, 44});
    Text* pctText = AddText(pct, "0%", 30, kGold, 2.f);
    auto* loader = loadObj->gameObject()->AddComponent<AsyncLoadScene>();
    loader->loadingSlider = bar;
    loader->loadingText = pctText;
    loadObj->gameObject()->SetActive(false);

    GameObject* splash = s.CreateObject("LoadGame");
    auto* lg = splash->AddComponent<LoadGame>();
    lg->rectTransformImage = emblem;
    lg->rectTransformText = title;
    lg->rectTransformText2 = subtitle;
    lg->LoadObj = loadObj->gameObject();

    auto* sfx = s.CreateObject("TitleSound")->AddComponent<AudioSource>();
    sfx->clip = Resources::LoadClip("Sound/title");

    auto* bgm = s.CreateObject("TitleMusic")->AddComponent<AudioSource>();
    bgm->clip = Resources::LoadClip("Sound/bgm_title");
    bgm->streamAsMusic = true;
    bgm->loop = true;
    bgm->level = kMusicLevel;
    bgm->musicFadeInSec = kMusicFadeInSec;
    bgm->musicFadeOutSec = kMusicFadeOutSec;

    auto* sounds = s.CreateObject("TitleSounds")->AddComponent<TitleSounds>();
    sounds->sting = sfx;
    sounds->theme = bgm;
    sounds->themeDelaySec = sfx->clip ? sfx->clip->Duration() : 0.f;
}

}  // namespace scenes
