#include "shell/G_StartLoading.h"

#include "platform/Counting.h"

namespace shell {

G_StartLoading::G_StartLoading(platform::FrameLoop& loop, platform::KeyValueStore& preferences,
                               platform::SceneLoader& scenes, AppHost& host)
    : loop_(loop), preferences_(preferences), scenes_(scenes), host_(host), routines_(loop) {}

G_StartLoading::~G_StartLoading() {
    loop_.RemoveUpdate(update_);
}

void G_StartLoading::Start() {
    appOpen = platform::OneMore(preferences_.GetInt(kLaunchCountKey));
    update_ = loop_.AddUpdate([this](double frameSeconds) { Update(frameSeconds); }, 0,
                              [this] { return IsFilling(); });
    routines_.Start("jedawaktu", jedawaktu());
    routines_.Start("OpenScene", OpenScene());
}

void G_StartLoading::Update(double frameSeconds) {
    if (!IsFilling())
        return;
    currentAmount += speed * static_cast<float>(frameSeconds);
    if (currentAmount >= 100.0f)
        isFinisLoading = true;
    // A last step past 100 overfills the bar, which shows it full.
    LoadingBar->SetFillAmount(currentAmount / 100.0f);
}

platform::Routine G_StartLoading::jedawaktu() {
    preferences_.SetInt(kRateUsDueKey, 1);
    preferences_.SetInt(kLaunchCountKey, appOpen);
    // The bottom banner is loaded and hidden at once, so that it is ready when a scene shows it.
    host_.BannerShowadBottom(AppHost::TypeBanner::TYPE_BANNER);
    host_.BannerHidead();
    host_.createRewardVideo();
    host_.createHouseAdsInterstitial();
    host_.requestDataApp();
    co_return;
}

platform::Routine G_StartLoading::OpenScene() {
    const platform::SceneLoader::Load operation = scenes_.LoadInBackground(TujuanScene);
    // The bar alone decides when the scene may come; the load's own progress is not asked.
    do {
        co_await platform::NextFrame{};
    } while (!isFinisLoading);
    routines_.Start("loaded", loaded(operation));
}

platform::Routine G_StartLoading::loaded(platform::SceneLoader::Load operation) {
    co_await platform::WaitSeconds{kReleaseDelaySeconds};
    if (appOpen > 0 && appOpen % 2 == 0)
        host_.showHouseAdsInterstitial();
    scenes_.Release(operation);
}

}  // namespace shell
