/*
 * Shows the soldiers that one camp can train, in the main city or in a second city, and the
 * details of the one selected. Set fixes the camp first, then builds the row of cells and selects
 * one; that selection fills the details and passes the soldier on to the operation panel. Enabling
 * the window, a dynamic call and an outside opener all go through Set. Later events from the
 * soldier manager refresh the soldier on view without rebuilding the row.
 */
#include "game/army/windows/soldier_camp_window.h"

#include "app/language_manager.h"
#include "bundles/scene_object_pool.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/slider.h"
#include "game/army/windows/soldier_operation_panel.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/army/soldier_widgets.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/player/player_manager.h"
#include "net/wire/city.h"
#include "net/wire/heroes.h"
#include "net/wire/items.h"
#include "texts/army.h"
#include "texts/city.h"
#include "texts/heroes.h"
#include "ui/utils/armies.h"
#include "ui/utils/icons.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using wire::propKey;

// Idle and deployed.
int OwnedCount(int soldierId) {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player ? player->GetActiveSoldierNumById(soldierId) : 0;
}

// The camp of the land in the second city's last state, or an empty one.
Ref<wire::CitySimulateCamp> SecondCityCamp(int cityId, int landId) {
    const Handle<SoldierManager> soldiers = FindManager<SoldierManager>();
    const Ref<wire::SC_CitySimulate> state =
        soldiers ? soldiers->GetSecondCityMesById(cityId) : nullptr;
    const Ref<wire::CitySimulateCamp> camp =
        state ? state->camps.Find([&](const Ref<wire::CitySimulateCamp>& entry) {
            // An entry whose soldId is 0 counts as no camp, just like a land that is not listed.
            return entry->pos == landId && entry->soldId != 0;
        })
              : nullptr;
    // The result is never null: a land without a match gets a new camp that carries only its
    // position.
    return camp ? camp : Share(wire::CitySimulateCamp{.pos = landId});
}

// The name of the building on a land of the main city, empty when there is none.
std::string CampBuildingName(int landId) {
    const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
    const Ref<CityBuilding> building =
        buildings ? buildings->GetBuildingDataByLandId(landId) : nullptr;
    const Ref<BuildingConfigDefine> row = building ? building->StaticData() : nullptr;
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

}  // namespace

R47_COMPONENT(SoldierUIItem, Component, Fields(soldierName, icon, iconBg, selectedState, lock_go),
              Methods(Selected));
R47_COMPONENT(SoldierCostInfoPanel, Component,
              Fields(foods, woods, stones, irons, time, costHour, owned), Methods(Hide));
R47_COMPONENT(SoldierCampWindow, WindowBase,
              Fields(soldierItemTemplate, soldierItemPoolParent, renderTextureTool, soldierName,
                     soldierDesc, soldierOperationPanel, soldierCostInfoPanel, soldierInfo,
                     soldierAttrPanel, kezhiTxt1, kezhiTxt2, numTxt, mainPropNames, mainPropBars,
                     mainPropValues, otherPropValues),
              Methods(OpenCostInPanel, OpenSoldierInfo, OpenAttrPanel));

void SoldierUIItem::Set(const Ref<Soldier>& soldier, Action<Handle<SoldierUIItem>> callback,
                        int campLv) {
    const Ref<SoldierDefine>& row = soldier->staticData();
    // A negative level means a main city camp, where the soldier itself knows whether it can be
    // trained. A second city has no such camp object, so a level of 3, say, is checked against the
    // soldier's id instead.
    trainable =
        campLv < 0 ? soldier->CanTraining() : Soldier::CanTraningCampLv(campLv, soldier->soldierId);
    currSoldier = soldier;
    // Cells are reused from a pool and could still carry the mark of an earlier selection.
    ResetState();
    icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->iconName));
    // A soldier that cannot be trained yet shows the level it needs in place of its name: with an
    // unlock of 4, the text is built around the level prefix and 4.
    soldierName->SetText(
        trainable ? LanguageManager::ToLanguage(row->nameId)
                  : Format(Localized(Texts::NeedBuildingLevel),
                           Localized(Texts::HeroLevelPrefix) + std::to_string(row->unlock)));
    lock_go->SetActive(!trainable);
    iconBg->SetSprite(UIUtils::GetItemIconBgByQuatity(row->quality, ItemIconType::Sold));
    callback_ = std::move(callback);
}

