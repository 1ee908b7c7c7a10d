#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The platform's bridge into Java: classes and objects by name, held through references that the
// caller releases. Every operation throws JavaException when the Java side fails.
class JavaBridge {
public:
    // A Java class or object held for the caller; 0 is Java's null.
    using Ref = std::uint64_t;

    virtual ~JavaBridge() = default;

    // A reference to the class with this fully qualified name ("android.os.Environment").
    virtual Ref FindClass(const std::string& className) = 0;
    // The object held by a static field of the class; 0 when the field holds null.
    virtual Ref GetStaticObjectField(Ref javaClass, const std::string& field) = 0;
    // Calls a static method of the class with text arguments; its result is not read.
    virtual void CallStatic(Ref javaClass, const std::string& method,
                            const std::vector<std::string>& args) = 0;
    // Calls a public instance method of the object with text arguments; its result is not read.
    virtual void Call(Ref object, const std::string& method,
                      const std::vector<std::string>& args) = 0;
    // Lets go of a reference; 0 is ignored.
    virtual void Release(Ref ref) = 0;
};
