#include "app/desktop/DesktopHome.h"

#include "platform/qt/SpriteCanvasItem.h"

#include <QUrl>

#include <stdexcept>

#include "app/desktop/IconImages.h"
#include "platform/qt/QmlItems.h"
#include "shell/Api_Ads.h"
#include "shell/JavaReceiverAds.h"

namespace {

using scene::ElementKind;

std::string ActivityClass() {
    const Api_Ads::Host host;
    return host.playerPackage + "." + host.activityClass;
}

}  // namespace

std::vector<scene::SceneElement> DesktopHome::DesktopLayout() {
    std::vector<scene::SceneElement> layout = scene::HomeScene::Layout();
    const std::vector<scene::SceneElement> desktop = {
        {"Host/Toast", ElementKind::Label},
        {"Host/Banner", ElementKind::Element},
        {"Host/Interstitial", ElementKind::Element},
        {"Host/Interstitial/Close", ElementKind::Button},
        {"Host/Rewarded", ElementKind::Element},
        {"Host/Rewarded/Countdown", ElementKind::Label},
        {"Host/Rewarded/Close", ElementKind::Button},
        {"Host/Rating", ElementKind::Element},
        {"Host/Rating/Star5", ElementKind::Button},
        {"Host/Rating/Later", ElementKind::Button},
        {"Host/Rating/Rate", ElementKind::Button},
    };
    layout.insert(layout.end(), desktop.begin(), desktop.end());
    return layout;
}

DesktopHome::DesktopHome(Options options)
    : log_(options.log),
      resources_(options.resources),
      preferences_(options.data / "preferences.json", options.log),
      sound_(options.soundFont, options.log),
      player_(loop_, sound_, options.log),
      tweens_(loop_),
      messages_(loop_, options.log),
      microphone_(loop_, options.log),
      window_(LoadWindow(engine_)) {
    size_ = std::make_unique<WindowSize>(
        *window_, QString::fromStdString((options.data / "window.ini").string()));
    frames_ = std::make_unique<platform::QmlFrameDriver>(*window_, loop_);
    app_ = std::make_unique<platform::QtAppSettings>(*frames_, options.log);
    screen_ = std::make_unique<QmlScreen>(window_->contentItem(), DesktopLayout());
    host_ = std::make_unique<DesktopHost>(
        platform::QmlItems::Find(window_->contentItem(), QStringLiteral("Host")), messages_, loop_,
        ActivityClass(), JavaReceiverAds::kObjectName, options.log);
    scene_ = std::make_unique<scene::HomeScene>(
        screen_->Registry(),
        scene::HomeScene::Services{
            .loop = loop_,
            .resources = resources_,
            .preferences = preferences_,
            .log = options.log,
            .app = *app_,
            .tweens = tweens_,
            .player = player_,
            .hostMessages = messages_,
            .bridge = *host_,
            .addresses = *host_,
            .persistentData = options.data,
            .microphone = microphone_,
            .privacyPolicyPage = options.resources / scene::HomeScene::kPrivacyPolicyPage});
    frames_->OnInput([this] { scene_->UserActed(); });
    backRelay_ = std::make_unique<platform::QmlSignalRelay>(window_, "backPressed()",
                                                            [this] { scene_->Back().Press(); });
    window_->setProperty("phoneHost", options.phoneHost);
    host_->OnAppCovered([this](bool covered) { sound_.SetHeld(covered); });
}

void DesktopHome::Start() {
    scene_->Start();
    size_->Restore();
    window_->show();
    // Keys reach the screen only in the active window; a desktop without a window manager
    // would leave it inactive.
    window_->requestActivate();
}

std::string DesktopHome::LoadRest(std::function<void()> soundOpen) {
    sound_.Open([this, soundOpen = std::move(soundOpen)](bool loaded) {
        scene_->AttachSound(*sound_.Output());
        if (!loaded) {
            log_.Error("the SoundFont did not load");
            Api_Ads::showToast(kNoSoundFont);
        }
        if (soundOpen)
            soundOpen();
    });
    QMetaObject::invokeMethod(window_, "loadRest");
    return screen_->BindMissing();
}

QQuickWindow* DesktopHome::LoadWindow(QQmlApplicationEngine& engine) {
    engine.addImageProvider(IconImages::kProviderName, new IconImages);
    qmlRegisterType<platform::SpriteCanvasItem>("Karaoke.Sprites", 1, 0, "SpriteCanvas");
    engine.load(QUrl(QStringLiteral("qrc:/qml/Main.qml")));
    const auto roots = engine.rootObjects();
    auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
    if (window == nullptr)
        throw std::runtime_error("the screen design did not load");
    return window;
}
