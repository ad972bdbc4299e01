/*
 * Fills two mail detail panels: a plain mail with text, attachments and link, and a gathering
 * report with place, resource and troops. In both, ShowData first hands the mail to MailBaseWindow
 * and then fills the widgets from the stored members, so the Init methods need that call to have
 * run. The plain panel derives its reply, claim and link buttons from the mail's type, its items
 * and whether it is shown with buttons. The gathering panel closes itself when the mail carries no
 * gathering record.
 */
#include "game/mail/windows/normal_mail_window.h"

#include "app/language_manager.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/host/device.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_show_view.h"
#include "game/common/mail/mail_utils.h"
#include "game/common/world/map_sprites.h"
#include "game/mail/reports/search_soldier_group.h"
#include "game/mail/windows/mail_window.h"
#include "ui/lists/grid_count.h"
#include "ui/text/emoji_text.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/routines.h"

namespace r47 {

using NormalMailWindowData = NormalMailWindow::TransformData;
// Fields listed as optional may be absent from a layout, so the code tests them before use; the
// others are used untested.
R47_RECORD(NormalMailWindowData, Fields(titleLbl, senderLbl, timeLbl, contentLbl, gridCount),
           Optional(scroll, itemBgRect));
R47_COMPONENT(NormalMailWindow, MailBaseWindow, Fields(data), Optional(OpenUrlBtn),
              Methods(OnUrlBtnClick));
using CollectWindowData = CollectWindow::TransformData;
R47_RECORD(CollectWindowData, Fields(timeLbl, nameLbl, cordLbl, resouceItem, soldierGroup),
           Optional(headImg, cordBtn));
R47_COMPONENT(CollectWindow, MailBaseWindow, Fields(data));

// Fills one cell for each pair of id and count. A pair such as (0, 5) keeps its place in the grid
// but its cell is hidden and left unfilled. SetActive runs for both outcomes, so a cell hidden by
// an earlier mail comes back when it is used again.
void ShowMailItems(const Handle<UIGridCount>& grid, const List<IntPair>& items, float scale) {
    grid->SetCount(items.Count());
    for (int i = 0; i < grid->ItemUsed.Count(); ++i) {
        const Handle<Node>& cell = grid->ItemUsed[i];
        cell->SetLocalScale(scale);
        const auto [id, count] = items[i];
        // No item has an id below one: its cell stays hidden.
        cell->SetActive(id >= 1);
        const Handle<ItemShowView> view = cell->GetComponentInChildren<ItemShowView>(Search::All);
        if (!view || id < 1) {
            continue;
        }
        view->SetConfigId(id, count, true);
        if (const Handle<Label> number = view->GetItemNumText()) {
            // Written after SetConfigId so that the plain count is what stays in the label: 0
            // shows red, 1 shows white.
            number->SetText(Format("{0}", count));
            number->SetColor(count < 1 ? ColorUtils::RED : ColorUtils::WHITE);
        }
    }
}

// A plain mail.

void NormalMailWindow::ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special,
                                bool show) {
    MailBaseWindow::ShowData(std::move(mailInfo), std::move(special), show);
    InitData();
}

// False for a player's message and for a mail shown without buttons, such as a shared one. Both
// the link mark-up and the link button depend on this one test, so they agree.
bool NormalMailWindow::WrittenByServer() const {
    return showBtn && mailData->mailType != wire::MailType::Message;
}

void NormalMailWindow::InitData() {
    if (OpenUrlBtn) {
        OpenUrlBtn->SetActive(false);
    }
    data.titleLbl->SetText(mailData->title);
    // Mark-up that a player typed builds no link.
    data.contentLbl->SetText(WrittenByServer() ? mailData->content
                                               : StripLinkMarkup(mailData->content));
    data.senderLbl->SetText(mailData->from);
    data.timeLbl->SetText(
        DateTimeUtils::ToMilliDateTimeStrFormat(mailData->time, "MM-dd HH:mm:ss"));
    const bool hasItems = !mailData->items.empty();
    // Any value of receive other than 1 counts as unclaimed. A player's message with unclaimed
    // items therefore hides its reply button until they are claimed.
    const bool claimable = hasItems && mailData->receive != 1;
    if (replyBtn) {
        replyBtn->SetActive(mailData->mailType == wire::MailType::Message && !claimable);
    }
    // A shared mail is another player's: it has nothing for this one to claim.
    if (recieveBtn) {
        recieveBtn->SetActive(hasItems && showBtn);
        SetRecieveBtnState(claimable);
    }
    InitItems();
    if (data.scroll) {
        // Comes after InitItems, which shows or hides the attachment area and so changes the room
        // for the text.
        data.scroll->SetNormalizedPosition({1, 1});
    }
    CheckUrl(mailData->content);
}