void SoldierUIItem::Selected() {
    // The callback has to run before the cell is marked, because SelectSoldier clears the mark on
    // every cell, this one included. In the other order the clicked cell would end up unmarked.
    if (callback_) {
        callback_(this);
    }
    SelectState();
}

void SoldierUIItem::ResetState() { selectedState->SetActive(false); }

void SoldierUIItem::SelectState() { selectedState->SetActive(true); }

void SoldierCostInfoPanel::Show(const Ref<Soldier>& soldier) {
    node()->SetActive(true);
    const auto cost = [&](wire::ItemResType type) {
        return Format("{0}", soldier->trainCost.GetOr(type));
    };
    foods->SetText(cost(wire::ItemResType::Food));
    woods->SetText(cost(wire::ItemResType::Wood));
    stones->SetText(cost(wire::ItemResType::Stone));
    irons->SetText(cost(wire::ItemResType::Iron));
    time->SetText(UIUtils::ToTimespanFormatStr(ToInt(soldier->staticData()->makeTime)));
    // The upkeep and the count owned each have a text of their own.
    costHour->SetText(Format("{0}/h", soldier->staticData()->wages));
    owned->SetText(std::to_string(OwnedCount(soldier->soldierId)));
}

void SoldierCampWindow::OnAwake() {
    // The pool is made once for the life of the window, not each time it is enabled, so cells are
    // reused from one camp to the next.
    soldierItemPool_ = SceneObjectPool::CreateSetActivePool("soldierItemPool", node(), true);
    // The operation panel reaches the window through this pointer, so it is set before any camp
    // can be.
    soldierOperationPanel->win = this;
}

void SoldierCampWindow::OnDestroy() {
    if (soldierItemPool_) {
        Destroy(soldierItemPool_->node());
    }
    WindowBase::OnDestroy();
}

void SoldierCampWindow::DoEnable() {
    // A window from the cache forgets the camp it showed; one that its opener does not set shows
    // the camp that any type would open.
    isSet_ = false;
    soldierCamp_ = nullptr;
    currSoldier_ = nullptr;
    _campData = nullptr;
    _cityId = 0;
    _campLv = -1;
    _landId = -1;
    soldierCostInfoPanel->Hide();
    soldierAttrPanel->Hide();
    soldierInfo->node()->SetActive(false);
    if (const Handle<SoldierManager> soldiers = FindManager<SoldierManager>()) {
        // Bound to the enabled state, as DoEnable adds both listeners anew each time the window
        // comes up.
        soldiers->idleEvent.Add(WhileEnabled(),
                                [this](const List<Ref<Soldier>>&) { OnSoldierChange(); });
        Listen(soldiers->OnSC_CitySimulateAction, &SoldierCampWindow::OnCampDataChange);
    }
    const Handle<SoldierCampManager> camps = FindManager<SoldierCampManager>();
    if (const Ref<SoldierCamp> camp = camps ? camps->GetTrainingAndMaxLvCamp(0) : nullptr) {
        // A land that maps to type 0 has no soldier type of its own to show, so type 1 is taken.
        const int type = UIUtils::GetSoldierTypeByLandId(camp->LandId());
        // This is only the default; an opener that calls Set afterwards replaces it completely.
        Set(camp->LandId(), type == 0 ? 1 : type, true, -1, nullptr, 0);
    }
}

void SoldierCampWindow::Set(int landId, int armType, bool isMainCityCamp, int campLv,
                            Ref<wire::CitySimulateCamp> campData, int cityId) {
    _landId = landId;
    _isMainCityCamp = isMainCityCamp;
    _campLv = campLv;
    _campData = std::move(campData);
    _cityId = cityId;
    isSet_ = true;
    // SelectSoldier ignores a soldier that is already shown. If the old one were kept, a new camp
    // whose first choice has the same id would skip filling the details and telling the operation
    // panel.
    currSoldier_ = nullptr;
    ShowTitle(isMainCityCamp ? CampBuildingName(landId) : "");
    if (isMainCityCamp) {
        const Handle<SoldierCampManager> camps = FindManager<SoldierCampManager>();
        soldierCamp_ = camps ? camps->GetSoldierCamp(landId) : nullptr;
        // With no camp on the land, only the title and the stored fields have changed; the
        // operation panel and the row of cells are not touched.
        if (!soldierCamp_) {
            return;
        }
    } else {
        soldierCamp_ = nullptr;
    }
    // The panel must know the land first, since the next call selects a soldier and hands it to
    // the panel at once.
    soldierOperationPanel->Set(landId);
    SetSoldierTypePanel(armType);
}

