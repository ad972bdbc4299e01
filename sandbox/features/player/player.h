// The lord's profile and resources. To change what a player owns, use
// sandbox/features/common/goods.h.
#pragma once

#include "net/wire/player.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// `session.State<Lord>()`. Role creation sets `profile.name` and `profile.avatar`.
struct Lord {
    explicit Lord(const Account& account);

    // Of a resource or point counter, by item id.
    int Amount(int itemId) const;
    // Enough experience, or enough VIP points, raise the level.
    void Add(int itemId, int amount);
    void AddVipPoints(int points);

    wire::PlayerData profile;
    wire::VipInfo vip;
    // Both by the hour; production by item id.
    Dict<int, int> production;
    int foodUpkeep = 0;
    int capacity = 0;

private:
    void AddExperience(int amount);

    Dict<int, int> amounts_;
};

// After a change to the Lord.
void PushLord(Session& session);
void PushVip(Session& session);
// The lord's bonus of a type, zero without one.
wire::Additive LordBonus(Session& session, int type);
// Lengthens the buff, or starts it, and pushes the lord's buffs.
void GrantBuff(Session& session, int buffId, int seconds, int itemId);

}  // namespace r47::sandbox
