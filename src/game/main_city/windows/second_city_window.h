// A county city that the player holds besides his own: its name, a button for each resource to
// collect what the city has produced, and its four camps, which count down what they train and
// open their training camp.
#pragma once

#include "bundles/material_pool.h"
#include "config/parse_excel_string_tool.h"
#include "core/bindable_property.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/character_container.h"

namespace r47 {

class Image;
class Label;
class SecondCityWindow;
class Slider;

namespace wire {
struct CitySimulateCamp;
struct SC_CitySimulate;
}  // namespace wire

class SecondCitySoldierCamp : public Component {
public:
    int type = 1;
    int pos = 0;
    Handle<SecondCityWindow> win;
    Handle<Label> campName;
    Ref<wire::CitySimulateCamp> mesData;
    std::string campNameStr;

    void Show();
    void OnClick();

    // The camp of that land that trains something, else an idle one of that land.
    static Ref<wire::CitySimulateCamp> GetCampData(int pos, const Ref<wire::SC_CitySimulate>& data);
    int TrainTime() const { return trainTime_ ? trainTime_->Value() : 0; }

protected:
    void Update() override;

private:
    void ShowName(int seconds);

    std::optional<BindableProperty<int>> trainTime_;
};

class SecondCityRes : public Component {
public:
    int resId = 0;
    Handle<Image> resImg;

protected:
    void Start() override;
};

class SecondCityWindow : public WindowBase, public IGetMaterialPool {
public:
    // The least that two asks for the city's state lie apart, in seconds of the engine's clock.
    static constexpr double AskInterval = 3;

    Handle<Label> CityName;
    List<Handle<SecondCitySoldierCamp>> camps;
    List<Handle<SecondCityRes>> resButtons;
    Handle<Image> headIcon;
    Handle<Label> powerTxt;
    Handle<Label> vip;
    Handle<Label> level;
    Handle<Label> playerName;
    Handle<Slider> expSlider;

    Task<> Show(int cityId);
    void OnMes(int id);
    void Refresh();
    void OnResGot() { CollectResources(); }
    void AskSecondCampData();
    MaterialPool& GetMaterialPool() override;
    // Whether the city has produced long enough for a collection.
    static bool CanCollect(std::int64_t startTime, std::int64_t now, int waitSeconds);

    Ref<wire::SC_CitySimulate> mes;
    int cityId = 0;
    List<IntPair> beforGetResNum;
    double lastAskTime = -AskInterval;

protected:
    void DoEnable() override;
    void DoReactive() override { Refresh(); }
    void Update() override;

private:
    Task<> CollectResources();
    void ResMes();

    std::unique_ptr<MaterialPool> materialPool;
};

}  // namespace r47
