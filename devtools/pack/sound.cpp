// The maker "sound": a few notes on a synthesised instrument, as a WAV file.
#include <cmath>
#include <numbers>
#include <random>

#include "devtools/pack/maker.h"

namespace r47::pack {
namespace {

// Samples a second. Playing, measuring the length and the WAV header must all use the same rate,
// or pitch and timing would shift.
constexpr int SampleRate = 22050;
// A full circle in radians. Phases are counted in whole turns and multiplied by this only for the
// sine.
constexpr float Turn = 2 * std::numbers::pi_v<float>;

// One sine wave of a note; its frequency is the note's pitch times `ratio`.
struct Partial {
    float ratio;
    float level;
    // How much faster than the note as a whole it dies away.
    float damping;
};

// The table of voices fills these fields by position, so their order must not change without it.
struct Voice {
    List<Partial> partials;
    // Seconds.
    float attack = 0.003f;
    // The level of the noise mixed into the note; 0 gives none.
    float noise = 0;
    // Works on the noise as a partial's damping does on its sine.
    float noiseDamping = 1;
    // How far above its pitch a note starts, as on a drum skin.
    float bend = 0;
};

// Built at the first call and kept until the program ends, so a pointer to a voice stays valid.
// Fields left out keep their defaults: "zither" has no noise, while "swish" has no partials and is
// noise alone.
const Dict<std::string, Voice>& Voices() {
    static const Dict<std::string, Voice> voices = {
        {"zither",
         {{{1, 1, 1}, {2, 0.5f, 1.6f}, {3, 0.3f, 2.4f}, {4, 0.16f, 3.5f}, {5, 0.08f, 5}}}},
        {"bell", {{{1, 1, 1}, {2.01f, 0.4f, 1.4f}, {2.76f, 0.35f, 2}, {5.4f, 0.15f, 3.5f}}}},
        {"gong",
         {{{1, 1, 1}, {1.48f, 0.7f, 1}, {2.13f, 0.5f, 1.3f}, {3.3f, 0.3f, 2}}, 0.01f, 0.1f, 5}},
        {"block", {{{1, 1, 1}, {2.4f, 0.4f, 2}}, 0.001f, 0.3f, 6}},
        {"drum", {{{1, 1, 1}, {1.6f, 0.3f, 2}}, 0.002f, 0.5f, 5, 0.7f}},
        {"horn", {{{1, 1, 0.5f}, {2, 0.7f, 0.6f}, {3, 0.5f, 0.7f}, {4, 0.25f, 0.9f}}, 0.06f}},
        {"flute", {{{1, 1, 0.6f}, {2, 0.18f, 0.8f}}, 0.05f, 0.04f}},
        {"swish", {{}, 0.05f, 1}},
    };
    return voices;
}

// "A4" or "F#5".
float Frequency(const std::string& note, const Place& place) {
    // The position is the number of semitones above C: D is at 2 and A at 9. The dots hold the
    // places of the sharps, and a note written as a dot is refused below.
    const std::size_t step = std::string_view("C.D.EF.G.A.B").find(note[0]);
    const bool sharp = note.size() > 1 && note[1] == '#';
    const std::optional<int> octave = TryParseInt(note.substr(sharp ? 2 : 1));
    if (step == note.npos || note[0] == '.' || !octave) {
        throw ContentError(place,
                           Format("\"{0}\" is not a note such as A4, or - for a rest", note));
    }
    // Counts semitones from A4, which gives 440 exactly. F#5 gives 5 - 4 + (5 + 1 - 9) / 12 = 0.75
    // octaves, about 740 Hz.
    return 440 * std::exp2(*octave - 4 + (static_cast<int>(step) + sharp - 9) / 12.f);
}

// What rings on past the end comes in at the start, so that music loops without a seam.
void Play(std::vector<float>& samples, int start, const Voice& voice, float pitch, float ring) {
    // Seeded from the start, so the same recipe yields the same bytes each time it is made.
    std::minstd_rand random(start + 1);
    float phase = 0;
    float hiss = 0;
    for (int i = 0; i < ring * SampleRate; ++i) {
        const float time = static_cast<float>(i) / SampleRate;
        const float age = time / ring;
        // The phase is summed step by step because the pitch changes while the bend fades. A drum
        // starts at 1.7 times its pitch and is within 4 percent of it after 0.1 seconds.
        phase += pitch * (1 + voice.bend * std::exp(-30 * time)) / SampleRate;
        const float white = 2.0 * random() / random.max() - 1;
        // A simple low-pass filter, so that lower notes have duller noise. At 440 Hz each step
        // goes about an eighth of the way to the new value; from about 3500 Hz on, the noise
        // passes unchanged.
        hiss = std::lerp(hiss, white, std::min(1.f, Turn * pitch / SampleRate));
        float value = hiss * voice.noise * std::exp(-4 * age * voice.noiseDamping);
        for (const Partial& partial : voice.partials.Span()) {
            value += std::sin(Turn * phase * partial.ratio) * partial.level *
                     std::exp(-4 * age * partial.damping);
        }
        // The attack fades the note in and the last factor brings it to zero at the end of its
        // ring, so neither end clicks. Notes that overlap add up.
        samples[(start + i) % samples.size()] += value * Clamp01(time / voice.attack) * (1 - age);
    }
}

std::string EncodeWav(const std::vector<float>& samples, float volume) {
    std::string wav;
    // Writes the low byte first, as WAV requires.
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            wav += static_cast<char>(value >> 8 * i);
        }
    };
    wav += "RIFF";
    // The size counts what follows it: 36 bytes of headers and 2 for each sample, so 100 samples
    // give 236.
    put(36 + 2 * samples.size(), 4);
    wav += "WAVEfmt ";
    // The header's length; plain samples, one channel; rates; 2 bytes or 16 bits a sample.
    for (const auto& [value, size] : {std::pair(16, 4),
                                      {1, 2},
                                      {1, 2},
                                      {SampleRate, 4},
                                      {2 * SampleRate, 4},
                                      {2, 2},
                                      {16, 2}}) {
        put(value, size);
    }
    wav += "data";
    put(2 * samples.size(), 4);

