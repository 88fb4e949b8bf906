#include "mixer_audio.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace desktop {

namespace {

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

/// ALSA's error lines ("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default" and the
/// seven lines before it on a machine with no card), which it would print on the standard error
/// while SDL looks for a device: they go to the debug log, and the game says in one line of its
/// own that it plays without sound.
extern "C" void alsaErrorToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    spdlog::debug("sound: ALSA {}:{} ({}) {}{}{}", file ? file : "?", line, function ? function : "?", text,
                  err ? ": " : "", err ? std::strerror(err < 0 ? -err : err) : "");
}

/// SDL opens ALSA itself, at run time, so the game links no ALSA of its own: the same shared
/// library is opened here to give it the handler, and kept open so that the handler outlives
/// SDL closing its own handle. Without ALSA on the machine there is nothing to quieten.
void quietenAlsa() {
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (void* set = dlsym(alsa, "snd_lib_error_set_handler")) reinterpret_cast<SetHandler>(set)(&alsaErrorToLog);
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string soundsFolder, eng::Journal* journal, std::string* error) {
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) spdlog::warn("sound: no MP3 decoder: {}", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(soundsFolder), journal));
}

MixerAudio::MixerAudio(std::string soundsFolder, eng::Journal* journal)
    : folder_(std::move(soundsFolder)), journal_(journal), channelIds_(kChannels, 0) {}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::noteMissing(const std::string& file, const char* why) {
    if (!missing_.insert(file).second) return;
    spdlog::warn("sound: cannot play {}: {}", file, why);
    if (journal_) journal_->add("missing", file);
}

void MixerAudio::playMusic(std::string_view file, bool loop) {
    if (journal_) journal_->add("music", file);
    // Asked again for the tune that is already playing (a scene that starts its own music):
    // carry on rather than start it over.
    if (music_ && musicFile_ == file && Mix_PlayingMusic() && !Mix_PausedMusic()) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.assign(file);
    const std::string path = (std::filesystem::path(folder_) / musicFile_).string();
    if (!std::filesystem::exists(path)) return noteMissing(musicFile_, "no such file");
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return noteMissing(musicFile_, Mix_GetError());
    Mix_VolumeMusic(mixVolume(musicVolume_));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) spdlog::warn("sound: {}: {}", musicFile_, Mix_GetError());
}

void MixerAudio::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
}

void MixerAudio::pauseMusic() { Mix_PauseMusic(); }
void MixerAudio::resumeMusic() { Mix_ResumeMusic(); }

void MixerAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

namespace {

/// Cuts the near-silent ends off a decoded sound. A compressed file starts with the encoder's
/// delay and ends with its padding; left in, a looped effect drops out for a few hundredths of a
/// second at every turn, and a one-shot starts late.
void trimSilentEnds(Mix_Chunk& c) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels <= 0) return;
    constexpr int kQuiet = 8;  // about -72 dB: below anything the recipes make on purpose
    const auto* samples = reinterpret_cast<const Sint16*>(c.abuf);
    const std::size_t frameSamples = static_cast<std::size_t>(channels);
    const std::size_t frames = c.alen / (sizeof(Sint16) * frameSamples);
    auto loud = [&](std::size_t frame) {
        for (std::size_t ch = 0; ch < frameSamples; ++ch)
            if (std::abs(samples[frame * frameSamples + ch]) > kQuiet) return true;
        return false;
    };
    std::size_t first = 0, last = frames;
    while (first < frames && !loud(first)) ++first;
    while (last > first && !loud(last - 1)) --last;
    if (first >= last) return;  // all quiet: leave it as it is
    const std::size_t bytesPerFrame = sizeof(Sint16) * frameSamples;
    std::memmove(c.abuf, c.abuf + first * bytesPerFrame, (last - first) * bytesPerFrame);
    c.alen = static_cast<Uint32>((last - first) * bytesPerFrame);
}

}  // namespace

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    if (missing_.count(file)) return nullptr;
    const std::string path = (std::filesystem::path(folder_) / file).string();
    if (!std::filesystem::exists(path)) {
        noteMissing(file, "no such file");
        return nullptr;
    }
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        noteMissing(file, Mix_GetError());
        return nullptr;
    }
    trimSilentEnds(*c);
    chunks_.emplace(file, c);
    return c;
}

double MixerAudio::effectSeconds(std::string_view file) {
    Mix_Chunk* c = chunk(std::string(file));
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!c || !Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
    const int bytesPerSample = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return static_cast<double>(c->alen) / (static_cast<double>(frequency) * channels * bytesPerSample);
}

eng::Audio::EffectId MixerAudio::playEffect(std::string_view file, bool loop) {
    if (journal_) journal_->add("sound", file);
    // Every call gets an id of its own, also one that plays nothing, so that a caller never
    // holds an id that names somebody else's sound.
    const EffectId id = ++lastId_;
    Mix_Chunk* c = chunk(std::string(file));
    if (!c) return id;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return id;  // every channel busy: this one is dropped
    channelIds_[static_cast<std::size_t>(channel)] = id;
    Mix_Volume(channel, mixVolume(effectsVolume_));
    if (effectsPaused_) Mix_Pause(channel);
    return id;
}

int MixerAudio::channelOf(EffectId id) const {
    if (id == 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelIds_[static_cast<std::size_t>(ch)] == id) return Mix_Playing(ch) ? ch : -1;
    return -1;
}

bool MixerAudio::playing(EffectId id) const { return channelOf(id) >= 0; }

void MixerAudio::stopEffect(EffectId id) {
    const int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudio::stopAllEffects() { Mix_HaltChannel(-1); }

void MixerAudio::pauseAllEffects() {
    effectsPaused_ = true;
    Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
    effectsPaused_ = false;
    Mix_Resume(-1);
}

void MixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(-1, mixVolume(effectsVolume_));
}

}  // namespace desktop
