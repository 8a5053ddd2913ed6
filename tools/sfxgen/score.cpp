#include "tools/sfxgen/score.h"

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

namespace sfx {

// Words split at spaces; a bar line "|" is a word of its own.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    auto split = [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '|'; };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '|') out.push_back(text.substr(i++, 1));
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const size_t start = i;
        while (i < text.size() && !split(text[i])) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// "C4" = 60, "F#5", "Bb3".
int ParseNote(std::string_view s) {
    static constexpr int kLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') Die("bad note '" + std::string(s) + "'");
    int pc = kLetter[s[0] - 'A'];
    size_t i = 1;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) pc += s[i++] == '#' ? 1 : -1;
    if (i >= s.size()) Die("note without octave '" + std::string(s) + "'");
    return 12 * (std::atoi(std::string(s.substr(i)).c_str()) + 1) + pc;
}

// A line of notes: "E5:4 G5:2 r:2 ..." where the number is a length in steps (kept
// until changed), r is a rest, ! accents, ? plays softly, and | checks a bar line.
std::vector<Event> Line(std::string_view text, int totalSteps) {
    std::vector<Event> out;
    int step = 0;
    int len = 4;
    for (std::string_view tok : Tokens(text)) {
        if (tok == "|") {
            if (step % kStepsPerBar != 0)
                Die("bar line at step " + std::to_string(step) +
                    " in: " + std::string(text.substr(0, 40)));
            continue;
        }
        float vel = 0.8f;
        if (tok.back() == '!') vel = 1.f;
        if (tok.back() == '?') vel = 0.55f;
        if (tok.back() == '!' || tok.back() == '?') tok.remove_suffix(1);
        const size_t colon = tok.find(':');
        if (colon != std::string_view::npos)
            len = std::atoi(std::string(tok.substr(colon + 1)).c_str());
        const std::string_view name = tok.substr(0, colon);
        if (name != "r") out.push_back({step, len, ParseNote(name), vel});
        step += len;
    }
    if (step != totalSteps)
        Die("line lasts " + std::to_string(step) + " steps, not " + std::to_string(totalSteps) +
            ": " + std::string(text.substr(0, 40)));
    return out;
}

// "Dm:16 Bb:16 C7:8 ..." with lengths in steps; kinds: major, m, 7, m7, maj7, sus4, sus2, add9.
std::vector<Chord> Chords(std::string_view text, int totalSteps) {
    std::vector<Chord> out;
    int step = 0;
    for (std::string_view tok : Tokens(text)) {
        const size_t colon = tok.find(':');
        if (colon == std::string_view::npos) Die("chord without length '" + std::string(tok) + "'");
        const int len = std::atoi(std::string(tok.substr(colon + 1)).c_str());
        std::string_view name = tok.substr(0, colon);
        size_t q = 1;
        while (q < name.size() && (name[q] == '#' || name[q] == 'b')) ++q;
        const int root = ((ParseNote(std::string(name.substr(0, q)) + "4") % 12) + 12) % 12;
        const std::string_view kind = name.substr(q);
        std::vector<int> iv;
        if (kind == "")
            iv = {0, 4, 7};
        else if (kind == "m")
            iv = {0, 3, 7};
        else if (kind == "7")
            iv = {0, 4, 7, 10};
        else if (kind == "m7")
            iv = {0, 3, 7, 10};
        else if (kind == "maj7")
            iv = {0, 4, 7, 11};
        else if (kind == "sus4")
            iv = {0, 5, 7};
        else if (kind == "sus2")
            iv = {0, 2, 7};
        else if (kind == "add9")
            iv = {0, 4, 7, 14};
        else
            Die("unknown chord '" + std::string(name) + "'");
        out.push_back({step, len, root, iv});
        step += len;
    }
    if (step != totalSteps)
        Die("chords last " + std::to_string(step) + " steps, not " + std::to_string(totalSteps));
    return out;
}

const Chord& ChordAt(const std::vector<Chord>& chords, int step) {
    for (const auto& c : chords)
        if (step >= c.step && step < c.step + c.len) return c;
    return chords.back();
}

// The chord's tones voiced close around `centre`, lowest first: neighbouring
// chords then share or step between notes instead of jumping.
std::vector<int> Voicing(const Chord& c, int centre) {
    std::vector<int> v;
    for (int iv : c.intervals) {
        const int pc = (c.root + iv) % 12;
        int best = pc;
        for (int m = pc; m < 128; m += 12)
            if (std::abs(m - centre) < std::abs(best - centre)) best = m;
        v.push_back(best);
    }
    std::sort(v.begin(), v.end());
    return v;
}

