// The beauties, listed on the left, and the one picked on the right: her model with her speech
// bubble, her coloured name, her story, the owner of a unique one, four attributes and what can be
// done with her. Own beauties first among all of the table; a map city's beauties; or the other
// lords' beauties held in the lord's prison.
#pragma once

#include "base/dict.h"
#include "config/parse_excel_string_tool.h"
#include "net/wire/harem.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Button;
class HaremAnimationPropty;
class HaremBeautyWindow;
class HaremTalk;
class Image;
class Label;
class RenderTextureTool;

class HaremBeautyHead : public Component {
public:
    Handle<Image> headImage;
    Handle<Image> bgImage;
    Handle<Label> nameTxt;

    void ShowBeautyById(int beautyId);
};

class HaremBreautyLeftListItem : public UIGridItemBase {
public:
    Handle<HaremBeautyHead> head;
    Handle<Label> palaceNameTxt;
    Handle<Node> selectedObj;
    Handle<HaremBeautyWindow> window;
    int beautyId = 0;
    std::int64_t slaveId = 0;

    void SetData(int beauty, const Ref<wire::HaremPrisonInfo>& prisoner);
    void OnClick();
};

class HaremBeautyProptyItem : public UIGridItemBase {
public:
    Handle<Label> propName;
    Handle<HaremAnimationPropty> propNum;
    Handle<Button> addBtn;
    int propId = 0;
    int beautyId = 0;

    void Show(int beauty, int prop, int num, bool showAddBtn);
    void OnAddClick();
};

class HaremBeautyWindow : public WindowBase {
public:
    Handle<UIGridCount> leftListView;
    Handle<RenderTextureTool> renderTextureTool;
    Handle<Node> onlySymble;
    Handle<Node> onlySymble2;
    Handle<Label> beautyNameTxt;
    Handle<Label> beautyDecTxt;
    Handle<Label> ownerTxt;
    Handle<UIGridCount> propGrid;
    Handle<Button> cefengBtn;
    Handle<Button> bianchuBtn;
    Handle<Button> saveBtn;
    Handle<Button> saveGoldBtn;
    Handle<Label> saveBtnTxt;
    Handle<Label> saveGoldBtnTxt;
    Handle<Button> slaveBtn;
    Handle<Button> slaveGoldBtn;
    Handle<Label> slaveBtnTxt;
    Handle<Label> slaveGoldBtnTxt;
    Handle<Button> releaseBtn;
    Handle<HaremTalk> talk;
    Handle<Node> helpBeauty;
    Handle<Node> helpSlave;

    bool forCeFeng = false;
    int forCefengHouseId = 0;
    bool isSlave = false;
    bool isfromCity = false;
    List<int> beautyList;
    Ref<wire::SC_HaremEnterPrison> slaveData;
    int toShowId = -1;
    int ShowedId = -1;
    bool isShowingMod = false;
    Dict<std::int64_t, Ref<wire::HaremPrisonInfo>> HaremPrisonInfoDic;
    int selctedId = -1;
    std::int64_t selctedSlaveId = -1;

    static Task<> AskAndOpenHarenBeauty(bool forCeFeng, int forCefengHousId);
    static Task<> AskAndOpenHarenSlaves();
    // The beauties that a city of the map may give, with their base attributes.
    static void OpenCityBeauties(List<int> beauties);
    static Task<Ref<wire::SC_HaremEnterPrison>> AskHaremSlaves();

    void Show(bool forCefeng, int selectedId, int forCefengHouseId, bool isSlave,
              Ref<wire::SC_HaremEnterPrison> slaveData, bool isFromCity, List<int> beautyList);
    Task<> AskAndShow(bool forCeng, int id);
    void DynamicCall(const List<std::string>& parameters) override;
    void Refresh();
    void Selcetd(int beautyId);
    void SelcetSlave(std::int64_t slaveId);

    void OnCefengClick();
    void OnFeichuClick();
    void OnSave() { Save(false); }
    void OnGoldSave() { Save(true); }
    void OnSlave() { Slave(false); }
    void OnGoldSlave() { Slave(true); }
    void OnReleaseSalve();
    void OnClose() { FinishWindow(); }

    static int SortScore(int id);
    static int GetOperNum(int operId, const List<Ref<wire::HaremKV>>& opers);
    static std::string GetOperNumString(int operId, int usedNum);
    static bool IsOperEnough(int operId, int usedNum);
    static List<int> ShowProps() { return {10001, 10002, 10004, 10005}; }
    // The tip that no beauty is held in the prison.
    static void ShowEmptySlave();

protected:
    void DoEnable() override;
    void Update() override;

private:
    // The title names the mode: the lord's beauties, a city's, or his prison.
    void ShowTitle();
    void RefreshBeauty();
    void RefreshCityBeautyList();
    void RefreshSlave();
    void ShowNameAndMod();
    void FillList(const List<int>& beauties);
    void FillProps(const List<IntPair>& values, bool addButtons);
    void HideButtons();
    void SetOperButton(const Handle<Button>& button, const Handle<Label>& text, int operId,
                       int used);
    Task<> CefengTask();
    Task<> Save(bool useGold);
    Task<> Slave(bool useGold);
    Task<> ReleaseTask();
    Task<> AskAndRefreshSlave();
    Task<> LoadModel(int id);
};

}  // namespace r47
