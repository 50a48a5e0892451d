// The music source kind: "<name>.ogg.lua" becomes the Ogg Vorbis member "<name>.ogg". The
// source is a score that is synthesised here, one loop long:
//   { sampleRate = 22050, tempo = 72, beats = 32, gain = 0.8,
//     echo = { delay = 0.75, feedback = 0.35, mix = 0.3 },     -- delay in beats; optional
//     voices = { pad = { wave = "sine", attack = 0.8, release = 1.5, gain = 0.2, pan = -0.3,
//                        detune = 6 }, ... },
//     notes = { { voice = "pad", beat = 0, length = 8, pitch = 57, velocity = 1 }, ... } }
// Waves: "sine", "triangle", "bell" (a decaying sine with two inharmonic partials), "noise".
// Times of a voice are seconds; `decay` (optional) fades a note from its start; `detune` in
// cents adds a second, slightly sharp copy for width. Pitches are MIDI note numbers. Sound
// that rings past the loop's end wraps round to its start, so the track loops seamlessly.
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/formats/ogg_writer.h"
#include "tools/pack/lua_source.h"
#include "tools/pack/source_kind.h"

namespace dvpack {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kMaxSeconds = 180.0;
constexpr size_t kMaxNotes = 20000;
constexpr unsigned kChannels = 2;

enum class Wave { Sine, Triangle, Bell, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    double attack = 0.01;
    double release = 0.3;
    double decay = 0.0; // 0: no fade while held
    double gain = 0.3;
    double pan = 0.0;
    double detune = 0.0;
};

Wave waveNamed(const LuaTable& t, const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "bell") return Wave::Bell;
    if (name == "noise") return Wave::Noise;
    t.failField("wave", "'" + name + "' is not sine, triangle, bell or noise");
}

double numberIn(const LuaTable& t, const char* key, double low, double high, double fallback) {
    const double v = t.number(key, fallback);
    if (!(v >= low && v <= high)) {
        t.failField(key, "must lie in " + std::to_string(low) + " to " + std::to_string(high));
    }
    return v;
}

Voice readVoice(const LuaTable& t) {
    Voice v;
    v.wave = waveNamed(t, t.string("wave", "sine"));
    v.attack = numberIn(t, "attack", 0.0, 10.0, v.attack);
    v.release = numberIn(t, "release", 0.0, 10.0, v.release);
    v.decay = numberIn(t, "decay", 0.0, 30.0, v.decay);
    v.gain = numberIn(t, "gain", 0.0, 1.0, v.gain);
    v.pan = numberIn(t, "pan", -1.0, 1.0, v.pan);
    v.detune = numberIn(t, "detune", -100.0, 100.0, v.detune);
    return v;
}

// A small deterministic noise source for the "noise" wave.
struct Noise {
    u32 state = 0x9E3779B9u;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

double waveAt(Wave wave, double phase, double age, Noise& noise) {
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: {
        const double f = phase - std::floor(phase);
        return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
    }
    case Wave::Bell:
        return std::sin(kTwoPi * phase) + 0.4 * std::sin(kTwoPi * phase * 2.76) * std::exp(-age * 3.0) +
               0.2 * std::sin(kTwoPi * phase * 5.4) * std::exp(-age * 6.0);
    case Wave::Noise: return noise.next();
    }
    return 0.0;
}

// Linear attack, hold, then a linear release of `release` seconds after the note ends;
// `decay` fades the note exponentially from its start.
double envelope(const Voice& v, double age, double held) {
    double e = v.attack > 0.0 && age < v.attack ? age / v.attack : 1.0;
    if (age > held) e *= v.release > 0.0 ? std::max(0.0, 1.0 - (age - held) / v.release) : 0.0;
    if (v.decay > 0.0) e *= std::exp(-age / v.decay);
    return e;
}

