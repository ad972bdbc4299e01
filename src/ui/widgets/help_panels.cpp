/*
 * Runs the window for buying more attempts, the two help panels, and the button that opens help.
 * BuyTimesWindow keeps the counts and the price it was given, so that BuyBtn can redraw them after
 * a purchase without its caller. TipPanelWindow turns everything into an XML document: RenderText
 * wraps plain text in one, and RenderXml replaces the previous content with it. HelpButton picks
 * the document and title and passes them to that panel, or just switches on an object of its own.
 */
#include "ui/widgets/help_panels.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/layout_group.h"
#include "texts/ui.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/xml_text_renderer.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"

namespace r47 {

R47_RECORD(BuyTimesWindow::TransformData,
           Fields(title, content, currentTime, buyTime, buyCostNum, buyCostIcon, buyBtn));
R47_COMPONENT(BuyTimesWindow, WindowBase, Fields(data), Optional(ThirdLineObjs),
              Methods(BuyBtn, CancleAction));
R47_COMPONENT(TipPanelWindow, WindowBase, Fields(RenderView, TittleText, ScollView),
              Methods(OnClose));
R47_COMPONENT(TipPanelColorWindow, WindowBase, Fields(text, tittleTxt));
R47_ENUM(HelpButton::HelpButonTexType, Text, TipMsgid, GameObject);
R47_COMPONENT(HelpButton, Component, Optional(type, TipMssgId, helpText, helpObject, TittleId),
              Methods(OnButtonClick));

namespace {

constexpr int DefaultHelpTip = 20021;

// The sentence of a row of the tip table; empty for a row that is missing.
// A help panel's document, which the text's id in front of it would spoil.
std::string TipText(int tipId) {
    const Ref<TipMsgDefine> tip = TabtoyLoaderExtension::ToTipDefine(tipId);
    return tip ? LanguageManager::ToLanguageData(tip->contentId) : std::string();
}

std::string PanelTitle(std::string tittle) {
    // The default title works as a marker for "no title given" and is exchanged for the general
    // help title; any other title passes through unchanged.
    return tittle == TipPanelWindow::DefaultTitle() ? Localized(Texts::HelpTitle) : tittle;
}

}  // namespace

// BuyTimesWindow

void BuyTimesWindow::ShowData(const std::string& title, int canBuyTimes, int totalBuyTimes,
                              int currentTimes, int maxTimes, int itemId, int itemNum, Buy BuyFunc,
                              Action<> Cancle) {
    SetTitle(title);
    SetTotalTimes(totalBuyTimes);
    // The counts have to be set before SetCost, which reads them to decide whether the buy button
    // is blocked.
    SetCurrentTimes(currentTimes, maxTimes);
    SetCanBuyTime(canBuyTimes);
    SetCost(itemId, itemNum);
    SetBuyFunc(std::move(BuyFunc), std::move(Cancle));
    ShowThirdLine(true);
}

void BuyTimesWindow::SetTitle(const std::string& title) { data.title->SetText(title); }

void BuyTimesWindow::SetTotalTimes(int totalBuyTimes) {
    totalBuyTimes_ = totalBuyTimes;
    data.content->SetText(
        Localized(Texts::VipBuyAllowance,
                  ColorUtils::withColor(Format("{0}", facts::vipLevel()), ColorUtils::LightYellow),
                  ColorUtils::withColor(Format("{0}", totalBuyTimes), ColorUtils::LightYellow)));
}

void BuyTimesWindow::SetCurrentTimes(int currentTimes, int maxTimes) {
    currentTimes_ = currentTimes;
    maxTimes_ = maxTimes;
    data.currentTime->SetText(Format("{0}/{1}", currentTimes, maxTimes));
}

void BuyTimesWindow::SetCanBuyTime(int canBuyTimes) {
    canBuyTimes_ = canBuyTimes;
    data.buyTime->SetText(Format("{0}", canBuyTimes));
}

void BuyTimesWindow::SetCost(int itemId, int itemNum) {
    itemId_ = itemId;
    itemNum_ = itemNum;
    const int have = UIUtils::GetItemNumByConfigId(itemId);
    // Any one reason blocks the button: the attempts are at their maximum, no purchase is left, or
    // the player has too few of the item. With attempts at 2/5, one purchase left, a price of 20
    // and 10 in hand, the price alone blocks it. The count in hand is read anew at each call.
    const bool blocked = currentTimes_ >= maxTimes_ || canBuyTimes_ < 1 || have < itemNum;
    data.buyBtn->SetStatus(blocked, blocked);
    data.buyCostIcon->SetSprite(UIUtils::GetItemIconByConfigID(itemId));
    data.buyCostNum->SetText(
        Format("{0}/{1}", have,
               ColorUtils::withColor(Format("{0}", itemNum),
                                     have >= itemNum ? ColorUtils::GREEN : ColorUtils::RED)));
}

void BuyTimesWindow::SetBuyFunc(Buy BuyFunc, Action<> Cancle) {
    buyFunc_ = std::move(BuyFunc);
    cancle_ = std::move(Cancle);
}

void BuyTimesWindow::ShowThirdLine(bool isShow) {
    // ShowData always turns these parts on, so a caller that wants them hidden has to call this
    // after it.
    for (const Handle<Node>& part : ThirdLineObjs) {
        if (part) {
            part->SetActive(isShow);
        }
    }
}

Task<> BuyTimesWindow::BuyBtn() {
    // Asks for one purchase and waits for the answer. Without a function, or when it answers
    // false, the counts and labels stay as they are.
    if (!buyFunc_ || !co_await buyFunc_(1)) {
        co_return;
    }
    // The window counts the purchase itself instead of being given new numbers. From 4/5 with one
    // purchase left it goes to 5/5 with none, and SetCost, called last, then blocks the button.
    ++currentTimes_;
    --canBuyTimes_;
    SetCanBuyTime(canBuyTimes_);
    SetCurrentTimes(currentTimes_, maxTimes_);
    SetCost(itemId_, itemNum_);
}

void BuyTimesWindow::CancleAction() {
    // The caller's action runs while the window is still open; closing comes after it.
    cancle_();
    FinishWindow();
}

// TipPanelWindow

std::string TipPanelWindow::DefaultTitle() {
    return LanguageManager::ToLanguage(Texts::HelpOwnTitle);
}

void TipPanelWindow::RenderXml(std::string_view xml, std::string tittle) {
    tittle = PanelTitle(std::move(tittle));
    // The old document is removed at once, before the layout is rebuilt and the new one is added
    // to the same view.
    if (xmlNodeRoot_) {
        DestroyImmediate(xmlNodeRoot_);
    }
    // The width below is read from the laid-out scroll view, so the layout must be up to date
    // first. A view 600 wide whose column has 40 of horizontal padding in total leaves 560 for the
    // lines.
    Layout::ForceRebuild(*node());
    // The lines keep clear of the padding that the view's column puts inside the scroll view.
    float width = ScollView->Size().x;
    if (const Handle<LayoutGroup> column = RenderView->GetComponent<LayoutGroup>()) {
        width -= column->Padding().Total().x;
    }
    xmlNodeRoot_ = XmlTextUIReanderer::Render(xml, RenderView, width);
    TittleText->SetText(tittle);
}

void TipPanelWindow::RenderText(std::string_view text, std::string tittle) {
    tittle = PanelTitle(std::move(tittle));
    // The text stands inside an attribute: escaped, it can hold any character.
    RenderXml(
        Format("<xml> <node type = 'text' fontSize='20' color='0.7568628,0.7647059,0.7647059,1' "
               "marginTop = '19' textValue = '{0}' /> </xml> ",
               XmlTextUIReanderer::EscapeAttribute(text)),
        tittle);
}

// TipPanelColorWindow

void TipPanelColorWindow::Show(const std::string& content, const std::string& tittle) {
    text->SetText(content);
    tittleTxt->SetText(tittle);
}

// HelpButton

void HelpButton::OnButtonClick() {
    // An object type with no object set falls through to the tip table below, like the TipMsgid
    // type.
    if (type == HelpButonTexType::GameObject && helpObject) {
        helpObject->SetActive(true);
        return;
    }
    // The default tip is loaded first and replaced only by a text that is not empty, so an unset
    // helpText or a missing tip row still shows some help.
    std::string help = TipText(DefaultHelpTip);
    if (type == HelpButonTexType::Text) {
        if (!helpText.empty()) {
            help = helpText;
        }
    } else if (std::string tip = TipText(TipMssgId); !tip.empty()) {
        help = std::move(tip);
    }
    if (const auto panel = UIManager::Instance().OpenWindow<TipPanelWindow>(PopUp)) {
        // A TittleId of 0 means that none was chosen and gives the general help title.
        Tittle = Localized(TittleId == 0 ? Texts::HelpTitle : TittleId);
        panel->RenderXml(help, Tittle);
    }
}

}  // namespace r47
