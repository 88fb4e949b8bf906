/*
 * Measures and edits whole sounds held in memory as interleaved float samples, and works out from
 * a MIDI file how long a tune's loop lasts. Sounds come in and go out as raw files without a
 * header, so the caller supplies the channel count, and times are converted with kSampleRate. The
 * editing functions change the Audio they are given and share no other state, so their order is up
 * to the caller. Cuts and joins fall on whole frames, which keeps the channels in their places.
 * wholeBarsSeconds answers in seconds, while foldTail takes its loop length in frames.
 */
#include "audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <numbers>

#include "files.h"

namespace bake {

namespace {

// Silence gives minus infinity, which trimSilence tests for; an amplitude of 0.5 gives about -6
// dB.
double toDb(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

}  // namespace

Audio readRawFloat(const std::filesystem::path& file, int channels) {
    const std::string bytes = readFile(file);
    // Left-over bytes that do not fill a float are dropped by the division. The copy below takes
    // the bytes in the machine's own order.
    Audio audio{channels, std::vector<float>(bytes.size() / sizeof(float))};
    std::memcpy(audio.samples.data(), bytes.data(), audio.samples.size() * sizeof(float));
    // Cuts an incomplete last frame, so seven stereo samples become six; the functions below count
    // on whole frames.
    audio.samples.resize(audio.frames() * static_cast<std::size_t>(channels));
    return audio;
}

void writeRawFloat(const std::filesystem::path& file, const Audio& audio) {
    std::string bytes(audio.samples.size() * sizeof(float), '\0');
    std::memcpy(bytes.data(), audio.samples.data(), bytes.size());
    writeFileAtomic(file, bytes);
}

double peakDb(const Audio& audio) {
    float peak = 0;
    for (const float sample : audio.samples) peak = std::max(peak, std::abs(sample));
    return toDb(peak);
}

// Root mean square over the blocks that are not nearly silent, so pauses do not pull the figure
// down: a tone followed by an equal length of silence measures about the same as the tone alone.
// Returns minus infinity when no block counts, as for an empty sound.
double loudnessDb(const Audio& audio) {
    constexpr double kBlockSeconds = 0.05;
    constexpr double kSilentDb = -50;
    const std::size_t block =
        static_cast<std::size_t>(kBlockSeconds * kSampleRate) * static_cast<std::size_t>(audio.channels);
    double power = 0;
    std::size_t counted = 0;
    for (std::size_t start = 0; start < audio.samples.size(); start += block) {
        const std::size_t end = std::min(audio.samples.size(), start + block);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) sum += double(audio.samples[i]) * audio.samples[i];
        // The tiny addend keeps the logarithm finite for a block of zeros, which comes out at -300
        // dB and is skipped. The last block may be short, so it is divided by its own length.
        if (10 * std::log10(sum / double(end - start) + 1e-30) < kSilentDb) continue;
        power += sum;
        counted += end - start;
    }
    return counted == 0 ? -std::numeric_limits<double>::infinity() : 10 * std::log10(power / double(counted));
}

// Does not clip: samples may go beyond 1 after a positive gain.
void applyGain(Audio& audio, double db) {
    const float factor = static_cast<float>(std::pow(10.0, db / 20));
    for (float& sample : audio.samples) sample *= factor;
}

void trimSilence(Audio& audio, double belowPeakDb) {
    const double peak = peakDb(audio);
    // For pure silence the threshold below would be 0 with no sample above it, and the whole sound
    // would be cut away; it is left as it is instead.
    if (!std::isfinite(peak)) return;
    // The threshold is relative to the sound's own peak: a peak of 0.5 and belowPeakDb of 40 give
    // 0.005.
    const float threshold = static_cast<float>(std::pow(10.0, (peak - belowPeakDb) / 20));
    const auto loud = [&](float sample) { return std::abs(sample) > threshold; };
    const auto first = std::find_if(audio.samples.begin(), audio.samples.end(), loud);
    // base() of the reverse iterator points one past the last loud sample, so it serves directly
    // as an exclusive end.
    const auto last = std::find_if(audio.samples.rbegin(), audio.samples.rend(), loud).base();
    const auto channels = static_cast<std::size_t>(audio.channels);
    // The start is rounded down and the end up to whole frames. In stereo, loud samples from 5 to
    // 8 give begin 4 and end 10, so no loud sample is lost and left stays left.
    const std::size_t begin = static_cast<std::size_t>(first - audio.samples.begin()) / channels * channels;
    const std::size_t end =
        (static_cast<std::size_t>(last - audio.samples.begin()) + channels - 1) / channels * channels;
    audio.samples = std::vector<float>(audio.samples.begin() + static_cast<std::ptrdiff_t>(begin),
                                       audio.samples.begin() + static_cast<std::ptrdiff_t>(end));
}

void fadeEdges(Audio& audio, double inSeconds, double outSeconds) {
    const std::size_t frames = audio.frames();
    const auto channels = static_cast<std::size_t>(audio.channels);
    // Fades are cut to the length of the sound; in a short one they may overlap, and both factors
    // then apply. A length of zero skips its loop, so there is no division by zero.
    const std::size_t fadeIn = std::min(frames, static_cast<std::size_t>(inSeconds * kSampleRate));
    const std::size_t fadeOut = std::min(frames, static_cast<std::size_t>(outSeconds * kSampleRate));
    for (std::size_t f = 0; f < fadeIn; ++f) {
        for (std::size_t c = 0; c < channels; ++c) audio.samples[f * channels + c] *= float(f) / float(fadeIn);
    }
    for (std::size_t f = 0; f < fadeOut; ++f) {
        // Counts back from the last frame, which gets the factor 0; a fade of four frames ends
        // with 0.75, 0.5, 0.25, 0.
        const std::size_t frame = frames - 1 - f;
        for (std::size_t c = 0; c < channels; ++c) audio.samples[frame * channels + c] *= float(f) / float(fadeOut);
    }
}

// Adds what rings on after the loop's end to its beginning, so that the tail is heard when the
// loop comes round again. A sound shorter than the loop is filled up with silence.
void foldTail(Audio& audio, std::size_t loopFrames) {
    const auto channels = static_cast<std::size_t>(audio.channels);
    const std::size_t loop = loopFrames * channels;
    if (loop == 0) return;
    // The remainder lets a tail longer than the loop wrap more than once. As loop is a multiple of
    // the channels, each sample lands in its own channel: with a stereo loop of 3 frames, samples
    // 7 and 13 are both added to sample 1.
    for (std::size_t i = loop; i < audio.samples.size(); ++i) audio.samples[i % loop] += audio.samples[i];
    audio.samples.resize(loop, 0.0f);
}

// Shortens the sound by the fade and mixes the cut-off end into the start. With 10 frames and a
// fade of 2, frames 8 and 9 are blended into 0 and 1, so the turn from frame 7 back to 0 goes on
// much as 7 to 8 did.
void crossfadeLoop(Audio& audio, std::size_t fadeFrames) {
    const auto channels = static_cast<std::size_t>(audio.channels);
    const std::size_t frames = audio.frames();
    // Beyond half the sound the faded start and end would overlap; such a sound stays unchanged
    // and keeps its full length.
    if (fadeFrames == 0 || 2 * fadeFrames > frames) return;
    const std::size_t loop = frames - fadeFrames;
    for (std::size_t f = 0; f < fadeFrames; ++f) {
        // Sine and cosine of the same angle have squares that add up to 1, which holds the power
        // level for unrelated signals; a linear fade would dip in the middle.
        const double t = (double(f) + 0.5) / double(fadeFrames) * std::numbers::pi / 2;
        for (std::size_t c = 0; c < channels; ++c) {
            float& head = audio.samples[f * channels + c];
            head = float(head * std::sin(t) + audio.samples[(loop + f) * channels + c] * std::cos(t));
        }
    }
    audio.samples.resize(loop * channels);
}

// Finds the last tick of the longest track, rounds it to whole bars, and turns those into seconds
// through the tempo changes. Malformed data is thrown as a Failure that names the file.
double wholeBarsSeconds(const std::filesystem::path& midiFile) {
    const std::string data = readFile(midiFile);
    const auto bad = [&](std::string_view why) {
        return Failure(problem(midiFile, "", fmt::format("unreadable MIDI ({})", why)));
    };
    std::size_t at = 0;
    const auto need = [&](std::size_t count) {
        if (at + count > data.size()) throw bad("cut short");
    };
    const auto byte = [&] {
        need(1);
        return static_cast<std::uint8_t>(data[at++]);
    };
    // MIDI stores its fixed-size numbers with the highest byte first.
    const auto number = [&](int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | byte();
        return value;
    };
    // Seven bits a byte, with the high bit set on all but the last: 81 48 gives 1 * 128 + 72 =
    // 200. Four bytes are the most the format allows.
    const auto variable = [&] {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = byte();
            value = value << 7 | (b & 0x7f);
            if ((b & 0x80) == 0) return value;
        }
        throw bad("overlong number");
    };

