/*
 * Reads and writes the item's properties by name through Write and Read, which do without an item.
 * Bind first ends the old item's relays, then hands over a kept visibility, then runs OnBound,
 * where subclasses check properties and add relays for the new item.
 */
#include "platform/qt/QmlElement.h"

namespace platform {

QmlElement::QmlElement(std::string name, QmlBindingCheck& check)
    : name_(std::move(name)), check_(check) {}

void QmlElement::Bind(QQuickItem* item) {
    relays_.clear();
    item_ = item;
    if (!item_)
        return;
    everBound_ = true;
    if (activeBeforeBind_)
        item_->setVisible(*activeBeforeBind_);
    activeBeforeBind_.reset();
    OnBound();
}

void QmlElement::SetActive(bool active) {
    if (!everBound_)
        activeBeforeBind_ = active;
    Write("visible", active);
}

// Qt reports "visible" as the effective state, so a bound element under a hidden parent reads as
// inactive even after SetActive(true).
bool QmlElement::IsActive() const {
    if (!item_ && activeBeforeBind_)
        return *activeBeforeBind_;
    return Read("visible").toBool();
}

void QmlElement::SetScale(float scale) {
    Write("scale", scale);
}

float QmlElement::Scale() const {
    return item_ ? static_cast<float>(item_->scale()) : 0.0f;
}

// Dereferences the item, so it needs one bound; OnBound runs only then.
void QmlElement::Relay(const char* signature, std::function<void()> run) {
    check_.Signal(name_, *item_, signature);
    relays_.push_back(std::make_unique<QmlSignalRelay>(item_.data(), signature, std::move(run)));
}

void QmlElement::NeedProperties(std::initializer_list<const char*> names) {
    check_.Properties(name_, *item_, names);
}

bool QmlElement::NeedFunctions(std::initializer_list<const char*> names) {
    return check_.Functions(name_, *item_, names);
}

void QmlElement::Write(const char* property, const QVariant& value) {
    if (item_)
        item_->setProperty(property, value);
}

QVariant QmlElement::Read(const char* property) const {
    return item_ ? item_->property(property) : QVariant();
}

}  // namespace platform
