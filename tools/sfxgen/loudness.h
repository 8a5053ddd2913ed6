// sfxgen: Loudness and peak measures of a mono sound, the ones the synthesiser
// normalises by and the sound meter (tools/sfxmeter) prints.
//
// Loudness is ITU-R BS.1770 integrated loudness in LUFS: K-weighting (a high
// shelf of +4 dB above ~1.7 kHz and a high-pass at ~38 Hz, derived for any
// sample rate), mean square over 400 ms blocks overlapping by 75 %, an absolute
// gate at -70 LUFS and a relative gate 10 LU under the loudness of the blocks
// left. A sound shorter than one block is taken as one block: its energy spread
// over 400 ms, which is its momentary loudness and how a short sound reads over
// the ear's integration time. Such a sound gets quieter as it gets shorter.
#pragma once

#include <vector>

namespace sfx {

// Below every gate: the value of a silent sound.
constexpr double kSilentLufs = -120.0;

struct LoudnessReport {
    double seconds = 0.0;
    double lufs = kSilentLufs;              ///< integrated, gated (see above)
    double momentaryMaxLufs = kSilentLufs;  ///< the loudest 400 ms window, 10 ms steps
    double samplePeakDb = kSilentLufs;      ///< largest sample, dBFS
    double truePeakDb = kSilentLufs;        ///< largest value between samples too (4x oversampled)
    double phoneLufs = kSilentLufs;         ///< `lufs` through a 400 Hz high-pass (a phone speaker)
    double lowSharePercent = 0.0;           ///< share of the plain energy below 150 Hz
    double bodySharePercent = 0.0;          ///< share between 200 and 500 Hz
    double snapSharePercent = 0.0;          ///< share between 1 and 3 kHz
};

/// Integrated loudness of `x` at `rate` Hz in LUFS; kSilentLufs when all of it is gated out.
double IntegratedLufs(const std::vector<float>& x, int rate);

/// The loudest 400 ms window (10 ms steps; padded with silence when shorter).
double MomentaryMaxLufs(const std::vector<float>& x, int rate);

/// Largest absolute value, between the samples as well (4x oversampled), in dBFS.
double TruePeakDb(const std::vector<float>& x);

/// Largest absolute sample in dBFS.
double SamplePeakDb(const std::vector<float>& x);

/// `x` through a 4th-order Butterworth high-pass at `hz` (24 dB an octave).
std::vector<float> HighPassed(const std::vector<float>& x, int rate, double hz);

/// Every measure above at once.
LoudnessReport Measure(const std::vector<float>& x, int rate);

}  // namespace sfx