// A repeating pattern over the chords, one character a step (spaces ignored):
//   R root, 3 third, 5 fifth, 8 octave, 7 the chord's fourth tone (else the octave),
//   0-9 the n-th voiced chord tone counting upwards, x every voiced tone at once,
//   - holds the previous note, . rests. X is an accented x.
std::vector<Event> Pattern(const std::vector<Chord>& chords, std::string_view pattern, int bassLow,
                           int centre, int totalSteps, float vel) {
    std::string p;
    for (char ch : pattern)
        if (ch != ' ') p += ch;
    std::vector<Event> out;
    std::vector<size_t> last;  // events started by the previous non-hold step
    for (int step = 0; step < totalSteps; ++step) {
        const char ch = p[static_cast<size_t>(step) % p.size()];
        if (ch == '-') {
            for (size_t i : last) out[i].len++;
            continue;
        }
        last.clear();
        if (ch == '.') continue;
        const Chord& c = ChordAt(chords, step);
        int root = bassLow + ((c.root - bassLow) % 12 + 12) % 12;
        std::vector<int> notes;
        switch (ch) {
            case 'R':
                notes = {root};
                break;
            case '3':
                notes = {root + c.intervals[1]};
                break;
            case '5':
                notes = {root + c.intervals[2]};
                break;
            case '8':
                notes = {root + 12};
                break;
            case '7':
                notes = {root + (c.intervals.size() > 3 ? c.intervals[3] : 12)};
                break;
            case 'x':
            case 'X':
                notes = Voicing(c, centre);
                break;
            default: {
                if (ch < '0' || ch > '9') Die(std::string("bad pattern character '") + ch + "'");
                const std::vector<int> v = Voicing(c, centre);
                const auto i = static_cast<size_t>(ch - '0');
                notes = {v[i % v.size()] + 12 * static_cast<int>(i / v.size())};
            }
        }
        for (int m : notes) {
            last.push_back(out.size());
            out.push_back({step, 1, m, ch == 'X' ? 1.f : vel});
        }
    }
    return out;
}

// Sustained chords, one note a voiced tone.
std::vector<Event> Held(const std::vector<Chord>& chords, int centre, float vel) {
    std::vector<Event> out;
    for (const auto& c : chords)
        for (int m : Voicing(c, centre)) out.push_back({c.step, c.len, m, vel});
    return out;
}

// Drum lane: x hit, X accent, o soft, . nothing; repeats to fill the loop.
std::vector<Event> Hits(std::string_view pattern, int totalSteps) {
    std::string p;
    for (char ch : pattern)
        if (ch != ' ') p += ch;
    std::vector<Event> out;
    for (int step = 0; step < totalSteps; ++step) {
        const char ch = p[static_cast<size_t>(step) % p.size()];
        if (ch == '.') continue;
        out.push_back({step, 1, 60, ch == 'X' ? 1.f : ch == 'o' ? 0.45f : 0.75f});
    }
    return out;
}

// Renders one loop of the song. Every note is written around a circle of exactly
// one loop, so tails that run past the end come round at the start; the echo and
// room run twice round so their state at the seam is already settled. The file
// then loops without a seam.
Buffer RenderSong(const Song& song) {
    const double stepSamples = kRate * 60.0 / song.bpm / 4.0;
    const auto loop = static_cast<size_t>(std::lround(song.Steps() * stepSamples));
    auto at = [&](int step) {
        double pos = step * stepSamples;
        if (step % 4 == 2) pos += song.swing * stepSamples;
        return static_cast<size_t>(std::lround(pos)) % loop;
    };
    Buffer dry(loop, 0.f);
    Buffer roomSend(loop, 0.f);
    Buffer echoSend(loop, 0.f);
    for (size_t t = 0; t < song.tracks.size(); ++t) {
        const Track& track = song.tracks[t];
        for (size_t e = 0; e < track.events.size(); ++e) {
            const Event& ev = track.events[e];
            const double gate = ev.len * stepSamples / kRate * track.legato;
            const Buffer note =
                track.play(Hz(ev.midi), gate, ev.vel,
                           Mix32(static_cast<uint32_t>(t + 1), static_cast<uint32_t>(e)));
            if (note.size() >= loop) Die("a note is longer than its loop");
            const size_t start = at(ev.step);
            for (size_t i = 0; i < note.size(); ++i) {
                const size_t k = (start + i) % loop;
                const float s = note[i] * track.gain;
                dry[k] += s;
                roomSend[k] += s * track.reverb;
                echoSend[k] += s * track.echo;
            }
        }
    }
    Echo echo(static_cast<size_t>(std::lround(song.echoSteps * stepSamples)), song.echoFeedback,
              3000.f);
    Reverb room(song.reverbRoom, 0.35f);
    Buffer out(loop, 0.f);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < loop; ++i) {
            const float echoed = echo.Run(echoSend[i]);
            const float wet = room.Run(roomSend[i] + echoed * 0.5f);
            out[i] = dry[i] + echoed * 0.6f + wet * song.reverbWet;
        }
    }
    DcBlock dc;
    for (float s : out) dc.Run(s);  // settle the filter on one round first
    for (float& s : out) s = dc.Run(s);
    // Start the file a moment before the downbeat: the seam then falls where only
    // tails ring, never on an attack, and the first play opens softly. Of the
    // samples there, the file starts on the one nearest a zero crossing, so a
    // player that starts it cold (no fade) does not click either.
    const size_t lead = Samples(kSeamLead);
    const size_t reach = Samples(0.005);
    size_t start = loop - lead;
    double best = 1e9;
    for (size_t i = loop - lead - reach; i <= loop - lead + reach; ++i) {
        const double step = std::fabs(out[i]) + std::fabs(out[i - 1]);
        if (step < best) {
            best = step;
            start = i;
        }
    }
    std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
    return out;
}

}  // namespace sfx
