// The console's overlays along the bottom of the screen, and the time-scale slider of its menu.
#pragma once

#include "core/timer.h"
#include "game/debug/console/debug_console.h"

namespace r47 {

// "FPS: {rate} / {target}": the mean rate of each half second of real time.
class FpsDetector : public ConsoleComponent {
public:
    FpsDetector();
    std::string ComponentName() const override { return "FpsDetector"; }
    void OnGUIDrawing() override;
    void OnUpdate() override;

    // One frame of so many real seconds; closes the period when half a second has gone by.
    void Sample(double unscaledSeconds);
    const std::string& Text() const { return sFps_; }

private:
    void Fps();

    float frequency_ = 0.5F;
    int nbDecimal_ = 1;
    double accum_ = 0;
    int frames_ = 0;
    double elapsed_ = 0;
    std::string sFps_;
};

// The engine's time scale, 0 to 3, while the panel shows.
class TimerScaler : public ConsoleComponent {
public:
    std::string ComponentName() const override { return "TimerScaler"; }
    void OnGUIDrawing() override;

private:
    float timeScale_ = 1;
};

class AssetSourceIndicator : public ConsoleComponent {
public:
    std::string ComponentName() const override { return "AssetSourceIndicator"; }
    void OnGUIDrawing() override;
};

// "Platform:… Server:… Verified 35ms 26/12/31 12:00:00" in the session's language, or "unknown"
// before there is a connection.
class ServerStateDisplay : public ConsoleComponent {
public:
    std::string ComponentName() const override { return "ServerStateDisplay"; }
    void OnGUIDrawing() override;
    static std::string Text();
};

// "materials -> ui: {0} anim:{1}" while a battle runs: the materials that its presentation's pool
// holds, which serves its interface and its animations alike. Nothing outside a battle.
class DisplayGameplayMaterialCount : public ConsoleComponent {
public:
    std::string ComponentName() const override { return "DisplayGameplayMaterialCount"; }
    void OnGUIDrawing() override;
};

}  // namespace r47
