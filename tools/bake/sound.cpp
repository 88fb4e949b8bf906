/*
 * Turns a recipe file into one MP3 by driving command-line tools. parse reads the recipe, its kind
 * set by the file's extension, and one of three renderers has sox, abc2midi with fluidsynth, or
 * flite make the samples. bakeSound then shapes the ends, as a loop or a plain sound, and sets the
 * gain after that, since shaping changes what is measured. encode comes last and checks the peak
 * of the decoded result. The steps pass files through one scratch directory.
 */
#include "sound.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <sstream>

#include "audio.h"
#include "files.h"
#include "run.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

/// Every sound is brought to this loudness (see loudnessDb), unless a peak would pass the ceiling.
constexpr double kLoudnessDb = -20;
// Caps the gain in bakeSound, before encoding; the limit after decoding is looser, which leaves
// the encoder 0.7 dB to overshoot.
constexpr double kCeilingDb = -1;
/// After encoding, a decoded peak above this is taken back down and encoded again.
constexpr double kDecodedLimitDb = -0.3;
constexpr double kSilenceDb = -70;
constexpr double kTrimBelowPeakDb = 60;
constexpr double kFadeInSeconds = 0.001;
constexpr double kFadeOutSeconds = 0.012;
constexpr std::string_view kKilobitsPerSecond = "128";
constexpr std::string_view kEncoderQuality = "2";
constexpr double kPitchCents = 250;

enum class Kind { Synth, Tune, Speech };

// The defaults hold for options the recipe leaves out. layers and master are filled for Synth
// alone, text, voice, pitch and tempo for Speech alone, and crossfade stays 0 for a looping tune.
struct Recipe {
    fs::path file;
    Kind kind = Kind::Synth;
    double level = 0;
    bool loop = false;
    double crossfade = 0;
    std::vector<std::vector<std::string>> layers;
    std::vector<std::string> master;
    std::string text;
    std::string voice = "slt";
    double pitch = kPitchCents;
    double tempo = 1;
};

// Splits on whitespace alone and knows no quotes, so a sox argument in a recipe can't hold a
// space.
std::vector<std::string> words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

double number(const Recipe& recipe, int line, const std::vector<std::string>& option, double low, double high) {
    const auto fail = [&] {
        return Failure(problem(recipe.file, fmt::format("line {}", line),
                               fmt::format("@{} takes one number from {} to {}", option[0], low, high)));
    };
    if (option.size() != 2) throw fail();
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(option[1], &used);
    } catch (const std::exception&) {
        throw fail();
    }
    // stod stops at the first character it can't use: "3dB" uses 1 of 3 and is refused. The
    // negated test also turns away nan, which stod accepts and which fails both comparisons.
    if (used != option[1].size() || !(value >= low && value <= high)) throw fail();
    return value;
}

Recipe parse(const fs::path& file) {
    Recipe recipe;
    recipe.file = file;
    const std::string extension = file.extension().string();
    if (extension == ".sox") {
        recipe.kind = Kind::Synth;
    } else if (extension == ".abc") {
        recipe.kind = Kind::Tune;
    } else if (extension == ".say") {
        recipe.kind = Kind::Speech;
    } else {
        throw Failure(problem(file, "", "a recipe ends in .sox, .abc or .say"));
    }

    std::istringstream lines(readFile(file));
    // Counts skipped lines too, so messages match the file. It hides the function of the same
    // name, hence the ::bake:: calls below.
    int number = 0;
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        std::string_view line = raw;
        // In a tune, our options hide in ABC comments ("%@loop") so that any ABC tool still reads the file.
        if (recipe.kind == Kind::Tune) {
            if (!line.starts_with("%@")) continue;
            // Drops only the %, so "%@loop" goes on as "@loop" and is read like an option of the
            // other kinds.
            line.remove_prefix(1);
        }
        const auto firstWord = words(line);
        if (firstWord.empty() || firstWord[0].starts_with('#')) continue;
        const auto bad = [&](std::string_view why) {
            return Failure(problem(file, fmt::format("line {}", number), why));
        };
        if (!firstWord[0].starts_with('@')) {
            if (recipe.kind == Kind::Synth) recipe.layers.push_back(firstWord);
            if (recipe.kind == Kind::Speech) recipe.text += (recipe.text.empty() ? "" : " ") + std::string(line);
            continue;
        }
        auto option = firstWord;
        option[0].erase(0, 1);
        const std::string& name = option[0];
        if (name == "level") {
            recipe.level = ::bake::number(recipe, number, option, -30, 10);
        } else if (name == "loop" && recipe.kind == Kind::Tune) {
            if (option.size() != 1) throw bad("@loop takes nothing in a tune: it loops on whole bars");
            recipe.loop = true;
        } else if (name == "loop" && recipe.kind == Kind::Synth) {
            recipe.loop = true;
            recipe.crossfade = ::bake::number(recipe, number, option, 0.01, 10);
        } else if (name == "master" && recipe.kind == Kind::Synth) {
            recipe.master.assign(option.begin() + 1, option.end());
        } else if (name == "pitch" && recipe.kind == Kind::Speech) {
            recipe.pitch = ::bake::number(recipe, number, option, -1200, 1200);
        } else if (name == "tempo" && recipe.kind == Kind::Speech) {
            recipe.tempo = ::bake::number(recipe, number, option, 0.5, 2);
        } else if (name == "voice" && recipe.kind == Kind::Speech && option.size() == 2) {
            recipe.voice = option[1];
        } else {
            throw bad(fmt::format("unknown option @{} for this kind of recipe", name));
        }
    }
    // A tune isn't checked here, since its notes were skipped above; renderTune finds out from
    // abc2midi.
    if (recipe.kind == Kind::Synth && recipe.layers.empty()) throw Failure(problem(file, "", "has no layer line"));
    if (recipe.kind == Kind::Speech && recipe.text.empty()) throw Failure(problem(file, "", "has nothing to say"));
    return recipe;
}

