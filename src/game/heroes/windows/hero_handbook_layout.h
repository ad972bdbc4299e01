// The country tabs of the hero handbook: one button per country in a row, with the handbook's page
// right after the chosen country's button. Choosing another country slides the buttons between the
// two across the page while its mask folds, then moves the page behind the new button.
#pragma once

#include "engine/scene/node.h"
#include "game/common/heroes/hero_handbook_manager.h"

namespace r47 {

class Button;
class HorizontalLayout;

class HeroHandbookLayout : public Component {
public:
    // One per country from WEI, in order.
    List<Handle<Button>> btns;
    // The page; its place among the bar's children marks the country.
    Handle<Node> view;
    // Clips the page; folded and restored during a move.
    Handle<Node> mask;

    // Raised with the new country once a move has ended.
    Event<CountryType> AnimationCall;

    CountryType currentType = CountryType::NONE;
    bool isMoveing = false;

    // The first call only takes the country, with no move.
    void SetCountry(CountryType type);
    void OnBtnClick(CountryType type);
    Task<> SetLayout(CountryType type);
    // The page back after the first button.
    void ResetViewPos();
    // Moves the pivot and the position with it, so that the rectangle stays where it is.
    static void ChangePivot(const Handle<Node>& rect, Vector2 newPivot);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // A move that the window's closing or hiding cuts short is undone: its waits are given up
    // with the window, and the bar would stay folded and deaf to its buttons.
    void OnDisable() override;

private:
    void FitMask();

    Handle<Node> mRect;
    Handle<HorizontalLayout> hLayout;
    // The country that the running move left, and a count that tells a move undone.
    CountryType movingFrom_ = CountryType::NONE;
    int moves_ = 0;
};

}  // namespace r47
