/*
 * Writes each tune as short strings of notes, chords and drum marks, lets the score parsers turn
 * them into timed events, and gathers these as the tracks of a Song, which RenderSong mixes into
 * one loop. A step is a sixteenth note, and the bar count has to be set before Steps() is read,
 * because Line, Chords, Pattern and Hits all take that total. Line and Chords call Die when their
 * lengths do not add up to it, whereas Pattern and Hits repeat or cut their text to fit without
 * complaint. The tunes share no state.
 */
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

namespace {
// Copies are joined with nothing between them, so a repeated bar of notes must bring its own space
// or bar line. A count of zero or less gives an empty string.
std::string Repeat(std::string_view bar, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += bar;
    return out;
}
// The events of bars [fromBar, toBar) only: an instrument that plays in some sections.
std::vector<Event> Within(std::vector<Event> events, int fromBar, int toBar) {
    // Only the start step decides. Bars count from 0, so 16 to 24 keeps starts from step 256 to
    // 383, and a note begun inside keeps its full length even if it rings past toBar.
    std::erase_if(events, [&](const Event& e) {
        return e.step < fromBar * kStepsPerBar || e.step >= toBar * kStepsPerBar;
    });
    return events;
}
}  // namespace

// Battle tune: D minor, 100 bpm, 32 bars (77 s) in four sections, so that an
// hour of fighting does not hear the same 20 s two hundred times:
//   A  the singing pulse lead over a steady march;
//   B  a lift to the relative major, busier arpeggios, a crash in;
//   C  a breather: a flute over the pad and a soft pulse, the drums thinned out;
//   A' the first tune again, rising at its end into the top of the loop.
Buffer BgmGame() {
    Song s;
    s.bpm = 100.0;
    s.bars = 32;
    // Three sixteenths at 100 bpm put the echo 0.45 s behind the note, between the beats.
    s.echoSteps = 3.0;
    s.echoFeedback = 0.3f;
    s.reverbWet = 0.3f;
    const int n = s.Steps();
    // Eight bars, used for both A and A'. The space at the end matters: without it the last chord
    // and the next one would fuse into one word and the total would fall short.
    const std::string a = "Dm:16 Bb:16 F:16 C:16 Dm:16 Bb:16 Gm:16 A:16 ";
    const auto chords = Chords(a + "Bb:16 F:16 C:16 Dm:16 Bb:16 F:16 Gm:16 A:16 " +
                                   "Dm:16 Bb:16 Gm:16 A:16 Dm:16 F:16 Gm:16 A:16 " + a,
                               n);
    // Six bars only: A and A' each add their own last two bars, so the endings can differ.
    const std::string tuneA =
        "A4:4 D5:4 E5:2 F5:2 E5:2 D5:2 | D5:6 C5:2 Bb4:4 D5:4 | C5:4 F5:4 A5:4 G5:2 F5:2 |"
        "E5:10 r:2 C5:2 D5:2 | F5:4 A5:4 G5:2 F5:2 E5:2 F5:2 | D5:6 F5:2 Bb5:4 A5:2 G5:2 |";
    const std::string tuneB =
        "D5:4 F5:4 Bb5:4 A5:2 G5:2 | A5:6 G5:2 F5:4 C5:4 | E5:4 G5:4 C6:4 Bb5:2 A5:2 |"
        "A5:10 r:2 F5:2 G5:2 | F5:4 D5:4 Bb4:4 D5:2 F5:2 | C6:6 A5:2 F5:4 A5:4 |"
        "G5:4 Bb5:4 D6:4 C6:2 Bb5:2 | A5:6 G5:2 E5:4 C#5:4 |";
    const std::string rests = Repeat("r:16 | ", 8);
    // Four sections of 8 bars make the 512 steps. The rests cover section C, where the flute takes
    // over.
    const auto melody = Line(tuneA + "G5:6 F5:2 D5:4 Bb4:4 | E5:6 D5:2 C#5:4 E5:4 |" + tuneB +
                                 rests + tuneA + "G5:6 F5:2 D5:4 Bb4:4 | E5:4 F5:4 G5:4 A5:4 |",
                             n);
    const auto flute = Line(Repeat("r:16 | ", 16) +
                                "F5:8 E5:4 D5:4 | D5:12 F5:4 | G5:8 A5:4 Bb5:4 | A5:16 |"
                                "A5:8 G5:4 F5:4 | C5:8 F5:4 A5:4 | Bb5:8 A5:4 G5:4 |"
                                "E5:8 C#5:4 E5:4 |" +
                                rests,
                            n);
    // The numbers after the events are gain, reverb send, echo send and the share of each note's
    // length that is held.
    s.tracks.push_back({FromPatch(LeadPatch()), melody, 0.7f, 0.35f, 0.3f, 0.92f});
    s.tracks.push_back({FromPatch(FlutePatch()), flute, 0.55f, 0.5f, 0.35f, 0.95f});
    const std::string march = Repeat("R-----R-5---8---", 16);
    // 38 is D2, the lowest root allowed, so roots fall in 38 to 49: D gives 38 and C gives 48. The
    // centre of 0 has no effect, since only digits and x use voicings.
    s.tracks.push_back(
        {FromPatch(BassPatch()),
         Pattern(chords, march + Repeat("R-------5-------", 8) + Repeat("R-----R-5---8---", 8), 38,
                 0, n),
         0.55f, 0.05f, 0.f, 0.85f});
    // Digits beyond the chord's size climb an octave. Dm around 62 is voiced 57, 62, 65, so 3
    // plays 69 and 4 plays 74. The bass note of 0 is unused here.
    s.tracks.push_back({FromPatch(ArpPatch()),
                        Pattern(chords,
                                Repeat("0.1.2.3.2.1.2.1.", 8) + Repeat("0123210123210121", 8) +
                                    Repeat("0...2...4...2...", 8) + Repeat("0.1.2.3.2.1.2.1.", 8),
                                0, 62, n, 0.6f),
                        0.22f, 0.4f, 0.5f, 0.6f});
    s.tracks.push_back({FromPatch(PadPatch()), Held(chords, 57, 0.6f), 0.16f, 0.6f, 0.f, 0.97f});
    // A second pad joins for section C only, voiced higher: Dm sounds 62, 65, 69 here against 53,
    // 57, 62 in the pad above.
    s.tracks.push_back(
        {FromPatch(PadPatch()), Within(Held(chords, 64, 0.6f), 16, 24), 0.12f, 0.7f, 0.f, 0.97f});
    const std::string kick = Repeat("x.......x.x.....", 8);
    s.tracks.push_back({DrumKit(Drum::Kick),
                        Hits(kick + kick + Repeat("x...............", 8) + kick, n), 0.55f, 0.05f});
    const std::string backbeat = Repeat("....x.......x...", 3) + "....x.......x.oo";
    // The 128 dots silence the snare through section C. They must stay a full 8 bars, or the later
    // backbeats would slide off their places.
    s.tracks.push_back(
        {DrumKit(Drum::Snare),
         Hits(backbeat + backbeat + backbeat + backbeat + Repeat(".", 8 * 16) + backbeat + backbeat,
              n),
         0.32f, 0.3f});
    const std::string hats = Repeat("o.x.o.x.o.x.o.x.", 8);
    s.tracks.push_back(
        {DrumKit(Drum::Hat),
         Hits(hats + Repeat("o.x.oxx.o.x.oxx.", 8) + Repeat("....o.......o...", 8) + hats, n),
         0.16f, 0.1f});
    // Seven empty bars and one bar of hits, so the toms lead out of a section. The lane below
    // skips C.
    const std::string fill = std::string(7 * 16, '.') + "........x...x.x.";
    s.tracks.push_back(
        {DrumKit(Drum::TomLo), Hits(fill + fill + std::string(8 * 16, '.') + fill, n), 0.3f, 0.3f});
    // The hits land on steps 128 and 384, the first steps of B and A'. The dots after each x are
    // one short of whole bars because the x takes a step itself.
    s.tracks.push_back({DrumKit(Drum::Crash),
                        Hits(std::string(8 * 16, '.') + "x" + std::string(16 * 16 - 1, '.') + "x" +
                                 std::string(8 * 16 - 1, '.'),
                             n),
                        0.16f, 0.3f});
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
    // A local copy, so these changes do not reach the other tunes that use the lead.
    Patch lead = LeadPatch();
    lead.cutoff = 2000.f;
    lead.vibDelay = 0.18f;
    // The flute doubles the lead an octave below. Rests made no events, so there is nothing else
    // to shift.
    std::vector<Event> low = melody;
    for (auto& e : low) e.midi -= 12;
    s.tracks.push_back({FromPatch(lead), melody, 0.65f, 0.25f, 0.3f, 0.85f});
    s.tracks.push_back({FromPatch(FlutePatch()), low, 0.25f, 0.1f, 0.f, 0.85f});
    // 40 is E2, the key's root, so Em sits at the very bottom and the other roots lie above it.
    s.tracks.push_back({FromPatch(DriveBassPatch()), Pattern(chords, "R-R-8-R-R-R-8-5-", 40, 0, n),
                        0.48f, 0.f, 0.f, 0.7f});
    s.tracks.push_back({FromPatch(ArpPatch()), Pattern(chords, "0123012301230123", 0, 67, n, 0.55f),
                        0.2f, 0.3f, 0.3f, 0.7f});
    s.tracks.push_back({FromPatch(PadPatch()), Held(chords, 59, 0.5f), 0.1f, 0.5f, 0.f, 0.97f});
    s.tracks.push_back({DrumKit(Drum::Kick), Hits("X...x...x...x...", n), 0.6f});
    // Written out bar by bar because bars 4, 8 and 12 end in fills, each busier than the one
    // before.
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
    // Softest on the beat, where the kick falls, and loudest on the eighth between beats.
    s.tracks.push_back({DrumKit(Drum::Hat), Hits("oxXxoxXxoxXxoxXx", n), 0.13f, 0.05f});
    s.tracks.push_back({DrumKit(Drum::OpenHat), Hits("..............x.", n), 0.12f, 0.1f});
    // The dots fill the other 191 steps; a lone x would repeat on every step.
    s.tracks.push_back(
        {DrumKit(Drum::Crash), Hits("x" + std::string(12 * 16 - 1, '.'), n), 0.2f, 0.3f});
    return RenderSong(s);
}

