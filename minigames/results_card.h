#pragma once
// The card a mini-game ends on: "本局获得" with the coins and diamonds this
// trip earned (the balances now against the balances when the scene began),
// shown for a moment before the fade back to the battle. The game's catches
// and hits stop while it shows.

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class MiniGameResults : public eng::Behaviour {
public:
    /// Seconds the card stays before the fade begins.
    static constexpr float kShowSec = 2.5f;

    /// The card (hidden until the end) and its two amounts.
    eng::Ref<eng::GameObject> Card;
    eng::Ref<eng::Text> CoinText;
    eng::Ref<eng::Text> DiamondText;

    /// Shows the card with this trip's earnings, stops the game's catches and
    /// hits, and calls `then` (the fade) kShowSec later. Once only.
    void Show(std::function<void()> then);
    /// Show has run.
    bool shown() const { return m_shown; }

    void Awake() override;

private:
    int m_startCoin = 0;
    int m_startDiamond = 0;
    bool m_shown = false;
};
