#include "app/desktop/QmlScreen.h"

#include <algorithm>

#include "platform/qt/QmlAnimator.h"
#include "platform/qt/QmlButton.h"
#include "platform/qt/QmlImage.h"
#include "platform/qt/QmlItems.h"
#include "platform/qt/QmlLabel.h"
#include "platform/qt/QmlListView.h"
#include "platform/qt/QmlSlider.h"
#include "platform/qt/QmlTextInput.h"

namespace {

using scene::ElementKind;

constexpr const char* kRowPrefix = "row";

// The position in "rowN", or -1.
int RowPosition(const std::string& digits) {
    const bool isNumber =
        !digits.empty() && digits.size() <= 6 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!isNumber || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    return std::stoi(digits);
}

}  // namespace

QmlScreen::QmlScreen(QQuickItem* root, const std::vector<scene::SceneElement>& layout)
    : root_(root) {
    for (const auto& element : layout) {
        QQuickItem* item = platform::QmlItems::Find(root, QString::fromStdString(element.name));
        auto adapter = MakeAdapter(item, element.kind);
        registry_.Add(element.name, *adapter);
        entries_[element.name] = Entry{std::move(adapter), element.kind, element.row};
    }
}

std::string QmlScreen::BindMissing() {
    std::string missing;
    for (auto& [name, entry] : entries_) {
        if (entry.adapter->Item() != nullptr)
            continue;
        QQuickItem* item = platform::QmlItems::Find(root_, QString::fromStdString(name));
        if (item == nullptr) {
            missing += (missing.empty() ? "" : ", ") + name;
            continue;
        }
        entry.adapter->Bind(item);
    }
    return missing;
}

std::unique_ptr<platform::QmlElement> QmlScreen::MakeAdapter(QQuickItem* item, ElementKind kind) {
    switch (kind) {
        case ElementKind::Panel:
        case ElementKind::Animated:
            return std::make_unique<platform::QmlAnimator>(item);
        case ElementKind::Label:
            return std::make_unique<platform::QmlLabel>(item);
        case ElementKind::Image:
            return std::make_unique<platform::QmlImage>(item);
        case ElementKind::Button:
            return std::make_unique<platform::QmlButton>(item);
        case ElementKind::TextInput:
            return std::make_unique<platform::QmlTextInput>(item);
        case ElementKind::Slider:
            return std::make_unique<platform::QmlSlider>(item);
        case ElementKind::ListView:
            return std::make_unique<platform::QmlListView>(item);
        case ElementKind::Element:
            return std::make_unique<platform::QmlElement>(item);
    }
    return std::make_unique<platform::QmlElement>(item);
}

std::vector<std::string> QmlScreen::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) {
        names.push_back(name);
        if (entry.kind != ElementKind::ListView)
            continue;
        const auto& list = static_cast<const platform::QmlListView&>(*entry.adapter);
        const auto rows = list.VisibleRows();
        for (std::size_t position = 0; position < rows.size(); ++position) {
            const std::string row = name + "/" + kRowPrefix + std::to_string(position);
            names.push_back(row);
            for (const auto& child : entry.row)
                names.push_back(row + "/" + child.name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

QmlScreen::Found QmlScreen::Find(const std::string& name) const {
    if (auto it = entries_.find(name); it != entries_.end()) {
        return {it->second.adapter->Item(), it->second.kind};
    }
    return FindInRow(name);
}

QmlScreen::Found QmlScreen::FindInRow(const std::string& name) const {
    for (const auto& [listName, entry] : entries_) {
        if (entry.kind != ElementKind::ListView)
            continue;
        const std::string prefix = listName + "/" + kRowPrefix;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t slash = rest.find('/');
        const int position = RowPosition(rest.substr(0, slash));
        const auto rows = static_cast<const platform::QmlListView&>(*entry.adapter).VisibleRows();
        if (position < 0 || position >= static_cast<int>(rows.size()))
            return {};
        QQuickItem* delegate = rows[position]->Delegate();
        if (slash == std::string::npos)
            return {delegate, ElementKind::Element};
        const std::string childName = rest.substr(slash + 1);
        for (const auto& child : entry.row) {
            if (child.name != childName)
                continue;
            return {platform::QmlItems::Find(delegate, QString::fromStdString(childName)),
                    child.kind};
        }
        return {};
    }
    return {};
}
