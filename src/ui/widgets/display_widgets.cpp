/*
 * Small view components that turn values handed over by windows into sprites, texts, visibility
 * and positions. They share no state and can be changed one at a time. Most do their whole work
 * inside the setter that is called. The others keep something for later frames: the sprite number
 * moves towards its target in Update, the text follower and the screen-side node place themselves
 * in LateUpdate, and the graph repaints its texture in every Update. Those depend on the engine's
 * call order, since Awake works out the number's limit and Start creates the graph's buffers
 * before they are used.
 */
#include "ui/widgets/display_widgets.h"

#include "bundles/scene_object_pool.h"
#include "catalog/ac_ui.h"
#include "core/engine_utils.h"
#include "core/transf_utils.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/routines.h"

namespace r47 {

R47_COMPONENT(SpriteNumChar, Component, Fields(Icon), Optional(ResPrefix));
R47_COMPONENT(SpriteNumGroup, Component, Fields(SpriteChars), Optional(Speed));
R47_COMPONENT(PageNodes, Component);
R47_COMPONENT(PageNodePoint, Component, Fields(SelectedSymbol));
R47_COMPONENT(UIHeadItem, Component, Optional(HeadIcon, NameLbl, PartyLbl, FightLbl, cord, cordBtn),
              Optional(state), Methods(GoToCord));
R47_COMPONENT(UIKeyValueItem, Component, Fields(title, num));
R47_COMPONENT(UINewMesssageItem, Component, Optional(numLbl));
R47_COMPONENT(SortArrowView, Component,
              Fields(IconUpDark, IconUpLight, IconDownDark, IconDownLight));
R47_COMPONENT(UILocationPos, Component, Fields(tagerText), Optional(offset, reversalX));
R47_COMPONENT(ScreenSide, Component, Optional(isLeft, distanceToSide), Methods(SetValue));
R47_COMPONENT(UpStarAddAttr, Component, Fields(attrName, addVal), Optional(oldVal, arraw));
R47_COMPONENT(Draw2DUILine, Component, Fields(bgImage), Optional(colorLine1, bgColor, zeroColor));
R47_COMPONENT(KoreanBtnLock, Component);
R47_COMPONENT(KoreanSwitch, Component, Optional(stateWhenKorea, stateWhenNotKorea));
R47_COMPONENT(BgMask, Component);
R47_COMPONENT(ImageAndText, Component, Optional(img, txt));
R47_COMPONENT(RadarView, Component);

namespace {

// A sprite number closer to its target than this counts as arrived and is no longer redrawn. For a
// whole target the rounded digits are right by then: 41.9995 already shows as 42.
constexpr double Settled = 0.001;
constexpr float WideScreen = 1.7777778F;

}  // namespace

// Sprite numbers

void SpriteNumChar::Set(char character) {
    Icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(ResPrefix + character));
    // The image takes the size of the new sprite, so digits of different widths are not stretched
    // into the size of the one before.
    Icon->SetNativeSize();
}

// Appends a nine for each sprite, so three sprites give 9, 99, then 999. Set clamps to this limit,
// so Awake has to run first; until then the limit is 0.
void SpriteNumGroup::Awake() {
    maxNum_ = 0;
    for (int i = 0; i < SpriteChars.Count(); ++i) {
        maxNum_ = maxNum_ * 10 + 9;
    }
}

// With tween only the target changes, and Update moves the shown number from wherever it stands.
// Without it both numbers become equal, so Update has nothing left to do and the digits are drawn
// here. Larger numbers stop at the limit: 1500 on three sprites shows 999.
void SpriteNumGroup::Set(double num, bool tween) {
    TargetNumber = std::min(num, static_cast<double>(maxNum_));
    if (!tween) {
        CurrentNumber = TargetNumber;
        Show(static_cast<std::int64_t>(std::nearbyint(CurrentNumber)));
    }
}

void SpriteNumGroup::Show(std::int64_t value) {
    const std::string digits = Format("{0}", value);
    for (int i = 0; i < SpriteChars.Count(); ++i) {
        // The list starts with the ones digit while the text starts with the highest, so the index
        // runs backwards. For 407 on four sprites, i = 0 takes '7', then '0', then '4', and i = 3
        // gives -1, which is padded with '0'.
        const int fromRight = static_cast<int>(digits.size()) - 1 - i;
        SpriteChars[i]->Set(fromRight >= 0 ? digits[fromRight] : '0');
    }
}

