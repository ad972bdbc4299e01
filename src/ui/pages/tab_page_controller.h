// Shows the page of the selected one of its titles, and draws the titles nearer the selected one
// on top.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class TabPageController;

// A component that is one title of a TabPageController.
class ITabTitle {
public:
    virtual ~ITabTitle() = default;
    virtual void SetContainer(const Handle<TabPageController>& controller) = 0;
    virtual Handle<Node> TitleSceneObject() const = 0;
    virtual Handle<Node> TitlePage() const = 0;
    virtual void SetDepth(int depth) = 0;
    virtual void OnSelected(bool selected) = 0;
};

class TabPageController : public Component {
public:
    // The page of a newly selected title hears of it by this method, with the title's component.
    static constexpr std::string_view SwitchTitleMessage = "OnSwitchTitle";

    int TopDepth = 0;
    // Components that are ITabTitles; found among the descendants when none are given.
    List<Handle<Component>> Titles;
    Handle<Component> SelectedTitle;
    Handle<Node> DefaultPage;

    // Once.
    void Init();
    void ShowDefaultPage();
    void SelectTitle(const Handle<Component>& title, bool sendMessage);

protected:
    void Awake() override { Init(); }

private:
    static ITabTitle* AsTitle(const Handle<Component>& component);

    bool inited_ = false;
};

}  // namespace r47
