#include "app/desktop/DesktopApp.h"

#include <QQmlComponent>
#include <QStandardPaths>
#include <QUrl>
#include <stdexcept>

#include "app/desktop/FirstFrame.h"
#include "app/desktop/IconImages.h"
#include "platform/qt/QmlItems.h"
#include "platform/qt/SpriteCanvasItem.h"
#include "shell/Api_Ads.h"

using shell::Api_Ads;
using shell::JavaReceiverAds;

namespace {

// The QML Loader of the home screen, and its statuses once the screen is made or could not be.
const QString kHomeLoader = QStringLiteral("Scene/Home");
constexpr int kLoaderReady = 1;
constexpr int kLoaderError = 3;

std::string ActivityClass() {
    const Api_Ads::Host host;
    return host.playerPackage + "." + host.activityClass;
}

std::string Missing(const std::string& names) {
    return "the screen design has no item named " + names;
}

// The user's music folder, where exported takes go first; the home folder where there is none.
std::filesystem::path MusicFolder() {
    const std::filesystem::path music =
        QStandardPaths::writableLocation(QStandardPaths::MusicLocation).toStdString();
    std::error_code error;
    if (!music.empty() && std::filesystem::is_directory(music, error))
        return music;
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString();
}

}  // namespace

DesktopApp::DesktopApp(Options options)
    : log_(options.log),
      data_(options.data),
      songFolders_(options.songFolders),
      resources_(options.resources),
      preferences_(options.data / "preferences.json", options.log),
      sound_(options.soundFont, options.log),
      player_(loop_, sound_, options.log),
      tweens_(loop_),
      messages_(loop_, options.log),
      microphone_(loop_, options.log),
      window_(LoadWindow(engine_)),
      screenSleep_(options.log),
      scenes_(loop_, options.log) {
    size_ = std::make_unique<WindowSize>(
        *window_, QString::fromStdString((options.data / "window.ini").string()));
    // Until the window has drawn a few frames, they are taken to come at the usual 60 Hz.
    presentation_ = std::make_unique<platform::QuickFramePresentation>(*window_, 1.0 / 60.0);
    frames_ = std::make_unique<platform::QmlFrameDriver>(*window_, loop_, options.log);
    player_.SetHeardSource([this]() -> std::optional<platform::HeardFrame::Heard> {
        if (auto* audio = sound_.Output())
            return platform::HeardFrame::Of(*audio, *presentation_);
        return std::nullopt;
    });
    app_ = std::make_unique<platform::QtAppSettings>(*frames_, screenSleep_);
    host_ = std::make_unique<DesktopHost>(
        platform::QmlItems::Find(window_->contentItem(), QStringLiteral("Host")), messages_, loop_,
        ActivityClass(), JavaReceiverAds::kObjectName, options.log, options.data / kRatingShownFile,
        resources_.Folder());
    link_ = std::make_unique<scene::HostLink>(*host_, *host_, messages_, options.log);
    frames_->OnInput([this] {
        if (home_)
            home_->Scene().UserActed();
    });
    window_->setProperty("phoneHost", options.phoneHost);
    host_->OnAppCovered([this](bool covered) { sound_.SetHeld(covered); });

    loadingScreen_ =
        std::make_unique<QmlScreen>(window_->contentItem(), scene::LoadingScene::Layout());
    if (const std::string missing = loadingScreen_->BindMissing(); !missing.empty())
        throw std::runtime_error(Missing(missing));
    scenes_.Add(
        "Home",
        {.make = [this](platform::FrameSceneLoader::Made made) { MakeHome(std::move(made)); },
         .show = [this] { ShowHome(); }});
    loading_ = std::make_unique<scene::LoadingScene>(
        loadingScreen_->Registry(), scene::LoadingScene::Services{.loop = loop_,
                                                                  .preferences = preferences_,
                                                                  .scenes = scenes_,
                                                                  .screen = screenSleep_,
                                                                  .host = link_->Ads(),
                                                                  .persistentData = data_,
                                                                  .log = log_});
}

void DesktopApp::Start(Moments moments) {
    moments_ = std::move(moments);
    size_->Restore();
    window_->show();
    // Keys reach the screen only in the active window; a desktop without a window manager
    // would leave it inactive.
    window_->requestActivate();
    // The loading scene starts once it is on screen, so that its first frame waits for
    // nothing of the road; the sound opens, and the host's dialogs are made, while the bar
    // fills.
    AfterFirstFrame(*window_, [this] {
        loading_->Start();
        OpenSound();
        QMetaObject::invokeMethod(window_.get(), "loadDialogs");
    });
}

