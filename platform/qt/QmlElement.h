#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/QmlSignalRelay.h"
#include "platform/ui/Element.h"

namespace platform {

// An element adapter onto a QML item: the element's state lives in the item's properties.
// A list row's adapters are bound again to the items of whichever delegate the row now shows.
class QmlElement : public virtual ui::Element {
public:
    explicit QmlElement(QQuickItem* item);
    QmlElement(const QmlElement&) = delete;
    QmlElement& operator=(const QmlElement&) = delete;

    // Moves the adapter onto another item (or none), keeping its handlers.
    void Bind(QQuickItem* item);
    QQuickItem* Item() const { return item_; }

    void SetActive(bool active) override;
    bool IsActive() const override;
    void SetScale(float scale) override;
    float Scale() const override;

protected:
    // Connects the adapter to the item it is bound to now: its signals and properties.
    virtual void OnBound() {}
    // Runs `run` on every raise of the item's signal `signature`, until the next Bind.
    void Relay(const char* signature, std::function<void()> run);

    void Write(const char* property, const QVariant& value);
    QVariant Read(const char* property) const;

private:
    QPointer<QQuickItem> item_;
    std::vector<std::unique_ptr<QmlSignalRelay>> relays_;
};

}  // namespace platform
