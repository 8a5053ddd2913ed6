#pragma once
// The low-health warning: below a fifth of the health bar the hero's health
// text turns red and a red vignette pulses at the screen's edges, until a
// potion, a revival or the death panel ends it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class LowHealthWarning : public eng::Behaviour {
public:
    /// Health fraction below which the warning shows.
    static constexpr float kBelow = 0.2f;
    eng::Ref<eng::Image> vignette;
    /// The hero panel's health text.
    eng::Ref<eng::Text> healthText;

    void Update() override;

private:
    bool m_showing = false;
};
