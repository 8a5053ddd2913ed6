// sfxgen: The step sequencer: note lines, chord charts, patterns and drum lanes parsed
// from text, and the seamless loop renderer of a song.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include "tools/sfxgen/instruments.h"

namespace sfx {

constexpr int kStepsPerBar = 16;
constexpr double kSeamLead = 0.025;  // seconds of the loop's end that open the file

struct Event {
    int step;
    int len;
    int midi;
    float vel;
};

// Words split at spaces; a bar line "|" is a word of its own.
std::vector<std::string_view> Tokens(std::string_view text);

// "C4" = 60, "F#5", "Bb3".
int ParseNote(std::string_view s);

// A line of notes: "E5:4 G5:2 r:2 ..." where the number is a length in steps (kept
// until changed), r is a rest, ! accents, ? plays softly, and | checks a bar line.
std::vector<Event> Line(std::string_view text, int totalSteps);

struct Chord {
    int step;
    int len;
    int root;  // pitch class
    std::vector<int> intervals;
};

// "Dm:16 Bb:16 C7:8 ..." with lengths in steps; kinds: major, m, 7, m7, maj7, sus4, sus2, add9.
std::vector<Chord> Chords(std::string_view text, int totalSteps);

const Chord& ChordAt(const std::vector<Chord>& chords, int step);

// The chord's tones voiced close around `centre`, lowest first: neighbouring
// chords then share or step between notes instead of jumping.
std::vector<int> Voicing(const Chord& c, int centre);

// A repeating pattern over the chords, one character a step (spaces ignored):
//   R root, 3 third, 5 fifth, 8 octave, 7 the chord's fourth tone (else the octave),
//   0-9 the n-th voiced chord tone counting upwards, x every voiced tone at once,
//   - holds the previous note, . rests. X is an accented x.
std::vector<Event> Pattern(const std::vector<Chord>& chords, std::string_view pattern, int bassLow,
                           int centre, int totalSteps, float vel = 0.8f);

// Sustained chords, one note a voiced tone.
std::vector<Event> Held(const std::vector<Chord>& chords, int centre, float vel = 0.7f);

// Drum lane: x hit, X accent, o soft, . nothing; repeats to fill the loop.
std::vector<Event> Hits(std::string_view pattern, int totalSteps);

struct Track {
    Instrument play;
    std::vector<Event> events;
    float gain = 1.f;
    float reverb = 0.f;  // send levels
    float echo = 0.f;
    float legato = 0.9f;  // share of the written length that the note is held
};

struct Song {
    double bpm = 120.0;
    int bars = 8;
    double swing = 0.0;  // off-beat eighths pushed late, in steps
    double echoSteps = 3.0;
    float echoFeedback = 0.3f;
    float reverbRoom = 0.8f;
    float reverbWet = 0.35f;
    std::vector<Track> tracks;

    int Steps() const { return bars * kStepsPerBar; }
};

// Renders one loop of the song. Every note is written around a circle of exactly
// one loop, so tails that run past the end come round at the start; the echo and
// room run twice round so their state at the seam is already settled. The file
// then loops without a seam.
Buffer RenderSong(const Song& song);

}  // namespace sfx
