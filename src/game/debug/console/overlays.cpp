/*
 * Draws the console's overlays and the time-scale slider, each placed by ratios through GUIHelper.
 * FpsDetector gathers data between draws: OnUpdate feeds Sample, Sample closes a period through
 * Fps, and the drawing shows the text that Fps left. The server line and the material count are
 * read afresh at every draw, while TimerScaler writes its own kept value to the engine as it
 * draws.
 */
#include "game/debug/console/overlays.h"

#include "app/app_settings.h"
#include "app/language_manager.h"
#include "core/date_time_utils.h"
#include "engine/scene/time.h"
#include "game/common/faces/battle.h"
#include "game/debug/console/gui_helper.h"
#include "net/ping_processor.h"
#include "net/server_connector.h"
#include "platform/login/login_manager.h"
#include "texts/debug.h"

namespace r47 {

FpsDetector::FpsDetector() = default;

// The rate is sampled on real time, so that the time scale, 0 included, changes nothing of it;
// a period without frames keeps the last text.
void FpsDetector::Sample(double unscaledSeconds) {
    // A frame of zero length has no rate and would divide by zero, so it is left out of both the
    // sum and the count.
    if (unscaledSeconds > 0) {
        accum_ += 1 / unscaledSeconds;
        ++frames_;
    }
    elapsed_ += std::max(0.0, unscaledSeconds);
    // Within a nanosecond: fifteen frames of a thirtieth of a second make half a second.
    if (elapsed_ + 1e-9 >= frequency_) {
        // The overshoot is carried into the next period: 0.52 seconds leave 0.02. After a frame of
        // 2 seconds 1.5 remain, so the next frames each close a period until that is used up.
        elapsed_ = std::max(0.0, elapsed_ - frequency_);
        Fps();
    }
}

void FpsDetector::OnUpdate() { Sample(Time::UnscaledDeltaTime()); }

void FpsDetector::Fps() {
    if (frames_ > 0) {
        // The inner Format builds the pattern, "{0:F1}" for one decimal. The value is the mean of
        // the frames' own rates, not frames over time: frames of 0.1 and 0.4 seconds give (10 +
        // 2.5) / 2, shown as 6.3 or 6.2 by the rounding.
        sFps_ = Format(Format("{{0:F{0}}}", std::clamp(nbDecimal_, 0, 10)), accum_ / frames_);
    }
    accum_ = 0;
    frames_ = 0;
}

void FpsDetector::OnGUIDrawing() {
    GUIHelper::PrintShadowedText(Format("FPS: {0} / {1}", sFps_, Time::TargetFrameRate()),
                                 GUIHelper::RatioRect(0.005446143F, 0.9274625F, 0.5F, 0.06330022F));
}

void TimerScaler::OnGUIDrawing() {
    timeScale_ = GUIHelper::Gui().HorizontalSlider(
        GUIHelper::RatioRect(0.1522538F, 0.8427167F, 0.7863817F, 0.03F), timeScale_, 0, 3);
    GUIHelper::PrintShadowedText(Format("TimeScale: {0:F2}", timeScale_),
                                 GUIHelper::RatioRect(0.1522538F, 0.8F, 0.3F, 0.04F));
    // Set at every draw, not just when the slider moves, so a scale set elsewhere is overwritten
    // while this draws.
    Time::SetTimeScale(timeScale_);
}

void AssetSourceIndicator::OnGUIDrawing() {
    GUIHelper::PrintShadowedText(Localized(Texts::ConsoleBundles),
                                 GUIHelper::RatioRect(0.9F, 0.9574625F, 0.3F, 0.06330022F));
}

std::string ServerStateDisplay::Text() {
    if (!ServerConnector::IsInited() || !AppSettings::IsInited()) {
        return "unknown";
    }
    std::string server = "null";
    if (const Handle<LoginManager> login = FindManager<LoginManager>(); login && login->server()) {
        server = login->server()->serverName;
    }
    const int ping = ServerConnector::GameSvrPingProcessor().PingValue();
    // A negative ping stands for no measurement and shows as "--"; 0 is shown as a number.
    return Localized(Texts::ConsoleServerStateLine, AppSettings::Value().CurrentPlatform.Descript,
                     server, Format("{0}", ServerConnector::GameSvrConnector().serverState()),
                     ping >= 0 ? std::to_string(ping) : std::string("--"),
                     DateTimeUtils::ToSecDateTimeStrFormat(
                         ServerConnector::GameSvrTime().ClientTime(), "yy/MM/dd HH:mm:ss"));
}

void ServerStateDisplay::OnGUIDrawing() {
    GUIHelper::PrintShadowedText(Text(),
                                 GUIHelper::RatioRect(0.35446143F, 0.9574625F, 0.5F, 0.06330022F));
}

void DisplayGameplayMaterialCount::OnGUIDrawing() {
    if (const std::optional<int> count = UIUtils::BattleMaterialCount()) {
        GUIHelper::PrintShadowedText(
            Format("materials -> ui: {0} anim:{1}", *count, *count),
            GUIHelper::RatioRect(0.12054461F, 0.9274625F, 0.5F, 0.06330022F));
    }
}

}  // namespace r47
