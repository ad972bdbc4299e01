// The mirror of the scenario that runs: which scenario and difficulty, the side and camp that the
// lord commands, every city, map event and army, the defending armies of each city, the end of the
// scenario, the jade seal, the counters of borrowed armies and refills, and the targets' progress.
// Only the manager's handlers write it; the map, the HUD and the windows read it.
#pragma once

#include "config/tables/scenario.h"
#include "net/wire/scenario.h"

namespace r47 {

class ScenarioBattleManager;

// A map that lists its entries in the order of insertion, where a key added after removals takes
// the place of the entry removed last: the order in which the server's armies fill the HUD's cells.
template <class K, class V>
class PlotFightMap {
public:
    struct Entry {
        K key;
        V value;
    };

    int Count() const { return places_.Count(); }
    bool IsEmpty() const { return places_.IsEmpty(); }
    bool ContainsKey(const K& key) const { return places_.ContainsKey(key); }
    V GetOr(const K& key) const {
        const int* place = places_.Find(key);
        return place ? entries_[*place]->value : V();
    }
    V* Find(const K& key) {
        const int* place = places_.Find(key);
        return place ? &entries_[*place]->value : nullptr;
    }
    // Adds, or replaces the value in its place.
    void Set(const K& key, V value) {
        if (V* held = Find(key)) {
            *held = std::move(value);
            return;
        }
        int place = entries_.Count();
        if (!freed_.IsEmpty()) {
            place = freed_.Last();
            freed_.RemoveAt(freed_.Count() - 1);
            entries_[place] = Entry{key, std::move(value)};
        } else {
            entries_.Add(Entry{key, std::move(value)});
        }
        places_.Add(key, place);
    }
    bool Remove(const K& key) {
        const int* place = places_.Find(key);
        if (!place) {
            return false;
        }
        const int at = *place;
        places_.Remove(key);
        entries_[at] = std::nullopt;
        freed_.Add(at);
        return true;
    }
    void Clear() {
        entries_.Clear();
        places_.Clear();
        freed_.Clear();
    }
    List<V> Values() const {
        List<V> values;
        for (const std::optional<Entry>& entry : entries_) {
            if (entry) {
                values.Add(entry->value);
            }
        }
        return values;
    }
    List<K> Keys() const {
        List<K> keys;
        for (const std::optional<Entry>& entry : entries_) {
            if (entry) {
                keys.Add(entry->key);
            }
        }
        return keys;
    }

private:
    List<std::optional<Entry>> entries_;
    Dict<K, int> places_;
    List<int> freed_;
};

class PlotFightClientData {
public:
    using Army = Ref<wire::PlotFightArmyInfo>;
    using Side = Ref<PlotFightMap<int, Army>>;

    explicit PlotFightClientData(ScenarioBattleManager& manager) : manager_(manager) {}

    // Empties the maps and counters and clears the manager's reload; the scenario's keys and its
    // row stay, for a caller that resumes it.
    void ReSet();

    void UpdateData_SC_PlotFightStart(const wire::SC_PlotFightStart& message);
    void UpdateData_SC_PlotFightReload(const wire::SC_PlotFightReload& message);
    void UpdateArmyInfo(const Army& info);
    void DeleteArmyInfo(const wire::SC_RemoveArmyInfoOne& message);
    void UpdateCityInfo(const Ref<wire::PlotFightCityInfo>& info);
    void UpdateCityArmyInfo(const Ref<wire::PlotfightCityGroupInfo>& info);
    void UpdateEventInfo(const Ref<wire::PlotFightEventInfo>& info);
    void UpdateYuxiInfo(const Ref<wire::SC_PlotFightYuXiInfo>& message);
    void UpdateTimesInfo(const wire::SC_PlotFightTimeInfo& message);
    void UpdateTargetInfo(const wire::SC_PlotFightTargetInfo& message);
    void UpdateEndTime(std::int64_t endtime) { EndTime = endtime; }

    // The badge of the running difficulty; the first one, with an error, without a known level.
    std::string DifficultIcon() const;
    // Whether an army of any side, borrowed ones too, fights, waits or duels in the city.
    bool MyArmyFighting(int cityId) const;
    // Whether one of the lord's own armies, not borrowed, stands in the city.
    bool MyArmyInCity(int cityId) const;
    List<Army> ArmyListByCityid(int cityId) const;
    // The lord's armies, without the borrowed ones.
    List<Army> ArmyListSelf() const;
    // Those of them that stand idle.
    List<Army> ArmyListSelf_Free() const;
    Army ArmyInfoByIndex(int index) const;
    int GetCityTeamNum(int cityId) const;
    // Every army of every side, the sides in their order.
    List<Army> AllArmies() const;

    // The first row of the scenario at the difficulty, in table order.
    static Ref<PlotFightDefine> FindDefine(int plotId, int level);

    int playerNpcId = 0;
    int playerGroup = 0;
    int poltId = 0;
    int level = 0;
    Ref<PlotFightDefine> define;
    PlotFightMap<int, Ref<wire::PlotFightCityInfo>> CityInfos;
    PlotFightMap<int, Ref<wire::PlotfightCityGroupInfo>> CityArmyInfos;
    PlotFightMap<int, Ref<wire::PlotFightEventInfo>> EventInfos;
    PlotFightMap<int, Side> ArmyInfos;
    std::int64_t EndTime = 0;
    Ref<wire::SC_PlotFightYuXiInfo> YuxiInfo;
    int CopyFree = 0;
    int AddSoldFree = 0;
    int CopyPay = 0;
    int AddSoldPay = 0;
    PlotFightMap<int, Ref<wire::PlotFightTarget>> TargetInfos;

private:
    template <class Message>
    void UpdateWhole(const Message& message, std::int64_t endTime);
    List<Army> OwnArmies() const;

    ScenarioBattleManager& manager_;
};

}  // namespace r47
