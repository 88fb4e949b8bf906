#pragma once

#include <functional>
#include <string>

#include "app/host.h"
#include "engine/journal.h"

namespace app {

struct Context;

/// Analytics that go nowhere but the journal and the debug log: nothing leaves the machine.
class JournalAnalytics : public Analytics {
public:
    explicit JournalAnalytics(eng::Journal& journal) : journal_(journal) {}
    void logEvent(std::string_view name) override;
    void setScreen(std::string_view screen, std::string_view className) override;

private:
    eng::Journal& journal_;
};

/// The host on a desktop. Nothing touches the network: ad requests go to the debug log;
/// banners, icon ads and interstitials show nothing; more-apps and the sponsor video show a
/// brief notice; a rewarded video is a three-second card of our own, after which the reward is
/// paid. Every call is noted in the journal under its method name.
class DesktopHost : public Host {
public:
    DesktopHost(eng::Journal& journal, std::string storeUrl) : journal_(journal), storeUrl_(std::move(storeUrl)) {}
    void attach(Context& ctx) { ctx_ = &ctx; }

    std::optional<std::string> call(std::string_view className, std::string_view method, std::string_view signature,
                                    const std::vector<HostArg>& args = {}) override;

    bool quitRequested() const { return quit_; }
    const std::string& storeUrl() const { return storeUrl_; }

    static constexpr const char* kNotAvailable = "Not available in this version";

private:
    void showNotice(std::string_view text);
    void playRewardedVideo();

    eng::Journal& journal_;
    std::string storeUrl_;
    Context* ctx_ = nullptr;
    bool quit_ = false;
};

}  // namespace app
