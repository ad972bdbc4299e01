// The part of every rising text of a battle: its animation clock, its text, the talk box or own
// side's mark, the moving part and a hero's head in its frame.
#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "ui/widgets/progressive_updater.h"

namespace r47 {

class BattleRaiseViewObj : public Component {
public:
    // Runs from 0 to 1 over the template's duration from the moment the text is shown.
    Handle<ProgressiveUpdater> Updater;
    Handle<Label> Text;
    Handle<r47::Image> Image;
    Handle<Node> root;
    Handle<r47::Image> head;
    Handle<r47::Image> headBg;

    // Where the talk box's moving part ends, grown to the left of its unit or to the right.
    static constexpr Vector3 TalkEndReversed{-115, 120, 0};
    static constexpr Vector3 TalkEnd{30, 120, 0};

    void SetNumber(int num);
    void SetText(const std::string& text);
    // The text takes the colour's red, green and blue and keeps its own alpha.
    void SetMainColor(Color color);
    // Only a text with an outline has its colour changed.
    void SetOutlineColor(Color color);
    void SetTalkBoxForward(bool isReverse);
    void SetRootPivot(bool isReverse);
    // The frame of the head by the hero's grade, the head cut to a circle.
    void SetHeadImage(int grade, const std::string& headName);
    // The head and its frame in grey.
    void SetLoseHead(const std::string& headName);
    // The own side's mark, or the other side's head.
    void SetChallengeBuff(bool isSelf);

    static std::string_view HeadFrameOf(int grade);
};

}  // namespace r47
