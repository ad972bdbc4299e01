// How strong the device is, and a description of it for the log.
#pragma once

#include <string>

namespace r47 {

enum class PerformanceRating { High, Middle, Low };

namespace DeviceEnvironment {

// 0 and High until the device is checked. Setting the score sets the rating too.
int PerformanceScore();
void SetPerformanceScore(int score);
PerformanceRating performanceRating();
void SetPerformanceRating(PerformanceRating rating);

int ScoreFor(int processorCount, int memoryMegabytes);
// Sets the score to that of this device.
void CheckPerformance();

// 0 unless the graphics driver speaks OpenGL ES.
float GetOpenGLVersion();

std::string GetSummary();

}  // namespace DeviceEnvironment
}  // namespace r47