// Raw samples have no header, so sox needs these flags right before each raw file's name, for
// input and output alike.
std::vector<std::string> rawFloat(int channels) {
    return {"-t", "f32", "-r", std::to_string(kSampleRate), "-c", std::to_string(channels)};
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Renders each layer to mono and adds the samples up. The mix grows to the longest layer: layers
// of 1 s and 0.4 s give 1 s, with the second adding to the first 0.4 s. The sum isn't scaled here;
// bakeSound sets the gain.
Audio renderSynth(const Recipe& recipe, const ScratchDir& scratch) {
    Audio mix{1, {}};
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        const auto layerFile = scratch / fmt::format("layer{}.f32", i);
        // -n gives sox no input file, so the layer's words, placed after the output as effects,
        // must make the sound themselves.
        run(join({{"sox", "-r", std::to_string(kSampleRate), "-c", "1", "-n"},
                  rawFloat(1),
                  {layerFile.string()},
                  recipe.layers[i]}),
            scratch / "log");
        const Audio layer = readRawFloat(layerFile, 1);
        if (layer.samples.size() > mix.samples.size()) mix.samples.resize(layer.samples.size(), 0.0f);
        for (std::size_t s = 0; s < layer.samples.size(); ++s) mix.samples[s] += layer.samples[s];
    }
    if (recipe.master.empty()) return mix;
    writeRawFloat(scratch / "mix.f32", mix);
    run(join({{"sox"},
              rawFloat(1),
              {(scratch / "mix.f32").string()},
              rawFloat(1),
              {(scratch / "master.f32").string()},
              recipe.master}),
        scratch / "log");
    return readRawFloat(scratch / "master.f32", 1);
}

// Sets loopSeconds only for a looping tune, and bakeSound takes its presence to mean a loop on
// whole bars.
Audio renderTune(const Recipe& recipe, const ScratchDir& scratch, const SoundTools& tools,
                 std::optional<double>& loopSeconds) {
    const auto midi = scratch / "tune.mid";
    const std::string said = runAndRead({"abc2midi", recipe.file.string(), "-o", midi.string()}, scratch / "log");
    // abc2midi reports mistakes in the tune yet still exits with 0.
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Error")) throw Failure(problem(recipe.file, "", fmt::format("abc2midi: {}", line)));
    }
    if (!fs::exists(midi)) throw Failure(problem(recipe.file, "", "abc2midi wrote no tune (is there an X: line?)"));
    if (recipe.loop) loopSeconds = wholeBarsSeconds(midi);
    const auto wav = scratch / "tune.wav";
    run({"fluidsynth", "-n", "-i", "-q", "-r", std::to_string(kSampleRate), "-F", wav.string(),
         tools.soundFont.string(), midi.string()},
        scratch / "log");
    run(join({{"sox", wav.string()}, rawFloat(2), {(scratch / "tune.f32").string()}}), scratch / "log");
    return readRawFloat(scratch / "tune.f32", 2);
}

Audio renderSpeech(const Recipe& recipe, const ScratchDir& scratch) {
    const auto wav = scratch / "speech.wav";
    run({"flite", "-voice", recipe.voice, "-t", recipe.text, "-o", wav.string()}, scratch / "log");
    // pitch counts in cents, 100 to a semitone, so the default 250 raises the voice by two and a
    // half semitones without changing its length.
    std::vector<std::string> effects{"pitch", fmt::format("{}", recipe.pitch)};
    if (recipe.tempo != 1) effects.insert(effects.end(), {"tempo", "-s", fmt::format("{}", recipe.tempo)});
    run(join({{"sox", wav.string()}, rawFloat(1), {(scratch / "speech.f32").string()}, effects}), scratch / "log");
    return readRawFloat(scratch / "speech.f32", 1);
}

