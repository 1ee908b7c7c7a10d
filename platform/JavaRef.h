#pragma once

#include <utility>

#include "platform/JavaBridge.h"

// Holds a bridge reference and lets go of it on every way out; it can be moved into a list.
class JavaRef {
public:
    JavaRef(JavaBridge& bridge, JavaBridge::Ref ref) : bridge_(&bridge), ref_(ref) {}
    JavaRef(JavaRef&& other) noexcept
        : bridge_(std::exchange(other.bridge_, nullptr)), ref_(std::exchange(other.ref_, 0)) {}
    JavaRef(const JavaRef&) = delete;
    JavaRef& operator=(const JavaRef&) = delete;
    JavaRef& operator=(JavaRef&&) = delete;
    ~JavaRef() {
        if (bridge_ != nullptr)
            bridge_->Release(ref_);
    }

    JavaBridge::Ref Get() const { return ref_; }

private:
    JavaBridge* bridge_;
    JavaBridge::Ref ref_;
};
