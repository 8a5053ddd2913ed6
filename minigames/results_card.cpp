#include "minigames/results_card.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "frame/base_data.h"
#include "frame/save_data.h"

using namespace eng;

void MiniGameResults::Awake() {
    // The scene's saved state is loaded by now (SavaManager comes first).
    m_startCoin = SaveData::Coin;
    m_startDiamond = SaveData::Diamond;
}

void MiniGameResults::Show(std::function<void()> then) {
    if (m_shown) return;
    m_shown = true;
    BaseData::L_GameIsFight = false;
    // A saturated balance can only have grown; nothing here is negative.
    const long long coins = std::max(0LL, static_cast<long long>(SaveData::Coin) - m_startCoin);
    const int diamonds = std::max(0, SaveData::Diamond - m_startDiamond);
    if (Text* t = CoinText.Get()) t->text = "+" + std::to_string(coins);
    if (Text* t = DiamondText.Get()) t->text = "+" + std::to_string(diamonds);
    if (GameObject* c = Card.Get()) c->SetActive(true);
    gameObject()->scene()->Invoke(
        kShowSec,
        [then = std::move(then)] {
            if (then) then();
        },
        gameObject());
}
