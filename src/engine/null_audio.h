#pragma once

#include <string>

#include "journal.h"
#include "services.h"

namespace eng {

/// Audio that plays nothing: the twin for tests and for a machine without a sound device. It
/// keeps the state a real device would (volumes, ids) and notes what would have played.
class NullAudio : public Audio {
public:
    explicit NullAudio(Journal* journal = nullptr) : journal_(journal) {}

    void playMusic(std::string_view file, bool) override {
        music_ = std::string(file);
        if (journal_) journal_->add("music", file);
    }
    void stopMusic() override { music_.clear(); }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float v) override { musicVolume_ = v; }
    float musicVolume() const override { return musicVolume_; }

    EffectId playEffect(std::string_view file, bool) override {
        if (journal_) journal_->add("sound", file);
        return ++lastId_;
    }
    void stopEffect(EffectId) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float v) override { effectsVolume_ = v; }
    float effectsVolume() const override { return effectsVolume_; }

    const std::string& music() const { return music_; }

private:
    Journal* journal_;
    std::string music_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    EffectId lastId_ = 0;
};

}  // namespace eng
