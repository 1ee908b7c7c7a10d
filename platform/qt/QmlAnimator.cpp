#include "platform/qt/QmlAnimator.h"

#include <QMetaObject>
#include <QVariantMap>

namespace platform {

void QmlAnimator::OnBound() {
    NeedFunctions({"trigger", "setBool"});
    NeedProperties({"bools"});
}

void QmlAnimator::SetTrigger(const std::string& name) {
    if (Item() == nullptr)
        return;
    QMetaObject::invokeMethod(Item(), "trigger", Q_ARG(QVariant, QString::fromStdString(name)));
}

void QmlAnimator::SetBool(const std::string& name, bool value) {
    if (Item() == nullptr)
        return;
    QMetaObject::invokeMethod(Item(), "setBool", Q_ARG(QVariant, QString::fromStdString(name)),
                              Q_ARG(QVariant, value));
}

bool QmlAnimator::GetBool(const std::string& name) const {
    return Read("bools").toMap().value(QString::fromStdString(name)).toBool();
}

}  // namespace platform
