// The small trials that nothing in the game calls: an item-use interface with two unfinished
// implementations and an item that uses itself, a message board's line, an actor interface, a
// component whose routine only waits, an item test with nothing to open, and the references of
// the world map's creation form.
#pragma once

#include "engine/scene/component.h"
#include "game/common/items/item_base.h"

namespace r47 {

class InputField;
class Label;
class Toggle;

class ItemUseAble {
public:
    virtual ~ItemUseAble() = default;
    virtual void use(int number) = 0;
    virtual Ref<ItemBase> getItem() = 0;
};

// Unfinished: both operations throw.
class Test1UseAble : public ItemUseAble {
public:
    void use(int number) override;
    Ref<ItemBase> getItem() override;
};

class Test2UseAble : public ItemUseAble {
public:
    void use(int number) override;
    Ref<ItemBase> getItem() override;
};

class TestItem : public ItemBase, public ItemUseAble {
public:
    using ItemBase::ItemBase;

    // Logs the item's description and "is using"; the number plays no part.
    void use(int number) override;
    Ref<ItemBase> getItem() override { return Ref<ItemBase>(this); }
};

// The line of the stand-position editor's message board: the file being edited.
class MesBoard {
public:
    Handle<Label> view;
    std::string fileName;

    void show();
};

class ISimActor {
public:
    virtual ~ISimActor() = default;
    virtual void Tell(const Any& mes, ISimActor* sender) = 0;
};

class SimActor : public ISimActor {
public:
    // Unfinished: throws.
    void Tell(const Any& mes, ISimActor* sender) override;
    // Makes three actors and keeps none.
    void Test();

    friend bool operator*(const SimActor&, const Any&) { return false; }
};

// Waits two seconds when it starts, and does nothing else.
class BarTest : public Component {
protected:
    void Start() override;

private:
    Task<> Wait();
};

class ItemTest : public Component {
public:
    void Open() {}
};

// The references of the world map's creation form, which the client's own code never reads.
class WorldMapCreateMap : public Component {
public:
    struct UI {
        Handle<InputField> mapX;
        Handle<InputField> mapY;
        Handle<InputField> confine;
        Handle<Toggle> mode;
    };

    UI ui;
};

}  // namespace r47
