/*
 * Looks the signal up by its text at run time and connects it to the Relay slot through the
 * meta-object. Destroying the relay ends the connection, which is how QmlElement::Bind stops
 * following an item.
 */
#include "platform/qt/QmlSignalRelay.h"

#include <QMetaMethod>

namespace platform {

QmlSignalRelay::QmlSignalRelay(QObject* sender, const char* signature, std::function<void()> run)
    : run_(std::move(run)) {
    if (sender == nullptr)
        return;
    const QMetaObject* type = sender->metaObject();
    const int signal = type->indexOfSignal(signature);
    if (signal < 0)
        return;
    const int slot = metaObject()->indexOfSlot("Relay()");
    QObject::connect(sender, type->method(signal), this, metaObject()->method(slot));
}

void QmlSignalRelay::Relay() {
    if (run_)
        run_();
}

}  // namespace platform
