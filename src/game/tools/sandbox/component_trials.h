// Trials of small pieces, on the component test scene: a two-way binding between an input field
// and a label through an observable text, a runner of formula texts, and two delayed calls on the
// item manager.
#pragma once

#include "core/bindable_property.h"
#include "engine/scene/component.h"

namespace r47 {

class InputField;
class Label;

class IViewModel {
public:
    virtual ~IViewModel() = default;
    virtual void vmInit() = 0;
};

struct ItemViewModelContxt {
    BindableProperty<std::string> value1;
    BindableProperty<std::string> value2;
};

class ItemView;

// Lives on as long as the subscription of its view's field holds it.
class ItemViewModel : public Object, public IViewModel {
public:
    Handle<ItemView> view;
    ItemViewModelContxt ctx;

    explicit ItemViewModel(const Handle<ItemView>& itemView);
    void vmInit() override;
};

class ItemView : public Component {
public:
    Handle<InputField> input;
    Handle<Label> text;

protected:
    void Start() override;
};

class LispRuner : public Component {
public:
    Handle<Label> CodeText;

    void OnRun();
};

class ItemTestStart : public Component {
public:
    void SetTimeOut(float second, Action<> action);

protected:
    void Start() override;

private:
    Task<> setTimeOutConti(float second, Action<> action);
};

}  // namespace r47
