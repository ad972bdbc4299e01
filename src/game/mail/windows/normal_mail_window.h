// The panel of a plain mail, with its attachments and its link, and the panel of a gathering
// report.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "game/mail/windows/mail_base_window.h"

namespace r47 {

class EmojiText;
class Image;
class ScrollView;
class SearchSoldierGroup;
class UIGridCount;
class UIResourceItem;

class NormalMailWindow : public MailBaseWindow {
public:
    struct TransformData {
        Handle<Label> titleLbl;
        Handle<Label> senderLbl;
        Handle<Label> timeLbl;
        Handle<EmojiText> contentLbl;
        Handle<ScrollView> scroll;
        Handle<UIGridCount> gridCount;
        Handle<Node> itemBgRect;
    };

    TransformData data;
    Handle<Button> OpenUrlBtn;
    std::string url;

    void ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special, bool show) override;
    void InitData();
    void InitItems();
    void SetScrollRect(bool hasBottom);
    // Only a mail that the server wrote, in the player's own mailbox, offers its link.
    void CheckUrl(const std::string& mailContent);
    void OnUrlBtnClick();
    void Reply() override;

protected:
    bool BindsWhileShown() const override { return true; }

private:
    bool WrittenByServer() const;
};

class CollectWindow : public MailBaseWindow {
public:
    struct TransformData {
        Handle<Label> timeLbl;
        Handle<Label> nameLbl;
        Handle<Label> cordLbl;
        Handle<Image> headImg;
        Handle<UIResourceItem> resouceItem;
        Handle<SearchSoldierGroup> soldierGroup;
        Handle<Button> cordBtn;
    };

    TransformData data;
    Ref<wire::SpecialMailGather> specialMailData;

    void ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special, bool show) override;
    void InitData();
    void InitBaseData();
    void InitSource();
    void InitSoldierGroup();
    void CordBtn();

protected:
    void AddListener() override;
    void RemoveListener() override;
};

// The attachments of a mail in a grid of item cells, each count red when below one.
void ShowMailItems(const Handle<UIGridCount>& grid, const List<IntPair>& items, float scale = 1);

}  // namespace r47
