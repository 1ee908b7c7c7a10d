/*
 * Forwards triggers and flags to functions of the bound QML item and reads flags back from the
 * item, keeping no copy.
 */
#include "platform/qt/QmlAnimator.h"

#include <QMetaObject>
#include <QVariantMap>

namespace platform {

void QmlAnimator::OnBound() {
    hasFunctions_ = NeedFunctions({"trigger", "setBool"});
    NeedProperties({"bools"});
}

void QmlAnimator::SetTrigger(const std::string& name) {
    if (!Callable())
        return;
    // Untyped parameters of QML functions are QVariants, so the arguments must be passed as such
    // for the call to match.
    QMetaObject::invokeMethod(Item(), "trigger", Q_ARG(QVariant, QString::fromStdString(name)));
}

void QmlAnimator::SetBool(const std::string& name, bool value) {
    if (!Callable())
        return;
    QMetaObject::invokeMethod(Item(), "setBool", Q_ARG(QVariant, QString::fromStdString(name)),
                              Q_ARG(QVariant, value));
}

bool QmlAnimator::Callable() const {
    return Item() != nullptr && hasFunctions_;
}

// A name missing from the map reads as false.
bool QmlAnimator::GetBool(const std::string& name) const {
    return Read("bools").toMap().value(QString::fromStdString(name)).toBool();
}

}  // namespace platform
