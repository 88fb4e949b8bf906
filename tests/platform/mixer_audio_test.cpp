/*
 * Plays generated tones through SDL_mixer and checks how playings are told apart, how volume and
 * pause are split between music and effects, and what happens when no device can be opened. The
 * fixture writes its sound files first, opens the audio on their folder with a journal, and lets
 * the tests compare the player's own answers with the mixer's global state. The last test stands
 * apart from the fixture: it redirects the process's standard error and the default logger around
 * a failing open, and has to put both back before it judges the result.
 */
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/mixer_audio.h"

namespace {

namespace fs = std::filesystem;

/// Writes a mono 16-bit WAV of a plain tone, with `silence` seconds of nothing on either side.
void writeTone(const fs::path& file, double seconds, double silence = 0) {
    const std::uint32_t rate = 22050;
    const auto quiet = static_cast<std::uint32_t>(silence * rate);
    const auto samples = static_cast<std::uint32_t>(seconds * rate) + 2 * quiet;
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const bool sounding = i >= quiet && i < samples - quiet;
        // The phase counts from the end of the leading silence, so the tone starts at zero and
        // does not click.
        const double v = sounding ? 8000 * std::sin((i - quiet) * 2 * 3.14159265 * 440 / rate) : 0;
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
}

class MixerAudioTest : public testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment; the dummy one is
        // only the default.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = fs::temp_directory_path() / ("vq-audio-" + std::to_string(getpid()));
        fs::create_directories(dir);
        writeTone(dir / "Pour Milk.wav", 2);
        std::string error;
        audio = desktop::MixerAudio::open(dir.string(), &journal, &error);
        if (!audio) GTEST_SKIP() << "no audio device, not even the dummy one: " << error;
    }
    // The player goes first, while the files and the journal it was opened with still exist. After
    // a skip it is null, and the reset does nothing.
    void TearDown() override {
        audio.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    eng::Journal journal;
    std::unique_ptr<desktop::MixerAudio> audio;
};

TEST_F(MixerAudioTest, EffectIdsNameOnePlayingEach) {
    const auto first = audio->playEffect("Pour Milk.wav");
    // Looped, so that it cannot run out by itself before the checks further down.
    const auto second = audio->playEffect("Pour Milk.wav", true);
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio->playing(first));
    EXPECT_TRUE(audio->playing(second));

    audio->stopEffect(second + 1000);  // never handed out
    audio->stopEffect(0);
    EXPECT_TRUE(audio->playing(first));
    audio->stopEffect(first);
    EXPECT_FALSE(audio->playing(first));
    EXPECT_TRUE(audio->playing(second));
    audio->stopEffect(first);  // already stopped

    // The channel that `first` had goes to a new sound; the old id must not reach it.
    const auto third = audio->playEffect("Pour Milk.wav");
    EXPECT_NE(third, first);
    audio->stopEffect(first);
    EXPECT_TRUE(audio->playing(third));

    audio->stopAllEffects();
    EXPECT_FALSE(audio->playing(second));
    EXPECT_FALSE(audio->playing(third));

    // A sound that is not there still gets an id of its own, so callers need no special case.
    const auto silent = audio->playEffect("No Such Sound.mp3");
    EXPECT_NE(silent, third);
    audio->playEffect("No Such Sound.mp3");
    std::vector<std::string> log;
    for (const auto& e : journal.take()) log.push_back(e.kind + " " + e.name);
    // Each request is noted, even for the absent file, but its absence is noted just once.
    // Stopping leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"sound Pour Milk.wav", "sound Pour Milk.wav", "sound Pour Milk.wav",
                                             "sound No Such Sound.mp3", "missing No Such Sound.mp3",
                                             "sound No Such Sound.mp3"}));
}

