/*
 * Runs the script package and short Lua sources against the client: a slot, a window, a skill's
 * description and a manager. HotMgr::Start comes first, and ScriptHost::Run then adds functions to
 * the hot table or replaces them there. Results are read back through C++ calls or from what the
 * stage shows.
 */
#include "app/game_document.h"
#include "app/hot_mgr.h"
#include "catalog/ac_ilassembly.h"
#include "config/tables/heroes.h"
#include "engine/assets/text_asset.h"
#include "engine/script/script_host.h"
#include "engine/script/script_slots.h"
#include "net/wire/login.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/hero_texts.h"

namespace r47 {
namespace {

using Scripts = StageTest;

TEST_F(Scripts, FillASlotAndDriveAWindow) {
    ASSERT_TRUE(HotMgr::Start());
    EXPECT_EQ(ScriptSlots::Ask<bool>("GameController.HotFixTest"), true);

    // The window is opened by name, and the two strings become its pages, so Next leads to 2 / 2.
    UIManager::Instance().OpenWindowByStrAndParam("AlmanacWindow", {"Rain", "Wind"});
    Pilot::Expect("\"Rain\"");
    Pilot::Tap("\"Next\"");
    Pilot::Expect("\"2 / 2\"");
    Pilot::Tap("close");
    EXPECT_EQ(UIManager::Instance().WindowCount(), 0);
}

TEST_F(Scripts, WriteASkillsDescriptionWithTheHerosStrength) {
    UIUtils::ExposeSkillTexts();
    ASSERT_TRUE(HotMgr::Start());
    // "Strikes the nearest foes for {(* sh 1.2)} damage."
    const auto skill = Share(SkillConifgDefine{.descriptionId = 74130});
    // The formula gives 95 * 1.2 = 114, from the first of the two numbers passed.
    EXPECT_EQ(UIUtils::GetSkillDes(skill, nullptr, 95, 40),
              "Strikes the nearest foes for 114 damage.");
    // The client asks the script, whose answer it takes as it is.
    ScriptHost::Run("skills.lua", R"(
        function hot.HotUtils.GetSkillDes(skill, hero, strength, intellect, onError)
          onError("no hero")
          return r47.RenderSkillLisp("{(+ zl 1)} of " .. skill.descriptionId, strength, intellect)
        end)");
    std::string error;
    // The arguments are the same, but the script's function answers now: 40 + 1 = 41, from the
    // second number. Its onError call reaches the C++ callback and does not stop it from returning
    // a text.
    EXPECT_EQ(UIUtils::GetSkillDes(skill, nullptr, 95, 40,
                                   Unowned([&](std::string text) { error = std::move(text); })),
              "41 of 74130");
    EXPECT_EQ(error, "no hero");
}

TEST_F(Scripts, AreRefusedWithOneByteChanged) {
    // Set before the first refusal, which logs this text.
    TestLog::ExpectError("not signed with this build's key");
    const std::string package =
        AC_ILAssembly::GetAsset<TextAsset>(AC_ILAssembly::Items::DyncDll_dll)->bytes;
    // One bit is flipped in the first byte, then one further in. The words must occur in the
    // package, because the result of find is used as an index.
    for (const std::size_t at : {std::size_t{0}, package.find("entry point")}) {
        std::string changed = package;
        changed[at] ^= 1;
        EXPECT_FALSE(HotMgr::Start(changed));
    }
    EXPECT_FALSE(HotMgr::Start(""));
    // A refused package must leave no slot filled.
    EXPECT_FALSE(ScriptSlots::Find("GameController.HotFixTest"));
}

TEST_F(Scripts, CanBeAManagerThatReadsMessages) {
    ASSERT_TRUE(HotMgr::Start());
    ScriptHost::Run("herald.lua", R"(
        hot.Herald = {}
        function hot.Herald:InitCompleted() return self.news == "peace" end
        function hot.Herald:AddListener(listen)
          listen("SC_Kickout", function(message) self.news = message.text end)
        end
        r47.AddManager("Herald"))");
    // The manager is added before Init. Its news is still nil, and this one manager is enough to
    // hold back the answer for all of them.
    GameDocument::Init();
    EXPECT_FALSE(GameDocument::AllManagerInitCompleted());

    Stage::Connect();
    Stage::Server().Push(wire::SC_Kickout{.text = "peace"});
    // The message arrives on a later frame, hence a wait for the condition and not a direct check.
    Pilot::WaitUntil([] { return GameDocument::AllManagerInitCompleted(); }, "the news");
}

}  // namespace
}  // namespace r47
