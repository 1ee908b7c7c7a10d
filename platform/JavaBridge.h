#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/JavaException.h"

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

    // The calls below take object arguments (0 passes null) and read the method's result. A host
    // that answers none of these methods keeps the defaults, which fail as Java does for a
    // method it cannot find.

    // Calls an instance method that returns an array of objects; each element is a new
    // reference for the caller, 0 for a null element.
    virtual std::vector<Ref> CallObjectArray(Ref /*object*/, const std::string& method,
                                             const std::vector<Ref>& /*args*/) {
        throw JavaException("java.lang.NoSuchMethodError: " + method);
    }
    // Calls a static method of the class that returns a boolean.
    virtual bool CallStaticBoolean(Ref /*javaClass*/, const std::string& method,
                                   const std::vector<Ref>& /*args*/) {
        throw JavaException("java.lang.NoSuchMethodError: " + method);
    }
    // Calls an instance method without arguments that returns a string.
    virtual std::string CallString(Ref /*object*/, const std::string& method) {
        throw JavaException("java.lang.NoSuchMethodError: " + method);
    }
};
