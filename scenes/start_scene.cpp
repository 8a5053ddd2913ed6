// The title scene: a painted dusk landscape, the game's emblem and its two
// title texts growing and fading in over a short fanfare, then the object
// that leads into the game.

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/resources/clips.h"
#include "engine/resources/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/load_game.h"
#include "scenes/scenes.h"

using namespace eng;

namespace scenes {
namespace {
// Tunables of the splash.
constexpr float kEmblemStartScale = 0.35f;   // grows to 1 over the splash
constexpr float kTitleStartScale = 0.6f;
constexpr float kMusicVolume = 0.6f;
const Color kTitleOutline = Color::Bytes(70, 24, 10);
const Color kSubtitleOutline = Color::Bytes(40, 16, 50);

RectTransform* UiObject(Scene& s, const char* name, Transform* parent) {
    return static_cast<RectTransform*>(s.CreateObjectWith<RectTransform>(name, parent)->transform());
}

RectTransform* CentredText(Scene& s, const char* name, Transform* parent, const char* text, float fontSize,
                           Vec2 pos, Vec2 size, Color outline, float outlineWidth) {
    RectTransform* rt = UiObject(s, name, parent);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = Color(1, 1, 1, 0);  // fades in
    t->raycastTarget = false;
    auto* o = rt->gameObject()->AddComponent<Outline>();
    o->effectColor = outline;
    o->effectDistance = {outlineWidth, -outlineWidth};
    return rt;
}
}  // namespace

void BuildStart(Scene& s) {
    GameObject* cam = s.CreateObject("Main Camera");
    cam->transform()->localPosition = {0, 1, -10};
    cam->AddComponent<Camera>()->backgroundColor = Color::Bytes(24, 14, 36);

    GameObject* canvasObj = s.CreateObjectWith<RectTransform>("Canvas");
    canvasObj->AddComponent<Canvas>();
    Transform* canvas = canvasObj->transform();

    RectTransform* bg = UiObject(s, "Background", canvas);
    bg->SetFill();
    auto* bgImage = bg->gameObject()->AddComponent<Image>();
    bgImage->sprite = Resources::LoadSprite("Start/splash_bg");
    bgImage->raycastTarget = false;

    RectTransform* emblem = UiObject(s, "rectTransformImage", canvas);
    emblem->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    emblem->SetAnchoredPosition({0, 110});
    emblem->SetSizeDelta({320, 320});
    emblem->localScale = {kEmblemStartScale, kEmblemStartScale, 1};
    auto* emblemImage = emblem->gameObject()->AddComponent<Image>();
    emblemImage->sprite = Resources::LoadSprite("Start/emblem");
    emblemImage->color = Color(1, 1, 1, 0);
    emblemImage->raycastTarget = false;

    RectTransform* title = CentredText(s, "rectTransformText", canvas, "挂机勇者", 110, {0, -120}, {900, 140},
                                       kTitleOutline, 4);
    title->localScale = {kTitleStartScale, kTitleStartScale, 1};
    RectTransform* subtitle = CentredText(s, "rectTransformText2", canvas, "放置战斗 · 无尽征途", 40, {0, -215},
                                          {900, 60}, kSubtitleOutline, 2.5f);
    subtitle->localScale = {kTitleStartScale, kTitleStartScale, 1};

    // What follows the splash: the way into the game.
    RectTransform* loadObj = UiObject(s, "LoadObj", canvas);
    loadObj->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    loadObj->SetPivot({0.5f, 0.f});
    loadObj->SetAnchoredPosition({0, 40});
    loadObj->SetSizeDelta({0, 80});
    RectTransform* hint = CentredText(s, "LoadHint", loadObj, "即将进入战场……", 34, {0, 0}, {800, 60},
                                      kSubtitleOutline, 2);
    hint->gameObject()->GetComponent<Text>()->color = Color::Bytes(255, 236, 180);
    loadObj->gameObject()->SetActive(false);

    GameObject* splash = s.CreateObject("LoadGame");
    auto* lg = splash->AddComponent<LoadGame>();
    lg->rectTransformImage = emblem;
    lg->rectTransformText = title;
    lg->rectTransformText2 = subtitle;
    lg->LoadObj = loadObj->gameObject();

    GameObject* fanfare = s.CreateObject("TitleSound");
    auto* sfx = fanfare->AddComponent<AudioSource>();
    sfx->clip = Resources::LoadClip("Sound/title");
    sfx->playOnAwake = true;

    GameObject* music = s.CreateObject("TitleMusic");
    auto* bgm = music->AddComponent<AudioSource>();
    bgm->clip = Resources::LoadClip("Sound/bgm_title");
    bgm->streamAsMusic = true;
    bgm->loop = true;
    bgm->SetVolume(kMusicVolume);
    bgm->playOnAwake = true;
}

}  // namespace scenes
