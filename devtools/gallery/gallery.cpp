#include "devtools/gallery/gallery.h"

#include <algorithm>
#include <cmath>

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "catalog/ac_ui.h"
#include "config/tabtoy_loader_extension.h"
#include "devtools/drive/live_client.h"
#include "devtools/drive/pilot.h"
#include "devtools/drive/stage.h"
#include "engine/animation/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/canvas/mask.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/control.h"
#include "engine/widgets/layout_element.h"
#include "engine/widgets/linear_layout.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "platform/login/login_manager.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {
namespace {

constexpr float SettlingSeconds = 0.6F;
// How much longer, at most, the top window's entrances are waited for: its rows coming in one after
// another, each on its own tween, can take longer than the settling.
constexpr float EntrancesSeconds = 2;

struct Exhibit {
    Gallery::Setting setting;
    Gallery::Entry entry;
};

Dict<std::string, Exhibit>& Exhibits() {
    static Dict<std::string, Exhibit> exhibits;
    return exhibits;
}

bool IsOffScreen(const Handle<Node>& node) {
    constexpr float Slack = 1;
    const Rect box = Canvases::ScreenRect(node);
    return glm::any(glm::lessThan(box.Min(), Vector2(-Slack))) ||
           glm::any(glm::greaterThan(box.Max(), Vector2(Screen::Size()) + Slack));
}

// A picture of lettering has one for each language but Chinese, under its name and suffix: the
// window that shows the Chinese one where the player's own is shows him a text he cannot read.
std::optional<std::string> PlayersPicture(const Ref<Sprite>& sprite) {
    if (!sprite) {
        return std::nullopt;
    }
    const std::string own = LanguageManager::ToLanguageAssetName(sprite->name);
    if (own == sprite->name || !AC_UI::Container()->AssetsDic().ContainsKey(own)) {
        return std::nullopt;
    }
    return own;
}

// What lies under a mask may well stick out: it is there to be scrolled.
// How far a child that a row or a column lays out lies past the group's edges: it lies over what
// stands beside the group, since its children ask for more room than the group has and those with
// a size of their own cannot give any up.
float Overshoot(const Handle<Node>& child, const Rect& group) {
    const Rect box = Canvases::ScreenRect(child);
    if (box.IsEmpty()) {
        return 0;
    }
    const Vector2 before = group.Min() - box.Min();
    const Vector2 after = box.Max() - group.Max();
    return std::max({before.x, before.y, after.x, after.y, 0.0F});
}

// A window's title bar with no title in it and nothing put there in its place: a red band that
// says nothing. Its cross alone does not fill it.
bool IsEmptyTitleBar(const Handle<Label>& title) {
    const Handle<Node> bar = title->node()->Parent();
    if (!bar || bar->name != "titleBar" || title->node()->name != "title" ||
        !title->Text().empty()) {
        return false;
    }
    for (const Ref<Node>& child : bar->Children()) {
        if (child->name != "title" && child->name != "close" && IsVisible(child)) {
            return false;
        }
    }
    return true;
}

bool IsClipped(const Handle<Node>& node) {
    return node->GetComponentInParent<RectMask>() || node->GetComponentInParent<Mask>();
}

// The field of a battle of the plain kind, with no battle on it yet.
void EnterBattlefield() {
    Pilot::Await(
        SceneDirector::Instance().EnterScene(TabtoyLoaderExtension::ToBattleSceneItem(1), false));
    Pilot::WaitUntil([] { return battle::GameplayController::Instance() != nullptr; },
                     "the battlefield");
}

// From the lord's city to the world map, until it has shown his city there.
void EnterWorldMap() {
    Pilot::Tap("MainCityWindow/worldBtn");
    Pilot::Expect("WorldMapUIWindow/position");
    Pilot::Wait(1);
}

}  // namespace

bool Gallery::Add(std::string_view name, Setting setting, Entry entry) {
    Exhibits().Add(name, {setting, entry});
    return true;
}

List<std::string> Gallery::Names() { return Exhibits().Keys(); }

Gallery::Setting Gallery::SettingOf(std::string_view name) { return Exhibits()[name].setting; }

void Gallery::Prepare(std::string_view name, const std::filesystem::path& dataFolder) {
    switch (Exhibits()[name].setting) {
    case Setting::Stage:
        Stage::SetUp(dataFolder);
        Stage::Connect();
        Place("ShowroomBackdrop")->SetParent(UICanvasRoot::Instance()->BackgroundUI);
        break;
    case Setting::Started:
        LiveClient::Start({.data = dataFolder});
        break;
    case Setting::City:
    case Setting::WorldMap:
    case Setting::Battle:
        LiveClient::Start({.data = dataFolder});
        EnterScene(name);
        break;
    }
}

void Gallery::EnterScene(std::string_view name) {
    const Setting setting = Exhibits()[name].setting;
    if (setting == Setting::Stage || setting == Setting::Started ||
        !SceneDirector::Instance().IsInLoginScene()) {
        return;
    }
    if (setting == Setting::Battle) {
        EnterBattlefield();
        return;
    }
    EnterCity();
    if (setting == Setting::WorldMap) {
        EnterWorldMap();
    }
}

