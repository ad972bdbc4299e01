// Starts a rally on a map city, a lord's city or a monster: the target's head row, the gathering
// times to choose from, and the army that leads. A started rally is shared at once in guild chat.
#pragma once

#include "net/wire/rally.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class UIHeadItem;
class UIToggleGroup;

class MassWindow : public WindowBase {
public:
    // The scene types of a lord's city and of a monster; every other is taken for a map city.
    static constexpr int LordScene = 10;
    static constexpr int MonsterScene = 12;
    // The shortest gathering, in the server's unit.
    static constexpr int ShortestGathering = 5;

    void ShowData(int defineId, std::int64_t id, int monsterType, int type, int x, int y,
                  std::string gangName, std::string lordName = {}, std::int64_t lordPower = 0);
    void ShowMonster(const std::string& gangName);
    void ShowLord(const std::string& name, const std::string& gangName, std::int64_t power);
    Task<> ShowCity(std::string gangName);
    void ToggleGroup(const std::string& value);
    void SetArmy();
    Task<> ArmySubmit(int army);
    void CloseBtn() { FinishWindow(); }

    Handle<Button> closeBtn;
    Handle<UIToggleGroup> toggleGroup;
    Handle<UIHeadItem> headItem;
    int defineId = 0;
    wire::CS_MassSend massData;
    int massTime = 0;

protected:
    void DoEnable() override;
};

}  // namespace r47
