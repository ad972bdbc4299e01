/*
 * Dresses a rising text once a copy of it has been taken for display: its words, colours, facing,
 * head and frame. Apart from the clock its parts are optional, so each setter tests the part it
 * touches and one component can serve templates that have only some of them. The setters write
 * straight to the nodes and keep no state of their own, so a reused copy shows whatever was set on
 * it last.
 */
#include "game/battle/view/windows/battle_raise_view_obj.h"

#include "catalog/ac_ui.h"
#include "engine/canvas/effects.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/ui_sprite.h"
#include "ui/effects/ui_special_effect.h"

namespace r47 {

R47_COMPONENT(BattleRaiseViewObj, Component, Fields(Updater),
              Optional(Text, Image, root, head, headBg));

namespace {

// Cuts a head to a circle, with the materials that the item views share.
void ShowRoundHead(const Handle<Image>& head, const std::string& headName) {
    if (!head) {
        return;
    }
    head->SetSprite(PlayerUi::FindSprite(headName));
    const Handle<ItemManager> items = FindManager<ItemManager>();
    // The pool belongs to the item manager, so without a manager a null pool is passed along.
    UISpecialEffectExtension::SetMultiplyTex(head,
                                             AC_UI::GetAsset<Texture>(AC_UI::Items::Bar_CircleMask),
                                             items ? &items->itemMatPool : nullptr);
    // The mask's coordinates come with the next mesh.
    head->SetMeshDirty();
}

}  // namespace

void BattleRaiseViewObj::SetNumber(int num) { SetText(std::to_string(num)); }

void BattleRaiseViewObj::SetText(const std::string& text) {
    if (Text) {
        Text->SetText(text);
    }
}

void BattleRaiseViewObj::SetMainColor(Color color) {
    if (Text) {
        Text->SetColor(color.WithAlpha(Text->Alpha()));
    }
    if (Image) {
        Image->SetColor(color);
    }
}

void BattleRaiseViewObj::SetOutlineColor(Color color) {
    if (!Text) {
        return;
    }
    if (const Handle<Outline> outline = Text->node()->GetComponent<Outline>()) {
        outline->SetEffectColor(color);
    }
}

void BattleRaiseViewObj::SetTalkBoxForward(bool isReverse) {
    if (Image) {
        Image->node()->SetLocalScale(isReverse ? Vector3(-1, 1, 1) : Vector3(1, 1, 1));
    }
    SetRootPivot(isReverse);
}

void BattleRaiseViewObj::SetRootPivot(bool isReverse) {
    if (!root) {
        return;
    }
    // Pivot (1, 0) is the bottom right corner, so the box grows to the left of its point, and (0,
    // 0) makes it grow to the right. The end of the move has to match: x runs to -115 reversed and
    // to 30 otherwise.
    root->SetPivot(isReverse ? Vector2(1, 0) : Vector2(0, 0));
    root->SetLocalPosition(Vector3(0, 0, 0));
    if (const Handle<UpdateTransform> move = root->GetComponent<UpdateTransform>()) {
        move->PositionEnd = isReverse ? TalkEndReversed : TalkEnd;
    }
}

// Grades without a frame of their own, 8 and 10 among them, take the default one. The views point
// at string literals, so they stay valid after the call.
std::string_view BattleRaiseViewObj::HeadFrameOf(int grade) {
    switch (grade) {
    case 7:
        return "battlezise";
    case 9:
        return "battlejinse";
    case 11:
        return "battlecheng";
    default:
        return "battlelanse";
    }
}

void BattleRaiseViewObj::SetHeadImage(int grade, const std::string& headName) {
    if (headBg) {
        headBg->SetSprite(PlayerUi::FindSprite(HeadFrameOf(grade)));
    }
    ShowRoundHead(head, headName);
}

void BattleRaiseViewObj::SetLoseHead(const std::string& headName) {
    ShowRoundHead(head, headName);
    const Handle<ItemManager> items = FindManager<ItemManager>();
    // The type is written with its namespace because the member Image hides the name inside the
    // class.
    for (const Handle<r47::Image>& grey : {head, headBg}) {
        if (grey) {
            UISpecialEffectExtension::SetSaturation(grey, 0, items ? &items->itemMatPool : nullptr);
        }
    }
}

// Both nodes are set for either side, so a reused copy does not keep the mark or the head of its
// last use.
void BattleRaiseViewObj::SetChallengeBuff(bool isSelf) {
    if (Image) {
        Image->node()->SetActive(isSelf);
    }
    if (head) {
        head->node()->SetActive(!isSelf);
    }
}

}  // namespace r47