void NormalMailWindow::InitItems() {
    const List<IntPair> items = ParseExcelStringTool::GetIntVec2(mailData->items, ';', '#');
    SetScrollRect(!items.IsEmpty());
    ShowMailItems(data.gridCount, items);
}

// The scroll view takes the room that the attachments leave.
void NormalMailWindow::SetScrollRect(bool hasBottom) {
    if (data.itemBgRect) {
        data.itemBgRect->SetActive(hasBottom);
    }
}

void NormalMailWindow::CheckUrl(const std::string& mailContent) {
    if (!OpenUrlBtn) {
        return;
    }
    // The panel is reused from mail to mail, so the previous link has to go before this content is
    // searched.
    url.clear();
    const std::size_t start = mailContent.find("http://");
    if (start != std::string::npos && WrittenByServer()) {
        const std::size_t end = mailContent.find(' ', start);
        // The link runs up to the next space: with start 4 and a space at 20, 16 characters are
        // taken. Without a space, npos as the length takes the rest of the text.
        const std::string link =
            mailContent.substr(start, end == std::string::npos ? end : end - start);
        if (!IsBlank(link)) {
            url = link;
        }
    }
    OpenUrlBtn->SetActive(!url.empty());
}

void NormalMailWindow::OnUrlBtnClick() {
    if (!url.empty()) {
        Device::OpenUrl(url);
    }
}

void NormalMailWindow::Reply() {
    MailBaseWindow::Reply();
    UIUtils::ShowSendMail(mailData->from);
}

// A gathering report.

void CollectWindow::AddListener() {
    MailBaseWindow::AddListener();
    BindClick(data.cordBtn, this, &CollectWindow::CordBtn, true);
}

void CollectWindow::RemoveListener() {
    MailBaseWindow::RemoveListener();
    BindClick(data.cordBtn, this, &CollectWindow::CordBtn, false);
}

void CollectWindow::ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special,
                             bool show) {
    MailBaseWindow::ShowData(std::move(mailInfo), std::move(special), show);
    specialMailData = specialMail ? specialMail->caiji : nullptr;
    // The Init methods read specialMailData without a test, so a mail lacking the record must stop
    // here.
    if (!specialMailData) {
        FinishWindow();
        return;
    }
    InitData();
}

void CollectWindow::InitData() {
    InitBaseData();
    InitSource();
    InitSoldierGroup();
    SetRecieveBtnState(false);
}

void CollectWindow::InitBaseData() {
    data.timeLbl->SetText(
        DateTimeUtils::ToMilliDateTimeStrFormat(mailData->time, "yyyy/MM/dd HH:mm"));
    data.cordLbl->SetText(Format("({0} , {1})", specialMailData->posx, specialMailData->posy));
    if (const Ref<ResourcesModelDefine> row =
            TabtoyLoaderExtension::ToResourceDefine.Find(specialMailData->resId)) {
        if (const Ref<Sprite> picture = GetSpriteInAtlas::Named(row->imageName);
            picture && data.headImg) {
            data.headImg->SetSprite(picture);
        }
        data.nameLbl->SetText(Localized(row->nameId));
    }
}

void CollectWindow::InitSource() {
    data.resouceItem->SetData(specialMailData->resType,
                              "+" + UIUtils::ResourceFormatByInt(specialMailData->value));
}

void CollectWindow::InitSoldierGroup() {
    data.soldierGroup->SetData(specialMailData->armyInfo, true);
}

void CollectWindow::CordBtn() {
    // The record is null after a mail without gathering data, and the button may still be bound.
    if (specialMailData) {
        UIUtils::EnterWorldMap(specialMailData->posx, specialMailData->posy, true);
    }
}

}  // namespace r47
