#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The scene graph's backend, chosen once before the first window is made. Where OpenGL is drawn
// by a software rasterizer (Mesa's llvmpipe or softpipe: a virtual machine, a remote desktop, a
// machine without its GPU driver), every frame costs a redraw of the whole window on the CPU;
// Qt Quick's software renderer paints only the parts of the window that changed, a fraction of
// that. A real GPU keeps Qt's default.
class GraphicsBackend {
public:
    // Chooses the software renderer where OpenGL is a software rasterizer or cannot be had at
    // all, unless the environment names a backend (QT_QUICK_BACKEND, QSG_RHI_BACKEND), which is
    // left to Qt. Asks OpenGL for its renderer only where a GPU could answer: making a context
    // loads the rasterizer and starts its threads, some 60-80 ms before the first frame, which
    // a machine without a GPU device would spend only to hear "llvmpipe". Needs the application
    // object. Returns one line that says what was chosen and why.
    static std::string Choose();

    // Whether the device folder (/dev) holds a node through which a GPU draws: a DRM card or
    // render node, NVIDIA's driver, or WSL's GPU.
    static bool HasGpuDevice(const std::filesystem::path& devices);

    // Whether OpenGL's renderer string (GL_RENDERER) names a rasterizer that runs on the CPU.
    static bool IsSoftwareRasterizer(std::string_view renderer);
};

}  // namespace platform
