#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/QmlBindingCheck.h"
#include "platform/qt/QmlSignalRelay.h"
#include "platform/ui/Element.h"

namespace platform {

// An element adapter onto a QML item: the element's state lives in the item's properties.
// A list row's adapters are bound again to the items of whichever delegate the row now shows.
// An adapter without an item is a harmless stand-in: it keeps its handlers, writes go nowhere
// and reads give nothing; only an adapter not bound yet keeps whether it is shown, and hands
// that to its first item, so that a panel made later opens as the behaviour left it.
class QmlElement : public virtual ui::Element {
public:
    // `name` names the element in what `check` reports. The adapter starts without an item.
    QmlElement(std::string name, QmlBindingCheck& check);
    QmlElement(const QmlElement&) = delete;
    QmlElement& operator=(const QmlElement&) = delete;

    // Moves the adapter onto another item (or none), keeping its handlers, and checks that the
    // item has what the adapter uses.
    void Bind(QQuickItem* item);
    QQuickItem* Item() const { return item_; }
    const std::string& Name() const { return name_; }

    void SetActive(bool active) override;
    bool IsActive() const override;
    void SetScale(float scale) override;
    float Scale() const override;

protected:
    // Connects the adapter to the item it is bound to now, which is there: checks the
    // properties and functions it uses and relays the signals it follows.
    virtual void OnBound() {}
    // Runs `run` on every raise of the item's signal `signature`, until the next Bind.
    void Relay(const char* signature, std::function<void()> run);
    void NeedProperties(std::initializer_list<const char*> names);
    // Whether the item has them all.
    bool NeedFunctions(std::initializer_list<const char*> names);

    QmlBindingCheck& Check() const { return check_; }
    // Once bound to an item, also when it is bound to none now.
    bool EverBound() const { return everBound_; }

    void Write(const char* property, const QVariant& value);
    QVariant Read(const char* property) const;

private:
    std::string name_;
    QmlBindingCheck& check_;
    QPointer<QQuickItem> item_;
    std::vector<std::unique_ptr<QmlSignalRelay>> relays_;
    bool everBound_ = false;
    std::optional<bool> activeBeforeBind_;
};

}  // namespace platform
