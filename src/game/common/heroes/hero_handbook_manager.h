// The hero handbook: by country, every hero with whether the player owns it and its fragments, the
// bonuses that owning so many of them brings, and the rewards to claim for it.
#pragma once

#include "app/base_manager.h"
#include "config/table_lists.h"

namespace r47 {

class Hero;
class MagicalViewItem;

namespace wire {
struct SC_HeroShowPanel;
}

// The countries of the handbook.
enum class CountryType { NONE, WEI, SHU, WU, QUN };

// One hero of the handbook.
struct HeroHandbookClientData : Object {
    void InitData(const Ref<HeroDefine>& define);
    void UpdateData();

    Ref<ItemDefine> ItemConfig;
    Ref<HeroDefine> Config;
    // Null for a hero that the player lacks.
    Ref<Hero> HeroData;
    int OwnNum = 0;
    int ActivNum = 0;
    int fragmentId = 0;
};

// One collection bonus of a country; its values add to those of the country's rows before it.
struct HeroHandbookAddData : Object {
    void InitData(const Ref<HeroShowDefine>& define, const List<Ref<HeroShowDefine>>& list);
    void UpdateData();
    void CheckConfig();
    // The values of the additive rows named, as far as they agree in kind and format.
    static List<int> CheckConfig_Additive(const List<std::string>& array);
    // What position i comes to with the rows before it.
    int TotalValue(int i) const;

    int Id = 0;
    int City = 0;
    int Num = 0;
    List<int> AddId;
    int LanguageId = 0;
    bool isActive = false;
    List<Ref<HeroShowDefine>> prveShowDefines;
    List<int> prveAllValues;
};

class HeroHandbookManager : public BaseManager {
public:
    Task<bool> Send_CS_HeroShowPanel();
    // Claiming an id that the panel does not list changes nothing, and counts as done.
    Task<bool> Send_CS_GetHeroShowReward(int _id);
    // The stored list itself, which stays where it is; callers may reorder it.
    List<Ref<HeroHandbookClientData>>& GetHerosByCity(CountryType _type);
    List<Ref<HeroHandbookAddData>>& GetAddListByCity(CountryType _type);
    // 0 not yet met, 1 to be claimed, 2 claimed.
    int GetAwardState(int id) const;

    Event<> onHeroMake;
    // A cell of the exclusive treasure page was tapped.
    Event<Handle<MagicalViewItem>> magicalItemClick;
    Ref<wire::SC_HeroShowPanel> Data_HeroShowPanel;
    Dict<CountryType, Ref<List<Ref<HeroHandbookClientData>>>> HeroDic;
    Dict<CountryType, Ref<List<Ref<HeroHandbookAddData>>>> AddDic;
};

}  // namespace r47
