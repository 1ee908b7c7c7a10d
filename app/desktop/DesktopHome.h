#pragma once

#include <QQuickWindow>
#include <string>
#include <vector>

#include "app/desktop/DesktopKeys.h"
#include "app/desktop/QmlScreen.h"
#include "app/scene/HomeScene.h"
#include "platform/qt/QmlSignalRelay.h"

// The home scene in the app's window: an adapter under every element name of the scene's
// wiring, on the items of the home screen and of the host layer, and the scene's components
// on them. Made once the home screen's items are, and held back until it is on screen.
class DesktopHome {
public:
    // The elements of the desktop host activity, beside the scene's own.
    static std::vector<scene::SceneElement> DesktopLayout();

    DesktopHome(QQuickWindow& window, scene::HomeScene::Services services);
    DesktopHome(const DesktopHome&) = delete;
    DesktopHome& operator=(const DesktopHome&) = delete;

    // The scene's start, once the home screen is on screen.
    void Start() { scene_.Start(); }
    // Makes the panels that are not on screen at start; run once the song list is on screen.
    // The names of the elements the screen design lacks, or nothing when it has them all.
    std::string LoadRest();

    QmlScreen& Screen() { return screen_; }
    scene::HomeScene& Scene() { return scene_; }

private:
    QQuickWindow& window_;
    QmlScreen screen_;
    scene::HomeScene scene_;
    platform::QmlSignalRelay backRelay_;
    DesktopKeys keys_;
};