/// Encodes, decodes again and measures, since MP3 can overshoot the peak it was given. lame, unlike
/// sox's own MP3 writer, heads the file with a frame that records the encoder's delay and padding: a
/// decoder that reads it (the game's does) gives back exactly the samples it was given, so a loop
/// wraps with no gap, and a sound shorter than one MP3 frame comes back whole.
void encode(Audio audio, const fs::path& out, const ScratchDir& scratch) {
    const auto raw = scratch / "final.f32";
    const auto wav = scratch / "final.wav";
    const auto mp3 = scratch / "final.mp3";
    const auto check = scratch / "check.f32";
    // At most four encodes: attempts 0 to 2 may lower the gain and go round again, and attempt 3
    // throws if the peak is still too high.
    for (int attempt = 0;; ++attempt) {
        writeRawFloat(raw, audio);
        run(join({{"sox"}, rawFloat(audio.channels), {raw.string(), "-b", "16", wav.string()}}), scratch / "log");
        run({"lame", "--quiet", "--cbr", "-b", std::string(kKilobitsPerSecond), "-q", std::string(kEncoderQuality),
             wav.string(), mp3.string()},
            scratch / "log");
        run(join({{"sox", mp3.string()}, rawFloat(audio.channels), {check.string()}}), scratch / "log");
        const double peak = peakDb(readRawFloat(check, audio.channels));
        if (peak <= kDecodedLimitDb) break;
        if (attempt == 3) throw Failure(fmt::format("the encoded peak stays at {:.2f} dBFS", peak));
        // Aims 0.2 dB under the limit so a small new overshoot still passes. A decoded peak of 0.5
        // gives -0.3 - 0.5 - 0.2, a gain of -1 dB, on top of earlier rounds.
        applyGain(audio, kDecodedLimitDb - peak - 0.2);
    }
    fs::create_directories(out.parent_path());
    // The copy is written under another name and the rename swaps it in whole, so a reader doesn't
    // find half a file at out.
    const auto temporary = temporaryBeside(out);
    fs::copy_file(mp3, temporary, fs::copy_options::overwrite_existing);
    fs::rename(temporary, out);
}

}  // namespace

void bakeSound(const fs::path& recipeFile, const fs::path& out, const SoundTools& tools) {
    const Recipe recipe = parse(recipeFile);
    if (out.extension() != ".mp3") throw Failure(problem(recipeFile, "", "the sound's name must end in .mp3"));
    try {
        ScratchDir scratch(tools.work);
        std::optional<double> loopSeconds;
        Audio audio;
        switch (recipe.kind) {
            case Kind::Synth:
                audio = renderSynth(recipe, scratch);
                break;
            case Kind::Tune:
                audio = renderTune(recipe, scratch, tools, loopSeconds);
                break;
            case Kind::Speech:
                audio = renderSpeech(recipe, scratch);
                break;
        }
        // Checked before the gain is worked out, as a near-silent render would be turned up
        // hugely. The negated form refuses nan too.
        if (!(peakDb(audio) > kSilenceDb)) throw Failure("the recipe makes nothing but silence");

        if (recipe.loop && loopSeconds) {
            const auto frames = static_cast<std::size_t>(std::lround(*loopSeconds * kSampleRate));
            // A render shorter than its bars is filled with silence; samples holds one value per
            // channel for each frame.
            if (audio.frames() < frames) audio.samples.resize(frames * static_cast<std::size_t>(audio.channels), 0.0f);
            foldTail(audio, frames);
        } else if (recipe.loop) {
            const auto frames = static_cast<std::size_t>(std::lround(recipe.crossfade * kSampleRate));
            // The crossfade may take at most half the sound, so 0.5 s needs at least 1 s of audio.
            if (2 * frames > audio.frames())
                throw Failure(fmt::format("a {} s crossfade needs a sound of twice that length", recipe.crossfade));
            crossfadeLoop(audio, frames);
        } else {
            // Loops skip this, because faded edges would be heard at each wrap.
            trimSilence(audio, kTrimBelowPeakDb);
            fadeEdges(audio, kFadeInSeconds, kFadeOutSeconds);
        }

        // The smaller gain wins. At level 0, a loudness of -32 and a peak of -6, the target asks
        // for +12 dB but the ceiling allows +5, so +5 is applied.
        applyGain(audio, std::min(kLoudnessDb + recipe.level - loudnessDb(audio), kCeilingDb - peakDb(audio)));
        encode(std::move(audio), out, scratch);
    } catch (const Failure& failure) {
        const std::string text = failure.what();
        // Messages that already start with this recipe's path go on unchanged; others, such as a
        // tool's failure from run, get it added here.
        if (text.starts_with(recipeFile.string())) throw;
        throw Failure(problem(recipeFile, "", text));
    }
}

}  // namespace bake
