/*
 * Builds a row element and its named children, all owned by the row and looked up by name.
 */
#include "platform/headless/ui/HeadlessListRow.h"

namespace platform::ui {

HeadlessListRow::HeadlessListRow(const HeadlessElement* list,
                                 const std::vector<std::string>& childNames)
    : self_(list), childNames_(childNames) {
    for (const std::string& name : childNames_) {
        // Children point to `self_` as their parent, so hiding the row or its list hides them too.
        // A repeated name keeps its first element.
        children_.emplace(name, std::make_unique<HeadlessElement>(&self_));
    }
}

HeadlessElement* HeadlessListRow::Child(const std::string& name) {
    auto it = children_.find(name);
    return it == children_.end() ? nullptr : it->second.get();
}

}  // namespace platform::ui