// Collecting tune: C major, 136 bpm with a swing, oom-pah bass and off-beat chord stabs.
Buffer BgmCollect() {
    Song s;
    s.bpm = 136.0;
    s.bars = 12;
    // Moves only steps 2, 6, 10 and 14 of a bar, by 0.45 of a step or about 50 ms, so a pair of
    // eighths lasts 2.45 and 1.55 steps instead of 2 and 2.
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
    // The glockenspiel doubles the tune an octave above, from a copy that leaves the lead's notes
    // alone.
    std::vector<Event> sparkle = melody;
    for (auto& e : sparkle) e.midi += 12;
    s.tracks.push_back({FromPatch(lead), melody, 0.75f, 0.25f, 0.25f, 0.8f});
    s.tracks.push_back({Glock(), sparkle, 0.2f, 0.4f, 0.3f});
    s.tracks.push_back({FromPatch(BassPatch()), Pattern(chords, "R-..5-..8-..5-..", 36, 0, n), 0.5f,
                        0.f, 0.f, 0.8f});
    // These stabs sit on exactly the steps that the swing delays; moved to other steps they would
    // play straight.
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
    // The last bar is split so that the suspended fourth resolves to the plain D before the loop
    // returns to G.
    const auto chords = Chords("G:16 Em:16 C:16 D:16 G:16 Bm:16 C:16 Dsus4:8 D:8", n);
    const auto melody = Line(
        "D5:4 G5:4 F#5:2 E5:2 D5:4 | B4:6 C5:2 D5:4 E5:4 | G5:6 E5:2 C5:4 E5:4 |"
        "F#5:4 E5:4 D5:8 | D5:4 G5:4 A5:2 B5:2 D6:4 | B5:6 A5:2 F#5:4 D5:4 |"
        "E5:4 G5:4 C6:4 B5:2 A5:2 | A5:8 G5:2 F#5:2 r:4 |",
        n);
    s.tracks.push_back({FromPatch(FlutePatch()), melody, 0.5f, 0.5f, 0.35f, 0.95f});
    // Each tone lasts two steps. G around 60 is voiced 55, 59, 62, so the figure climbs through 67
    // to 71 and falls back.
    s.tracks.push_back(
        {Harp(), Pattern(chords, "0-1-2-3-4-3-2-1-", 0, 60, n, 0.7f), 0.4f, 0.5f, 0.f});
    s.tracks.push_back({FromPatch(PadPatch()), Held(chords, 57, 0.55f), 0.14f, 0.7f, 0.f, 0.98f});
    Patch bass = BassPatch();
    bass.amp = {0.02f, 0.3f, 0.6f, 0.3f};
    bass.osc[1].level = 0.f;
    s.tracks.push_back(
        {FromPatch(bass), Pattern(chords, "R-------5-------", 36, 0, n), 0.55f, 0.2f, 0.f, 0.95f});
    // One short note a bar: 4 is the middle voiced tone an octave up, which for G around 79 is 91.
    s.tracks.push_back(
        {Glock(), Pattern(chords, "4...............", 0, 79, n, 0.5f), 0.18f, 0.6f, 0.5f});
    return RenderSong(s);
}

}  // namespace sfx
