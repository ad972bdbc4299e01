// The shared pop-ups: buying more uses of a limited action with an item, the help panels, and the
// help button that opens them.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;

class BuyTimesWindow : public WindowBase {
public:
    // Buys that many uses; true when the purchase went through.
    using Buy = Callback<Task<bool>(int)>;

    struct TransformData {
        Handle<Label> title;
        Handle<Label> content;
        Handle<Label> currentTime;
        Handle<Label> buyTime;
        Handle<Label> buyCostNum;
        Handle<Image> buyCostIcon;
        Handle<ButtonEffect> buyBtn;
    };

    TransformData data;
    List<Handle<Node>> ThirdLineObjs;

    int TotalBuyTimes() const { return totalBuyTimes_; }
    int CurrentTimes() const { return currentTimes_; }
    int CanBuyTimes() const { return canBuyTimes_; }

    void ShowData(const std::string& title, int canBuyTimes, int totalBuyTimes, int currentTimes,
                  int maxTimes, int itemId, int itemNum, Buy BuyFunc, Action<> Cancle);
    void SetTitle(const std::string& title);
    void SetTotalTimes(int totalBuyTimes);
    void SetCurrentTimes(int currentTimes, int maxTimes);
    void SetCanBuyTime(int canBuyTimes);
    void SetCost(int itemId, int itemNum);
    void SetBuyFunc(Buy BuyFunc, Action<> Cancle);
    void ShowThirdLine(bool isShow);

    Task<> BuyBtn();
    void CancleAction();

private:
    Buy buyFunc_;
    Action<> cancle_;
    int totalBuyTimes_ = 0;
    int currentTimes_ = 0;
    int maxTimes_ = 0;
    int canBuyTimes_ = 0;
    int itemId_ = 0;
    int itemNum_ = 0;
};

// Help that is laid out from a document of texts and pictures.
class TipPanelWindow : public WindowBase {
public:
    // The title that stands for the panel's own, the same in every language.
    static std::string DefaultTitle();

    Handle<Node> RenderView;
    Handle<Label> TittleText;
    Handle<Node> ScollView;

    const Handle<Node>& XmlNodeRoot() const { return xmlNodeRoot_; }

    void RenderXml(std::string_view xml, std::string tittle = DefaultTitle());
    // One paragraph of plain text.
    void RenderText(std::string_view text, std::string tittle = DefaultTitle());
    void OnClose() { FinishWindow(); }

private:
    Handle<Node> xmlNodeRoot_;
};

// A title and a text, which may carry colours.
class TipPanelColorWindow : public WindowBase {
public:
    Handle<Label> text;
    Handle<Label> tittleTxt;

    void Show(const std::string& content, const std::string& tittle);
};

class HelpButton : public Component {
public:
    enum class HelpButonTexType { Text, TipMsgid, GameObject };

    HelpButonTexType type = HelpButonTexType::TipMsgid;
    int TipMssgId = 0;
    std::string helpText;
    Handle<Node> helpObject;
    // 0 for the panel's usual title.
    int TittleId = 0;
    std::string Tittle;

    void OnButtonClick();
};

}  // namespace r47
