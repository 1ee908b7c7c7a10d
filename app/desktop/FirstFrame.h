#pragma once

#include <functional>

class QQuickWindow;

// Runs `run` once on the window's thread, when the window has shown its first frame. The
// render thread reports frames; it may report a second one before the first report is handled,
// so only the first report runs anything.
void AfterFirstFrame(QQuickWindow& window, std::function<void()> run);
