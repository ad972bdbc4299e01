// The wish pool: the player pays a cost item, or takes the free wish that comes back on the
// server's timer, to make one wish or ten; the server answers with the items won and keeps his
// luck, his count of wishes and the rewards for that count. The manager mirrors the server's panel
// and wish shop, makes the pool's requests, finds the prize row that a luck has reached, and keeps
// the player's own last 30 wins on the device, for each account and server.
#pragma once

#include "app/base_manager.h"
#include "config/tables/seasonal.h"
#include "net/wire/seasonal.h"

namespace r47 {

// One item won.
struct WishRecord {
    // When it was added, in milliseconds of the server's clock.
    std::int64_t time = 0;
    int itemId = 0;
    int itemNum = 0;
    // What the server sent with the item; kept, never shown.
    int luck = 0;

    // "{date}: {item in its colour} x{count}".
    std::string GetDesc() const;
};

// The history as it is stored: oldest first, at most MaxRecords.
struct WishRecords {
    static constexpr int MaxRecords = 30;

    List<WishRecord> records;

    void AddToWishRecords(int itemId, int itemNum, int luck);

    // {"records":[{"time":T,"itemId":I,"itemNum":N,"luck":L},...]}
    std::string ToJson() const;
    // Null for text that is not such a document.
    static std::optional<WishRecords> FromJson(std::string_view text);
};

class WishManager : public BaseManager {
public:
    static constexpr std::string_view WISH_RECORDS = "WishRecords";

    // After each panel or shop list that has come, pushed or answered, and has been kept.
    Event<> OnWishPanelChange;
    Event<> OnWishShopChange;

    // The last of each; none until the first comes.
    Ref<wire::SC_WishPoolInfo> wishData;
    Ref<wire::SC_WishPoolShop> wishShop;
    // None until it is first needed.
    std::optional<WishRecords> records;

    // The account's user id, the server's index and WISH_RECORDS.
    std::string WishRecordsKey() const;

    // Asked afresh each time; a failure leaves no panel.
    Task<Ref<wire::SC_WishPoolInfo>> GetWishPanel();
    // 0 for one wish, 1 for ten. None when no answer comes; the caller records and shows the wins.
    static Task<Ref<wire::SC_WishPoolRoll>> WishPoolRoll(int ten);
    // A reward for the count of wishes, by its WishPoolTotal row.
    static Task<bool> GetWishTimesAwawrd(int id);
    static Task<Ref<wire::SC_WishPoolShop>> WishPoolShop();
    static Task<bool> BuyItem(int Id, int itemNum);

    // The day dream: its panel; a card's reward, the wish chosen on it and the higher grade
    // bought. Each yes or no is taken while `asker` lives.
    static Task<Ref<wire::SC_DayDreamPanel>> GetDayDreamPanel(Handle<Object> asker = nullptr);
    static Task<bool> ClaimDayDream(int grade, int rewardId, Handle<Object> asker);
    static Task<bool> ConfirmDayDream(int grade, int rewardId, int itemId, Handle<Object> asker);
    static Task<bool> BuyDayDream(int grade, Handle<Object> asker);

    // The row with the highest luck not above the luck; none, with a warning, below every row.
    Ref<WishPoolItemDefine> GetWishPoolItemDefine(int luck) const;

    // Appends the wins to the history and stores it; nothing for none.
    void SetRecords(const List<Ref<wire::WishPoolRollItem>>& itemIds);
    void SetRecordsOne(const Ref<wire::WishPoolRollItem>& itemId) { SetRecords({itemId}); }
    // Loads the history once. Stored text that cannot be read counts as none, and is replaced at
    // the next save.
    void GetRecords();
    // Only a history with records: the client never clears one.
    void SaveRecords();

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnWishPanel(const Ref<wire::SC_WishPoolInfo>& data);
    void OnWishShop(const Ref<wire::SC_WishPoolShop>& data);
};

}  // namespace r47
