// bare-quick-window: the peer of the app's start-up and idle measures, a Qt Quick window with a
// line of text and nothing else. Writes "first-frame NS" (wall clock, nanoseconds since 1970)
// when its first frame is on screen, then quits, or with --stay stays open until it is ended;
// --animate also keeps a small square moving, so that the window draws every frame;
// --rectangles N keeps N small translucent rectangles drifting and turning all over it, the peer
// of an animated background of N elements, moved by a clock of --fps F ticks a second (by
// default 60); --size W H makes the window W x H pixels (by default 540 x 960).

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
    Timer {
        id: clock
        objectName: "clock"
        property real time: 0
        interval: 16
        repeat: true
        running: drifters.count > 0
        onTriggered: time += interval / 1000
    }
    Repeater {
        id: drifters
        objectName: "drifters"
        model: 0
        Rectangle {
            required property int index
            width: 12 + index % 5 * 4; height: width; radius: width / 2
            color: "#80FFFFFF"
            x: (index * 131 + clock.time * (40 + index % 7 * 10)) % (parent.width + 20) - 20
            y: (index * 97 + clock.time * (30 + index % 5 * 12)) % (parent.height + 20) - 20
            rotation: clock.time * (20 + index % 9 * 8)
        }
    }
}
)";

// The value `offset` places after `option` on the command line, or 0.
int Count(const char* option, int offset = 1) {
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QString::fromLatin1(option));
    return at >= 0 && at + offset < arguments.size() ? arguments[at + offset].toInt() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const bool animate = QCoreApplication::arguments().contains(QStringLiteral("--animate"));
    const int rectangles = Count("--rectangles");
    const bool stay = animate || rectangles > 0 ||
                      QCoreApplication::arguments().contains(QStringLiteral("--stay"));
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kWindow, QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr) {
        std::fprintf(stderr, "bare-quick-window: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    if (Count("--size") > 0 && Count("--size", 2) > 0)
        window->resize(Count("--size"), Count("--size", 2));
    if (animate) {
        if (auto* mover = window->findChild<QObject*>(QStringLiteral("mover")))
            mover->setProperty("visible", true);
    }
    if (auto* drifters = window->findChild<QObject*>(QStringLiteral("drifters")))
        drifters->setProperty("model", rectangles);
    if (auto* clock = window->findChild<QObject*>(QStringLiteral("clock"));
        clock && Count("--fps") > 0)
        clock->setProperty("interval", 1000 / Count("--fps"));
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
