/*
 * Keeps a table from reference numbers to class names and reports failed lookups as Java
 * exceptions. A caller finds the class, asks for its field, then releases the reference.
 */
#include "platform/HostRefs.h"

#include "platform/JavaException.h"

namespace {

constexpr const char* kActivityField = "currentActivity";

}  // namespace

JavaBridge::Ref HostRefs::FindClass(const std::string& className) {
    if (className != activityClass_) {
        throw JavaException("java.lang.ClassNotFoundException: " + className);
    }
    return Hold(className);
}

const std::string& HostRefs::ActivityFieldOf(JavaBridge::Ref javaClass,
                                             const std::string& field) const {
    // An unheld reference fails here, before the field name is looked at. The returned name lasts
    // until the reference is released.
    const std::string& className = ClassOf(javaClass);
    if (field != kActivityField) {
        throw JavaException("java.lang.NoSuchFieldError: " + className + "." + field);
    }
    return className;
}

JavaBridge::Ref HostRefs::Hold(const std::string& className) {
    // Numbers start at 1 and are not reused, so 0 is never held.
    const JavaBridge::Ref ref = nextRef_++;
    held_[ref] = className;
    return ref;
}

const std::string& HostRefs::ClassOf(JavaBridge::Ref ref) const {
    const auto held = held_.find(ref);
    if (held == held_.end()) {
        throw JavaException("java.lang.NullPointerException: reference " + std::to_string(ref));
    }
    return held->second;
}
