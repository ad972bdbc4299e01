// The page of the mail window that writes a message: recipients, title and text, with a chooser of
// recipients (recent contacts, the guild, the blocked) and a picker that puts the name of a hero
// or of an item into the text.
#pragma once

#include "engine/widgets/recycling_list.h"
#include "net/wire/mail.h"

namespace r47 {

class Button;
class EmojiPanel;
class Hero;
class Image;
class InputField;
class ItemBase;
class ItemShowView;
class Label;
class MailEmojView;
class RecieverView;
class UIToggleGroup;

enum class MailRecieverType { None, Recent, Party, Black };

class MailRecieverListItem : public Component {
public:
    Ref<wire::MailPlayerInfo> data;
    Handle<Label> NameLbl;
    Handle<Image> headImg;
    Handle<Button> addBtn;
    Handle<Button> minusBtn;
    Handle<Button> blackBtn;
    Handle<Node> blackLable;
    Event<Ref<wire::MailPlayerInfo>> OnClick;

    void SetDataAndType(const Ref<wire::MailPlayerInfo>& player, int index, bool black);
    void InitData(bool black);
    void ClickBtn();
    Task<> AddBlackName();
};

class MailRecieverListView : public RecyclingList {
public:
    List<Ref<wire::MailPlayerInfo>> players;
    MailRecieverType currentType = MailRecieverType::Recent;
    Action<std::string> OnNameChange;

    void Show(MailRecieverType type, Action<std::string> callback, bool reposition);
    void SetReciever(MailRecieverType type, bool reposition);
    void AddName(const Ref<wire::MailPlayerInfo>& player);
    Task<> DeleteBlackName(Ref<wire::MailPlayerInfo> player);
    void ItemClicked(Ref<wire::MailPlayerInfo> player);

protected:
    void InitItem(Handle<ListRow> row) override;
    void SetItemData(Handle<ListRow> row, int index) override;
};

class RecieverView : public Component {
public:
    struct TransformData {
        Handle<Button> closeBtn;
        Handle<UIToggleGroup> toggles;
        Handle<MailRecieverListView> view;
    };

    TransformData data;
    MailRecieverType currentType = MailRecieverType::Recent;
    Action<std::string> OnNameChange;

    void UpdateList(Action<std::string> callback);
    void ToggleChange(std::string value);
    void CloseBtn() { SetActive(false); }

protected:
    void Awake() override;
};

class MailSendEmojItem : public Component {
public:
    enum class Kind { Item = 1, Emoj, Hero };

    Handle<Button> clickBtn;
    Handle<Image> headImg;
    Handle<Label> numLbl;
    Handle<ItemShowView> itemView;
    Ref<Hero> hero;
    Ref<ItemBase> item;
    Event<std::string> OnChoose;

    void SetHero(const Ref<Hero>& data);
    void SetItem(const Ref<ItemBase>& data);
    void OnClickBtn();
};

class MailSendEmojList : public RecyclingList {
public:
    using MailEmojType = MailSendEmojItem::Kind;

    List<Ref<ItemBase>> items;
    List<Ref<Hero>> heros;
    MailEmojType currentType = MailEmojType::Item;
    Action<std::string> OnContentChange;

    void SetDataType(MailEmojType type, Action<std::string> callback);

protected:
    void InitItem(Handle<ListRow> row) override;

private:
    void Choose(std::string name);
    Handle<ListRow> Fill(Handle<RecyclingList> list, int index);
};

class MailEmojView : public Component {
public:
    Handle<Button> closeBtn;
    Handle<MailSendEmojList> emojList;

    void Show(MailSendEmojList::MailEmojType type, Action<std::string> callback);
    void CloseBtn() { SetActive(false); }
};

class SendMailWindow : public Component {
public:
    enum class InputType { NameInput, TitleInput, ContentInput };
    static constexpr int MaxContentLength = 100;

    struct TransformData {
        Handle<Button> recieverBtn;
        Handle<Button> emojBtn;
        Handle<Button> heroBtn;
        Handle<Button> itemBtn;
        Handle<Button> sendBtn;
        Handle<InputField> nameInput;
        Handle<InputField> titleInput;
        Handle<InputField> contentInput;
        Handle<RecieverView> recieverView;
        Handle<MailEmojView> emojView;
        Handle<EmojiPanel> emojPanel;
    };

    TransformData data;
    wire::MailType type = wire::MailType::Message;
    InputType inputType = InputType::ContentInput;
    bool first = true;

    // The first call after the page is shown fills the recipients.
    void SetName(const std::string& name);
    Task<> SendBtn();
    Task<> RecieverBtn();
    void EmojBtn();
    void HeroBtn();
    void ItemBtn();
    void OnNameChanged(std::string text);
    void OnTitleChanged(std::string text);
    void OnContentChanged(std::string text);
    // Whole names between the separators count; a name already among them is refused.
    void AddRecieverName(std::string name);
    void AddContent(std::string content);
    void AddContentFromText(Handle<Label> text);
    // The tag of a chosen emoji, after the title when it was typed in last, else after the text.
    void AddEmoji(std::string tag);
    void ResetInput();
    void CloseRecieverView();
    void CloseEmojView();

    // The names of a recipient text: split at either semicolon, untrimmed, the empty ones kept.
    static List<std::string> RecipientNames(std::string_view text);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Filter(const Handle<InputField>& field, InputType changed, const std::string& text);

    bool sending_ = false;
};

}  // namespace r47
