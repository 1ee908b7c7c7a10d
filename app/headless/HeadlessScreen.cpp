/*
 * Builds the home scene's layout as plain in-memory elements and finds them again by path. The
 * constructor makes parents before children, records each element in the registry and in the map
 * that lookups use, then sets the starting look. Find and Names add the list rows, which are not
 * in the map because the lists hold them.
 */
#include "app/headless/HeadlessScreen.h"

#include <algorithm>

namespace {

using platform::ui::HeadlessElement;
using platform::ui::HeadlessListView;
using scene::ElementKind;

// How tall the headless song list is: six rows of the song list's height.
constexpr float kListViewportHeight = 1350.0f;

std::vector<std::string> NamesOf(const std::vector<scene::SceneElement>& row) {
    std::vector<std::string> names;
    for (const auto& child : row)
        names.push_back(child.name);
    return names;
}

}  // namespace

HeadlessScreen::HeadlessScreen(const std::vector<scene::SceneElement>& layout) : paths_(layout) {
    std::vector<scene::SceneElement> ordered = layout;
    // A parent's name sorts before its children's, so parents are made first.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& spec : ordered)
        Create(spec);
    ApplyStartingLook();
}

void HeadlessScreen::Create(const scene::SceneElement& spec) {
    const HeadlessElement* parent = ParentOf(spec.name);
    std::unique_ptr<HeadlessElement> element;
    if (spec.kind == ElementKind::ListView) {
        element =
            std::make_unique<HeadlessListView>(parent, kListViewportHeight, NamesOf(spec.row));
    } else if (spec.kind == ElementKind::Background) {
        element = std::make_unique<platform::ui::HeadlessSpriteCanvas>(parent);
    } else {
        element = std::make_unique<HeadlessElement>(parent);
    }
    if (spec.kind == ElementKind::Panel) {
        element->ShowOnTriggers({{"In", true},
                                 {"Up", true},
                                 {"FadeIn", true},
                                 {"Out", false},
                                 {"Down", false},
                                 {"FadeOut", false}});
    }
    // Registered before the pointer is moved into the map, which empties it here. The move leaves
    // the element at its address.
    registry_.Add(spec.name, *element);
    entries_[spec.name] = Entry{std::move(element), spec.kind};
}

const HeadlessElement* HeadlessScreen::ParentOf(const std::string& name) const {
    // Shortens the name one part at a time to the nearest ancestor already made:
    // ListSong/NowPlaying/Play tries ListSong/NowPlaying, then ListSong. The test for slash > 0
    // matters, since 0 - 1 would wrap round and start the search again from the end.
    for (std::size_t slash = name.rfind('/'); slash != std::string::npos && slash > 0;
         slash = name.rfind('/', slash - 1)) {
        auto it = entries_.find(name.substr(0, slash));
        if (it != entries_.end())
            return it->second.element.get();
    }
    return nullptr;
}

void HeadlessScreen::ApplyStartingLook() {
    // Panels wait off screen until their first transition brings them in.
    for (auto& [name, entry] : entries_) {
        if (entry.kind == ElementKind::Panel)
            entry.element->SetActive(false);
    }
    // The names from here on must be in the layout: At throws when one is missing, and the
    // constructor fails with it.
    At("ListSong/SearchBox").SetActive(false);
    At("ListSong/Search").SetPicture("icon_search");
    At("ListSong/NowPlaying/Play").SetPicture("icon_play");
    At("Player/Play").SetPicture("icon_play");
    At("Player/Volume").SetValue(1.0f);
    for (const char* overlay : {"ListSong/SceneTutorrial", "Player/SceneTutorrialPlayer"}) {
        const std::string name = overlay;
        At(name).SetScale(0.0f);
        At(name).SetFillAmount(0.0f);
        At(name + "/Pop1").SetScale(0.0f);
        At(name + "/Pop2").SetScale(0.0f);
    }
}

HeadlessElement& HeadlessScreen::At(const std::string& name) {
    return *entries_.at(name).element;
}

HeadlessListView& HeadlessScreen::ListAt(const std::string& name) const {
    // The cast is not checked, so the name must be that of a ListView element, the kind for which
    // Create makes a HeadlessListView.
    return static_cast<HeadlessListView&>(*entries_.at(name).element);
}

std::vector<std::string> HeadlessScreen::Names() const {
    return paths_.Names([this](const std::string& list) { return ListAt(list).RowObjects(); });
}

HeadlessScreen::Found HeadlessScreen::Find(const std::string& name) const {
    // Fixed elements come first; a name not among them may still be a path into a list row.
    if (auto it = entries_.find(name); it != entries_.end()) {
        return {it->second.element.get(), it->second.kind};
    }
    const auto path = paths_.Row(name);
    if (!path)
        return {};
    HeadlessListView& list = ListAt(path->list);
    // Positions count from 0, so a list with 8 row objects answers for 0 to 7, and anything beyond
    // gives the empty Found.
    if (path->position >= list.RowObjects())
        return {};
    auto& row = list.RowAt(path->position);
    // No child in the path means the row itself was named.
    if (path->child == nullptr)
        return {&row.Self(), ElementKind::Element};
    return {row.Child(path->child->name), path->child->kind};
}
