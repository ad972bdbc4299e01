// The guild's convoys: the guild's cars, and of the chosen one its destination, journey, rewards
// and members. The lord commits an army of his, joins a car, declares himself ready or, leading
// it, sets it off and removes members; a duty that may fit out cars creates one, and the leader
// calls the guild to it in the guild's chat. All it shows comes with the server's pushes, and the
// chosen car is asked for every three seconds while the window is up.
#pragma once

#include "bundles/material_pool.h"
#include "net/wire/escort.h"
#include "ui/framework/window_base.h"
#include "ui/lists/easy_grid.h"

namespace r47 {

class ButtonEffect;
class GangEscortWindow;
class Image;
class Label;
class Timer;
class Toggle;

// A car of the guild, by its number.
class GangEscortCarItem : public EasyGridItem {
public:
    Handle<Image> icon;
    Handle<Label> name;
    Handle<Toggle> toggle;
    Handle<Image> selectImage;
    Handle<GangEscortWindow> window;
    Ref<wire::GangCar> data;

    using EasyGridItem::SetData;
    void SetData(const Any& data) override;
    void Select() override;
    void OnClick_Select(bool on);

protected:
    void OnDestroy() override;

private:
    MaterialPool materialPool_;
};

// A member of the shown car.
class GangEscortPlayerItem : public EasyGridItem {
public:
    Handle<Image> icon;
    Handle<Label> level;
    Handle<Label> name;
    Handle<Node> ready;
    Handle<Node> kick;
    Ref<wire::CarMember> data;

    using EasyGridItem::SetData;
    void SetData(const Any& data) override;
    void OnClick_KickPlayer();
};

class GangEscortWindow : public WindowBase {
public:
    // The lord's standing towards the shown data.
    enum class PlayerState { Idle = 0, Join = 1, Ready = 2 };

    static constexpr float PollSeconds = 3;

    Handle<Label> targetName;
    Handle<Label> wallTime;
    Handle<Label> armyPower;
    Handle<Label> joinBtnName;
    Handle<Label> startBtnName;
    Handle<EasyGrid> carList;
    Handle<EasyGrid> awardList;
    Handle<EasyGrid> armyList;
    Handle<EasyGrid> playerList;
    Handle<ButtonEffect> joinBtn;
    Handle<ButtonEffect> startBtn;
    Handle<Node> addArmyTag;
    Handle<Node> startMass;
    Handle<Node> hintTag;
    Handle<Node> createCar;

    PlayerState state = PlayerState::Idle;
    // The chosen car; 0 until one is.
    std::int64_t curCarId = 0;
    // The army shown as the lord's, from 1 among his regular armies; 0 for none.
    int curArmyId = 0;
    // The cars last shown; none before the first list.
    std::optional<List<Ref<wire::GangCar>>> carsData;
    int initIndex = 0;

    // Opens it over what is shown, once the server says that the lord may join a car.
    static Task<> OpenFromLink();

    void Init(int index);
    void DynamicCall(const List<std::string>& param) override;
    void CloseTipsItem() override {}

    // From the manager: the guild's cars, highest number first, with the lord's joined car.
    void RefreshCars(const List<Ref<wire::GangCar>>& cars, int index, std::int64_t carId,
                     int armyId, int ready, int isLeader);
    void RefreshUI(const Ref<wire::GangCar>& data);
    void ClaerUI();

    void SetStatue(PlayerState playerState);
    bool CheckArmy() const { return curArmyId != 0; }
    Task<> ChangeArmy(int armyId);
    Task<> RequestCarData();
    Task<> JoinGangCar();
    Task<> StartOrReady();
    Task<> ShareToChat();
    Task<> CarateCar();
    void OnClick_SelectCar(std::int64_t index);

    void OnClick_CreateCar() { CarateCar(); }
    void OnClick_OpenSelecteArmy();
    void OnClick_JoinCar() { JoinGangCar(); }
    void OnClick_StartEscort() { StartOrReady(); }
    void OnClick_StartMass() { ShareToChat(); }
    void OnClick_Close() { FinishWindow(); }

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    Task<> InitTask(int index);
    void ShowArmy(int armyId);
    void SelectCell(int position);

    Handle<Timer> timer_;
};

}  // namespace r47
