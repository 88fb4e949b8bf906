#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/journal.h"
#include "engine/services.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace desktop {

/// Music and sound effects through SDL_mixer, from the files in the assets sounds folder. Effects
/// are loaded once by file name and kept; an effect's id names one playing of it, so stopping an
/// id whose channel has since gone to another sound stops nothing. Music and effects have their
/// own volume and their own pause. Every play is noted in the journal, if there is one, as the
/// silent twin notes it.
class MixerAudio : public eng::Audio {
public:
    /// Opens the default audio device. Returns nullptr, with `error` set, when there is none.
    static std::unique_ptr<MixerAudio> open(std::string soundsFolder, eng::Journal* journal, std::string* error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playMusic(std::string_view file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }

    EffectId playEffect(std::string_view file, bool loop = false) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    /// Whether the playing that `id` names is still sounding.
    bool playing(EffectId id) const;
    /// How long an effect lasts once decoded and trimmed of its silent ends; 0 if it cannot load.
    double effectSeconds(std::string_view file);

    static constexpr int kChannels = 32;

private:
    MixerAudio(std::string soundsFolder, eng::Journal* journal);
    Mix_Chunk* chunk(const std::string& file);
    void noteMissing(const std::string& file, const char* why);
    int channelOf(EffectId id) const;

    std::string folder_;
    eng::Journal* journal_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::set<std::string, std::less<>> missing_;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    /// The id of the playing last started on each channel.
    std::vector<EffectId> channelIds_;
    EffectId lastId_ = 0;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    bool effectsPaused_ = false;
};

}  // namespace desktop
