#include "game/debug/console/network_flow_watcher.h"

#include "core/string_utils.h"
#include "engine/scene/time.h"
#include "game/debug/console/gui_helper.h"
#include "net/message_processor.h"

namespace r47 {
namespace {

struct Watching {
    Ref<NetworkFlowWatcher> instance;
};

Watching& TheWatcher() { return AppState<Watching>(); }

}  // namespace

std::string FlowWathResult::ToString() const {
    return Format("↑ {0}  ↓ {1}  total:{2}", StringUtils::ToSizeSuffix(SendPerSec, 1),
                  StringUtils::ToSizeSuffix(RecvPerSec, 1),
                  StringUtils::ToSizeSuffix(TotalSend + TotalRecv, 1));
}

void NetworkFlowWatcher::Init() {
    DebugConsole& host = DebugConsole::GetInstance();
    if (const Ref<NetworkFlowWatcher> watcher = TheWatcher().instance) {
        if (!host.GetConsoleComponent<NetworkFlowWatcher>()) {
            host.AddConsoleComponent(watcher);
        }
        return;
    }
    const Ref<NetworkFlowWatcher> watcher = New<NetworkFlowWatcher>();
    TheWatcher().instance = watcher;
    host.AddConsoleComponent(watcher);
    signals::frameSent.Listen(Unowned([](MsgId id, int size) { OnTurnSend(id, size); }));
    signals::packetReceived.Listen(Unowned([](MsgId id, int size) { OnTurnRecv(id, size); }));
}

Ref<NetworkFlowWatcher> NetworkFlowWatcher::Instance() { return TheWatcher().instance; }

void NetworkFlowWatcher::OnTurnSend(MsgId msgId, int size) {
    const Ref<NetworkFlowWatcher> watcher = TheWatcher().instance;
    if (!watcher) {
        return;
    }
    bool counted = false;
    for (auto& [id, count] : watcher->sendCounter_) {
        if (id == msgId) {
            ++count;
            counted = true;
        }
    }
    if (!counted) {
        watcher->sendCounter_.Add({msgId, 1});
    }
    watcher->turnSend_ += size;
}

void NetworkFlowWatcher::OnTurnRecv(MsgId, int size) {
    if (const Ref<NetworkFlowWatcher> watcher = TheWatcher().instance) {
        watcher->turnRecv_ += size;
    }
}

MsgId NetworkFlowWatcher::GetMostFrequentMsgId(const List<std::pair<MsgId, int>>& counter) {
    if (counter.IsEmpty()) {
        return -1;
    }
    std::pair<MsgId, int> best = counter[0];
    for (const auto& entry : counter) {
        if (entry.second >= best.second) {
            best = entry;
        }
    }
    return best.first;
}

void NetworkFlowWatcher::FlowWatchUpdate() {
    const std::int64_t sendPerSec = turnSend_ * 2;
    const std::int64_t recvPerSec = turnRecv_ * 2;
    totalSend_ += std::exchange(turnSend_, 0);
    totalRecv_ += std::exchange(turnRecv_, 0);
    const MsgId most = GetMostFrequentMsgId(sendCounter_);
    int count = 0;
    for (const auto& [id, sends] : sendCounter_) {
        if (id == most) {
            count = sends;
        }
    }
    sendCounter_.Clear();
    result_ = {totalSend_, totalRecv_, sendPerSec, recvPerSec, most, count};
    // Once a period, not in every pass that draws it.
    if (count > WarnAbove) {
        Log::Warning("id:{0}count: {1}", most, count);
    }
}

void NetworkFlowWatcher::Advance(double unscaledSeconds) {
    elapsed_ += std::max(0.0, unscaledSeconds);
    if (elapsed_ + 1e-9 >= Frequency) {
        elapsed_ = std::max(0.0, elapsed_ - Frequency * std::floor((elapsed_ + 1e-9) / Frequency));
        FlowWatchUpdate();
    }
}

void NetworkFlowWatcher::OnUpdate() { Advance(Time::UnscaledDeltaTime()); }

void NetworkFlowWatcher::OnGUIDrawing() {
    GUIHelper::PrintShadowedText(result_.ToString(),
                                 GUIHelper::RatioRect(0.005446143F, 0.9574625F, 0.5F, 0.06330022F));
}

}  // namespace r47
