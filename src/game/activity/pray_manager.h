// The prayers for copper: a free one once the server's hour has come, and two for gold. The server
// decides each yield and its multiplier; the manager mirrors the info and answers the badge of the
// free prayer.
#pragma once

#include "app/base_manager.h"
#include "net/wire/draws.h"

namespace r47 {

class PrayManager : public BaseManager {
public:
    // The badge of the free prayer.
    static constexpr int PrayBadge = 2004;
    static constexpr int FreeType = 1;

    void OnGameDocInit() override;

    // Null before the first info, and after a request for it that failed.
    Ref<wire::SC_PrayInfo> prayData;
    // Raised for every info that comes, asked for or not.
    Event<Ref<wire::SC_PrayInfo>> OnPrayDataChange;

    Task<Ref<wire::SC_PrayInfo>> GetPrayInfo();
    // Null when no answer comes.
    Task<Ref<wire::SC_ParyOne>> PrayOne(int type);
    void OnPrayInfo(const Ref<wire::SC_PrayInfo>& data);
    // One prayer fewer of the kind. The counts shown come from the next info instead.
    void SetData(const Ref<wire::SC_ParyOne>& data);
    // The free prayer can be made now.
    bool RedPointEnable() const;
    // Milliseconds until the free prayer, by the server's clock.
    std::int64_t FreeLeft() const;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    Task<> AskPrayInfo();
    std::optional<bool> PrayDue() const;
};

}  // namespace r47