// A camp of the city is titled by its building, so that the Stables do not open under another
// name; a camp of a second city keeps the general title.
void SoldierCampWindow::ShowTitle(const std::string& buildingName) {
    // The label is found by node names, so renaming titleBar or title in the layout leaves the
    // title unchanged, without an error.
    const Handle<Node> bar = node()->FindDescendant("titleBar");
    const Handle<Node> title = bar ? bar->FindDescendant("title") : nullptr;
    if (const Handle<Label> label = title ? title->GetComponent<Label>() : nullptr) {
        label->SetText(buildingName.empty() ? Localized(Texts::TrainingCampTitle) : buildingName);
    }
}

void SoldierCampWindow::DynamicCall(const List<std::string>& parameters) {
    WindowBase::DynamicCall(parameters);
    // The first parameter is the soldier type: "2" asks for a camp of type 2. Without a parameter,
    // or with one that is not a number, the type is 0, which accepts any camp.
    const int type = parameters.IsEmpty() ? 0 : TryParseInt(parameters.First()).value_or(0);
    const Handle<SoldierCampManager> camps = FindManager<SoldierCampManager>();
    const Ref<SoldierCamp> camp = camps ? camps->GetTrainingAndMaxLvCamp(type) : nullptr;
    if (!camp) {
        FinishWindow();
        UIUtils::SimpleTips(Localized(Texts::NoTrainingCamp));
        return;
    }
    // The type is read back from the camp that was found, because the requested one may be 0 and
    // would match no list of soldiers.
    const int landType = UIUtils::GetSoldierTypeByLandId(camp->LandId());
    Set(camp->LandId(), landType == 0 ? 1 : landType, true, -1, nullptr, 0);
}

void SoldierCampWindow::SetSoldierTypePanel(int armType) {
    currType = armType;
    List<Ref<Soldier>> soldiers;
    if (_isMainCityCamp) {
        if (soldierCamp_) {
            if (List<Ref<Soldier>>* list = soldierCamp_->GetSoldierList(armType)) {
                soldiers = *list;
            }
        }
    } else {
        for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
            if (row->type == armType) {
                // A second city has no camp object to list its soldiers, so they are made from the
                // configuration rows of the type.
                soldiers.Add(New<Soldier>(row->id, 0));
            }
        }
    }
    // Filtering comes before the cells are counted, since cell i shows entry i. Soldiers without a
    // battle model get no cell.
    soldiers = soldiers.Where([](const Ref<Soldier>& soldier) {
        return !CommonUtils::IsNullOrAllSpace(soldier->staticData()->battleModel);
    });
    const int campLv = _isMainCityCamp ? -1 : _campLv;
    listGo_ = soldierItemPool_->ConstrainAndGetList<SoldierUIItem>(
        soldierItemTemplate, soldierItemPoolParent, soldiers.Count(),
        {this, [&](const Handle<SoldierUIItem>& cell, int i) {
             cell->node()->SetActive(true);
             cell->Set(soldiers[i], {this, &SoldierCampWindow::SelectSoldier}, campLv);
         }});
    if (listGo_.IsEmpty()) {
        return;
    }
    const int trainable =
        listGo_.Count([](const Handle<SoldierUIItem>& cell) { return cell->trainable; });
    // Selects the highest trainable soldier, provided that the trainable ones come first in the
    // list. With 3 of 5 trainable this is index 2; with none it is index 0, so a locked soldier is
    // shown rather than nothing.
    listGo_[std::max(0, trainable - 1)]->Selected();
}

void SoldierCampWindow::SelectSoldier(const Handle<SoldierUIItem>& item) {
    // Compares ids and not objects, because the soldiers of a second city are created anew for
    // each build of the row.
    if (currSoldier_ && currSoldier_->soldierId == item->currSoldier->soldierId) {
        return;
    }
    for (const Handle<SoldierUIItem>& cell : listGo_) {
        cell->ResetState();
    }
    // Show stores the soldier in currSoldier_, which the operation panel is given next, so the two
    // calls cannot change places.
    Show(item->currSoldier);
    soldierOperationPanel->SelectSolider(currSoldier_);
}

