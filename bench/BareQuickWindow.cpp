// bare-quick-window: the peer of the app's start-up and idle measures, a Qt Quick window with a
// line of text and nothing else. Writes "first-frame NS" (wall clock, nanoseconds since 1970)
// when its first frame is on screen, then quits, or with --stay stays open until it is ended;
// --animate also keeps a small square moving, so that the window draws every frame.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kWindow = R"(
import QtQuick
import QtQuick.Window
Window {
    width: 540
    height: 960
    visible: true
    color: "#0B1620"
    Text { anchors.centerIn: parent; text: "Karaoke"; color: "white"; font.pixelSize: 40 }
    Rectangle {
        id: mover
        objectName: "mover"
        y: 20; width: 20; height: 20; visible: false; color: "white"
        NumberAnimation on x { running: mover.visible; from: 0; to: 500; duration: 2000; loops: Animation.Infinite }
    }
}
)";

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const bool animate = QCoreApplication::arguments().contains(QStringLiteral("--animate"));
    const bool stay = animate || QCoreApplication::arguments().contains(QStringLiteral("--stay"));
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kWindow, QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr) {
        std::fprintf(stderr, "bare-quick-window: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    if (animate) {
        if (auto* mover = window->findChild<QObject*>(QStringLiteral("mover")))
            mover->setProperty("visible", true);
    }
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [stay] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("first-frame %lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            if (!stay)
                QTimer::singleShot(0, &QCoreApplication::quit);
        },
        Qt::SingleShotConnection);
    return QGuiApplication::exec();
}
