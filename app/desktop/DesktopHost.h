#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AddressOpener.h"
#include "platform/HostMessages.h"
#include "platform/HostRefs.h"
#include "platform/JavaBridge.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/qt/QmlSignalRelay.h"
#include "shell/InterstitialSpacing.h"
#include "shell/RatingQuota.h"

// The host activity on the desktop: it answers the bridge for the activity class and shows
// what a phone's host would, on the QML host layer: toasts, a banner strip, an interstitial
// placeholder, a rewarded video placeholder and the rating dialog. It answers through the
// host messages to the app's receiver object, as the phone's host does.
class DesktopHost : public JavaBridge, public AddressOpener {
public:
    struct HostCall {
        std::string method;
        std::vector<std::string> args;
    };

    // How long the rewarded video placeholder runs.
    static constexpr int kRewardedSeconds = 5;
    // How long the desktop's interstitial card stays on screen before it goes by itself.
    static constexpr double kCardSeconds = 4.0;

    // Interstitials are spaced, and the desktop's card timed, on the loop's clock
    // (InterstitialSpacing); the rating dialog
    // shows at most once a gap of days (RatingQuota), noted in `ratingShownFile`. Web pages
    // open in the desktop's browser; of local files only the app's own pages in `pagesFolder`.
    DesktopHost(QQuickItem* hostLayer, HostMessages& messages, platform::FrameLoop& loop,
                std::string activityClass, std::string receiverObject, platform::Log& log,
                std::filesystem::path ratingShownFile, std::filesystem::path pagesFolder = {});

    Ref FindClass(const std::string& className) override;
    Ref GetStaticObjectField(Ref javaClass, const std::string& field) override;
    void CallStatic(Ref javaClass, const std::string& method,
                    const std::vector<std::string>& args) override;
    void Call(Ref object, const std::string& method, const std::vector<std::string>& args) override;
    void Release(Ref ref) override;
    void Open(const std::string& address) override;

    // The host methods the app called, in order.
    const std::vector<HostCall>& Calls() const { return calls_; }
    // Told when a phone's full-screen advert starts or stops covering the app.
    void OnAppCovered(std::function<void(bool covered)> covered);

private:
    // A web page, or a local file among the app's own pages.
    bool Opens(const QUrl& url) const;
    void Show(const std::string& method, const std::vector<std::string>& args);
    void ShowInterstitial();
    // Counts the card's time on screen, telling the card, and closes it when it is up; ends at
    // once when the card is closed before.
    platform::Routine CardTime();
    void Invoke(const char* function, const QVariant& argument = {});
    void Reply(const std::string& method, const std::string& message);

    QPointer<QQuickItem> layer_;
    HostMessages& messages_;
    HostRefs refs_;
    std::string receiverObject_;
    platform::Log& log_;
    std::vector<HostCall> calls_;
    shell::InterstitialSpacing interstitials_;
    platform::Routines routines_;
    shell::RatingQuota ratings_;
    std::filesystem::path pagesFolder_;
    std::vector<std::unique_ptr<platform::QmlSignalRelay>> relays_;
};