TEST_F(MixerAudioTest, SilentEndsAreCutSoThatLoopsDoNotDropOut) {
    // The file lasts about 1.5 seconds in all, so a length near 1.0 shows that the quarter second
    // at either end is gone.
    writeTone(dir / "Stir.wav", 1, 0.25);
    EXPECT_NEAR(audio->effectSeconds("Stir.wav"), 1.0, 0.01);
    EXPECT_NEAR(audio->effectSeconds("Pour Milk.wav"), 2.0, 0.01) << "a sound without silent ends keeps its length";
}

TEST_F(MixerAudioTest, MusicAndEffectsHaveTheirOwnVolumeAndPause) {
    audio->playMusic("Pour Milk.wav", true);
    const auto effect = audio->playEffect("Pour Milk.wav", true);
    ASSERT_TRUE(Mix_PlayingMusic());

    audio->setMusicVolume(0.25f);
    audio->setEffectsVolume(0.75f);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.75f);
    // Passing -1 asks without changing. Full volume in SDL_mixer is 128, so 0.25 gives 32 and 0.75
    // gives 96; for the effects the answer is the average over the channels.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    EXPECT_EQ(Mix_Volume(-1, -1), 96);
    audio->setMusicVolume(0);
    EXPECT_EQ(Mix_Volume(-1, -1), 96) << "the effects keep their volume";

    audio->pauseMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    // With channel -1 Mix_Paused returns how many channels are paused, hence the comparison with 0
    // and not with a flag.
    EXPECT_EQ(Mix_Paused(-1), 0) << "pausing music leaves the effects playing";
    audio->pauseAllEffects();
    EXPECT_GT(Mix_Paused(-1), 0);
    audio->resumeMusic();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_GT(Mix_Paused(-1), 0) << "resuming music leaves the effects paused";
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->playing(effect));
}

/// Sets an environment variable for its own lifetime.
class EnvSetting {
public:
    // The old value is copied because setenv may invalidate the pointer from getenv. The name is
    // kept as a pointer, so it must outlive the object, as a literal does.
    EnvSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvSetting() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps after someone else has set it.
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    const char* name_;
    // Empty when the variable was not set, which differs from set to an empty text: the first is
    // undone with unsetenv.
    std::optional<std::string> old_;
};

TEST(MixerAudioNoDevice, OpeningFailsWithoutALineFromTheSoundLibraries) {
    // ALSA's own device that is not there: on any machine, with or without a sound card.
    const EnvSetting driver("SDL_AUDIODRIVER", "alsa");
    const EnvSetting device("AUDIODEV", "/nonexistent");

    std::ostringstream log;
    const auto previous = spdlog::default_logger();
    auto capture = std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_st>(log));
    // A new logger starts at info level and would drop the debug lines looked for at the end.
    capture->set_level(spdlog::level::debug);
    spdlog::set_default_logger(capture);

    // The process's standard error, as the terminal would show it, into a file.
    const fs::path errFile = fs::temp_directory_path() / ("vq-audio-stderr-" + std::to_string(getpid()));
    // Flushed before each switch, so that buffered text lands on the side where it was written.
    std::fflush(stderr);
    // The duplicate is the only way back to the real standard error once dup2 has replaced it.
    const int saved = dup(STDERR_FILENO);
    const int file = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    dup2(file, STDERR_FILENO);
    close(file);

    std::string error;
    auto audio = desktop::MixerAudio::open(fs::temp_directory_path().string(), nullptr, &error);

    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    spdlog::set_default_logger(previous);
    std::ifstream in(errFile);
    const std::string printed{std::istreambuf_iterator<char>(in), {}};
    fs::remove(errFile);

    // The skips come after the restoring, so their messages and later tests use the normal output
    // again.
    if (audio) GTEST_SKIP() << "ALSA opened \"/nonexistent\": nothing to test here";
    if (error.find("ALSA") == std::string::npos) GTEST_SKIP() << "SDL has no ALSA driver here (" << error << ")";
    EXPECT_EQ(printed, "") << "the sound libraries printed on the standard error";
    EXPECT_NE(log.str().find("/nonexistent"), std::string::npos) << "ALSA's own words go to the debug log instead:\n"
                                                                 << log.str();
}

}  // namespace
