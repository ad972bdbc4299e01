// The map cities that the lord and his guild hold, with their rewards, and the details of one map
// city: where it stands, who holds it, its strength, its first-capture reward and its properties.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"
#include "game/common/faces/world.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/list_view.h"
#include "ui/widgets/held_city_row.h"

namespace r47 {

namespace wire {
struct SC_SeeCity;
struct SC_ViewCity;
struct ViewCityInfo;
}  // namespace wire

class Button;
class ButtonEffect;
class Image;
class Label;
class UISelectGroup;
class UIToggleGroup;

class CityOwnWindow : public WindowBase {
public:
    struct TransformData {
        Handle<UIToggleGroup> toggleGroup;
        Handle<HeldCityList> listView;
        Handle<Node> noObj;
        Handle<ButtonEffect> recieveBtn;
        Handle<Node> topObj;
        Handle<Node> followObj;
        Handle<Label> cityNum;
    };

    // 0 the lord's own small cities, 1 the guild's cities.
    static constexpr int PersonalTab = 0;
    static constexpr int SmallCity = 11004;

    void ShowData(const Ref<wire::SC_ViewCity>& answer);
    void ShowListView(int tab);
    void SetCityNum();
    void SetBtn();
    void OnSelect(std::string value);
    void OneKeyGot();
    // The fixed rewards of every city of the tab that has one to collect.
    List<IntPair> GetAwards() const;
    const List<Ref<wire::ViewCityInfo>>& Shown() const {
        return currentIndex == PersonalTab ? personals : gangs;
    }

    TransformData data;
    List<Ref<wire::ViewCityInfo>> gangs;
    List<Ref<wire::ViewCityInfo>> personals;
    int currentIndex = PersonalTab;

protected:
    void DoEnable() override;

private:
    Task<> CollectAll();
    Task<> Collect(Ref<HeldCity> city, List<IntPair> items);
};

// One line of a city's properties.
class CityInfoItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;

    void ShowData(const Any& value) override;
    void ShowData(const std::string& text);

    Handle<Label> item;
};

class CityInfoWindow : public WindowBase {
public:
    struct TransformData {
        Handle<Node> firstObj;
        Handle<Node> gotObj;
        Handle<UIGridCount> firstAward;
        Handle<UIGridCount> fixPro;
        Handle<UIGridCount> randomPro;
        Handle<UIGridCount> randomAllPro;
        Handle<Image> cityIcon;
        Handle<Label> cord;
        Handle<Label> cityName;
        Handle<Label> gangName;
        Handle<Label> fight;
        Handle<Node> propertyView;
        Handle<Label> randonTitle;
        Handle<Node> detailBtn;
    };

    void ShowData(const Ref<wire::SC_SeeCity>& answer);
    void SetLeftInfo();
    void SetFirstAward();
    void SetFixPro();
    void SetRandomPro();
    void SetAllRandomPro();
    void SetDetailBtn();
    void OnClick_SeeDefArmy();
    void ShowRandomProperty();
    void HideRandomProperty();

    TransformData data;
    Ref<MapCityDefine> define;
    Ref<wire::SC_SeeCity> cityData;
    List<std::string> fixProLists;
};

}  // namespace r47
