#pragma once
// Listens to the sound device's final output (Audio::SetOutputTap) and keeps
// its loudest sample, for tests that check what is heard, not what was asked.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/audio.h"

namespace testsupport {

class OutputPeak {
public:
    /// Starts listening; the device must be open (Audio::Init(true)).
    OutputPeak() { eng::Audio::SetOutputTap(Hear, this); }
    ~OutputPeak() { eng::Audio::SetOutputTap(nullptr, nullptr); }
    OutputPeak(const OutputPeak&) = delete;
    OutputPeak& operator=(const OutputPeak&) = delete;

    /// The largest |sample| since the start or the last Reset().
    int Peak() const { return m_peak.load(); }
    /// Samples heard so far.
    long Samples() const { return m_samples.load(); }
    void Reset() { m_peak = 0; }

private:
    static void Hear(void* user, const int16_t* s, int count) {
        auto* self = static_cast<OutputPeak*>(user);
        int peak = self->m_peak.load();
        for (int i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        self->m_peak = peak;
        self->m_samples += count;
    }
    std::atomic<int> m_peak{0};
    std::atomic<long> m_samples{0};
};

}  // namespace testsupport
