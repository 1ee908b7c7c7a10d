#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/FileKeyValueStore.h"
#include "tests/shell/HostFixture.h"
#include "tests/support/TempFolder.h"

// The bridge on a stand-in host, and the settings file that outlives every launch of the app.
class LaunchFixture : public HostFixture {
protected:
    LaunchFixture() { Restart(); }

    // The app starts again: the settings are read back from their file.
    void Restart() {
        store.reset();
        store = std::make_unique<platform::FileKeyValueStore>(folder.Path() / "prefs.json", log);
    }

    // Later host calls are read from here on.
    void ForgetCalls() { seen_ = host.Calls().size(); }

    // The host methods called since the last ForgetCalls(), in order, each with its first
    // argument after a blank.
    std::vector<std::string> HostMethods() const {
        std::vector<std::string> methods;
        const auto& calls = host.Calls();
        for (std::size_t i = seen_; i < calls.size(); ++i)
            methods.push_back(calls[i].method +
                              (calls[i].args.empty() ? "" : " " + calls[i].args[0]));
        return methods;
    }

    std::size_t CallsOf(const std::string& method) const {
        const auto methods = HostMethods();
        return static_cast<std::size_t>(std::count(methods.begin(), methods.end(), method));
    }

    // Ticks frames until `condition` holds or `seconds` have passed; the loop's time then.
    template <typename Condition>
    double TickUntil(Condition condition, double seconds = 60.0) {
        const double end = loop.Now() + seconds;
        while (!condition() && loop.Now() < end)
            loop.Tick(kFrame);
        return loop.Now();
    }

    void TickFor(double seconds) {
        const double end = loop.Now() + seconds - 1e-9;
        while (loop.Now() < end)
            loop.Tick(kFrame);
    }

    TempFolder folder;
    std::unique_ptr<platform::FileKeyValueStore> store;

private:
    std::size_t seen_ = 0;
};
