// The daily sign-in: one reward for each day of the server's sign-in row, make-up signs of missed
// days for a price, and boxes for counts of sign-ins. The server owns every state; the manager
// joins its records with the row's columns, one entry a day and one a box, and tells the page.
#pragma once

#include "app/base_manager.h"
#include "config/tables/activities.h"
#include "net/wire/activities.h"

namespace r47 {

// One day of the row.
struct SignInListItemData : Object {
    SignInListItemData() = default;
    // "day:itemId#count"; what cannot be read stays 0, with an error in the log.
    explicit SignInListItemData(std::string_view entry);
    // "day:vipLevel:multiplier". Throws a FormatError for fewer than three parts, after keeping
    // those that it read.
    void AddVip(std::string_view entry);

    int day = 0;
    int itemId = 0;
    int itemCount = 0;
    // 0 for a day without a VIP bonus.
    int vipDay = 0;
    int vipLv = 0;
    int vipNum = 0;
    Ref<wire::EachDayRwData> dyData = New<wire::EachDayRwData>();
};

// One box for a count of sign-ins.
struct SignInBoxItemData : Object {
    SignInBoxItemData() = default;
    // "signIns:LoginTotalRewardId".
    explicit SignInBoxItemData(std::string_view entry);

    int day = 0;
    int itemGroupId = 0;
    Ref<wire::TotalDayRwInfo> dyData = New<wire::TotalDayRwInfo>();
};

using SignInDays = Dict<int, Ref<SignInListItemData>>;
using SignInBoxes = Dict<int, Ref<SignInBoxItemData>>;

class SignInManager : public BaseManager {
public:
    // In the order of the row's columns.
    SignInDays signInDic;
    SignInBoxes signInBoxDic;

    // Raised together, in this order, after every change.
    Event<Ref<wire::SC_GetLoginRwInfo>> push_callback1;
    Event<SignInDays> push_callback2;
    Event<SignInBoxes> push_callback3;

    // None until the first reply.
    const Ref<wire::SC_GetLoginRwInfo>& Data() const { return data_; }

    // Empties both lists until the reply has rebuilt them.
    void Send_GetInfo();
    void Send_SignIn();
    void Send_Repair(int day);
    // `day` is the box's count of sign-ins.
    void Send_GetReward(int day);
    void Push_Refresh(const Ref<wire::SC_RefreshRw>& message);
    // The day that can be signed, else the first that can be made up, else the last signed; 0
    // for none.
    int GetCurrentDay() const;

    void Rebuild(const Ref<wire::SC_GetLoginRwInfo>& reply);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    Task<> Fetch();
    Task<> Claim(AnyMessage request);
    void Announce();

    Ref<wire::SC_GetLoginRwInfo> data_;
};

}  // namespace r47