void compileMusic(const Source& source, std::vector<Member>& out) {
    LuaSource lua(source.file);
    const LuaTable& root = lua.root();
    const unsigned rate = static_cast<unsigned>(root.integerIn("sampleRate", 8000, 48000, 22050));
    const double tempo = numberIn(root, "tempo", 20.0, 300.0, 90.0);
    const double beats = numberIn(root, "beats", 1.0, 1000.0, 16.0);
    const double gain = numberIn(root, "gain", 0.0, 1.0, 0.8);
    const double secondsPerBeat = 60.0 / tempo;
    const double seconds = beats * secondsPerBeat;
    if (seconds > kMaxSeconds) root.fail("the loop is longer than " + std::to_string(kMaxSeconds) + " seconds");
    const size_t frames = static_cast<size_t>(seconds * rate);

    std::map<std::string, Voice> voices;
    const LuaTable voiceTable = root.table("voices");
    for (const std::string& name : voiceTable.keys()) voices[name] = readVoice(voiceTable.table(name.c_str()));

    std::vector<double> mix(frames * kChannels, 0.0);
    const LuaTable notes = root.table("notes");
    if (notes.length() > kMaxNotes) root.failField("notes", "more than " + std::to_string(kMaxNotes) + " notes");
    Noise noise;
    for (size_t i = 1; i <= notes.length(); ++i) {
        const LuaTable n = notes.tableAt(i);
        const std::string voiceName = n.string("voice");
        const auto found = voices.find(voiceName);
        if (found == voices.end()) n.failField("voice", "no voice '" + voiceName + "'");
        const Voice& v = found->second;
        const double beat = numberIn(n, "beat", 0.0, beats, 0.0);
        const double length = numberIn(n, "length", 0.0, beats, 1.0);
        const double pitch = numberIn(n, "pitch", 0.0, 127.0, 60.0);
        const double velocity = numberIn(n, "velocity", 0.0, 1.0, 1.0);

        const double frequency = 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0);
        const double sharp = frequency * std::pow(2.0, v.detune / 1200.0);
        const double held = length * secondsPerBeat;
        // A note rings for its release, or for its decay to fall below about -60 dB.
        double ring = held + v.release;
        if (v.decay > 0.0) ring = std::min(ring, 7.0 * v.decay);
        const size_t start = static_cast<size_t>(beat * secondsPerBeat * rate);
        const size_t count = std::min(static_cast<size_t>(ring * rate), frames);
        const double left = v.gain * velocity * std::sqrt(0.5 * (1.0 - v.pan));
        const double right = v.gain * velocity * std::sqrt(0.5 * (1.0 + v.pan));
        for (size_t k = 0; k < count; ++k) {
            const double age = static_cast<double>(k) / rate;
            double s = waveAt(v.wave, frequency * age, age, noise);
            if (v.detune != 0.0) s = 0.5 * (s + waveAt(v.wave, sharp * age, age, noise));
            s *= envelope(v, age, held);
            const size_t at = ((start + k) % frames) * kChannels;
            mix[at] += s * left;
            mix[at + 1] += s * right;
        }
    }

    if (root.has("echo")) {
        const LuaTable echo = root.table("echo");
        const double delayBeats = numberIn(echo, "delay", 0.01, beats, 0.75);
        const double feedback = numberIn(echo, "feedback", 0.0, 0.9, 0.35);
        const double wet = numberIn(echo, "mix", 0.0, 1.0, 0.3);
        const size_t delay = std::max<size_t>(1, static_cast<size_t>(delayBeats * secondsPerBeat * rate));
        // Twice round the loop, so the echoes of the end reach the start as well.
        std::vector<double> line(frames * kChannels, 0.0);
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t f = 0; f < frames; ++f) {
                const size_t from = ((f + frames - delay % frames) % frames) * kChannels;
                for (unsigned c = 0; c < kChannels; ++c) {
                    // The echo crosses to the other side for width.
                    line[f * kChannels + c] = mix[from + (1 - c)] + feedback * line[from + (1 - c)];
                }
            }
        }
        for (size_t i = 0; i < mix.size(); ++i) mix[i] += wet * line[i];
    }

    double peak = 0.0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    const double scale = gain * (peak > 1.0 ? 1.0 / peak : 1.0);
    std::vector<s16> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<s16>(std::lround(mix[i] * scale * 32767.0));
    // Vorbis data does not shrink further when deflated.
    out.push_back({source.member, encodeOggVorbis(samples, kChannels, rate), false});
}

} // namespace

} // namespace dvpack

DVPACK_SOURCE_KIND(music, ".ogg.lua", ".ogg", dvpack::compileMusic);
