// Turns the server's numbered tips into sentences of the TipMsg table, shown as a floating text or
// on the marquee.
#pragma once

#include "app/base_manager.h"
#include "config/table_lists.h"

namespace r47 {

namespace wire {
struct SC_TipMsg;
}

class MsgManager : public BaseManager {
public:
    // Where a tip goes: the marquee behind the waiting texts or before them; any other place is a
    // floating text.
    static constexpr int MarqueeBack = 4;
    static constexpr int MarqueeFront = 5;

    MsgManager() { InitManager(); }

    // Hears the final text of every known tip, before its place is decided.
    Action<std::string> MsgEvent;

    void InitManager();
    void SC_TipMsgListener(const Ref<wire::SC_TipMsg>& data);
    // Whether this scene is one where the rows' own scenes decide on the marquee.
    bool CheckScene(const Ref<TipMsgDefine>& msgDefine) const;

protected:
    void AddListener(MessageDispatcher& dispatcher) override;

private:
    Dict<int, Ref<TipMsgDefine>> msgList_;
};

}  // namespace r47
