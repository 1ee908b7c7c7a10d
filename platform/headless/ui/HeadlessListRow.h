#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/ui/HeadlessElement.h"
#include "platform/ui/RecyclingListView.h"

namespace platform::ui {

// A row object of a headless recycling list: an element with named child elements.
class HeadlessListRow : public ListRow {
public:
    HeadlessListRow(const HeadlessElement* list, const std::vector<std::string>& childNames);

    Label* FindLabel(const std::string& name) override { return Child(name); }
    Button* FindButton(const std::string& name) override { return Child(name); }
    Animator* FindAnimator(const std::string& name) override { return Child(name); }
    Element* FindElement(const std::string& name) override { return Child(name); }

    HeadlessElement& Self() { return self_; }
    // The named child, or null.
    HeadlessElement* Child(const std::string& name);
    const std::vector<std::string>& ChildNames() const { return childNames_; }

private:
    HeadlessElement self_;
    std::vector<std::string> childNames_;
    std::map<std::string, std::unique_ptr<HeadlessElement>> children_;
};

}  // namespace platform::ui
