// The source kind of synthesised sound effects: "<name>.wav.lua" becomes "<name>.wav"
// (16-bit mono PCM). The source returns
//   { rate = 22050, seconds = 0.5, gain = 0.8,
//     voices = {
//       { wave = "sine" | "square" | "saw" | "triangle" | "noise",
//         from = 880, to = 440,            -- frequency in Hz, swept exponentially
//         start = 0, length = 0.3,         -- seconds
//         attack = 0.01, decay = 0.05, sustain = 0.6, release = 0.1,
//         gain = 1, seed = 1,              -- seed: the noise generator's start
//         smooth = 0 },                    -- 0..0.99: one-pole low-pass (rumble for noise)
//     } }
// Every voice is shaped by its attack-decay-sustain-release envelope and the voices are
// mixed and clipped. The same source always gives the same bytes.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/formats/wav_writer.h"
#include "tools/pack/lua_source.h"
#include "tools/pack/source_kind.h"

namespace dvpack {

namespace {

constexpr double kTwoPi = 6.283185307179586;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// There is no return after failField, so this relies on that call throwing.
Wave waveOf(const LuaTable& voice) {
    const std::string name = voice.string("wave", "sine");
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    voice.failField("wave", "is not sine, square, saw, triangle or noise");
}

double envelope(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0 || t >= length) return 0;
    double level;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    const double untilEnd = length - t;
    if (untilEnd < release) level *= untilEnd / release;
    return level;
}

// Adds one voice on top of what `mix` already holds; the size of `mix` sets the length of the
// sound.
void addVoice(const LuaTable& voice, u32 rate, std::vector<double>& mix) {
    const Wave wave = waveOf(voice);
    const double from = voice.number("from", 440);
    const double to = voice.number("to", from);
    // Written as a negated test so that NaN is refused too. Both ends must be above 0 for the
    // exponential sweep, and at a rate of 22050 they must stay below 11025 Hz.
    if (!(from > 0 && to > 0 && from < rate / 2.0 && to < rate / 2.0)) {
        voice.fail("frequencies must lie between 0 and half the sample rate");
    }
    const double start = voice.number("start", 0);
    // By default a voice lasts until the sound ends: starting at 0.2 in a 0.5 second sound gives
    // 0.3. A start past the end makes this negative, which the check below refuses.
    const double length = voice.number("length", mix.size() / double(rate) - start);
    const double attack = std::max(voice.number("attack", 0.005), 1e-4);
    const double decay = std::max(voice.number("decay", 0.0), 1e-4);
    const double sustain = std::clamp(voice.number("sustain", 1.0), 0.0, 1.0);
    const double release = std::max(voice.number("release", 0.01), 1e-4);
    const double gain = voice.number("gain", 1.0);
    const double smooth = std::clamp(voice.number("smooth", 0.0), 0.0, 0.99);
    u32 noise = static_cast<u32>(voice.integerIn("seed", 0, 0xFFFFFFFF, 1));
    if (start < 0 || length <= 0) voice.fail("start must be at least 0 and length above 0");

    const size_t first = static_cast<size_t>(start * rate);
    const size_t count = static_cast<size_t>(length * rate);
    double phase = 0;
    double filtered = 0;
    // A voice that runs past the end of the mix is cut off there.
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = i / double(rate);
        // Equal times give equal pitch intervals: from 880 to 440 the midpoint is about 622 Hz,
        // not 660.
        const double f = from * std::pow(to / from, t / length);
        // The frequency changes with each sample, so the phase is summed step by step. It counts
        // turns and is kept in 0 to 1, as the square, saw and triangle formulas need.
        phase += f / rate;
        phase -= std::floor(phase);
        double s = 0;
        switch (wave) {
        case Wave::Sine: s = std::sin(kTwoPi * phase); break;
        case Wave::Square: s = phase < 0.5 ? 1.0 : -1.0; break;
        case Wave::Saw: s = 2.0 * phase - 1.0; break;
        case Wave::Triangle: s = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
        case Wave::Noise:
            // The unsigned product wraps at 32 bits by design. The top 24 bits are then scaled to
            // -1 up to just under 1.
            noise = noise * 1664525u + 1013904223u;
            s = (noise >> 8) / double(1u << 23) - 1.0;
            break;
        }
        // With smooth at 0 the sample passes unchanged. Filtering before the envelope keeps the
        // attack and release from being smeared.
        filtered = smooth * filtered + (1.0 - smooth) * s;
        mix[first + i] += gain * filtered * envelope(t, length, attack, decay, sustain, release);
    }
}

void compileSound(const Source& source, std::vector<Member>& out) {
    LuaSource lua(source.file);
    const LuaTable& root = lua.root();
    const u32 rate = static_cast<u32>(root.integerIn("rate", 8000, 48000, 22050));
    const double seconds = root.number("seconds");
    // The upper limit also bounds memory: 30 seconds at 48000 is 1,440,000 samples.
    if (!(seconds > 0 && seconds <= 30)) root.failField("seconds", "must lie in (0, 30]");
    const double gain = root.number("gain", 0.8);
    std::vector<double> mix(static_cast<size_t>(seconds * rate), 0.0);
    const LuaTable voices = root.table("voices");
    for (size_t i = 1; i <= voices.length(); ++i) addVoice(voices.tableAt(i), rate, mix);
    std::vector<s16> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Loud mixes are clipped, not scaled down: a sum of 1.6 with gain 0.8 is 1.28, which
        // becomes 1 and so 32767. The clamp also keeps the value within s16.
        pcm[i] = static_cast<s16>(std::lround(std::clamp(mix[i] * gain, -1.0, 1.0) * 32767.0));
    }
    out.push_back({source.member, encodeWav(pcm, rate, 1), true});
}

} // namespace

DVPACK_SOURCE_KIND(wav, ".wav.lua", ".wav", compileSound);

} // namespace dvpack
