// A building in the list of officers: its picture, name and level, its officer with the bonus he
// gives, and the buttons that name or recall him; locked while the building cannot take one.
#pragma once

#include "ui/lists/list_view.h"

namespace r47 {

class DispatchHeroInfoPreview;
class Image;
class Label;
class OnScrollDragger;

namespace wire {
struct BuildingData;
}  // namespace wire

class DispatchBuildingItemView : public BaseListViewItem {
public:
    Handle<Image> BuildingIcon;
    Handle<Label> BuildingNameText;
    Handle<DispatchHeroInfoPreview> HeroInfoPreview;
    Handle<Node> RemoveButton;
    Handle<Node> lockBtn;
    Handle<OnScrollDragger> dragger;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void UpdateBuilding(const Ref<wire::BuildingData>& data);
    void InitLockData();
    void OnLockClick();
    void OnClickSelectHero() { SelectHero(); }
    void OnClickRemoveButton() { RemoveHero(); }

    Ref<wire::BuildingData> _buildingData;
    std::string warningStr;
    bool unlock = false;

private:
    Task<> SelectHero();
    Task<> RemoveHero();
};

}  // namespace r47
