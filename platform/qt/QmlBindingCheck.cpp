/*
 * Compares the names an adapter relies on with what Qt's meta-object lists for its item. Missing
 * properties or functions are gathered into one line per check, and each finding goes through
 * Report, which logs a given line only once.
 */
#include "platform/qt/QmlBindingCheck.h"

#include <QMetaMethod>
#include <QMetaObject>

namespace platform {

void QmlBindingCheck::MissingItem(const std::string& element) {
    Report(element, "no item has this objectName");
}

void QmlBindingCheck::Properties(const std::string& element, const QObject& item,
                                 std::initializer_list<const char*> names) {
    std::vector<const char*> missing;
    for (const char* name : names) {
        if (item.metaObject()->indexOfProperty(name) < 0)
            missing.push_back(name);
    }
    ReportLacking(element, "property", "properties", missing);
}

void QmlBindingCheck::Signal(const std::string& element, const QObject& item,
                             const char* signature) {
    // The lookup needs the full normalized signature: "clicked()" can match, "clicked" cannot.
    if (item.metaObject()->indexOfSignal(signature) < 0)
        Report(element, std::string("its item has no signal \"") + signature + "\"");
}

bool QmlBindingCheck::Functions(const std::string& element, const QObject& item,
                                std::initializer_list<const char*> names) {
    std::vector<const char*> missing;
    for (const char* name : names) {
        if (!HasFunction(item, name))
            missing.push_back(name);
    }
    ReportLacking(element, "function", "functions", missing);
    return missing.empty();
}

// Walks the methods, inherited ones included, because Qt's own index lookup wants a signature and
// callers give bare names. Signals are skipped, so one of the same name does not pass for a
// function.
bool QmlBindingCheck::HasFunction(const QObject& item, const char* name) {
    const QMetaObject* type = item.metaObject();
    for (int i = 0; i < type->methodCount(); ++i) {
        const QMetaMethod method = type->method(i);
        if (method.methodType() != QMetaMethod::Signal && method.name() == name)
            return true;
    }
    return false;
}

void QmlBindingCheck::ReportLacking(const std::string& element, const char* one, const char* many,
                                    const std::vector<const char*>& names) {
    if (names.empty())
        return;
    // Lacking trigger and setBool gives: its item has no functions "trigger", "setBool".
    std::string lack = std::string("its item has no ") + (names.size() == 1 ? one : many);
    for (std::size_t i = 0; i < names.size(); ++i)
        lack += std::string(i == 0 ? " \"" : ", \"") + names[i] + "\"";
    Report(element, lack);
}

void QmlBindingCheck::Report(const std::string& element, const std::string& lack) {
    std::string line = "screen element " + element + ": " + lack;
    // The whole text is the key, so a different lack of the same element is still logged.
    if (reported_.insert(line).second)
        log_.Warning(line);
}

}  // namespace platform