    // The floor keeps a sound made of rests alone from being divided by zero.
    float peak = 0.001f;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    for (const float sample : samples) {
        // The loudest sample lands at the volume's share of 32767, however many notes overlap. Of
        // a negative number the low two bytes are its 16-bit form.
        put(ToInt(sample / peak * Clamp01(volume) * 32767), 2);
    }
    return wav;
}

std::string MakeSound(const Recipe& recipe) {
    const Voice* voice = Voices().Find(recipe.Text("voice"));
    if (!voice) {
        throw ContentError(recipe.place, "the voices are " + Join(", ", Voices().Keys()));
    }
    // Blanks part the beats and '+' joins notes struck together: "A4+C5 - E5" is a chord, a rest
    // and a note.
    const List<std::string> beats = SplitNonEmpty(recipe.Text("notes"), ' ');
    const float beat = recipe.Number("beat");
    const float ring = recipe.Number("ring");
    // Play divides by the ring, and a loop with a beat of 0 would have no samples to write into.
    if (beats.IsEmpty() || beat < 0.001f || ring < 0.001f) {
        throw ContentError(recipe.place, "a sound needs notes, and a beat and a ring above 0");
    }
    // Three beats of 0.09 with a ring of 0.4 last 2 * 0.09 + 0.4 = 0.58 seconds. As a loop they
    // last 0.27, and the rest of the ringing wraps round to the start.
    const float seconds =
        recipe.Text("loop") == "true" ? beats.Count() * beat : (beats.Count() - 1) * beat + ring;
    std::vector<float> samples(CeilToInt(seconds * SampleRate));
    for (int i = 0; i < beats.Count(); ++i) {
        for (const std::string& note : SplitNonEmpty(beats[i], '+')) {
            if (note != "-") {
                Play(samples, ToInt(i * beat * SampleRate), *voice, Frequency(note, recipe.place),
                     ring);
            }
        }
    }
    return EncodeWav(samples, recipe.Number("volume"));
}

// Each option that MakeSound reads has its default here. Together they make one A4 on the zither,
// 0.4 seconds long at half volume.
const MakerRegistration Registration({"sound",
                                      ".wav",
                                      {{"voice", "zither"},
                                       {"notes", "A4"},
                                       {"beat", "0.09"},
                                       {"ring", "0.4"},
                                       {"volume", "0.5"},
                                       {"loop", "false"}},
                                      MakeSound});

}  // namespace
}  // namespace r47::pack
