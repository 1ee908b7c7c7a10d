/*
 * Passes the app's requests to the Android activity by method name, with string arguments, over
 * the Java bridge. Such a request goes through CallHost or CallHostWithBanner into WithActivity,
 * which traces it, finds the activity and makes the call. Failures that arrive as standard
 * exceptions are logged there and go no further, so callers are not told whether the host acted.
 * OnClickRateUs is the exception: it opens an address and does not touch the bridge.
 */
#include "shell/Api_Ads.h"

#include <exception>
#include <string_view>
#include <utility>

#include "platform/JavaException.h"
#include "shell/TraceLog.h"

namespace shell {

namespace {

constexpr std::string_view kActivityField = "currentActivity";

// Holds a bridge reference and lets go of it on every way out.
class HeldRef {
public:
    // Takes over the reference: the caller must not release it as well. Copying is ruled out
    // because two holders would release the same reference twice.
    HeldRef(JavaBridge& bridge, JavaBridge::Ref ref) : bridge_(bridge), ref_(ref) {}
    HeldRef(const HeldRef&) = delete;
    HeldRef& operator=(const HeldRef&) = delete;
    ~HeldRef() { bridge_.Release(ref_); }
    JavaBridge::Ref Get() const { return ref_; }

private:
    JavaBridge& bridge_;
    JavaBridge::Ref ref_;
};

std::string VibrateDuration(Api_Ads::TypeVibrate type) {
    switch (type) {
        case Api_Ads::TypeVibrate::Medium:
            return "240";
        case Api_Ads::TypeVibrate::Weight:
            return "360";
        // Light and any value outside the enum share the shortest duration.
        default:
            return "140";
    }
}

std::string VibrateName(Api_Ads::TypeVibrate type) {
    switch (type) {
        case Api_Ads::TypeVibrate::Light:
            return "Light";
        case Api_Ads::TypeVibrate::Medium:
            return "Medium";
        case Api_Ads::TypeVibrate::Weight:
            return "Weight";
    }
    // Reached for a value outside the enum, which is traced as its number: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

// An enum variable can hold a number that none of its names has, so the range is tested on the
// number itself.
bool IsKnownBanner(Api_Ads::TypeBanner type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value <= 2;
}

}  // namespace

Api_Ads::Api_Ads(JavaBridge& bridge, platform::Log& log, AddressOpener& opener, Host host)
    : bridge_(bridge), log_(log), opener_(opener), host_(std::move(host)) {}

Api_Ads::Api_Ads(JavaBridge& bridge, platform::Log& log, AddressOpener& opener)
    : Api_Ads(bridge, log, opener, Host{}) {}

// Joins the chosen package and the class name with a dot: "com.example.app" and "Main" give
// "com.example.app.Main".
std::string Api_Ads::ActivityClassName() const {
    const auto& package =
        host_.usePlayerPackage ? host_.playerPackage : host_.applicationIdentifier;
    return package + "." + host_.activityClass;
}

void Api_Ads::WithActivity(const std::string& trace,
                           const std::function<void(JavaBridge::Ref activity)>& use) {
    // Traced before the lookup, so a request leaves its trace even when the activity cannot be
    // reached.
    TraceLog::Log(trace);
    try {
        // The class is held until the activity has been released, since the holders end in reverse
        // order, also when `use` throws.
        const HeldRef activityClass(bridge_, bridge_.FindClass(ActivityClassName()));
        const HeldRef activity(bridge_, bridge_.GetStaticObjectField(activityClass.Get(),
                                                                     std::string(kActivityField)));
        // A zero reference means that no activity is there. Throwing sends this case to the same
        // log line as a failed lookup.
        if (activity.Get() == 0)
            throw JavaException("The host activity is not available");
        // The reference is valid only during this call; `use` must not keep it.
        use(activity.Get());
    } catch (const std::exception& failure) {
        log_.Error(failure.what());
    }
}

void Api_Ads::CallHost(const std::string& trace, const std::string& method,
                       const std::vector<std::string>& args) {
    // Capturing by reference is sound because WithActivity runs the function before it returns.
    WithActivity(trace, [&](JavaBridge::Ref activity) { bridge_.Call(activity, method, args); });
}

void Api_Ads::CallHostWithBanner(const std::string& trace, const std::string& method,
                                 TypeBanner type) {
    // An unknown type still reaches for the activity, but asks the host for nothing.
    WithActivity(trace, [&](JavaBridge::Ref activity) {
        if (!IsKnownBanner(type))
            return;
        // The banner type travels as its number in text, so the value 2 is sent as "2".
        bridge_.Call(activity, method, {std::to_string(static_cast<std::int32_t>(type))});
    });
}

void Api_Ads::showToast(const std::string& msg) {
    CallHost("showToast " + msg, "showToast", {msg});
}

void Api_Ads::InterstitialShowad() {
    CallHost("Show Interstitials", "showInterstitialsAD");
}

void Api_Ads::BannerShowadBottom(TypeBanner type) {
    CallHostWithBanner("Show Banners Bottom", "showBannersADBottom", type);
}

void Api_Ads::BannerShowadTop(TypeBanner type) {
    CallHostWithBanner("Show Banners Top", "showBannersADTop", type);
}

void Api_Ads::BannerHidead() {
    CallHost("Hide Banners", "hideBannersAD");
}

void Api_Ads::showBannersAD() {
    CallHost("Show showBannersAD", "showBannersAD");
}

void Api_Ads::createRewardVideo() {
    CallHost("createRewardVideo", "createRewardVideo");
}

void Api_Ads::showRewardVideo() {
    // Cleared before the host is asked, so it stays false even when the call fails, and one
    // readiness does not serve for two showings.
    isRewardReady = false;
    CallHost("showRewardVideo", "showRewardVideo");
}

void Api_Ads::createHouseAdsInterstitial() {
    CallHost("createHouseAdsInterstitial", "createHouseAdsInterstitial");
}

void Api_Ads::showHouseAdsInterstitial() {
    CallHost("showHouseAdsInterstitial", "showHouseAdsInterstitial");
}

void Api_Ads::requestDataApp() {
    CallHost("requestDataApp", "requestDataApp");
}

void Api_Ads::showRateUsDialog() {
    CallHost("Show showRateUsDialog Api Ads", "showRateUsDialog");
}

void Api_Ads::showRateUsDialogGame() {
    CallHost("Show showRateUsDialogGame Api Ads", "showRateUsDialogGame");
}

void Api_Ads::Vibrate(TypeVibrate type) {
    // For Medium the trace reads "Vibrate Medium" and the host receives "240".
    CallHost("Vibrate " + VibrateName(type), "Vibrate", {VibrateDuration(type)});
}

void Api_Ads::openApplicationPlayStore() {
    CallHost("openApplicationPlayStore", "openApplicationPlayStore");
}

void Api_Ads::openPrivacyURL() {
    CallHost("openPrivacyURL", "openPrivacyURL");
}

void Api_Ads::moreAppOnApplicationPlayStore() {
    CallHost("moreAppOnApplicationPlayStore", "moreAppOnApplicationPlayStore");
}

void Api_Ads::showHouseAdsMoreGameDialog() {
    CallHost("showHouseAdsMoreGameDialog", "showHouseAdsMoreGameDialog");
}

void Api_Ads::checkVideoRewardReady() {
    CallHost("checkVideoRewardReady", "checkVideoRewardReady");
}

void Api_Ads::createInterstitialsCP() {
    CallHost("createInterstitialsCP", "createInterstitialsCP");
}

void Api_Ads::showInterstitialsCP() {
    CallHost("Show Interstitials CP", "showInterstitialsCP");
}

void Api_Ads::OnClickRateUs() {
    // A market: address is opened by the store app on Android, so no activity is needed here.
    opener_.Open("market://details?id=" + host_.applicationIdentifier);
}

}  // namespace shell
