// The identity window's refusals of an entry that is not complete.
#include "platform/protection/anti_addict_window.h"

#include "app/language_manager.h"
#include "devtools/drive/pilot.h"
#include "engine/widgets/input_field.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Opens the window on a fresh stage for each test. Bind fills both fields and presses the button,
// as a player would.
struct AntiAddict : StageTest {
    Handle<AntiAddictWindow> window = UIManager::Instance().OpenWindow<AntiAddictWindow>();

    void Bind(std::string_view id, std::string_view name) {
        window->IdInput->SetText(std::string(id));
        window->RealNameInput->SetText(std::string(name));
        window->OnClickBind();
    }
};

TEST_F(AntiAddict, AnEntryThatIsNotCompleteIsRefusedWithItsTipInTheSessionsLanguage) {
    ASSERT_TRUE(window);
    // The cases fix the order of the checks: the number comes first, and the name is looked at
    // once the number passes. Numbers of 15 and 18 digits get that far, while 17 digits are
    // refused.
    const std::tuple<LanguageType, std::string_view, std::string_view, std::string_view> cases[] = {
        {LanguageType::En, "", "Liu Bei", "Enter your identity number!"},
        {LanguageType::En, "12345678901234567", "Liu Bei", "Enter a valid identity number!"},
        {LanguageType::En, "123456789012345678", "", "Enter your real name!"},
        {LanguageType::Ch, "", "刘备", "请填写身份号码!"},
        {LanguageType::Ch, "123456789012345", "", "请填写真实姓名!"},
    };
    for (const auto& [language, id, name, tip] : cases) {
        // The source keeps its own copy of the language, because it stays in place after this
        // round of the loop.
        LanguageManager::SetLanguageSource(Unowned([language] { return language; }));
        Bind(id, name);
        EXPECT_TRUE(Pilot::Expect(Format("\"{0}\"", tip))) << tip;
        Pilot::Step(120);
    }
}

}  // namespace
}  // namespace r47
