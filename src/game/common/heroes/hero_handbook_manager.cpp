/*
 * Builds, per country, the handbook's hero entries and collection bonuses from the config tables,
 * and holds the server's panel of active bonuses and reward states. The list getters build on the
 * first call for a country; later calls return the same list after refreshing only what changes in
 * play: the owned hero, the fragment count and the active flag. That flag is copied from the
 * panel, so Send_CS_HeroShowPanel has to succeed first, and a list has to be fetched again after a
 * new panel arrives.
 */
#include "game/common/heroes/hero_handbook_manager.h"

#include "app/manager_registry.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(HeroHandbookManager);

namespace {

// False also when no panel has been received yet, so a false result does not prove that the server
// lists the bonus as inactive.
bool IsActive(int id) {
    const Handle<HeroHandbookManager> handbook = FindManager<HeroHandbookManager>();
    const Ref<wire::SC_HeroShowPanel> panel = handbook ? handbook->Data_HeroShowPanel : nullptr;
    return panel && panel->id.Contains(id);
}

Ref<AdditiveDefine> AdditiveRow(int id) {
    return TabtoyLoader::Config().Additive.Find(
        [&](const Ref<AdditiveDefine>& row) { return row->id == id; });
}

}  // namespace

void HeroHandbookClientData::InitData(const Ref<HeroDefine>& define) {
    Config = define;
    // The field reads "fragment:count": "1201:30" would give fragmentId 1201 and ActivNum 30.
    // Further parts are ignored, and fewer than two throw.
    const List<std::string> parts = Split(define->visitConvert, ':');
    if (parts.Count() < 2) {
        throw FormatError(Format("The hero {0} names no fragment", define->id));
    }
    fragmentId = ParseInt(parts[0]);
    ActivNum = ParseInt(parts[1]);
    ItemConfig = TabtoyLoaderExtension::ToItemDefine(fragmentId);
    // Has to come after fragmentId is set, because UpdateData counts the player's items by that
    // id.
    UpdateData();
}

void HeroHandbookClientData::UpdateData() {
    const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>();
    HeroData = heroes ? heroes->GetHeroById(Config->id) : nullptr;
    const Handle<ItemManager> items = FindManager<ItemManager>();
    OwnNum = items ? items->GetItemNumByConfigId(fragmentId) : 0;
}

void HeroHandbookAddData::InitData(const Ref<HeroShowDefine>& define,
                                   const List<Ref<HeroShowDefine>>& list) {
    Id = define->id;
    City = define->city;
    const List<std::string> data = Split(define->data, ':');
    if (data.Count() < 2) {
        throw FormatError(Format("HeroShow {0} names no number of heroes", define->id));
    }
    // Only the second part is used here, so "0:5" gives Num 5.
    Num = ParseInt(data[1]);
    AddId.Clear();
    for (const std::string& piece : Split(define->additive, ',')) {
        if (const std::optional<int> id = TryParseInt(piece)) {
            AddId.Add(*id);
        } else {
            // A piece that is not a number is logged and left out, and the rest of the row still
            // loads.
            Log::Error("HeroShow 配置中 Additive 配置错误，无法转换为int:{0}", define->additive);
        }
    }
    LanguageId = define->descid;
    isActive = IsActive(Id);
    prveShowDefines = list;
    CheckConfig();
}

void HeroHandbookAddData::UpdateData() { isActive = IsActive(Id); }

// Sums the values of the country's earlier rows position by position: rows worth {10, 5} and {20,
// 5} leave {30, 10}. With no earlier rows the list stays empty, and TotalValue then counts them as
// 0.
void HeroHandbookAddData::CheckConfig() {
    prveAllValues.Clear();
    std::optional<int> pieces;
    for (const Ref<HeroShowDefine>& row : prveShowDefines) {
        const List<std::string> array = Split(row->additive, ',');
        if (!pieces) {
            pieces = array.Count();
        } else if (*pieces != array.Count()) {
            // A row with a different number of pieces ends the sum, but the totals of the rows
            // before it are kept.
            Log::Error("HeroShow配置中Additive解析数据长度不对");
            return;
        }
        const List<int> values = CheckConfig_Additive(array);
        for (int i = 0; i < values.Count(); ++i) {
            // The first row finds the list empty and fills it; later rows add to it. A row cut
            // short by CheckConfig_Additive may leave positions that a later row then appends.
            if (i < prveAllValues.Count()) {
                prveAllValues[i] += values[i];
            } else {
                prveAllValues.Add(values[i]);
            }
        }
    }
}

