/*
 * Lets the player choose a look and a name and sends both to LoginManager::CreateRole. Toggles and
 * arrow buttons all end in Toggle, which shows the look's figure and, while isRandomName holds,
 * draws a fitting name. Typing clears that flag, so a typed name outlives a change of look. The
 * data is set up before the listeners are attached, so the setup itself sets off no event.
 */
#include "platform/login/create_role_window.h"

#include "app/language_manager.h"
#include "base/pattern.h"
#include "catalog/ac_ui.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "net/server_connector.h"
#include "net/wire/login.h"
#include "platform/analytics/game_event_id.h"
#include "platform/login/login_manager.h"
#include "texts/login.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(CreateRoleWindow, WindowBase, Fields(toggles, toggleImgs, nameInput, spineParent),
              Methods(LeftBtn, RightBtn, RandomBtn, StartBtn, BackBtn));

namespace {

const List<Ref<PlayerShowDefine>>& Looks() { return TabtoyLoader::Config().PlayerShow; }

}  // namespace

// The pattern covers the whole name: "Ab1" passes, while an empty name, "a b" and eight letters
// fail.
std::string CreateRoleWindow::GetNameMatchRegex() {
    return std::string("^[a-zA-Z0-9") + "\\u4e00-\\u9fa5]{1,7}$";
}

bool CreateRoleWindow::IsStrEnable(std::string_view name) {
    static const Pattern rule(GetNameMatchRegex());
    return rule.IsMatch(name);
}

void CreateRoleWindow::OnAwake() {
    InitData();
    AddBtnListener();
}

void CreateRoleWindow::InitData() {
    spines.Clear();
    for (int i = 0; i < Looks().Count(); ++i) {
        const Ref<PlayerShowDefine>& look = Looks()[i];
        if (const Handle<Node> figure = AC_UI::GetAssetFromUI<Node>(look->spineName, spineParent)) {
            figure->SetActive(false);
            figure->SetLocalPosition({});
            figure->SetLocalScale(1);
            // The lord stands on the foot of the stage.
            figure->SetAnchors({0.5F, 0}, {0.5F, 0});
            figure->SetPivot({0.5F, 0});
            figure->SetAnchoredPosition({});
            spines.Add(figure);
        }
        if (const Ref<Sprite> icon = AC_UI::GetAssetFromUI<Sprite>(look->loginSelectIcon);
            icon && i < toggleImgs.Count()) {
            toggleImgs[i]->SetSprite(icon);
        }
    }
    // Toggles without a row in the table are hidden: with 4 looks and 6 toggles, numbers 4 and 5
    // go.
    for (int i = Looks().Count(); i < toggles.Count(); ++i) {
        toggles[i]->SetActive(false);
    }
    isRandomName = true;
    // The toggle is marked without an event, so the figure and the first name come from the direct
    // call of Toggle below. The flag has to be set before that call, or no name is drawn.
    if (avator < toggles.Count()) {
        toggles[avator]->SetOnWithoutNotify(true);
    }
    Toggle(avator);
}

void CreateRoleWindow::AddBtnListener() {
    for (int i = 0; i < toggles.Count(); ++i) {
        toggles[i]->onValueChanged.Add(this, [this, i](bool on) {
            if (on) {
                Toggle(i);
            }
        });
    }
    nameInput->onValueChanged.Add(this, &CreateRoleWindow::InputFiledChange);
}

void CreateRoleWindow::Toggle(int index) {
    avator = index;
    for (int i = 0; i < spines.Count(); ++i) {
        spines[i]->SetActive(i == avator);
    }
    if (isRandomName) {
        RandomBtn();
    }
}

void CreateRoleWindow::Select(int index) {
    if (index >= 0 && index < toggles.Count()) {
        toggles[index]->SetOn(true);
    }
}

// The arrows wrap around: with 4 figures, left from 0 gives 3 and right from 3 gives 0. With no
// figures left gives -1, which Select ignores. The choice goes through the toggle, whose event
// then calls Toggle.
void CreateRoleWindow::LeftBtn() { Select(avator - 1 < 0 ? spines.Count() - 1 : avator - 1); }

void CreateRoleWindow::RightBtn() { Select(avator + 1 >= spines.Count() ? 0 : avator + 1); }

void CreateRoleWindow::RandomBtn() {
    isRandomName = true;
    const Ref<PlayerShowDefine> look = Looks().GetOr(avator);
    const int sex = look ? look->sex : 1;
    // Set without an event, since InputFiledChange would take the drawn name for a typed one and
    // clear isRandomName.
    nameInput->SetTextWithoutNotify(
        LoginManager::GetRandomName(sex, static_cast<int>(LanguageManager::CurLanguageType())));
}

void CreateRoleWindow::InputFiledChange(const std::string& text) {
    isRandomName = false;
    // An emptied field brings no tip while typing; StartBtn asks for a name instead.
    if (!text.empty() && !IsStrEnable(text)) {
        UIUtils::SimpleTips(Texts::NameRule);
    }
}

void CreateRoleWindow::StartBtn() {
    const std::string& name = nameInput->Text();
    if (name.empty()) {
        UIUtils::SimpleTips(Texts::EnterName);
    } else if (!IsStrEnable(name)) {
        UIUtils::SimpleTips(Texts::NameRule);
    } else {
        // Only a role that was made is reported.
        Manager<LoginManager>().CreateRole(name, avator, [](const Ref<wire::SC_CreateRole>& reply) {
            if (reply->info == wire::CreateRetCodeEnum::CtrSuccess) {
                UIUtils::GameEvent(GameEventId::app_role);
            }
        });
    }
}

void CreateRoleWindow::BackBtn() {
    // The login has left the connection open for the role request, so leaving the window has to
    // close it.
    ServerConnector::Close();
    FinishWindow();
}

}  // namespace r47
