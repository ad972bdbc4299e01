/*
 * Fills a row from a building type id and, on a tap, has that type built on the land selected in
 * the city's interface. The table row found by SetData is kept for Click, which does nothing
 * without one. Click tests the needed building's level on the client before it sends anything, and
 * closes the window of the choice only once the building is granted.
 */
#include "game/city/building_option.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "texts/city.h"
#include "ui/framework/window_base.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(BuildingOpention, BaseListViewItem, Fields(txt_name, txt_des, num_max, img, button),
              Optional(chooseWindow), Methods(Click));
R47_COMPONENT(BuildingChoose, Component, Fields(buildingOpentionListView), Methods(Show, Hide));

void BuildingOpention::Awake() {
    const Vector2 size = node()->Size();
    ItemWidth = static_cast<int>(size.x);
    ItemHeight = static_cast<int>(size.y);
}

// SetData comes here each time the row is given data. The old listener goes before the new one is
// added, as two of them would make one tap build twice.
void BuildingOpention::Reset() {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { Click(); });
}

void BuildingOpention::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    Reset();
    node()->SetActive(true);
    const int type = data.As<int>();
    define = TabtoyLoaderExtension::ToBuildingConfigDefine(type);
    if (!define) {
        return;
    }
    BuildingManager& buildings = Manager<BuildingManager>();
    txt_name->SetText(LanguageManager::ToLanguage(define->nameId));
    txt_des->SetText(LanguageManager::ToLanguage(define->xDescriptionId));
    // Held against allowed: one built of a type that may stand three times reads "(1/3)".
    num_max->SetText(Format("({0}/{1})", buildings.GetNumOfBuildById(type), define->maxnum));
    if (const Ref<CityBuilding> built = buildings.GetBuildingDataById(type)) {
        if (const auto icon = UIUtils::GetBuildingIcon(built->buildingData)) {
            img->SetSprite(icon->sprite);
        }
    }
}

Task<> BuildingOpention::Click() {
    if (!define) {
        co_return;
    }
    button->SetInteractable(false);
    BuildingManager& buildings = Manager<BuildingManager>();
    const Ref<CityBuilding> needed = buildings.GetBuildingDataById(define->unlockNeedBuildingID);
    // A needed building that the city lacks counts as level 0, so an unlockValue of 1 refuses and
    // one of 0 lets the build through.
    if ((needed ? needed->buildingData->level : 0) < define->unlockValue) {
        UIUtils::SimpleTips(Localized(Texts::BuildNeedsLevel, define->unlockValue));
        co_return;
    }
    const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance();
    const int land = ui ? ui->SelectedSpaceId() : 0;
    // The button stays disabled while the answer is awaited, so a second tap cannot send the build
    // again.
    const bool built = co_await BuildingManager::BuildBuilding(land, define->id, this);
    button->SetInteractable(true);
    if (!built) {
        co_return;
    }
    if (chooseWindow) {
        chooseWindow->FinishWindow();
    }
}

void BuildingChoose::Show(const List<int>& list) {
    // Switched on first, so that the list fills its rows on a panel that is already active.
    node()->SetActive(true);
    buildingOpentionListView->UpdateList(list);
}

void BuildingChoose::Hide() { node()->SetActive(false); }

}  // namespace r47
