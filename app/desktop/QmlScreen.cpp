/*
 * Connects a scene's layout to the QML items that show it. Every layout element gets an adapter at
 * construction, whether or not its item exists yet; BindMissing can be called again later to bind
 * those whose items have appeared since. List rows have no entry of their own: Names and Find work
 * them out from the rows the list shows at the time of the call. entries_ owns the adapters and
 * registry_ is given references to them, so an entry must stay as long as the registry is used.
 */
#include "app/desktop/QmlScreen.h"

#include "platform/qt/QmlAnimator.h"
#include "platform/qt/QmlButton.h"
#include "platform/qt/QmlImage.h"
#include "platform/qt/QmlItems.h"
#include "platform/qt/QmlLabel.h"
#include "platform/qt/QmlListView.h"
#include "platform/qt/QmlSlider.h"
#include "platform/qt/QmlSpriteCanvas.h"
#include "platform/qt/QmlTextInput.h"

namespace {

using scene::ElementKind;

}  // namespace

// Element names are expected to be unique, since entries_ keeps one adapter for each name.
QmlScreen::QmlScreen(QQuickItem* root, const std::vector<scene::SceneElement>& layout)
    : root_(root), paths_(layout) {
    QSet<QString> names;
    for (const auto& element : layout)
        names.insert(QString::fromStdString(element.name));
    const QHash<QString, QQuickItem*> items = platform::QmlItems::FindAll(root, names);
    for (const auto& element : layout) {
        auto adapter = MakeAdapter(element.name, element.kind);
        // A name that was not found yields a null item here, and the null Item() is how
        // BindMissing recognises it later.
        adapter->Bind(items.value(QString::fromStdString(element.name)));
        // Registered before the pointer is moved away; the move leaves the adapter at its address,
        // so the reference stays good.
        registry_.Add(element.name, *adapter);
        entries_[element.name] = Entry{std::move(adapter), element.kind};
    }
}

// Bound adapters are left alone, so repeated calls are harmless. Names still missing come back in
// the map's order, as "A, B".
std::string QmlScreen::BindMissing() {
    QSet<QString> names;
    for (const auto& [name, entry] : entries_) {
        if (entry.adapter->Item() == nullptr)
            names.insert(QString::fromStdString(name));
    }
    const QHash<QString, QQuickItem*> items = platform::QmlItems::FindAll(root_, names);
    std::string missing;
    for (auto& [name, entry] : entries_) {
        if (entry.adapter->Item() != nullptr)
            continue;
        QQuickItem* item = items.value(QString::fromStdString(name));
        if (item == nullptr) {
            missing += (missing.empty() ? "" : ", ") + name;
            continue;
        }
        entry.adapter->Bind(item);
    }
    return missing;
}

// RowsOf depends on this mapping: a ListView element must get a QmlListView.
std::unique_ptr<platform::QmlElement> QmlScreen::MakeAdapter(const std::string& name,
                                                             ElementKind kind) {
    switch (kind) {
        case ElementKind::Panel:
        case ElementKind::Animated:
            return std::make_unique<platform::QmlAnimator>(name, check_);
        case ElementKind::Label:
            return std::make_unique<platform::QmlLabel>(name, check_);
        case ElementKind::Image:
            return std::make_unique<platform::QmlImage>(name, check_);
        case ElementKind::Button:
            return std::make_unique<platform::QmlButton>(name, check_);
        case ElementKind::TextInput:
            return std::make_unique<platform::QmlTextInput>(name, check_);
        case ElementKind::Slider:
            return std::make_unique<platform::QmlSlider>(name, check_);
        case ElementKind::ListView:
            return std::make_unique<platform::QmlListView>(name, check_);
        case ElementKind::Background:
            return std::make_unique<platform::QmlSpriteCanvas>(name, check_);
        case ElementKind::Element:
            return std::make_unique<platform::QmlElement>(name, check_);
    }
    // Reached only by a value outside the enumerators above. With no default case, compilers can
    // warn when a new kind is not handled.
    return std::make_unique<platform::QmlElement>(name, check_);
}

// `list` must name a ListView element: an unknown name throws from at(), but the cast itself is
// unchecked.
std::vector<platform::QmlListRow*> QmlScreen::RowsOf(const std::string& list) const {
    return static_cast<const platform::QmlListView&>(*entries_.at(list).adapter).VisibleRows();
}

std::vector<std::string> QmlScreen::Names() const {
    return paths_.Names(
        [this](const std::string& list) { return static_cast<int>(RowsOf(list).size()); });
}

// An element not yet bound is returned with its kind and a null item, so callers test the item.
QmlScreen::Found QmlScreen::Find(const std::string& name) const {
    if (auto it = entries_.find(name); it != entries_.end()) {
        return {it->second.adapter->Item(), it->second.kind};
    }
    return FindInRow(name);
}

QmlScreen::Found QmlScreen::FindInRow(const std::string& name) const {
    const auto path = paths_.Row(name);
    if (!path)
        return {};
    const auto rows = RowsOf(path->list);
    // Positions count the visible rows only, so a row name can stop resolving when the list
    // scrolls or shrinks.
    if (path->position >= static_cast<int>(rows.size()))
        return {};
    QQuickItem* delegate = rows[path->position]->Delegate();
    if (path->child == nullptr)
        return {delegate, ElementKind::Element};
    // Searched below this row's delegate alone, since the same child name can occur in every row.
    return {platform::QmlItems::Find(delegate, QString::fromStdString(path->child->name)),
            path->child->kind};
}
