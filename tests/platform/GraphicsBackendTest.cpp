#include "platform/qt/GraphicsBackend.h"

#include <gtest/gtest.h>

#include <string_view>

namespace platform {
namespace {

// Renderer strings as drivers report them: the rasterizers that draw on the CPU, and GPUs whose
// names carry words alike ("LLVM" in AMD's, "Mesa" in Intel's, a virtual machine's host GPU).
TEST(GraphicsBackendTest, TellsCpuRasterizersFromGpus) {
    const struct {
        std::string_view renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Google SwiftShader", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (NVIDIA GeForce RTX 3070)", false},
        {"SVGA3D; build: RELEASE; LLVM;", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GraphicsBackend::IsSoftwareRasterizer(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace platform
