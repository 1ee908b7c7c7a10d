#pragma once

#include <QObject>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace platform {

// Says where the screen design and the adapters onto it disagree: an item that is not there,
// or a property, signal or function the adapter uses that its item lacks. Qt would let each of
// these fail silently. Each finding is logged once, as a warning naming the element, however
// often the adapter is bound again (a list row's adapters are bound to every new delegate).
// Its lines begin "screen element NAME: ", which the end-to-end tests fail a run on.
class QmlBindingCheck {
public:
    explicit QmlBindingCheck(Log& log) : log_(log) {}

    // Reports that the element's item is not there.
    void MissingItem(const std::string& element);
    void Properties(const std::string& element, const QObject& item,
                    std::initializer_list<const char*> names);
    // `signature` like "clicked()".
    void Signal(const std::string& element, const QObject& item, const char* signature);
    // QML functions and invokable methods, by name; whether the item has them all.
    bool Functions(const std::string& element, const QObject& item,
                   std::initializer_list<const char*> names);

private:
    static bool HasFunction(const QObject& item, const char* name);
    // One line for all the names of a kind the item lacks.
    void ReportLacking(const std::string& element, const char* one, const char* many,
                       const std::vector<const char*>& names);
    void Report(const std::string& element, const std::string& lack);

    Log& log_;
    std::set<std::string> reported_;
};

}  // namespace platform
