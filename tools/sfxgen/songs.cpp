#include "tools/sfxgen/songs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>
#include "tools/sfxgen/instruments.h"
#include "tools/sfxgen/score.h"

namespace sfx {
// ---------------------------------------------------------------------------
// Music
// ---------------------------------------------------------------------------

// Calm battle tune: D minor, 100 bpm, a steady march under a singing pulse lead.
Buffer BgmGame() {
    Song s;
    s.bpm = 100.0;
    s.bars = 8;
    s.echoSteps = 3.0;
    s.echoFeedback = 0.3f;
    s.reverbWet = 0.3f;
    const int n = s.Steps();
    const auto chords = Chords("Dm:16 Bb:16 F:16 C:16 Dm:16 Bb:16 Gm:16 A:16", n);
    const auto melody = Line(
        "A4:4 D5:4 E5:2 F5:2 E5:2 D5:2 | D5:6 C5:2 Bb4:4 D5:4 | C5:4 F5:4 A5:4 G5:2 F5:2 |"
        "E5:10 r:2 C5:2 D5:2 | F5:4 A5:4 G5:2 F5:2 E5:2 F5:2 | D5:6 F5:2 Bb5:4 A5:2 G5:2 |"
        "G5:6 F5:2 D5:4 Bb4:4 | E5:6 D5:2 C#5:4 E5:4 |",
        n);
    s.tracks.push_back({FromPatch(LeadPatch()), melody, 0.7f, 0.35f, 0.3f, 0.92f});
    s.tracks.push_back({FromPatch(BassPatch()), Pattern(chords, "R-----R-5---8---", 38, 0, n),
                        0.55f, 0.05f, 0.f, 0.85f});
    s.tracks.push_back({FromPatch(ArpPatch()), Pattern(chords, "0.1.2.3.2.1.2.1.", 0, 62, n, 0.6f),
                        0.22f, 0.4f, 0.5f, 0.6f});
    s.tracks.push_back({FromPatch(PadPatch()), Held(chords, 57, 0.6f), 0.16f, 0.6f, 0.f, 0.97f});
    s.tracks.push_back({DrumKit(Drum::Kick), Hits("x.......x.x.....", n), 0.55f, 0.05f});
    s.tracks.push_back({DrumKit(Drum::Snare),
                        Hits("....x.......x..."
                             "....x.......x..."
                             "....x.......x..."
                             "....x.......x.oo",
                             n),
                        0.32f, 0.3f});
    s.tracks.push_back({DrumKit(Drum::Hat), Hits("o.x.o.x.o.x.o.x.", n), 0.16f, 0.1f});
    s.tracks.push_back(
        {DrumKit(Drum::TomLo), Hits(std::string(7 * 16, '.') + "........x...x.x.", n), 0.3f, 0.3f});
    return RenderSong(s);
}

// Shooting tune: E minor, 150 bpm, four-on-the-floor, sixteenth arpeggios, octave bass.
Buffer BgmShoot() {
    Song s;
    s.bpm = 150.0;
    s.bars = 12;
    s.echoSteps = 3.0;
    s.echoFeedback = 0.25f;
    s.reverbWet = 0.22f;
    const int n = s.Steps();
    const auto chords =
        Chords("Em:16 C:16 D:16 Em:16 Em:16 C:16 D:16 B:16 Am:16 C:16 D:16 B:16", n);
    const auto melody = Line(
        "B4:2 E5:2 G5:3 F#5:1 E5:2 B4:2 D5:2 E5:2 | C5:2 E5:2 G5:3 F#5:1 E5:2 C5:2 D5:2 E5:2 |"
        "D5:2 F#5:2 A5:3 G5:1 F#5:2 D5:2 E5:2 F#5:2 | G5:3 F#5:1 E5:4 r:4 B4:2 D5:2 |"
        "B4:2 E5:2 G5:3 F#5:1 E5:2 B4:2 D5:2 E5:2 | C5:2 E5:2 G5:3 F#5:1 E5:2 C5:2 D5:2 E5:2 |"
        "D5:2 F#5:2 A5:3 G5:1 F#5:2 D5:2 E5:2 F#5:2 | D#5:4 F#5:4 B5:6 A5:2 |"
        "A5:4 E5:2 A5:2 C6:4 B5:2 A5:2 | G5:4 E5:2 G5:2 C6:4 B5:2 G5:2 |"
        "F#5:4 D5:2 F#5:2 A5:4 G5:2 F#5:2 | D#5:2 F#5:2 B5:4 A5:2 F#5:2 D#5:2 B4:2 |",
        n);
    Patch lead = LeadPatch();
    lead.cutoff = 2000.f;
    lead.vibDelay = 0.18f;
    std::vector<Event> low = melody;
    for (auto& e : low) e.midi -= 12;
    s.tracks.push_back({FromPatch(lead), melody, 0.65f, 0.25f, 0.3f, 0.85f});
    s.tracks.push_back({FromPatch(FlutePatch()), low, 0.25f, 0.1f, 0.f, 0.85f});
    s.tracks.push_back({FromPatch(DriveBassPatch()), Pattern(chords, "R-R-8-R-R-R-8-5-", 40, 0, n),
                        0.48f, 0.f, 0.f, 0.7f});
    s.tracks.push_back({FromPatch(ArpPatch()), Pattern(chords, "0123012301230123", 0, 67, n, 0.55f),
                        0.2f, 0.3f, 0.3f, 0.7f});
    s.tracks.push_back({FromPatch(PadPatch()), Held(chords, 59, 0.5f), 0.1f, 0.5f, 0.f, 0.97f});
    s.tracks.push_back({DrumKit(Drum::Kick), Hits("X...x...x...x...", n), 0.6f});
    s.tracks.push_back({DrumKit(Drum::Snare),
                        Hits(std::string("....X.......X..."
                                         "....X.......X..."
                                         "....X.......X..."
                                         "....X.......X.o."
                                         "....X.......X..."
                                         "....X.......X..."
                                         "....X.......X..."
                                         "....X.......XoXX"
                                         "....X.......X..."
                                         "....X.......X..."
                                         "....X.......X..."
                                         "....X...XoXoXXXX"),
                             n),
                        0.36f, 0.2f});
    s.tracks.push_back({DrumKit(Drum::Hat), Hits("oxXxoxXxoxXxoxXx", n), 0.13f, 0.05f});
    s.tracks.push_back({DrumKit(Drum::OpenHat), Hits("..............x.", n), 0.12f, 0.1f});
    s.tracks.push_back(
        {DrumKit(Drum::Crash), Hits("x" + std::string(12 * 16 - 1, '.'), n), 0.2f, 0.3f});
    return RenderSong(s);
}

// Collecting tune: C major, 136 bpm with a swing, oom-pah bass and off-beat chord stabs.
Buffer BgmCollect() {
    Song s;
    s.bpm = 136.0;
    s.bars = 12;
    s.swing = 0.45;
    s.echoSteps = 4.0;
    s.echoFeedback = 0.2f;
    s.reverbWet = 0.28f;
    const int n = s.Steps();
    const auto chords =
        Chords("C:16 Am:16 F:16 G:16 C:16 Am:16 Dm:8 G:8 C:16 F:16 G:16 Em:8 Am:8 Dm:8 G:8", n);
    const auto melody = Line(
        "E5:2 G5:2 C6:2 G5:2 E5:2 G5:2 A5:2 G5:2 | C6:2 A5:2 E5:2 A5:2 C6:4 B5:2 A5:2 |"
        "A5:2 F5:2 A5:2 C6:2 D6:4 C6:2 A5:2 | G5:6 r:2 D5:2 E5:2 F5:2 G5:2 |"
        "E5:2 G5:2 C6:2 G5:2 E5:2 G5:2 A5:2 G5:2 | C6:2 A5:2 E5:2 A5:2 C6:4 E6:4 |"
        "D6:2 C6:2 A5:2 F5:2 G5:2 B5:2 D6:2 B5:2 | C6:6 G5:2 E5:4 r:4 |"
        "F5:2 A5:2 C6:2 A5:2 F5:2 A5:2 C6:2 D6:2 | D6:2 B5:2 G5:2 B5:2 D6:4 r:2 D6:2 |"
        "E6:2 D6:2 B5:2 G5:2 A5:2 C6:2 E6:4 | D6:4 C6:2 A5:2 B5:2 G5:2 F5:2 D5:2 |",
        n);
    Patch lead = LeadPatch();
    lead.osc[0].duty = 0.5f;
    lead.amp = {0.005f, 0.12f, 0.6f, 0.08f};
    lead.vibDepth = 0.1f;
    std::vector<Event> sparkle = melody;
    for (auto& e : sparkle) e.midi += 12;
    s.tracks.push_back({FromPatch(lead), melody, 0.75f, 0.25f, 0.25f, 0.8f});
    s.tracks.push_back({Glock(), sparkle, 0.2f, 0.4f, 0.3f});
    s.tracks.push_back({FromPatch(BassPatch()), Pattern(chords, "R-..5-..8-..5-..", 36, 0, n), 0.5f,
                        0.f, 0.f, 0.8f});
    s.tracks.push_back(
        {Marimba(), Pattern(chords, "..x...x...x...x.", 0, 64, n, 0.7f), 0.28f, 0.3f, 0.f});
    s.tracks.push_back({DrumKit(Drum::Kick), Hits("x.......x.x.....", n), 0.5f});
    s.tracks.push_back({DrumKit(Drum::Snare), Hits("....x.......x...", n), 0.28f, 0.25f});
    s.tracks.push_back({DrumKit(Drum::Shaker), Hits("x.o.x.o.x.o.x.oo", n), 0.22f, 0.1f});
    s.tracks.push_back({DrumKit(Drum::TomHi),
                        Hits(std::string(11 * 16, '.') + "........x.x.x...", n), 0.22f, 0.2f});
    return RenderSong(s);
}

// Title theme: G major, 84 bpm, harp arpeggios, a breathy flute, soft strings; no drums.
Buffer BgmTitle() {
    Song s;
    s.bpm = 84.0;
    s.bars = 8;
    s.echoSteps = 6.0;
    s.echoFeedback = 0.35f;
    s.reverbRoom = 0.85f;
    s.reverbWet = 0.45f;
    const int n = s.Steps();
    const auto chords = Chords("G:16 Em:16 C:16 D:16 G:16 Bm:16 C:16 Dsus4:8 D:8", n);
    const auto melody = Line(
        "D5:4 G5:4 F#5:2 E5:2 D5:4 | B4:6 C5:2 D5:4 E5:4 | G5:6 E5:2 C5:4 E5:4 |"
        "F#5:4 E5:4 D5:8 | D5:4 G5:4 A5:2 B5:2 D6:4 | B5:6 A5:2 F#5:4 D5:4 |"
        "E5:4 G5:4 C6:4 B5:2 A5:2 | A5:8 G5:2 F#5:2 r:4 |",
        n);
    s.tracks.push_back({FromPatch(FlutePatch()), melody, 0.5f, 0.5f, 0.35f, 0.95f});
    s.tracks.push_back(
        {Harp(), Pattern(chords, "0-1-2-3-4-3-2-1-", 0, 60, n, 0.7f), 0.4f, 0.5f, 0.f});
    s.tracks.push_back({FromPatch(PadPatch()), Held(chords, 57, 0.55f), 0.14f, 0.7f, 0.f, 0.98f});
    Patch bass = BassPatch();
    bass.amp = {0.02f, 0.3f, 0.6f, 0.3f};
    bass.osc[1].level = 0.f;
    s.tracks.push_back(
        {FromPatch(bass), Pattern(chords, "R-------5-------", 36, 0, n), 0.55f, 0.2f, 0.f, 0.95f});
    s.tracks.push_back(
        {Glock(), Pattern(chords, "4...............", 0, 79, n, 0.5f), 0.18f, 0.6f, 0.5f});
    return RenderSong(s);
}

}  // namespace sfx
