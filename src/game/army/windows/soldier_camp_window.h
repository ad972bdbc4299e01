// The window of one training camp: the soldiers of its arm, the chosen one's figure, description
// and attributes, and the panel that trains them. It serves the main city's camps and those of a
// second city, which the caller gives with their level.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class RenderTextureTool;
class SceneObjectPool;
class Slider;
class Soldier;
class SoldierAttrPanel;
class SoldierCamp;
class SoldierInfo;
class SoldierOperationPanel;

namespace wire {
struct CitySimulateCamp;
}

// One soldier of the camp's list.
class SoldierUIItem : public Component {
public:
    Handle<Label> soldierName;
    Handle<Image> icon;
    Handle<Image> iconBg;
    Handle<Node> selectedState;
    Handle<Node> lock_go;

    // A negative level asks the city's camp building whether the soldier can be trained.
    void Set(const Ref<Soldier>& soldier, Action<Handle<SoldierUIItem>> callback, int campLv);
    void Selected();
    void ResetState();
    void SelectState();

    Ref<Soldier> currSoldier;
    bool trainable = false;

private:
    Action<Handle<SoldierUIItem>> callback_;
};

// What one soldier costs before bonuses.
class SoldierCostInfoPanel : public Component {
public:
    Handle<Label> foods;
    Handle<Label> woods;
    Handle<Label> stones;
    Handle<Label> irons;
    Handle<Label> time;
    Handle<Label> costHour;
    Handle<Label> owned;

    void Show(const Ref<Soldier>& soldier);
    void Hide() { node()->SetActive(false); }
};

class SoldierCampWindow : public WindowBase {
public:
    static constexpr int MainPropCount = 5;

    Handle<Node> soldierItemTemplate;
    Handle<Node> soldierItemPoolParent;
    Handle<RenderTextureTool> renderTextureTool;
    Handle<Label> soldierName;
    Handle<Label> soldierDesc;
    Handle<SoldierOperationPanel> soldierOperationPanel;
    Handle<SoldierCostInfoPanel> soldierCostInfoPanel;
    Handle<SoldierInfo> soldierInfo;
    Handle<SoldierAttrPanel> soldierAttrPanel;
    Handle<Label> kezhiTxt1;
    Handle<Label> kezhiTxt2;
    Handle<Label> numTxt;
    // A name, a bar and a value each.
    List<Handle<Label>> mainPropNames;
    List<Handle<Slider>> mainPropBars;
    List<Handle<Label>> mainPropValues;
    List<Handle<Label>> otherPropValues;

    // A main-city camp without a camp record leaves the window empty.
    void Set(int landId, int armType, bool isMainCityCamp, int campLv,
             Ref<wire::CitySimulateCamp> campData, int cityId);
    void DynamicCall(const List<std::string>& parameters) override;
    void SetSoldierTypePanel(int armType);
    void SelectSoldier(const Handle<SoldierUIItem>& item);
    void Show(const Ref<Soldier>& soldier);
    void RefreshSolderNum();
    void Refresh();
    static float GetPropOfSoldier(const Ref<Soldier>& s, int p);

    void OpenCostInPanel();
    void OpenSoldierInfo();
    void OpenAttrPanel();

    const Ref<SoldierCamp>& soldierCamp() const { return soldierCamp_; }
    const Ref<Soldier>& currSoldier() const { return currSoldier_; }
    const List<Handle<SoldierUIItem>>& listGo() const { return listGo_; }

    int currType = 1;
    int _landId = -1;
    int _campLv = -1;
    bool _isMainCityCamp = true;
    Ref<wire::CitySimulateCamp> _campData;
    int _cityId = 0;

protected:
    void OnAwake() override;
    void DoEnable() override;
    void OnDestroy() override;

private:
    void ShowMainProps(const Ref<Soldier>& s);
    void ShowOtherProps(const Ref<Soldier>& s);
    void OnSoldierChange();
    void OnCampDataChange(int id);
    void ShowTitle(const std::string& buildingName);

    Ref<SoldierCamp> soldierCamp_;
    Ref<Soldier> currSoldier_;
    List<Handle<SoldierUIItem>> listGo_;
    Handle<SceneObjectPool> soldierItemPool_;
    bool isSet_ = false;
};

}  // namespace r47
