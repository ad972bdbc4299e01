// The game server's traffic while the console is set up, as a line at the bottom left: bytes a
// second each way and the total, over periods of half a second of real time. It warns of a message
// sent more than 20 times within one period.
#pragma once

#include "game/debug/console/debug_console.h"
#include "net/frame.h"

namespace r47 {

struct FlowWathResult {
    std::int64_t TotalSend = 0;
    std::int64_t TotalRecv = 0;
    std::int64_t SendPerSec = 0;
    std::int64_t RecvPerSec = 0;
    MsgId MostFrequentMsgId = -1;
    int MostFrequentMsgCount = 0;

    // "↑ 2.0 KB  ↓ 0.0 bytes  total:1.0 KB"
    std::string ToString() const;
};

class NetworkFlowWatcher : public ConsoleComponent {
public:
    static constexpr double Frequency = 0.5;
    static constexpr int WarnAbove = 20;

    // Starts the one watcher, or puts it back among the components of a console set up again.
    static void Init();
    static Ref<NetworkFlowWatcher> Instance();
    static void OnTurnSend(MsgId msgId, int size);
    static void OnTurnRecv(MsgId msgId, int size);

    std::string ComponentName() const override { return "NetworkFlowWatcher"; }
    void OnGUIDrawing() override;
    void OnUpdate() override;

    // Closes the period as its half second of real time ends.
    void Advance(double unscaledSeconds);
    void FlowWatchUpdate();
    const FlowWathResult& CurFlowWatchResult() const { return result_; }
    // The highest count; of equal counts, the id whose first send came last. -1 for none.
    static MsgId GetMostFrequentMsgId(const List<std::pair<MsgId, int>>& counter);

private:
    FlowWathResult result_;
    std::int64_t totalSend_ = 0;
    std::int64_t totalRecv_ = 0;
    std::int64_t turnSend_ = 0;
    std::int64_t turnRecv_ = 0;
    double elapsed_ = 0;
    List<std::pair<MsgId, int>> sendCounter_;
};

}  // namespace r47
