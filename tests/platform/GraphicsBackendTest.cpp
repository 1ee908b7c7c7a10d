#include "platform/qt/GraphicsBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "tests/support/TempFolder.h"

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

// A device folder with a DRM node, NVIDIA's or WSL's has a GPU; one with only other devices, an
// empty DRI folder (a container given none) or none at all has not.
TEST(GraphicsBackendTest, FindsAGpuOnlyByItsDeviceNode) {
    const struct {
        std::vector<std::string_view> nodes;
        bool gpu;
    } cases[] = {
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"nvidia0"}, true},
        {{"dxg"}, true},
        {{"null", "tty0", "dri/by-path"}, false},
        {{"dri"}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        TempFolder devices;
        for (std::string_view node : c.nodes) {
            const std::filesystem::path path = devices.Path() / node;
            std::filesystem::create_directories(path.parent_path());
            if (node == "dri")
                std::filesystem::create_directories(path);
            else
                std::ofstream{path};
        }
        EXPECT_EQ(GraphicsBackend::HasGpuDevice(devices.Path()), c.gpu)
            << (c.nodes.empty() ? "nothing" : c.nodes.front());
    }
}

}  // namespace
}  // namespace platform