void DesktopApp::OpenSound() {
    sound_.Open([this](bool loaded) {
        if (!loaded)
            log_.Error("the SoundFont did not load");
        if (home_)
            AttachSound();
        ReadyWhenDue();
    });
}

void DesktopApp::AttachSound() {
    scene::HomeScene& scene = home_->Scene();
    scene.AttachSound(*sound_.Output());
    scene.Setup().SoundFontLoaded(sound_.SoundFont(), sound_.SoundFontLoaded());
    scene.Setup().SoundOutput(!sound_.Output()->UsingSilentClock());
}

void DesktopApp::MakeHome(platform::FrameSceneLoader::Made made) {
    homeMade_ = std::move(made);
    QQuickItem* loader = platform::QmlItems::Find(window_->contentItem(), kHomeLoader);
    if (loader == nullptr) {
        moments_.failed(Missing(kHomeLoader.toStdString()));
        return;
    }
    homeLoader_ = std::make_unique<platform::QmlSignalRelay>(
        loader, "statusChanged()", [this, loader] { HomeLoaderChanged(*loader); });
    QMetaObject::invokeMethod(window_.get(), "loadHome");
}

void DesktopApp::HomeLoaderChanged(const QQuickItem& loader) {
    const int status = loader.property("status").toInt();
    if (status == kLoaderError) {
        moments_.failed("the home screen could not be made");
        return;
    }
    if (status != kLoaderReady || home_)
        return;
    saveDialog_ = std::make_unique<DesktopSaveDialog>(*window_);
    home_ = std::make_unique<DesktopHome>(
        *window_,
        scene::HomeScene::Services{
            .loop = loop_,
            .resources = resources_,
            .preferences = preferences_,
            .log = log_,
            .app = *app_,
            .tweens = tweens_,
            .player = player_,
            .host = link_->Ads(),
            .receiver = link_->Receiver(),
            .addresses = *host_,
            .persistentData = data_,
            .microphone = microphone_,
            .saveDialog = *saveDialog_,
            .privacyPolicyPage = resources_.Folder() / scene::HomeScene::kPrivacyPolicyPage,
            .exports = {.soundFont = sound_.SoundFont(), .musicFolder = MusicFolder()}});
    if (sound_.IsOpen())
        AttachSound();
    home_->Scene().askForFolder = [this] { AskForFolder(); };
    // The home scene is made once its songs are read too, so that its first frame lists them.
    home_->Scene().ReadCatalogue([this] { homeMade_(); });
}

void DesktopApp::AskForFolder() {
    if (!folderDialog_)
        folderDialog_ = std::make_unique<DesktopFolderDialog>(*window_);
    const bool asked = folderDialog_->Ask(
        QObject::tr("Add a song folder").toStdString(), MusicFolder(),
        [this](const std::string& folder) { home_->Scene().OwnSongs().AddFolder(folder); });
    if (!asked)
        log_.Error(Missing("SongFolderDialog"));
}

void DesktopApp::ShowHome() {
    loading_.reset();
    loadingScreen_.reset();
    QMetaObject::invokeMethod(window_.get(), "showHome");
    callsBeforeHome_ = host_->Calls().size();
    home_->Start();
    for (const std::string& folder : songFolders_)
        home_->Scene().OwnSongs().AddFolder(folder);
    AfterFirstFrame(*window_, [this] {
        if (moments_.homeFrame)
            moments_.homeFrame();
        if (const std::string missing = home_->LoadRest(); !missing.empty()) {
            moments_.failed(Missing(missing));
            return;
        }
        restLoaded_ = true;
        ReadyWhenDue();
    });
}

// Called when the sound has opened and when the rest of the panels are loaded. The earlier call
// returns without effect, the later one reports, and readyTold_ prevents a second report.
void DesktopApp::ReadyWhenDue() {
    if (readyTold_ || !restLoaded_ || !sound_.IsOpen())
        return;
    readyTold_ = true;
    if (moments_.ready)
        moments_.ready();
}

std::unique_ptr<QQuickWindow> DesktopApp::LoadWindow(QQmlEngine& engine) {
    engine.addImageProvider(IconImages::kProviderName, new IconImages);
    qmlRegisterType<platform::SpriteCanvasItem>("Karaoke.Sprites", 1, 0, "SpriteCanvas");
    // A plain engine and component: the application engine's translation lookup and file
    // selectors cost the first frame and serve nothing here.
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qml/Main.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (root == nullptr)
        throw std::runtime_error("the screen design did not load: " +
                                 component.errorString().toStdString());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr)
        throw std::runtime_error("the screen design did not load");
    root.release();
    return std::unique_ptr<QQuickWindow>(window);
}
