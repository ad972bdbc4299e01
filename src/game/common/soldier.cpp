/*
 * Turns a soldier's table row into attribute and cost maps, and answers whether the city can train
 * a kind of soldier. Init parses the row's texts into the maps, and AnalysisTrainCost then changes
 * the training costs in place. The unlock checks compare a camp's level with the row's unlock
 * level, taking the city's level from a fact or a given level from the caller.
 */
#include "game/common/soldier.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/render/sprite.h"
#include "net/wire/heroes.h"
#include "net/wire/items.h"
#include "ui/utils/armies.h"
#include "ui/utils/bonuses.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

using ParseExcelStringTool::ParseAttrToNewDic;

// Training cost, every arm.
constexpr int MakesoldUse = 218;

}  // namespace

Soldier::Soldier(int id, int count, Handle<SoldierCamp> soldierCamp)
    : soldierCamp(std::move(soldierCamp)) {
    Init(id, count);
}

void Soldier::Init(int id, int count) {
    soldierId = id;
    num = count;
    // A kind that no table knows was logged when the server sent it.
    const Ref<SoldierDefine>& row = staticData();
    if (!row) {
        return;
    }
    const std::string name = LanguageManager::ToLanguage(row->nameId);
    baseAttrProps = ParseAttrToNewDic<wire::propKey>(row->prop, name);
    trainCost = ParseAttrToNewDic<wire::ItemResType>(row->makeConsume, name);
    cureCost = ParseAttrToNewDic<wire::ItemResType>(row->cureConsume, name);
}

const Ref<SoldierDefine>& Soldier::staticData() {
    // A failed search leaves this null, so the next call searches again.
    if (!staticData_) {
        staticData_ = TabtoyLoaderExtension::ToSoldierDefine.Find(soldierId);
    }
    return staticData_;
}

bool Soldier::CanPromoted() const { return facts::soldierPromoted(soldierId); }

bool Soldier::CanSoldierTraining(const Ref<SoldierDefine>& def) {
    const int buildType = UIUtils::GetBuildTypeByArmType(def->type);
    // A city without such a camp cannot train the soldier.
    const std::optional<int> level = facts::buildingLevel(buildType);
    // With an unlock level of 5, a camp at 5 passes and one at 4 does not.
    return level && *level >= def->unlock;
}

bool Soldier::CanTraningCampLv(int campLv, int soldierId) {
    return campLv >= TabtoyLoaderExtension::ToSoldierDefine(soldierId)->unlock;
}

List<std::pair<int, bool>> Soldier::GetSoldierUnlockState() {
    List<std::pair<int, bool>> states;
    for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
        // Trimmed first, so a cell that holds only spaces counts as no battle figure.
        if (!Trim(row->battleModel).empty()) {
            states.Add({row->id, CanSoldierTraining(row)});
        }
    }
    return states;
}

void Soldier::AnalysisTrainCost() {
    for (auto& [type, cost] : trainCost) {
        // The cost is cut to a whole number before the bonus, so 12.7 goes in as 12. The result
        // replaces the cost, so a second call would apply the bonus to costs that already have it;
        // Init puts the table's costs back.
        cost = static_cast<float>(UIUtils::ToBuffValue(static_cast<int>(cost), MakesoldUse, false));
    }
}

Ref<Sprite> Soldier::HeadIcon() { return AC_UI::GetAssetFromUI<Sprite>(staticData()->iconName); }

Ref<Sprite> Soldier::GetSoldierSpriteByType(int soldierType) {
    using enum AC_UI::Items;
    switch (soldierType) {
    case 2:
        return AC_UI::GetAsset<Sprite>(TB0342_IconQiang04);
    case 3:
        return AC_UI::GetAsset<Sprite>(TB0343_Icongong03);
    case 4:
        return AC_UI::GetAsset<Sprite>(TB0344_Qibing01);
    default:
        return AC_UI::GetAsset<Sprite>(TB0341_IconDao05);
    }
}

}  // namespace r47
