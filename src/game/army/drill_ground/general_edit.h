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
    // The aptitudes for the arms 1 to 5, then the count of soldiers chosen.
    List<Handle<Label>> adaptation;
    Handle<RenderTextureTool> model;
    // The head, for a hero whose row names no figure.
    Handle<Image> portrait;
    // Each named by the arm it shows.
    List<Handle<Toggle>> tab;
    Handle<RecyclingList> soldierList;
    Handle<Node> emptyHint;

    void Init(const Ref<Hero>& hero, const Ref<ArmyFormation>& army);
    void SetTab(int index);
    void RefreshSoldierCount(int count);
    // The pool's soldiers of one arm.
    void RefreshSoldierWindow(int type);
    void TeamEdit(const Ref<Hero>& hero);
    void OnClick_Save();
    void OnClick_Close();
    void OnClick_TabSwitch(const Handle<Toggle>& toggle);

    // The pool's soldiers of the tab's arm, highest id first.
    const List<Ref<Soldier>>& Shown() const { return shown_; }

protected:
    void OnAwake() override;

private:
    Ref<Hero> hero_;
    Ref<ArmyFormation> army_;
    List<Ref<Soldier>> shown_;
};

}  // namespace r47
