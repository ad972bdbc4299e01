// The lord's own treasures: each with its grade and forging, the slots of his figure with what each
// wears, the guard buffs he may switch on, and the totals that the treasures add; the requests of
// the treasure windows and the queries they make.
#pragma once

#include "app/base_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"
#include "net/wire/equipment.h"

namespace r47 {

class TreasureManager;

// One treasure as the server last described it.
class TreasureClientData : public Object {
public:
    explicit TreasureClientData(const wire::PlayerTreasure& record) { UpdateData(record); }

    void UpdateData(const wire::PlayerTreasure& record);
    // 1 worn, 2 not owned but makeable, 3 owned and not worn, 4 not owned and short of materials.
    int state() const;
    // Whether the materials of the next grade are held.
    bool NextCanGet() const;
    // Owned, and still to be forged higher.
    bool Showjinjie() const;

    wire::PlayerTreasure treasure;
    // Of (id, grade) when owned, else of (id, NextGrade); null when the table has none.
    Ref<PlayerTreasureDefine> define;
    List<int> addTypeList;
    List<int> addDescIdList;
    List<std::string> addValueList;
    // -1 at the highest grade.
    int NextGrade = -1;
    List<int> AddIdList;
};

// One guard buff, as the table gives it and the server holds it.
struct TreasureBuffClientData {
    TreasureBuffClientData(Ref<PlayerTreasureBuffDefine> row,
                           const Ref<wire::PlayerTreasureBuff>& record);

    int id = 0;
    Ref<PlayerTreasureBuffDefine> define;
    bool locked = true;
    bool use = false;
    std::int64_t time = 0;
    List<IntPair> fix;
    List<IntPair> per;
};

class TreasureManager : public BaseManager {
public:
    // Asks for the panel until the first one has come; true once there is one.
    Task<bool> Send_CS_PlayerTreasurePanel();
    Task<bool> Send_CS_PlayerTreasureMake(int itemId, int num, int type);
    Task<bool> Send_CS_PlayerTreasureDress(int id);
    Task<bool> Send_CS_PlayerTreasureProtect(int id);
    Task<bool> Send_CS_PlayerTreasureUp(int id, int type);
    Task<bool> Send_CS_TreasureProtectChange(int id);

    bool CanGetNew() const;
    bool CanDressHight() const;
    // Unlocked first, then by id from high to low.
    List<TreasureBuffClientData> bufflist() const;
    List<Ref<TreasureClientData>> GetTreasuresByPos(int pos) const;
    int GetTreasureNumById(int id, int grade) const;
    std::int64_t GetBuffTime() const;
    int GetTreasureState(const Ref<PlayerTreasureDefine>& define, int realGrade) const;
    static bool CheckItemNumNeed(std::string_view consume);
    int GetForgingState(int mId, int mGrade) const;
    Ref<TreasureClientData> GetForgingData() const;
    // Whether a panel has been applied; pushes before it do not count.
    bool HasPanel() const { return panelReceived_; }

    void OnSC_PlayerTreasurePanel(const Ref<wire::SC_PlayerTreasurePanel>& msg);
    void OnSC_PlayerTreasurePos(const Ref<wire::SC_PlayerTreasurePos>& msg);
    void OnSC_PlayerTreasure(const Ref<wire::SC_PlayerTreasure>& msg);
    void OnSC_PlayerTreasureBuff(const Ref<wire::SC_PlayerTreasureBuff>& msg);

    bool Click_TreasureBtn = false;
    Event<Ref<TreasureClientData>, bool> action_UpdateTreasureList;
    Event<Handle<Component>> action_EquipSelect;
    Dict<int, Ref<TreasureClientData>> treasureDic;
    Dict<int, wire::PlayerTreasurePos> posDic;
    Dict<int, TreasureBuffClientData> buffDic;
    Dict<int, wire::TreasureAddValue> addDic;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void ApplyBuffs(const List<Ref<wire::PlayerTreasureBuff>>& buffs);
    void ApplyAdditions(const List<Ref<wire::TreasureAddValue>>& additions);

    bool panelReceived_ = false;
};

}  // namespace r47