// Gives back the values read up to the first missing or disagreeing row, so the result can be
// shorter than the input. Each row is compared with the first, which keeps all returned values of
// one kind and format.
List<int> HeroHandbookAddData::CheckConfig_Additive(const List<std::string>& array) {
    List<int> values;
    Ref<AdditiveDefine> first;
    for (int i = 0; i < array.Count(); ++i) {
        const int id = ParseInt(array[i]);
        const Ref<AdditiveDefine> row = AdditiveRow(id);
        if (!row) {
            Log::Error("配置找不到 AdditiveDefine : {0}", id);
            return values;
        }
        if (!first) {
            first = row;
        } else if (row->fixOrPre != first->fixOrPre || row->format != first->format) {
            // The first row is set only by an earlier pass, so i is at least 1 here and array[i -
            // 1] exists.
            Log::Error("Additive 配置中前后两条数据的 FixOrPre 或 Format 不一致 {0} {1}",
                       array[i - 1], id);
            return values;
        }
        values.Add(row->value);
    }
    return values;
}

// Adds this row's own value to the earlier rows' sum: 15 on top of 30 gives 45. Either half counts
// as 0 when position i is missing from it.
int HeroHandbookAddData::TotalValue(int i) const {
    const Ref<AdditiveDefine> row = AddId.HasIndex(i) ? AdditiveRow(AddId[i]) : nullptr;
    return (row ? row->value : 0) + prveAllValues.GetOr(i, 0);
}

Task<bool> HeroHandbookManager::Send_CS_HeroShowPanel() {
    const Ref<wire::SC_HeroShowPanel> panel =
        co_await Request<wire::SC_HeroShowPanel>(wire::CS_HeroShowPanel{}, OnFailure::GiveNull);
    if (!panel) {
        // A failed request leaves the previous panel in place.
        co_return false;
    }
    Data_HeroShowPanel = panel;
    co_return true;
}

Task<bool> HeroHandbookManager::Send_CS_GetHeroShowReward(int _id) {
    if (!co_await UIUtils::NormalRequest(wire::CS_GetHeroShowReward{.id = _id})) {
        co_return false;
    }
    if (Data_HeroShowPanel) {
        if (const Ref<wire::HeroShowRewardData> entry = Data_HeroShowPanel->reward.Find(
                [&](const Ref<wire::HeroShowRewardData>& reward) { return reward->id == _id; })) {
            // Marks the reward claimed in the local panel, so GetAwardState answers 2 without the
            // panel being requested again.
            entry->state = 2;
        }
    }
    co_return true;
}

// Gives 0 both for an id the panel does not list and while there is no panel.
int HeroHandbookManager::GetAwardState(int id) const {
    if (!Data_HeroShowPanel) {
        return 0;
    }
    const Ref<wire::HeroShowRewardData> entry = Data_HeroShowPanel->reward.Find(
        [&](const Ref<wire::HeroShowRewardData>& reward) { return reward->id == id; });
    return entry ? entry->state : 0;
}

List<Ref<HeroHandbookClientData>>& HeroHandbookManager::GetHerosByCity(CountryType _type) {
    if (const Ref<List<Ref<HeroHandbookClientData>>> known = HeroDic.GetOr(_type)) {
        for (const Ref<HeroHandbookClientData>& entry : *known) {
            entry->UpdateData();
        }
        return *known;
    }
    // The list sits behind its own Ref, so a reference already handed out stays valid when HeroDic
    // grows by another country.
    const Ref<List<Ref<HeroHandbookClientData>>> stored = New<List<Ref<HeroHandbookClientData>>>();
    List<Ref<HeroHandbookClientData>>& heroes = *stored;
    for (const Ref<HeroDefine>& row : TabtoyLoader::Config().Hero) {
        // The camp column uses the enum's numbers, so SHU picks the rows with camp 2.
        if (row->camp == static_cast<int>(_type)) {
            const Ref<HeroHandbookClientData> entry = New<HeroHandbookClientData>();
            entry->InitData(row);
            heroes.Add(entry);
        }
    }
    // Stored only once complete. InitData can throw on a bad row, and then nothing is cached and
    // the next call builds again.
    HeroDic.Add(_type, stored);
    return heroes;
}

List<Ref<HeroHandbookAddData>>& HeroHandbookManager::GetAddListByCity(CountryType _type) {
    if (const Ref<List<Ref<HeroHandbookAddData>>> known = AddDic.GetOr(_type)) {
        for (const Ref<HeroHandbookAddData>& entry : *known) {
            entry->UpdateData();
        }
        return *known;
    }
    List<Ref<HeroShowDefine>> before;
    const Ref<List<Ref<HeroHandbookAddData>>> stored = New<List<Ref<HeroHandbookAddData>>>();
    List<Ref<HeroHandbookAddData>>& additions = *stored;
    // Table order matters, since each bonus adds up the rows of its country that stand above it.
    for (const Ref<HeroShowDefine>& row : TabtoyLoader::Config().HeroShow) {
        if (row->city != static_cast<int>(_type)) {
            continue;
        }
        const Ref<HeroHandbookAddData> entry = New<HeroHandbookAddData>();
        entry->InitData(row, before);
        additions.Add(entry);
        // Added only after InitData, so an entry's earlier rows leave out its own. TotalValue adds
        // the own value itself and would otherwise count it twice.
        before.Add(row);
    }
    AddDic.Add(_type, stored);
    return additions;
}

}  // namespace r47