void SoldierCampWindow::Show(const Ref<Soldier>& soldier) {
    // Stored before anything is drawn, as RefreshSolderNum reads the field and not the argument.
    currSoldier_ = soldier;
    RefreshSolderNum();
    const Ref<SoldierDefine>& row = soldier->staticData();
    kezhiTxt1->SetText(LanguageManager::ToLanguage(row->solLzId));
    kezhiTxt2->SetText(LanguageManager::ToLanguage(row->solLzId));
    soldierName->SetText(LanguageManager::ToLanguage(row->nameId));
    soldierDesc->SetText(row->solStr);
    renderTextureTool->SetModelAsync(row->model, 1, true, false);
    ShowMainProps(soldier);
    ShowOtherProps(soldier);
}

void SoldierCampWindow::RefreshSolderNum() {
    // Touches the count alone, so a change in idle soldiers does not set the model and the
    // attributes again. Before any soldier is selected it does nothing.
    if (currSoldier_) {
        numTxt->SetText(std::to_string(OwnedCount(currSoldier_->soldierId)));
    }
}

float SoldierCampWindow::GetPropOfSoldier(const Ref<Soldier>& s, int p) {
    if (const float* value = s->baseAttrProps.Find(static_cast<propKey>(p))) {
        return *value;
    }
    // A missing attribute is logged and read as 0, so the window still opens with an empty bar for
    // it.
    Log::Error("士兵{0}的属性中没有ID为{1} 的属性", s->soldierId, p);
    return 0;
}

void SoldierCampWindow::ShowMainProps(const Ref<Soldier>& s) {
    const List<int> keys = SoldierSheet::MainPropKeys();
    const List<int> maxima = SoldierSheet::BarMaxima();
    // Keys, labels and bars are matched by index, so each of those lists needs at least
    // MainPropCount entries in the same order. Only the maxima may be shorter.
    for (int i = 0; i < MainPropCount; ++i) {
        const Ref<PropertyDefine> property = ToPropertyDefine(keys[i]);
        const float value = GetPropOfSoldier(s, keys[i]);
        mainPropNames[i]->SetText(property ? LanguageManager::ToLanguage(property->nameId) : "");
        mainPropValues[i]->SetText(Format("{0}", value));
        const int maximum = maxima.GetOr(i, 0);
        // The bar takes a fraction while the label keeps the raw number: 150 against a maximum of
        // 600 fills a quarter. A maximum that is missing or 0 gives an empty bar and avoids
        // dividing by zero.
        mainPropBars[i]->SetValue(maximum > 0 ? value / static_cast<float>(maximum) : 0);
    }
}

void SoldierCampWindow::ShowOtherProps(const Ref<Soldier>& s) {
    // Missing attributes are logged as the window reads them.
    GetPropOfSoldier(s, static_cast<int>(propKey::SoldierBroke));
    GetPropOfSoldier(s, static_cast<int>(propKey::SoldierWeight));
    const List<std::string> values = SoldierSheet::OtherValues(s);
    // Stops at the shorter list, so labels beyond the last value keep the text they had.
    for (int i = 0; i < otherPropValues.Count() && i < values.Count(); ++i) {
        otherPropValues[i]->SetText(values[i]);
    }
}

void SoldierCampWindow::Refresh() {
    if (currSoldier_) {
        // Calls Show directly, because SelectSoldier would return early for the soldier already on
        // view.
        Show(currSoldier_);
    }
}

void SoldierCampWindow::OpenCostInPanel() {
    if (currSoldier_) {
        soldierCostInfoPanel->Show(currSoldier_);
    }
}

void SoldierCampWindow::OpenSoldierInfo() {
    if (currSoldier_) {
        soldierInfo->Show(currSoldier_);
    }
}

void SoldierCampWindow::OpenAttrPanel() {
    if (currSoldier_) {
        soldierAttrPanel->Show(currSoldier_);
    }
}

void SoldierCampWindow::OnSoldierChange() { RefreshSolderNum(); }

void SoldierCampWindow::OnCampDataChange(int id) {
    // The id names a city. Main city camps do not follow these updates, and a window on one second
    // city ignores news of another.
    if (_isMainCityCamp || _cityId != id) {
        return;
    }
    // Replaced before both refreshes, so that whatever reads the camp through this window finds
    // the new state. A camp that is gone from the city's state becomes an empty one, not null.
    _campData = SecondCityCamp(id, _landId);
    Refresh();
    soldierOperationPanel->Refresh();
}

}  // namespace r47