    need(14);
    if (data.compare(0, 4, "MThd") != 0) throw bad("no header");
    at = 4;
    const std::uint32_t headerLength = number(4);
    number(2);  // format
    const std::uint32_t tracks = number(2);
    const std::uint32_t division = number(2);
    // With the high bit clear, division is the number of ticks in a quarter note, which the sums
    // below rely on.
    if (division & 0x8000) throw bad("SMPTE time is not supported");
    // Goes by the length the header states, so a header longer than the usual six bytes is skipped
    // in full.
    at = 8 + headerLength;

    // Until a file says otherwise, MIDI plays at 120 quarters a minute in 4/4. A tempo event at
    // tick 0 replaces this first entry.
    std::map<std::uint64_t, double> tempo{{0, 500000.0}};  // tick -> microseconds per quarter
    int numerator = 4;
    int denominatorPower = 2;
    bool haveMeter = false;
    std::uint64_t end = 0;
    for (std::uint32_t t = 0; t < tracks; ++t) {
        need(8);
        if (data.compare(at, 4, "MTrk") != 0) throw bad("no track");
        at += 4;
        const std::uint32_t length = number(4);
        const std::size_t trackEnd = at + length;
        // Ticks start over in each track, while the tempo map is shared by all, because a tempo
        // set in one track applies to the others.
        std::uint64_t tick = 0;
        std::uint8_t status = 0;
        while (at < trackEnd) {
            tick += variable();
            std::uint8_t first = byte();
            if (first == 0xff) {
                const auto type = byte();
                const auto size = variable();
                need(size);
                if (type == 0x51 && size == 3) {
                    // number() moves past the data by itself, so at is not advanced again here as
                    // it is in the other branches.
                    tempo[tick] = double(number(3));
                } else if (type == 0x58 && size >= 2 && !haveMeter) {
                    numerator = static_cast<std::uint8_t>(data[at]);
                    // The denominator is stored as a power of two: 6/8 comes as 6 and 3.
                    denominatorPower = static_cast<std::uint8_t>(data[at + 1]);
                    haveMeter = true;
                    at += size;
                } else {
                    at += size;
                }
                // The end-of-track event's own delta is already in tick, so a rest at the end
                // counts toward the length.
                if (type == 0x2f) break;
            } else if (first == 0xf0 || first == 0xf7) {
                const auto size = variable();
                need(size);
                at += size;
            } else {
                if (first & 0x80) {
                    // Kept for running status, where later events leave the status byte out and
                    // first is already a data byte. Either way one data byte has been read by the
                    // time the branches meet.
                    status = first;
                    byte();  // the event's first data byte, read past
                } else if (status == 0) {
                    throw bad("data before status");
                }
                const auto kind = status & 0xf0;
                // Program change and channel pressure carry one data byte, the other channel
                // messages two; reading the wrong number would put all that follows out of step.
                if (kind != 0xc0 && kind != 0xd0) byte();
            }
        }
        end = std::max(end, tick);
        at = trackEnd;
    }

    // With 480 ticks to the quarter, 6/8 gives 480 * 4 * 6 / 8 = 1440 ticks a bar.
    const double barTicks = double(division) * 4 * numerator / double(1 << denominatorPower);
    // Rounding to the nearest bar absorbs a last note that ends a little early or late; a very
    // short tune still gets one bar.
    const double bars = std::max(1.0, std::round(double(end) / barTicks));
    const auto loopTicks = static_cast<std::uint64_t>(bars * barTicks);
    double seconds = 0;
    // Adds up the stretches between tempo changes, leaving out those from the loop's end on. Two
    // bars of 4/4 at 480 ticks and 500000 microseconds a quarter give 3840 / 480 * 0.5 = 4 s.
    for (auto it = tempo.begin(); it != tempo.end() && it->first < loopTicks; ++it) {
        const auto next = std::next(it);
        const std::uint64_t until = next == tempo.end() ? loopTicks : std::min(next->first, loopTicks);
        seconds += double(until - it->first) / division * it->second / 1e6;
    }
    return seconds;
}

}  // namespace bake
