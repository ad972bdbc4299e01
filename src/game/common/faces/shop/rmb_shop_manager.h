// The gold shop: what each pack has been bought, when the month and week cards end, the current
// first-recharge tier, the rows that each page of the shop lists, and the goods of every purchase
// that the server credits.
// Defined in game/shop/.
#pragma once

#include "app/base_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/shop.h"
#include "game/common/shop/rmb_shop_display_row.h"
#include "net/wire/shop.h"

namespace r47 {

class RmbShopManager : public BaseManager {
public:
    static constexpr int MonthCardDays = 30;
    static constexpr int WeekCardDays = 7;
    static constexpr int MonthCardTypeLow = 1;
    static constexpr int MonthCardTypeHigh = 2;
    static constexpr int TypeTimeLimited = 1;
    static constexpr int TypeCountLimited = 2;
    static constexpr int TypeNormal = 3;
    static constexpr int TypeMonthCard = 4;
    static constexpr int TypeGold = 5;
    static constexpr int TypeGoldToggleIndex = 0;
    static constexpr int TypeNormalToggleIndex = 3;

    // The rows that this build offers (region 2, the build's channel), the highest priority first.
    static const List<Ref<RmbShopDefine>>& CurrentPlatformProductConfigs();
    static List<Ref<RmbShopDefine>> GetConfigsByType(int type);

    List<RmbShopDisplayRow> GetDisplayDataByType(int type, int curType1Label) const;
    List<RmbShopDisplayRow> MakeDisplayData(int type, int curType1Label,
                                            const List<Ref<RmbShopDefine>>& configs) const;
    // True while the pack has no limit or is below it.
    bool ValidateLimitBuyNum(int configId) const;
    int GetItemBuyNum(int configId) const;
    bool HasTypeTypeCountLimitedItem() const;
    // 1 until the server names a tier other than 0.
    int currentIndex() const { return currentIndex_ == 0 ? 1 : currentIndex_; }

    // Null when the request fails.
    Task<Ref<wire::SC_OpenFirstPayPannel>> GetFirstPayPanel();
    Task<Ref<wire::SC_GetFirstPayReward>> GetFirstPayReward();

    void onSC_GetRmbShopInfo(const Ref<wire::SC_GetRmbShopInfo>& message);
    void OnFirstChargeIndex(const Ref<wire::SC_FirstPayRewardIndex>& message);
    void OnBuyGoodResult(const Ref<wire::SC_BuyGoodsResult>& message);

    Event<> OnRewardIdChange;
    Event<> OnSC_GetRmbShopInfo;

    // Seconds of the server's clock; 0 for no such card.
    int LowMonthCardEndTimeInSec = 0;
    int AdvanceMonthCardEndTimeInSec = 0;
    int LowWeekCardEndTimeInSec = 0;
    int AdvanceWeekCardEndTimeInSec = 0;

private:
    void AddListener(MessageDispatcher& dispatcher) override;

    Dict<int, int> rmbShopBuyInfo_;
    int currentIndex_ = 0;
};

// The goods that credited purchases grant, in the order of the purchases: the first goods of a
// first purchase, else the goods. A pack that no table knows, or whose goods say nothing, is
// logged and left out; the others are kept.
List<IntPair> CreditedGoods(const List<Ref<wire::BuyGoodsStruct>>& purchases);

}  // namespace r47
