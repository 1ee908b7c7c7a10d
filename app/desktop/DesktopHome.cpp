/*
 * Sets up the home scene on the window's QML items and connects the back signal and the shortcut
 * keys to it. The screen is built from the scene's own layout followed by the host layer's
 * elements. The scene works through that screen's registry, and LoadRest later binds what was not
 * there at first.
 */
#include "app/desktop/DesktopHome.h"

#include <QMetaObject>

#include "platform/qt/QmlItems.h"

namespace {

using scene::ElementKind;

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

// The header's member order matters here: the scene needs the screen's registry, and the keys need
// the finished scene.
DesktopHome::DesktopHome(QQuickWindow& window, scene::HomeScene::Services services)
    : window_(window),
      screen_(window.contentItem(), DesktopLayout()),
      scene_(screen_.Registry(), std::move(services)),
      backRelay_(&window, "backPressed()", [this] { scene_.Back().Press(); }),
      keys_(window, platform::QmlItems::Find(window.contentItem(), QStringLiteral("Host")),
            scene_.Keys()) {}

std::string DesktopHome::LoadRest() {
    // The QML makes its remaining items first, so that the binding after it can find them.
    QMetaObject::invokeMethod(&window_, "loadRest");
    return screen_.BindMissing();
}
