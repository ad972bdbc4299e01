// The bar of orders on the board: attack, night raid, strike first, rest by day or by night,
// cancel, stay and move, and the switch of automatic battle with the countdown of its lock. The
// board's selection says which orders stand; each button judges from the table of operations
// whether its order can be given, and a press that cannot says why.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Button;
class ButtonEffect;
class Image;
class Label;
class UISelectGroup;

class WarBtnItem : public Component {
public:
    // Both default to those of the button's own node.
    Handle<Button> btn;
    Handle<ButtonEffect> btnEffect;
    bool target = false;
    bool energyEnaugh = false;
    bool timeLimit = false;
    bool move = false;
    // 0 for a button that is never judged.
    int operId = 0;
    // A press that passed the checks.
    Event<> onClick;

    void SetOperId(int id) { operId = id; }
    // Judges the order for a unit of that much energy, at the board's time of day.
    void SetBtnState(int energy, bool hasTarget, bool withMove);
    void SetGray(bool hasTarget, bool energy, bool allowedNow, bool withMove);
    void BtnClick();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class WarBtnManager : public Component {
public:
    // The bits of the mask that SetBtnsState is given.
    static constexpr int AttackBit = 1;
    static constexpr int RestBit = 2;
    static constexpr int CancelBit = 4;
    static constexpr int NextBit = 8;
    static constexpr int FirstAttackBit = 32;
    static constexpr int MoveBit = 64;
    static constexpr int NightAttackBit = 128;

    Handle<WarBtnItem> normalAttackBtn;
    Handle<WarBtnItem> nightAttackBtn;
    Handle<WarBtnItem> nightRest;
    Handle<WarBtnItem> normalRest;
    Handle<WarBtnItem> cancleBtn;
    Handle<WarBtnItem> nextBtn;
    Handle<WarBtnItem> firstAttackBtn;
    Handle<WarBtnItem> moveBtn;
    Handle<Button> autoBtn;
    Handle<UISelectGroup> toggleGroup;
    Handle<Label> cdText;
    Handle<Image> cdImage;
    Handle<Button> cdBtn;
    Handle<Node> mask;

    // Shows the buttons of `state` and judges them for a unit of `action` energy.
    void SetBtnsState(int state, int action, bool target, bool move);
    void NextSate(int state);
    void CancleState(int state);
    void NormalRestState(int state);
    void NightRestState(int state);
    void NormalAttackState(int state, int action, bool target, bool move);
    void NightAttackState(int state, int action, bool target, bool move);
    void FirstAttackState(int state, int action, bool target, bool move);
    void MoveState(int state, int action);
    static void SetBtnGray(const Handle<WarBtnItem>& btn, int energy, bool target, bool move);

    void NormalAttack();
    void NightActtck();
    void FirstActtck();
    void NightRest();
    void NormalRest();
    void Cancle();
    void Next();
    Task<> AutoBtn();
    void CdClick();

    // Shows the automatic battle that the server holds, as the board opens.
    void SetAuto();
    void SetAutoCd();
    // Milliseconds of the switch's lock left; negative once it is over.
    static std::int64_t GetCdTime();

private:
    void ShowLock(bool locked);

protected:
    void Awake() override;
};

}  // namespace r47