namespace {

// Whether a tween that comes to an end still moves something that shows in the top window; one
// that loops for ever, as a glow's, is the window at rest.
bool TopWindowMoves() {
    UIManager& windows = UIManager::Instance();
    const Handle<WindowBase> top = windows.WindowCount() > 0 ? windows.ReturnPeekWin() : nullptr;
    if (!top || !top->node()->ActiveInHierarchy()) {
        return false;
    }
    return top->node()->Subtree().Exists([](const Handle<Node>& node) {
        return node->ActiveInHierarchy() && Tweens::Of(node).Exists([](const Handle<Tween>& tween) {
            return tween && tween->IsPlaying() && std::isfinite(tween->Duration());
        });
    });
}

}  // namespace

void Gallery::Show(std::string_view name) {
    Exhibits()[name].entry();
    Pilot::Wait(SettlingSeconds);
    for (float waited = 0; waited < EntrancesSeconds && TopWindowMoves(); waited += 0.1F) {
        Pilot::Wait(0.1F);
    }
}

void Gallery::EnterCity() {
    if (!SceneDirector::Instance().IsInLoginScene()) {
        return;
    }
    Manager<LoginManager>().SetOrvLoginUserInput({"demo", "demo"});
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("ServerWindow/startBtn");
    Pilot::Expect("MainCityWindow/bagBtn");
    Pilot::WaitUntil([] { return CitySceneManager::Instance() != nullptr; }, "the city");
}

void Gallery::Feed(const AnyMessage& message) {
    ServerConnector::MsgDispatcher().Invoke(message.Type().msgId, message);
}

Handle<Node> Gallery::Place(std::string_view templateName) {
    const Handle<Node> placed =
        AC_UI::GetAssetFromUI<Node>(templateName, UICanvasRoot::Instance()->StaticUI);
    // Over a scene it stands in front of the windows open now, as the window that holds it would,
    // and behind those that it opens, which take the next step of the orders.
    std::optional<int> top;
    for (const Handle<WindowBase>& window : Scenes::FindComponents<WindowBase>()) {
        if (window->IsActiveAndEnabled()) {
            top = std::max(top.value_or(window->Order.Value()), window->Order.Value());
        }
    }
    if (top) {
        const Handle<Canvas> layer = placed->AddComponent<Canvas>();
        layer->SetOverrideSorting(true);
        layer->SetSortingOrder(*top + 1);
    }
    return placed;
}

List<std::string> Gallery::Flaws() {
    List<std::string> flaws;
    for (const Handle<Label>& label : Scenes::FindComponents<Label>()) {
        if (IsVisible(label->node()) && !label->Text().empty() && label->Overflows()) {
            flaws.Add(Format("{0}: \"{1}\" leaves its box", label->node()->Path(), label->Text()));
        }
        if (IsVisible(label->node()) && IsEmptyTitleBar(label)) {
            flaws.Add(Format("{0} has no title", label->node()->Parent()->Path()));
        }
    }
    for (const Handle<Control>& control : Scenes::FindComponents<Control>()) {
        const Handle<Node>& node = control->node();
        const Handle<Canvas> canvas = Canvas::RootOf(node);
        const bool onScreenCanvas = canvas && canvas->Mode() == CanvasMode::Screen;
        if (onScreenCanvas && IsVisible(node) && !IsClipped(node) && IsOffScreen(node)) {
            flaws.Add(Format("{0} lies off the screen", node->Path()));
        }
    }
    const auto checkPicture = [&](const Handle<Node>& node, const Ref<Sprite>& sprite) {
        if (const std::optional<std::string> own = PlayersPicture(sprite); own && IsVisible(node)) {
            flaws.Add(Format("{0} shows {1}, where the player's language has {2}", node->Path(),
                             sprite->name, *own));
        }
    };
    for (const Handle<Image>& image : Scenes::FindComponents<Image>()) {
        checkPicture(image->node(), image->ShownSprite());
    }
    for (const Handle<SpriteRenderer>& renderer : Scenes::FindComponents<SpriteRenderer>()) {
        checkPicture(renderer->node(), renderer->sprite);
    }
    return flaws;
}

List<std::string> Gallery::Crowded(const Handle<Node>& shown) {
    List<std::string> crowded;
    for (const Handle<LinearLayout>& layout : Scenes::FindComponents<LinearLayout>()) {
        const Handle<Node>& group = layout->node();
        if (!group->IsChildOf(shown) || !IsVisible(group) || !Canvas::RootOf(group)) {
            continue;
        }
        const Rect box = Canvases::ScreenRect(group);
        for (const Ref<Node>& child : group->Children()) {
            const Handle<LayoutElement> element = child->GetComponent<LayoutElement>();
            constexpr float Slack = 1;
            const float past =
                element && !element->IgnoreLayout() && IsVisible(child) ? Overshoot(child, box) : 0;
            if (past > Slack) {
                crowded.Add(Format("{0} lies {1} past the row or column it lies in", child->Path(),
                                   static_cast<int>(std::ceil(past))));
            }
        }
    }
    return crowded;
}

}  // namespace r47
