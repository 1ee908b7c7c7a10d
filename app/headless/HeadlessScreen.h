#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/ElementPaths.h"
#include "app/scene/ElementRegistry.h"
#include "app/scene/SceneElement.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "platform/headless/ui/HeadlessListView.h"
#include "platform/headless/ui/HeadlessSpriteCanvas.h"

// A scene's elements as headless elements, in the headless screen design's starting look.
// Names are paths: an element named "A/B" is a child of the element "A", hidden with it. The
// rows of a list view "L" are named by their position on screen, "L/row0" at the top, and
// their elements "L/row0/Title" and so on.
class HeadlessScreen {
public:
    // A named element of the screen, rows of lists included.
    struct Found {
        platform::ui::HeadlessElement* element = nullptr;
        scene::ElementKind kind = scene::ElementKind::Element;
    };

    explicit HeadlessScreen(const std::vector<scene::SceneElement>& layout);
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    scene::ElementRegistry& Registry() { return registry_; }
    // Every element name, the rows made so far included, in name order.
    std::vector<std::string> Names() const;
    // The named element; an empty Found when there is none.
    Found Find(const std::string& name) const;

private:
    struct Entry {
        std::unique_ptr<platform::ui::HeadlessElement> element;
        scene::ElementKind kind;
    };

    void Create(const scene::SceneElement& spec);
    const platform::ui::HeadlessElement* ParentOf(const std::string& name) const;
    void ApplyStartingLook();
    platform::ui::HeadlessElement& At(const std::string& name);
    platform::ui::HeadlessListView& ListAt(const std::string& name) const;

    std::map<std::string, Entry> entries_;
    scene::ElementPaths paths_;
    scene::ElementRegistry registry_;
};
