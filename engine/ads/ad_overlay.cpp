#include "engine/ads/ad_overlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/resources/sprites.h"
#include "engine/ui/back_target.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"

namespace eng {
namespace {
// Above every canvas a game scene builds.
constexpr int kOverlayOrder = 30000;
// The picture of the stand-in video, when the game's assets have one.
constexpr const char* kVideoPicture = "Ads/video_card";

class AdOverlay : public AdPresenter {
public:
    void Open(const RewardAdRequest& request, std::function<void()> onClose) override {
        Close();
        Scene* s = SceneManager::Get().active();
        if (!s) return;
        BuildScope scope(*s);
        GameObject* root = s->CreateObjectWith<RectTransform>("AdOverlay");
        root->AddComponent<Canvas>()->sortingOrder = kOverlayOrder;
        m_root = root;
        auto* bg = MakeRect(*s, "AdBackground", root);
        bg->SetFill();
        bg->gameObject()->AddComponent<Image>()->color = Color(0.06f, 0.05f, 0.1f, 0.97f);

        // The "video": a coloured panel with a moving band, so a player sees
        // something play rather than a frozen screen.
        auto* video = MakeRect(*s, "AdVideo", root);
        video->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        video->SetSizeDelta({900, 506});
        auto* screen = video->gameObject()->AddComponent<Image>();
        screen->color = Color::Bytes(48, 72, 140);
        // A game may give the stand-in video its own picture; a plain panel otherwise.
        if (!Resources::ResolveAssetFile(std::string(kVideoPicture) + ".svg").empty() ||
            !Resources::ResolveAssetFile(std::string(kVideoPicture) + ".png").empty()) {
            screen->sprite = Resources::LoadSprite(kVideoPicture);
            screen->color = Color::White();
        }
        auto* band = MakeRect(*s, "AdBand", video->gameObject());
        band->SetAnchors({0.f, 0.f}, {0.f, 1.f});
        band->SetSizeDelta({120, 0});
        band->gameObject()->AddComponent<Image>()->color = Color(1.f, 0.85f, 0.4f, 0.35f);
        m_band = band;
        // The caption in the lower part, clear of the picture's centre.
        auto* title = MakeRect(*s, "AdTitle", video->gameObject());
        title->SetAnchors({0.f, 0.f}, {1.f, 0.f});
        title->SetPivot({0.5f, 0.f});
        title->SetAnchoredPosition({0, 44});
        title->SetSizeDelta({0, 130});
        auto* tt = title->gameObject()->AddComponent<Text>();
        tt->text = fmt::format("广告视频播放中\n{}", request.rewardName);
        tt->fontSize = 44;
        tt->lineSpacing = 1.4f;
        title->gameObject()->AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.8f);

        // The label, the countdown and the close control keep clear of a notch or a
        // rounded corner; the dark screen and the video bleed under them.
        GameObject* safe = MakeRect(*s, "AdSafeArea", root)->gameObject();
        safe->AddComponent<SafeArea>();

        // Say plainly that this is no real advertisement.
        auto* tag = MakeRect(*s, "AdStandIn", safe);
        tag->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        tag->SetPivot({0.f, 1.f});
        tag->SetAnchoredPosition({24, -24});
        tag->SetSizeDelta({420, 60});
        tag->gameObject()->AddComponent<Image>()->color = Color(1.f, 0.8f, 0.3f, 0.9f);
        auto* tagText = MakeRect(*s, "AdStandInLabel", tag->gameObject());
        tagText->SetFill();
        auto* tg = tagText->gameObject()->AddComponent<Text>();
        tg->text = "模拟广告 · 桌面版演示";
        tg->fontSize = 28;
        tg->color = Color::Bytes(40, 24, 10);
        tg->raycastTarget = false;

        auto* count = MakeRect(*s, "AdCountdown", safe);
        count->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        count->SetAnchoredPosition({0, 70});
        count->SetSizeDelta({800, 60});
        auto* ct = count->gameObject()->AddComponent<Text>();
        ct->fontSize = 32;
        ct->color = Color::Bytes(255, 230, 150);
        m_countdown = ct;

        auto* close = MakeRect(*s, "AdClose", safe);
        close->SetAnchors({1.f, 1.f}, {1.f, 1.f});
        close->SetPivot({1.f, 1.f});
        close->SetAnchoredPosition({-24, -24});
        close->SetSizeDelta({150, 88});
        auto* ci = close->gameObject()->AddComponent<Image>();
        ci->color = Color(0.f, 0.f, 0.f, 0.6f);
        auto* btn = close->gameObject()->AddComponent<Button>();
        btn->onClick.AddListener([cb = std::move(onClose)] {
            if (cb) cb();
        });
        auto* label = MakeRect(*s, "AdCloseLabel", close->gameObject());
        label->SetFill();
        auto* lt = label->gameObject()->AddComponent<Text>();
        lt->text = "关闭 ✕";
        lt->fontSize = 32;
        lt->raycastTarget = false;
        // The back key closes the video as its close control does.
        root->AddComponent<BackTarget>()->control = btn;
        m_elapsed = 0.f;
    }

    void SetSecondsLeft(float left) override {
        Text* t = m_countdown.Get();
        if (!t) return;
        int whole = static_cast<int>(std::ceil(left));
        t->text =
            whole > 0 ? fmt::format("{} 秒后可获得奖励", whole) : std::string("奖励已获得，可关闭");
        if (RectTransform* band = m_band.Get()) {
            // Sweep the band across the video once a second.
            m_elapsed += Time::deltaTime();
            float phase = m_elapsed - std::floor(m_elapsed);
            band->SetAnchoredPosition({phase * 780.f, 0.f});
        }
    }

    void Close() override {
        if (GameObject* r = m_root.Get()) r->scene()->Destroy(r);
        m_root.Reset();
    }

private:
    static RectTransform* MakeRect(Scene& s, const char* name, GameObject* parent) {
        GameObject* go = s.CreateObjectWith<RectTransform>(name, parent->transform());
        return static_cast<RectTransform*>(go->transform());
    }

    Ref<GameObject> m_root;
    Ref<Text> m_countdown;
    Ref<RectTransform> m_band;
    float m_elapsed = 0.f;
};
}  // namespace

std::unique_ptr<AdPresenter> MakeAdOverlay() {
    return std::make_unique<AdOverlay>();
}

}  // namespace eng
