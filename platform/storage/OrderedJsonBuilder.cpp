/*
 * Assembles a JSON tree from parser events. open_ is the stack of containers not yet closed: Enter
 * places a new container through Add and pushes it, the end events pop it, and scalars go straight
 * to Add. In an object, key() leaves the name in pendingKey for the value that follows. Take is
 * called once the parse is over, and moves the tree out.
 */
#include "platform/storage/OrderedJsonBuilder.h"

#include <utility>

namespace platform {

OrderedJsonBuilder::OrderedJsonBuilder(int maxDepth) : maxDepth_(maxDepth) {}

// A parse that stopped early leaves a partial tree in root_, which is withheld here.
OrderedJsonBuilder::Json OrderedJsonBuilder::Take() {
    if (tooDeep_ || !error_.empty())
        return Json();
    return std::move(root_);
}

OrderedJsonBuilder::Json& OrderedJsonBuilder::Add(Json value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return root_;
    }
    Open& parent = open_.back();
    if (parent.value->is_array()) {
        auto& array = parent.value->get_ref<Json::array_t&>();
        array.push_back(std::move(value));
        return array.back();
    }
    // The object's members are a vector in key order; a new key is appended without the
    // member-by-member search that the object's own insert makes. Small objects are searched
    // as they are; larger ones through an index of their keys.
    auto& members = parent.value->get_ref<Json::object_t&>();
    if (const auto position = MemberOf(parent, members)) {
        Json& member = (members.begin() + static_cast<std::ptrdiff_t>(*position))->second;
        member = std::move(value);
        return member;
    }
    // The index is built when the 16th member arrives: the 15 present get positions 0 to 14 and
    // the new one gets 15. Members are not removed while building, so the positions stay right.
    if (!parent.index.empty() || members.size() + 1 >= kIndexedMembers) {
        if (parent.index.empty()) {
            for (std::size_t position = 0; position < members.size(); ++position)
                parent.index.emplace(
                    (members.begin() + static_cast<std::ptrdiff_t>(position))->first, position);
        }
        // This copies the key, so it has to come before the line that moves pendingKey into the
        // member.
        parent.index.emplace(parent.pendingKey, members.size());
    }
    members.Container::emplace_back(std::move(parent.pendingKey), std::move(value));
    return members.back().second;
}

std::optional<std::size_t> OrderedJsonBuilder::MemberOf(const Open& object,
                                                        const Json::object_t& members) const {
    if (!object.index.empty()) {
        const auto found = object.index.find(object.pendingKey);
        return found == object.index.end() ? std::nullopt : std::optional(found->second);
    }
    for (std::size_t position = 0; position < members.size(); ++position) {
        if ((members.begin() + static_cast<std::ptrdiff_t>(position))->first == object.pendingKey)
            return position;
    }
    return std::nullopt;
}

bool OrderedJsonBuilder::Enter(Json value) {
    // The outermost container is entered with open_ empty, so with a bound of 64 a container
    // inside 64 others is still accepted and one inside 65 is refused. Returning false makes the
    // parser stop.
    if (static_cast<int>(open_.size()) > maxDepth_) {
        tooDeep_ = true;
        return false;
    }
    Json& placed = Add(std::move(value));
    // The pointer into the parent's storage stays valid because the parent gets no further member
    // until this container is closed and popped.
    open_.push_back(Open{&placed, {}, {}});
    return true;
}

bool OrderedJsonBuilder::null() {
    Add(nullptr);
    return true;
}

bool OrderedJsonBuilder::boolean(bool value) {
    Add(value);
    return true;
}

bool OrderedJsonBuilder::number_integer(number_integer_t value) {
    Add(value);
    return true;
}

bool OrderedJsonBuilder::number_unsigned(number_unsigned_t value) {
    Add(value);
    return true;
}

bool OrderedJsonBuilder::number_float(number_float_t value, const string_t&) {
    Add(value);
    return true;
}

bool OrderedJsonBuilder::string(string_t& value) {
    Add(std::move(value));
    return true;
}

bool OrderedJsonBuilder::binary(binary_t& value) {
    Add(Json::binary(std::move(value)));
    return true;
}

bool OrderedJsonBuilder::start_object(std::size_t) {
    return Enter(Json::object());
}

bool OrderedJsonBuilder::key(string_t& value) {
    open_.back().pendingKey = std::move(value);
    return true;
}

bool OrderedJsonBuilder::end_object() {
    open_.pop_back();
    return true;
}

bool OrderedJsonBuilder::start_array(std::size_t) {
    return Enter(Json::array());
}

bool OrderedJsonBuilder::end_array() {
    open_.pop_back();
    return true;
}

bool OrderedJsonBuilder::parse_error(std::size_t, const std::string&,
                                     const nlohmann::detail::exception& ex) {
    error_ = ex.what();
    return false;
}

}  // namespace platform