void SpriteNumGroup::Update() {
    if (std::abs(CurrentNumber - TargetNumber) < Settled) {
        return;
    }
    const float frame = Time::DeltaTime();
    // Speed is scaled by the frame time here, so the count does not depend on the frame rate.
    // CurrentNumber keeps its fraction between frames; only the number passed to Show is rounded.
    CurrentNumber = TransfUtils::SmoothStep(
        static_cast<float>(CurrentNumber), static_cast<float>(TargetNumber),
        static_cast<float>(Speed) * frame, static_cast<float>(Speed) * 0.5F, 0.01F);
    Show(static_cast<std::int64_t>(std::nearbyint(CurrentNumber)));
}

// Page dots

void PageNodes::Refresh(int selectedIndex, int count) {
    if (!pool_) {
        // Created on the first Refresh and kept for later ones, so a component that is never
        // refreshed has no pool to destroy.
        pool_ = SceneObjectPool::CreateSetActivePool("PageNodes", EngineUtils::TempNode(), true);
    }
    const Handle<Node> dot = AC_UI::GetAssetFromUI<Node>("PageNodePoint", nullptr, true);
    const List<Handle<PageNodePoint>> dots =
        pool_->ConstrainAndGetList<PageNodePoint>(dot, node(), count);
    for (const Handle<PageNodePoint>& point : dots) {
        // Compares the place among the siblings, not the place in the returned list, so the lit
        // dot is right whatever order the pool returns them in. An index that matches no sibling
        // lights none.
        point->SelectedSymbol->SetActive(point->node()->SiblingIndex() == selectedIndex);
    }
}

void PageNodes::OnDestroy() {
    if (pool_) {
        Destroy(pool_->node());
    }
}

// Head card

void UIHeadItem::Awake() {
    if (cordBtn) {
        cordBtn->onClick.Add(this, &UIHeadItem::GoToCord);
    }
}

void UIHeadItem::SetData(const std::string& headIcon, const std::string& name,
                         const std::string& party, const std::string& fight, bool questLabel) {
    if (HeadIcon && !headIcon.empty()) {
        HeadIcon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(headIcon));
    }
    const auto show = [](const Handle<Label>& label, const std::string& value,
                         std::string_view empty) {
        if (label) {
            label->SetText(value.empty() ? std::string(empty) : value);
        }
    };
    show(NameLbl, name, questLabel ? "???" : "");
    show(PartyLbl, party, questLabel ? "???" : "");
    show(FightLbl, fight, questLabel ? "???" : "0");
}

void UIHeadItem::SetCord(int newX, int newY, bool enable) {
    x = newX;
    y = newY;
    enableCord = enable;
    if (cord) {
        cord->SetText(enable ? Format("({0},{1})", x, y) : "(\?\?\?)");
    }
}

void UIHeadItem::SetHeadState(bool win) {
    if (state) {
        state->Show(win ? 1 : 2);
    }
}

void UIHeadItem::GoToCord() {
    // Unset is the lowest int, so 0 and ordinary negative coordinates still count as places. A
    // card without coordinates, or with them disabled, ignores the click.
    if (!enableCord || x == Unset || y == Unset) {
        return;
    }
    UIUtils::EnterWorldMap(x, y, true);
}

// Label and value

void UIKeyValueItem::ShowData(const std::string& newTitle, const std::string& count) {
    // An empty title keeps the one already on the label; the value is replaced even when it is
    // empty.
    if (!newTitle.empty()) {
        title->SetText(newTitle);
    }
    num->SetText(count);
}

void UINewMesssageItem::SetCount(int count) {
    SetActive(count >= 1);
    if (count >= 1 && numLbl) {
        numLbl->SetText(Format("{0}", count));
    }
}

// With isClose both arrows are dark and isUp has no effect. Otherwise exactly one is lit, and each
// light image is the opposite of its dark one, so the two never overlap.
void SortArrowView::Set(bool isUp, bool isClose) {
    IconUpLight->SetActive(!isClose && isUp);
    IconUpDark->SetActive(isClose || !isUp);
    IconDownLight->SetActive(!isClose && !isUp);
    IconDownDark->SetActive(isClose || isUp);
}

void UILocationPos::LateUpdate() {
    Vector3 position = tagerText->node()->Position();
    const float width = tagerText->PreferredWidth();
    position.x += reversalX ? -width : width;
    node()->SetLocalPosition(position + offset);
}

// Screen side

void ScreenSide::LateUpdate() {
    // Places the node once for each enabling. A later change of distanceToSide or of the screen
    // size takes effect only through SetValue or the next enabling.
    if (pending_) {
        pending_ = false;
        ResetValue();
    }
}

