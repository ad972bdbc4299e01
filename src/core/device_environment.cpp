#include "core/device_environment.h"

#include "core/property_str.h"
#include "core/string_utils.h"
#include "engine/host/device.h"
#include "engine/render/graphics_device.h"

namespace r47 {
namespace {

constexpr int LowScore = 4;
constexpr int MiddleScore = 6;
constexpr int HighScore = 9;

struct Performance {
    int score = 0;
    PerformanceRating rating = PerformanceRating::High;
};

}  // namespace

R47_ENUM(PerformanceRating, High, Middle, Low);

namespace DeviceEnvironment {

int PerformanceScore() { return AppState<Performance>().score; }

void SetPerformanceScore(int score) {
    using enum PerformanceRating;
    AppState<Performance>() = {score, score < MiddleScore ? Low
                                      : score < HighScore ? Middle
                                                          : High};
}

PerformanceRating performanceRating() { return AppState<Performance>().rating; }

void SetPerformanceRating(PerformanceRating rating) { AppState<Performance>().rating = rating; }

int ScoreFor(int processorCount, int memoryMegabytes) {
    if (processorCount < 4 || memoryMegabytes < 1500) {
        return LowScore;
    }
    return processorCount > 7 || memoryMegabytes >= 5000 ? HighScore : MiddleScore;
}

void CheckPerformance() {
    SetPerformanceScore(ScoreFor(Device::ProcessorCount(), Device::MemoryMegabytes()));
}

float GetOpenGLVersion() {
    const std::string& version = GraphicsDevice::Current().version;
    return Contains(version, "OpenGL ES") ? StringUtils::FindFloat(version) : 0;
}

std::string GetSummary() {
    const GraphicsDevice& graphics = GraphicsDevice::Current();
    return PropertyStr("deviceModel", Device::Model())
        .And("deviceName", Device::Name())
        .And("processorType", Device::ProcessorType())
        .And("processorCount", Device::ProcessorCount())
        .And("systemMemorySize", Device::MemoryMegabytes())
        .And("graphicsDeviceVendor", graphics.vendor)
        .And("graphicsDeviceName", graphics.name)
        .And("graphicsDeviceVersion", graphics.version)
        .And("graphicsMemorySize", graphics.memoryMegabytes)
        .And("graphicsShaderLevel", graphics.shaderLevel)
        .And("maxTextureSize", graphics.maxTextureSize)
        .And("PerformanceScore", PerformanceScore())
        .And("PerformanceRating", performanceRating())
        .And("supportsImageEffects", true)
        .And("NetworkReachability", Device::Reachability());
}

}  // namespace DeviceEnvironment
}  // namespace r47
