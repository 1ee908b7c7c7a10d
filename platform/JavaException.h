#pragma once

#include <stdexcept>

// A failure on the Java side of the bridge: a class, field or method that cannot be found, or an
// exception raised by the Java code itself. The text is the Java exception as reported.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
