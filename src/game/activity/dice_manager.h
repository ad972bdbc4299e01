// The dice event: a board on which a piece walks lap after lap, a slot machine and a turntable, and
// the spring event's own board. The manager mirrors what the server says of each game and which are
// on, makes their plays, and knows for each game and stake the item that pays for it.
#pragma once

#include "app/base_manager.h"
#include "net/wire/draws.h"

namespace r47 {

enum class DiceItemType {
    DICENORMAL,
    DICEHIGH,
    TURNNORMAL,
    // Ten spins: ten of the single spin's item, whatever its price says.
    TURNHIGH,
    TIGERNORMAL,
    TIGERHIGH,
    SPRINGDICENORMAL,
    SPRINGDICEHIGH,
    MAX,
};

// The item that pays for one play of a kind, and how many of it a play takes.
class DiceItemInfo : public Object {
public:
    // `str` is "itemId:count".
    DiceItemInfo(DiceItemType type, std::string_view str);

    DiceItemType type;
    int id = 0;
    int need = 0;

    // Asked of the bag on every read.
    int currentNum() const;
    bool enough() const { return currentNum() >= need; }
};

class DiceManager : public BaseManager {
public:
    DiceManager();

    // Whether the last roll of either board began a new lap.
    bool diceTurnChange = false;
    // After every wheel that comes, asked for or pushed.
    Event<> action_turntablepanel;
    // Null until the server first says which games are on.
    Ref<wire::SC_DiceTurnRollActInfo> Data_DiceTurnInfo;
    // The board last asked for, the dice event's or the spring event's.
    Ref<wire::SC_DicePanel> Data_DicePanel;
    Ref<wire::SC_DiceTurnTablePanel> Data_DiceTurnTablePanel;
    Ref<wire::SC_DiceTiggerPanel> Data_DiceTigerPanel;
    Dict<DiceItemType, Ref<DiceItemInfo>> DiceItemDic;

    // The three normal plays can all be paid for.
    bool mainredpoint() const;
    const DiceItemInfo& Item(DiceItemType type) const { return *DiceItemDic[type]; }

    // False, or null, when no answer comes or the server refuses.
    Task<bool> Send_CS_DicePanel();
    Task<bool> Send_CS_DiceSpringPanel();
    // A roll while another is unanswered sends nothing and gives null: the server would take both
    // rolls' dice, and the first answer would be lost.
    Task<Ref<wire::SC_Dice>> Send_CS_Dice(int type);
    Task<Ref<wire::SC_Dice>> Send_CS_DiceSpring(int type);
    // Asked once, and then served from the mirror.
    Task<bool> Send_CS_DiceTiggerPanel();
    Task<Ref<wire::SC_DiceTigger>> Send_CS_DiceTigger(int type);
    Task<bool> Send_CS_DiceTurnTablePanel();
    Task<Ref<wire::SC_DiceTurnTable>> Send_CS_DiceTurnTable(int times, bool _double);
    Task<bool> Send_CS_DiceTurnTableRef();

    // Whether a roll of either board waits for its answer.
    bool IsRolling() const { return rolling_; }

    void OnSC_DiceTurnTablePanel(const Ref<wire::SC_DiceTurnTablePanel>& request);
    void OnSC_DiceTurnRollActInfo(const Ref<wire::SC_DiceTurnRollActInfo>& request);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    static Task<Ref<wire::SC_Dice>> Roll(AnyMessage request);
    void ApplyRoll(const wire::SC_Dice& roll);

    bool rolling_ = false;
};

}  // namespace r47
