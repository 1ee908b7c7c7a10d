#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "platform/JavaBridge.h"

// The references a host activity's bridge hands out, each standing for the class it was found
// for, until released. Only the activity class and its "currentActivity" field are there.
class HostRefs {
public:
    explicit HostRefs(std::string activityClass) : activityClass_(std::move(activityClass)) {}

    // A new reference to the activity class; throws JavaException for any other class.
    JavaBridge::Ref FindClass(const std::string& className);
    // The class a held class reference stands for, when `field` is its activity field; throws
    // JavaException otherwise.
    const std::string& ActivityFieldOf(JavaBridge::Ref javaClass, const std::string& field) const;
    JavaBridge::Ref Hold(const std::string& className);
    // The class a reference stands for; throws JavaException when it is not held.
    const std::string& ClassOf(JavaBridge::Ref ref) const;
    void CheckHeld(JavaBridge::Ref ref) const { ClassOf(ref); }
    void Release(JavaBridge::Ref ref) { held_.erase(ref); }
    // References handed out and not yet released.
    std::size_t Held() const { return held_.size(); }

private:
    std::string activityClass_;
    std::map<JavaBridge::Ref, std::string> held_;
    JavaBridge::Ref nextRef_ = 1;
};