void ScreenSide::ResetValue() {
    const Vector2 screen = Screen::Size();
    const float ratio = screen.x / screen.y;
    // Up to 16:9 the design width stays 1280; wider screens keep a height of 720 and grow
    // sideways. A 2400 x 1080 screen has a ratio of 2.222 and gets 1600. At 16:9 both branches
    // give 1280, so there is no jump.
    float designWidth = ratio > WideScreen ? ratio * 720 : 1280;
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        designWidth *= root->canvas->node()->LossyScale().x;
    }
    const Vector3 world = node()->Position();
    const Vector3 side{(isLeft ? -0.5F : 0.5F) * designWidth, world.y, world.z};
    Vector3 local = Vector3(node()->WorldToLocal() * Vector4(side, 0));
    local.x += distanceToSide;
    node()->SetLocalPosition(local);
}

// Attribute gain

void UpStarAddAttr::Show(const std::string& name, const std::string& old,
                         const std::string& added) {
    SetActive(true);
    attrName->SetText(name);
    if (oldVal) {
        oldVal->SetText(old);
        oldVal->SetActive(!added.empty());
    }
    // Without a gain the old value moves into this label, and the old label and arrow are hidden,
    // so the row shows a single number.
    addVal->SetText(added.empty() ? old : added);
    if (arraw) {
        arraw->SetActive(!added.empty());
    }
}

// Line graph

void Draw2DUILine::Start() {
    const Vector2 screen = Screen::Size();
    // At least one pixel each way, so the buffers are never empty and DrawLine has a last index to
    // clamp to.
    widthPixels_ = std::max(1, static_cast<int>(screen.x));
    heightPixels_ = std::max(1, static_cast<int>(screen.y));
    bgTexture_ = New<r47::Texture>(widthPixels_, heightPixels_);
    bgImage->SetTexture(bgTexture_);
    bgImage->SetNativeSize();
    bgImage->node()->SetLocalPosition(Vector3(0));
    const int pixels = widthPixels_ * heightPixels_;
    // The background is filled once and kept as a master copy, from which Update resets the
    // drawing buffer. A bgColor changed after Start is therefore not picked up.
    pixelsBg_ = List<std::uint32_t>::Repeat(bgColor.Packed(), pixels);
    pixelsDrawLine_ = pixelsBg_;
}

// Steps one pixel at a time along the longer axis, so the line has no gaps, and works out the
// other coordinate. From (10,20) to (14,22), x runs from 10 to 13 with t = 0, 0.25, 0.5, 0.75 and
// y = 20, 20, 21, 22, as halves round to the even number. The end pixel is left out; in a chain
// the next segment starts there.
void Draw2DUILine::DrawLine(Vector2 from, Vector2 to, Color color) {
    const std::uint32_t packed = color.Packed();
    const int last = static_cast<int>(pixelsDrawLine_.Count()) - 1;
    const auto plot = [&](int x, int y) {
        pixelsDrawLine_[std::clamp(x + widthPixels_ * y, 0, last)] = packed;
    };
    const Vector2 extent = to - from;
    const bool horizontal = std::abs(extent.x) > std::abs(extent.y);
    const int axis = horizontal ? 0 : 1;
    const int start = static_cast<int>(from[axis]);
    const int end = static_cast<int>(to[axis]);
    const int step = end >= start ? 1 : -1;
    for (int major = start; major != end; major += step) {
        const float t =
            extent[axis] == 0 ? 0 : (static_cast<float>(major) - from[axis]) / extent[axis];
        const int minor = static_cast<int>(std::nearbyint(from[1 - axis] + extent[1 - axis] * t));
        horizontal ? plot(major, minor) : plot(minor, major);
    }
}

void Draw2DUILine::Update() {
    if (!bgTexture_) {
        return;
    }
    // Wipes the last frame's lines. The zero line is drawn first, so the graph's segments cover it
    // where they cross.
    pixelsDrawLine_ = pixelsBg_;
    const float middle = static_cast<float>(heightPixels_) / 2;
    DrawLine({0, middle}, {static_cast<float>(widthPixels_), middle}, zeroColor);
    // Written as i + 1 < Count so that a list with no points or a single one draws no segment.
    for (int i = 0; i + 1 < listPoints.Count(); ++i) {
        DrawLine(listPoints[i], listPoints[i + 1], colorLine1);
    }
    const std::span<std::uint8_t> bytes = bgTexture_->EditBytes();
    // The texture's byte size decides how much is copied, so the pixel list must be at least that
    // long: width times height entries of four bytes.
    std::memcpy(bytes.data(), pixelsDrawLine_.Span().data(), bytes.size());
}

}  // namespace r47
