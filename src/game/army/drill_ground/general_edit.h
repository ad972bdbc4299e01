// The soldier editor of one hero of the drill ground: a tab for each arm lists the soldiers of the
// pool, and the one chosen with its count goes to the hero's group on save.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class ArmyFormation;
class Hero;
class Image;
class Label;
class RecyclingList;
class RenderTextureTool;
class Soldier;
class Toggle;

class GeneralEdit : public WindowBase {
public:
    Handle<Label> heroName;
    Handle<Label> heroLevel;
    Handle<Label> heroType;
    List<Handle<Label>> adaptations;
    Handle<Label> soldierCount;
    Handle<RenderTextureTool> model;
    // The head, for a hero whose row names no figure.
    Handle<Image> portrait;
    // Named by the arms 1 to 4.
    List<Handle<Toggle>> tabs;
    Handle<RecyclingList> soldierList;
    Handle<Node> emptyHint;

    void Init(const Ref<Hero>& hero, const Ref<ArmyFormation>& army);
    void SetTab(int index);
    void RefreshSoldierCount(int count);
    void OnClick_Save();
    void OnClick_Close();

    // The pool's soldiers of the tab's arm, highest id first.
    const List<Ref<Soldier>>& Shown() const { return shown_; }

protected:
    void OnAwake() override;

private:
    void ShowKind(int kind);

    Ref<Hero> hero_;
    Ref<ArmyFormation> army_;
    List<Ref<Soldier>> shown_;
    int kind_ = 1;
};

}  // namespace r47
