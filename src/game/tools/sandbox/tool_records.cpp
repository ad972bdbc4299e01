/*
 * Gives the trial types their bodies. Operations without an implementation go through one helper
 * that throws an Error naming the operation, so calling them through the interfaces ends in an
 * exception and not in an empty result.
 */
#include "game/tools/sandbox/tool_records.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "texts/tools.h"

namespace r47 {

R47_COMPONENT(BarTest, Component);
R47_COMPONENT(ItemTest, Component, Methods(Open));
R47_RECORD(WorldMapCreateMap::UI, Optional(mapX, mapY, confine, mode));
R47_COMPONENT(WorldMapCreateMap, Component, Optional(ui));

namespace {

// Being marked as not returning lets the getItem bodies end without a return value.
[[noreturn]] void Unfinished(std::string_view what) {
    throw Error(Format("{0} is not implemented", what));
}

}  // namespace

void Test1UseAble::use(int) { Unfinished("Test1UseAble.use"); }
Ref<ItemBase> Test1UseAble::getItem() { Unfinished("Test1UseAble.getItem"); }
void Test2UseAble::use(int) { Unfinished("Test2UseAble.use"); }
Ref<ItemBase> Test2UseAble::getItem() { Unfinished("Test2UseAble.getItem"); }

void TestItem::use(int) { Log::Info(ToString() + "is using"); }

void MesBoard::show() { view->SetText(Localized(Texts::ToolRecordsEditing, fileName)); }

void SimActor::Tell(const Any&, ISimActor*) { Unfinished("SimActor.Tell"); }

void SimActor::Test() {
    for (int i = 0; i < 3; ++i) {
        [[maybe_unused]] const SimActor actor;
    }
}

// Start cannot wait itself, so it drops the task and the routine runs on its own.
void BarTest::Start() { Wait(); }

Task<> BarTest::Wait() { co_await Wait::Seconds(2, this); }

}  // namespace r47
