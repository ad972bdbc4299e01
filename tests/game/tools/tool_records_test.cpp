// The small trials: the message board's line without a file, the actor's product that is always
// false, the item that is its own, and the unfinished uses that refuse.
#include "game/tools/sandbox/tool_records.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "net/wire/items.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

struct ToolRecords : StageTest {};

TEST_F(ToolRecords, TheMessageBoardWritesItsFrameWithOrWithoutAFile) {
    const Handle<Label> label = Build(R"(<Label size="400 100"/>)")->GetComponent<Label>();
    // An empty name leaves nothing between the dollar sign and the semicolon; the rest of the
    // frame stays.
    for (const auto& [language, name, shown] :
         List<std::tuple<LanguageType, std::string, std::string>>{
             {LanguageType::Ch, "", "\n\t\t当前编辑的文件:$;\n\t\t"},
             {LanguageType::Ch, "arrow.bytes", "\n\t\t当前编辑的文件:$arrow.bytes;\n\t\t"},
             {LanguageType::En, "arrow.bytes", "\n\t\tEditing the file:$arrow.bytes;\n\t\t"}}) {
        // The language is set before show(), which writes the text. One label serves the three
        // cases, so each show must replace the former text, not add to it.
        LanguageManager::SetLanguageSource(Unowned([language] { return language; }));
        MesBoard board{.view = label, .fileName = name};
        board.show();
        EXPECT_EQ(label->Text(), shown) << name;
    }
}

TEST_F(ToolRecords, TheTrialsAnswerAsTheyStand) {
    const SimActor actor;
    EXPECT_FALSE(actor * Any());
    EXPECT_FALSE(actor * Any(3));
    SimActor sender;
    // An exception of whatever type will do here and below: the test asks only that the call
    // refuses.
    EXPECT_ANY_THROW(sender.Tell(Any(), &sender));
    Test1UseAble first;
    EXPECT_ANY_THROW(first.use(1));
    EXPECT_ANY_THROW(first.getItem());
    Test2UseAble second;
    EXPECT_ANY_THROW(second.getItem());

    const auto item = New<TestItem>(7, Share(wire::SC_ItemAddUpdate{.modelId = 10, .count = 2}));
    // The pointers are compared, so an equal copy of the item would fail.
    EXPECT_EQ(item->getItem().Get(), item.Get());
    item->use(99);
    // The log line joins the item's own text and "is using" with no space between them.
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, item->ToString() + "is using"));
}

}  // namespace
}  // namespace r47
