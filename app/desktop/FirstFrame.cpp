/*
 * Turns the window's repeating frame signal into a single call, using a shared record that carries
 * both the callback and the connection to cut.
 */
#include "app/desktop/FirstFrame.h"

#include <QQuickWindow>
#include <memory>

void AfterFirstFrame(QQuickWindow& window, std::function<void()> run) {
    struct Pending {
        std::function<void()> run;
        QMetaObject::Connection connection;
    };
    auto pending = std::make_shared<Pending>(Pending{std::move(run), {}});
    // Queued to the window's thread, where `pending` is only ever touched.
    pending->connection = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [pending] {
            if (!pending->run)
                return;
            QObject::disconnect(pending->connection);
            // Emptied before the call, so a report handled while `run` is still going finds
            // nothing to run.
            const auto run = std::move(pending->run);
            pending->run = nullptr;
            run();
        },
        Qt::QueuedConnection);
}
