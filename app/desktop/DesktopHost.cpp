/*
 * Turns the bridge calls of the app into QML function calls on the host layer. Call records a
 * method and passes it to Show, which picks the QML function by name or replies at once. The end
 * of a rewarded video comes back later as a QML signal, through a relay, to Reply. Open hands web
 * pages and the app's own local pages to the desktop and explains a refusal with a toast. The
 * layer is held weakly: once it is gone, QML calls are dropped, while replies still go out.
 */
#include "app/desktop/DesktopHost.h"

#include <QDesktopServices>
#include <QMetaObject>
#include <QUrl>

#include "platform/JavaException.h"
#include "platform/qt/QmlItems.h"

namespace {

// The words the host sends back for a rewarded video watched to the end, and closed early.
constexpr const char* kRewarded = "sukses";
constexpr const char* kNotRewarded = "closed";

// A desktop has programs for web pages and files; a phone's own addresses, such as the
// store's "market:", have none here.
bool IsWebPage(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Whether `file` lies in `folder`, links resolved, so that no setting opens another file.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    // A canonical path exists only for a file that is there, so a missing file counts as outside.
    // An empty folder, the constructor's default, holds no file at all.
    const auto canonicalFile = std::filesystem::canonical(file, error);
    if (error || folder.empty())
        return false;
    const auto canonicalFolder = std::filesystem::canonical(folder, error);
    if (error)
        return false;
    // With the folder /app/pages, the file /app/pages/help/a.html becomes help/a.html and is
    // inside, while /app/other/a.html becomes ../other/a.html and is not. Comparing path parts
    // instead of text also keeps /app/pages2 out.
    const auto relative = canonicalFile.lexically_relative(canonicalFolder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

DesktopHost::DesktopHost(QQuickItem* hostLayer, HostMessages& messages, platform::FrameLoop& loop,
                         std::string activityClass, std::string receiverObject, platform::Log& log,
                         std::filesystem::path ratingShownFile, std::filesystem::path pagesFolder)
    : layer_(hostLayer),
      messages_(messages),
      refs_(std::move(activityClass)),
      receiverObject_(std::move(receiverObject)),
      log_(log),
      interstitials_(loop),
      routines_(loop),
      ratings_(std::move(ratingShownFile)),
      pagesFolder_(std::move(pagesFolder)) {
    // These lambdas use the host's other members; relays_ is declared last and therefore destroyed
    // first.
    relays_.push_back(std::make_unique<platform::QmlSignalRelay>(
        hostLayer, "rewardWatched()", [this] { Reply("receiveOnRewardClosed", kRewarded); }));
    relays_.push_back(std::make_unique<platform::QmlSignalRelay>(
        hostLayer, "rewardSkipped()", [this] { Reply("receiveOnRewardClosed", kNotRewarded); }));
}

JavaBridge::Ref DesktopHost::FindClass(const std::string& className) {
    return refs_.FindClass(className);
}

JavaBridge::Ref DesktopHost::GetStaticObjectField(Ref javaClass, const std::string& field) {
    // The field's object is held in refs_ under a ref of its own, which Release lets go.
    return refs_.Hold(refs_.ActivityFieldOf(javaClass, field));
}

void DesktopHost::CallStatic(Ref javaClass, const std::string& method,
                             const std::vector<std::string>&) {
    refs_.CheckHeld(javaClass);
    // No static method is offered here, so a call that passes the check ends as Java ends one to a
    // missing method.
    throw JavaException("java.lang.NoSuchMethodException: static " + method);
}

void DesktopHost::Call(Ref object, const std::string& method,
                       const std::vector<std::string>& args) {
    refs_.CheckHeld(object);
    // Recorded before it is shown, so Calls() also lists the methods that Show does nothing for.
    calls_.push_back({method, args});
    Show(method, args);
}

void DesktopHost::OnAppCovered(std::function<void(bool covered)> covered) {
    relays_.push_back(std::make_unique<platform::QmlSignalRelay>(
        layer_, "appCoveredChanged()", [this, covered = std::move(covered)] {
            // The signal carries no value, so the state is read when it arrives; a layer that is
            // gone counts as not covering.
            covered(layer_ && layer_->property("appCovered").toBool());
        }));
}

void DesktopHost::Release(Ref ref) {
    refs_.Release(ref);
}

void DesktopHost::Open(const std::string& address) {
    const QUrl url(QString::fromStdString(address));
    // A local file outside the pages folder is refused here, before the desktop sees it. What
    // remains for the next branch is addresses that are neither web pages nor local files, such as
    // "market:" ones.
    if (url.isLocalFile() && !Opens(url)) {
        log_.Warning("not one of the app's pages, not opened: " + address);
        Invoke("showToast", QString::fromStdString("No program here opens " + address));
    } else if (!Opens(url)) {
        log_.Warning("no program opens " + address);
        Invoke("showToast", QString::fromStdString("This page opens on the phone: " + address));
    } else if (!QDesktopServices::openUrl(url)) {
        log_.Warning("no program opens " + address);
        Invoke("showToast", QString::fromStdString("No program here opens " + address));
    }
}

bool DesktopHost::Opens(const QUrl& url) const {
    if (IsWebPage(url))
        return true;
    return url.isLocalFile() &&
           IsInside(std::filesystem::path(url.toLocalFile().toStdString()), pagesFolder_);
}

void DesktopHost::Show(const std::string& method, const std::vector<std::string>& args) {
    // A call without arguments still gives the toast an empty text.
    const QString first = args.empty() ? QString() : QString::fromStdString(args.front());
    if (method == "showToast") {
        Invoke("showToast", first);
    } else if (method == "showInterstitialsAD" || method == "showHouseAdsInterstitial" ||
               method == "showInterstitialsCP") {
        ShowInterstitial();
    } else if (method == "showBannersADBottom" || method == "showBannersAD") {
        Invoke("showBanner", false);
    } else if (method == "showBannersADTop") {
        Invoke("showBanner", true);
    } else if (method == "hideBannersAD") {
        Invoke("hideBanner");
    } else if (method == "createRewardVideo") {
        // The placeholder video is ready at once.
        Reply("receiveOnRewardLoaded", "");
    } else if (method == "showRewardVideo") {
        // No reply yet: it follows when the layer signals rewardWatched or rewardSkipped.
        Invoke("showRewarded", kRewardedSeconds);
    } else if (method == "showRateUsDialog" || method == "showRateUsDialogGame") {
        if (ratings_.Allow())
            Invoke("showRating");
    } else if (method == "requestDataApp") {
        Reply("receiveOnDataApp", "");
    } else if (method == "openApplicationPlayStore" || method == "openPrivacyURL" ||
               method == "moreAppOnApplicationPlayStore" ||
               method == "showHouseAdsMoreGameDialog") {
        Invoke("showToast", QStringLiteral("This page opens on the phone."));
    }
    // The rest (advert loading, vibration, readiness checks) has nothing to show here.
}

void DesktopHost::ShowInterstitial() {
    if (!interstitials_.Allow())
        return;
    Invoke("showInterstitial");
    // A phone's interstitial stays until the user closes it.
    if (layer_ && !layer_->property("phoneHost").toBool())
        routines_.Start("cardTime", CardTime());
}

platform::Routine DesktopHost::CardTime() {
    platform::FrameLoop& loop = routines_.Loop();
    double shown = 0.0;
    // Time is added up frame by frame. A card seen for 1.5 seconds, hidden for 10 and seen for 2.5
    // more closes after 4 seconds shown, 14 after it was asked for.
    double last = loop.Now();
    while (shown < kCardSeconds) {
        co_await platform::NextFrame{};
        // Looked up again after each wait, since the layer or the card may have gone in the
        // meantime.
        QQuickItem* card =
            layer_ ? platform::QmlItems::Find(layer_, QStringLiteral("Host/Interstitial"))
                   : nullptr;
        if (card == nullptr || !card->property("asked").toBool())
            co_return;
        // Its seconds count only while it is on screen, not while it waits for a tutorial.
        if (card->isVisible())
            shown += loop.Now() - last;
        // Moved on for a hidden card too; otherwise the whole hidden time would be added at the
        // first visible frame.
        last = loop.Now();
        // After 1.5 of 4 seconds this is 0.375. The last frame may take it slightly above 1.
        card->setProperty("progress", shown / kCardSeconds);
    }
    Invoke("closeInterstitial");
}

void DesktopHost::Invoke(const char* function, const QVariant& argument) {
    if (!layer_)
        return;
    // An invalid variant, the default, means a function without parameters. False or an empty
    // string is still a valid variant and is passed on.
    if (argument.isValid()) {
        QMetaObject::invokeMethod(layer_, function, Q_ARG(QVariant, argument));
    } else {
        QMetaObject::invokeMethod(layer_, function);
    }
}

void DesktopHost::Reply(const std::string& method, const std::string& message) {
    messages_.Send(receiverObject_, method, message);
}
