#pragma once

#include <QObject>
#include <functional>

namespace platform {

// Runs a C++ function whenever a signal without arguments of a QML item is raised; QML
// signals have no C++ member to connect a lambda to.
class QmlSignalRelay : public QObject {
    Q_OBJECT

public:
    // Connects to the signal named like "clicked()" of `sender`; nothing runs when the sender
    // is missing or has no such signal.
    QmlSignalRelay(QObject* sender, const char* signature, std::function<void()> run);

public slots:
    void Relay();

private:
    std::function<void()> run_;
};

}  // namespace platform
