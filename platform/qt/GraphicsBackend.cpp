/*
 * Decides whether Qt Quick draws through its default graphics API or its software renderer, and
 * words the decision as one line of text. The tests run from cheapest to dearest: the environment,
 * then Qt's platform and the device nodes, and only then a trial OpenGL context whose renderer
 * string is matched against known CPU rasterizers. Choose calls setGraphicsApi only to select
 * software; on its other paths Qt's setting stays untouched.
 */
#include "platform/qt/GraphicsBackend.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <algorithm>
#include <array>
#include <cctype>

namespace platform {

namespace {

// The renderer string of an OpenGL context made on a small surface of its own, or empty when
// none can be made.
std::string OpenGlRenderer() {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return {};
    // The string belongs to the context, so it is copied before the context goes away.
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::string renderer = name != nullptr ? name : "";
    context.doneCurrent();
    return renderer;
}

// Qt's platforms that draw Qt Quick in software whatever OpenGL the machine has.
bool PlatformDrawsInSoftware(const QString& platform) {
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

std::string GraphicsBackend::Choose() {
    // A variable that is set but empty counts as not set.
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ||
        !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        return "graphics: the backend the environment names";
    const QString platform = QGuiApplication::platformName();
    if (PlatformDrawsInSoftware(platform) || !HasGpuDevice("/dev")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return PlatformDrawsInSoftware(platform)
                   ? "graphics: the " + platform.toStdString() +
                         " platform draws no OpenGL; Qt Quick's software renderer"
                   : "graphics: no GPU device here; Qt Quick's software renderer";
    }
    const std::string renderer = OpenGlRenderer();
    if (!renderer.empty() && !IsSoftwareRasterizer(renderer))
        return "graphics: OpenGL on " + renderer;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return renderer.empty() ? "graphics: no OpenGL here; Qt Quick's software renderer"
                            : "graphics: OpenGL is drawn by " + renderer +
                                  " on the CPU; Qt Quick's software renderer";
}

bool GraphicsBackend::HasGpuDevice(const std::filesystem::path& devices) {
    // With an error code, a missing folder does not throw: exists answers false, and the iterator
    // starts out at its end, so the loop below is skipped.
    std::error_code error;
    for (const char* node : {"nvidia0", "dxg"}) {
        if (std::filesystem::exists(devices / node, error))
            return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", error)) {
        const std::string name = entry.path().filename().string();
        // Matches by prefix because the nodes are numbered: "card0" and "renderD128" count, the
        // folder "by-path" does not.
        if (name.starts_with("card") || name.starts_with("renderD"))
            return true;
    }
    return false;
}

bool GraphicsBackend::IsSoftwareRasterizer(std::string_view renderer) {
    std::string lower(renderer);
    // The table below is in lower case, so the input must be too. The lambda takes unsigned char
    // because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Mesa's rasterizers (llvmpipe, softpipe, the old swrast "Software Rasterizer"), Windows'
    // "GDI Generic" and WARP ("Microsoft Basic Render Driver"), and SwiftShader.
    constexpr std::array<std::string_view, 7> kSoftware = {
        "llvmpipe",    "softpipe",    "software rasterizer", "swrast",
        "gdi generic", "swiftshader", "basic render driver"};
    // Searches for a substring, since drivers put versions and other details around the name.
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&lower](std::string_view name) {
        return lower.find(name) != std::string::npos;
    });
}

}  // namespace platform
