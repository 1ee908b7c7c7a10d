#pragma once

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
    // left to Qt. Needs the application object. Returns one line that says what was chosen and
    // why.
    static std::string Choose();

    // Whether OpenGL's renderer string (GL_RENDERER) names a rasterizer that runs on the CPU.
    static bool IsSoftwareRasterizer(std::string_view renderer);
};

}  // namespace platform
