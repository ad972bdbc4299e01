// The scouting reports: a lord's city, a city of the map, and the notice that the own city was
// scouted; and the report of a robbed convoy. How much a scouting report tells is the server's
// scouting gap, against fixed thresholds.
#pragma once

#include "game/mail/windows/mail_base_window.h"

namespace r47 {

class Image;
class UIGridCount;
class UIResourceItem;
class UISelectGroup;

// What a scouting gap shows of the armies' size: nothing, words, or the number.
enum class ArmySizeShown { Unknown, Words, Number };

class SearchWindow : public MailBaseWindow {
public:
    struct TransformData {
        Handle<Label> lvLbl;
        Handle<Label> vipLbl;
        Handle<Label> timeLbl;
        Handle<Label> nameLbl;
        Handle<Label> partyLbl;
        Handle<Label> buildLbl;
        Handle<Label> fightLbl;
        Handle<Image> headImg;
        Handle<UIResourceItem> woodItem;
        Handle<UIResourceItem> foodItem;
        Handle<UIResourceItem> ironItem;
        Handle<UIResourceItem> stoneItem;
        Handle<Label> enemyNum;
        Handle<Label> cityDefenceLbl;
        Handle<UIGridCount> gridCount;
        Handle<Button> cordBtn;
        Handle<Label> cordLbl;
        Handle<Label> armyScienceLbl;
        Handle<Label> developScienceLbl;
        Handle<Label> assistantScienceLbl;
    };

    TransformData data;
    Ref<wire::SpecialMailZhencha> specialMailData;

    void ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special, bool show) override;
    void CordBtn();
    bool IsShowArmy(const Ref<wire::MailArmyInfo>& army) const;
    static ArmySizeShown SizeShown(int chaju);

protected:
    void AddListener() override;
    void RemoveListener() override;
};

class SearchOtherWindow : public MailBaseWindow {
public:
    struct TransformData {
        Handle<Label> timeLbl;
        Handle<Label> nameLbl;
        Handle<Label> partyLbl;
        Handle<Image> headImg;
        Handle<Label> enemyNum;
        Handle<UIGridCount> gridCount;
        Handle<Button> cordBtn;
        Handle<Label> cordLbl;
    };

    TransformData data;
    Ref<wire::SpecialMailZhCCity> specialMailData;

    void ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special, bool show) override;
    void CordBtn();
    bool IsShowArmy(const Ref<wire::MailArmyInfo>& army) const;
    static ArmySizeShown SizeShown(int chaju);

protected:
    void AddListener() override;
    void RemoveListener() override;
};

class BeSearchedWindow : public MailBaseWindow {
public:
    struct TransformData {
        Handle<Button> selfCordBtn;
        Handle<Button> targetCordBtn;
        Handle<Image> headImg;
        Handle<Label> nameLbl;
        Handle<Label> partyLbl;
        Handle<Label> targetLbl;
        Handle<Label> targetCordLbl;
        Handle<Label> selflbl;
        Handle<Label> selfCordLbl;
        Handle<Label> timeLbl;
        Handle<Label> warningLbl;
    };

    TransformData data;
    Ref<wire::SpecialMailBeiZhencha> specialMailData;

    void ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special, bool show) override;
    void SelfCordBtn();
    void TargetCordBtn();

protected:
    void AddListener() override;
    void RemoveListener() override;
};

class EscortReportWindow : public MailBaseWindow {
public:
    struct TransformData {
        Handle<Button> fightCordBtn;
        Handle<Button> targetCordBtn;
        Handle<Label> timeLbl;
        Handle<Label> fightCordLbl;
        Handle<Image> tarImg;
        Handle<Label> tarName;
        Handle<Label> targetCordLbl;
        Handle<Node> robTitle;
        Handle<UIGridCount> robCount;
        Handle<Node> lastTitle;
        Handle<UIGridCount> lastCount;
        Handle<UISelectGroup> win;
        Handle<Node> lostWarning;
    };

    TransformData data;
    Ref<wire::EscortMailInfo> specialMailData;

    void ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special, bool show) override;
    void FightCordBtn();
    void TargetCordBtn() { FightCordBtn(); }

protected:
    void AddListener() override;
    void RemoveListener() override;
};

// The armies' total, as far as the gap lets it be known.
std::string ArmySizeText(ArmySizeShown shown, int total);
// The soldiers of every slot of every army.
int TotalSoldiers(const List<Ref<wire::MailArmyInfo>>& armys);

}  // namespace r47
