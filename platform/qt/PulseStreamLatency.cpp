/*
 * Makes a single latency query on a connection that lasts only for the call. Query polls the main
 * loop until the stream list has ended, the connection fails or a second has passed, then tears
 * everything down. OnSinkInput runs within that loop and keeps the first stream with this
 * process's id.
 */
#include "platform/qt/PulseStreamLatency.h"

#include <pulse/pulseaudio.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace platform {

namespace {

struct Search {
    std::string pid = std::to_string(getpid());
    std::optional<PulseStreamLatency> found;
    bool done = false;
};

void OnSinkInput(pa_context*, const pa_sink_input_info* info, int eol, void* data) {
    auto* search = static_cast<Search*>(data);
    if (eol != 0 || info == nullptr) {
        search->done = true;
        return;
    }
    const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    if (pid != nullptr && search->pid == pid && !search->found) {
        // The server reports microseconds: 25000 becomes 25.0 ms.
        search->found = PulseStreamLatency{static_cast<double>(info->buffer_usec) / 1000.0,
                                           static_cast<double>(info->sink_usec) / 1000.0};
    }
}

}  // namespace

std::optional<PulseStreamLatency> PulseStreamLatency::Query() {
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "karaoke latency query");
    Search search;
    pa_operation* listing = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        while (!search.done && std::chrono::steady_clock::now() < deadline) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (!PA_CONTEXT_IS_GOOD(state))
                break;
            // The list can be requested only once the context is ready, and the null check keeps
            // later passes from requesting it again.
            if (state == PA_CONTEXT_READY && listing == nullptr)
                listing = pa_context_get_sink_input_info_list(context, OnSinkInput, &search);
            // The iteration does not block, so that the deadline is checked; the short sleep keeps
            // idle passes from spinning.
            if (pa_mainloop_iterate(loop, 0, nullptr) == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // After a timeout the callback could still write to the local search, so the operation is
    // cancelled first.
    if (listing != nullptr) {
        pa_operation_cancel(listing);
        pa_operation_unref(listing);
    }
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(loop);
    return search.found;
}

}  // namespace platform
