/*
 * Turns dialogue scripts into lists of DialogItem and checks speaker, side, words, clip and hero
 * of each, then checks how a row's answers are paired with the items they cost. Short inline
 * scripts go straight to GetDialogItems, while rows go through GetAllDialogItems, which first
 * looks the text up by contentId and fills in its arguments. Bad scripts are expected to throw
 * FormatError with an exact message. Two tests change state shared by the whole program, the
 * language and its debugging mode, and put it back before they end.
 */
#include "app/language_manager.h"
#include "config/tables/harem.h"
#include "config/tables/heroes.h"
#include "config/tables/tutorial.h"
#include "config/tabtoy_loader.h"
#include "game/tutorial/dialog_items.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using DialogScripts = StageTest;
using Type = DialogItem::DialogType;
using Dir = DialogItem::Direction;
using DialogDefineExtension::GetAllAnswers;
using DialogDefineExtension::GetAllDialogItems;
using DialogDefineExtension::GetDialogItems;

// Parses a script that must give exactly one item. It throws instead of using ASSERT because a
// fatal assertion can only stand in a function that returns void.
DialogItem OneLine(std::string_view line) {
    const List<DialogItem> items = GetDialogItems(line, {}, "my lord");
    if (items.Count() != 1) {
        throw Error(Format("{0} lines", items.Count()));
    }
    return items[0];
}

TEST_F(DialogScripts, AKeyDecidesTheSpeakerAndHisSideAndTheNickStandsOnlyInSpokenLines) {
    struct Case {
        std::string line;
        Type type;
        Dir dir;
        std::string word;
        bool shadow;
    };
    // A key before the colon puts the speaker on the left, a key after it on the right:
    // "#h1003:..." is Left, "Forward!:#h1003" is Right. With no key the line is Raw, stays Left
    // and keeps "[nick]" unreplaced. Only the "#hb" form sets the shadow flag, though it names the
    // same hero as "#h".
    for (const Case& c : List<Case>{
             {"#g:Welcome, [nick].", Type::Guide, Dir::Left, "Welcome, my lord.", false},
             {"At once, [nick]:#p", Type::Player, Dir::Right, "At once, my lord", false},
             {"The rain falls on [nick].", Type::Raw, Dir::Left, "The rain falls on [nick].",
              false},
             {"#hb1003:Who goes there?", Type::Hero, Dir::Left, "Who goes there?", true},
             {"#h1003:Who goes there?", Type::Hero, Dir::Left, "Who goes there?", false},
             {"Forward!:#h1003", Type::Hero, Dir::Right, "Forward!", false},
         }) {
        const DialogItem item = OneLine(c.line);
        EXPECT_EQ(item.Type, c.type) << c.line;
        EXPECT_EQ(item.Dir, c.dir) << c.line;
        EXPECT_EQ(item.Word, c.word) << c.line;
        EXPECT_EQ(item.isShadowHero, c.shadow) << c.line;
        // Only hero lines carry a HeroConfig, so it is asserted before it is read through.
        if (c.type == Type::Hero) {
            ASSERT_TRUE(item.HeroConfig) << c.line;
            EXPECT_EQ(item.HeroConfig->id, 1003) << c.line;
        }
    }
    // A full-width colon does not split a line. Without a leading "#" the line is plain narration
    // and keeps its colon, while the same colon after a key is an error, as the faulty scripts
    // below show.
    const DialogItem fullWidth = OneLine("主公：请进");
    EXPECT_EQ(fullWidth.Type, Type::Raw);
    EXPECT_EQ(fullWidth.Word, "主公：请进");
}

TEST_F(DialogScripts, BlankLinesAreDroppedAndTheClipsGoToTheLinesThatRemainInOrder) {
    // The script has five lines, two of them blank. Clips are counted after the blanks are gone,
    // so "lord_1" goes to "Two", the fourth line as written but the second that remains. The list
    // is one clip short, which leaves "Three" with an empty clip instead of failing.
    const List<DialogItem> items =
        GetDialogItems("#g:One\n   \n\nTwo:#p\nThree", {"guide_1", "lord_1"}, "my lord");
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items[0].Word, "One");
    EXPECT_EQ(items[0].audioClip, "guide_1");
    EXPECT_EQ(items[1].Word, "Two");
    EXPECT_EQ(items[1].audioClip, "lord_1");
    EXPECT_EQ(items[2].Word, "Three");
    EXPECT_EQ(items[2].audioClip, "");
}

TEST_F(DialogScripts, AScriptAtFaultFailsWholeWithItsMessage) {
    // The first script starts with a good line, yet the whole call throws: no partial list comes
    // back. "#g:a:b" fails because it splits into three parts, and "#g：full-width" because it
    // stays one part that begins with "#". "#habc" fails at reading the number, "#h99999" only
    // later, at the lookup of the hero.
    for (const auto& [script, message] : List<std::pair<std::string, std::string>>{
             {"#g: fine\n#g：full-width",
              "A monologue cannot begin with #! Perhaps a Chinese colon was used! #g：full-width"},
             {"#g:a:b", "Content length wrong != 1 or 2 [#g, a, b]"},
             {"#x:Hello", "Keyword not found! #x"},
             {"#habc:Hello", "The dialogue key could not be read! #habc"},
             {"#h:Hello", "The dialogue key could not be read! #h"},
             {"#h99999:Hello", "Hero id not found! 99999"},
             {"#b7:Hello", "Beauty id not found! 7"},
         }) {
        EXPECT_THAT([&] { GetDialogItems(script, {}, "my lord"); }, Fails<FormatError>(message))
            << script;
    }
}

TEST_F(DialogScripts, ArgumentsFillTheScriptAndAFillingThatFailsIsLoggedAndPassedOn) {
    // The text under this contentId has "#h{0}" as a speaker, so the argument "1003" decides which
    // hero talks. The row's own id plays no part in that, although it is the same number.
    const DialogDefine row{.id = 1003, .contentId = 222004};
    const List<DialogItem> items = GetAllDialogItems(row, "my lord", List<std::string>{"1003"});
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items[0].Type, Type::Hero);
    EXPECT_EQ(items[0].HeroConfig->id, 1003);
    // Without arguments the script stands as written, and "{0}" is no hero's id.
    EXPECT_THAT([&] { GetAllDialogItems(row, "my lord", std::nullopt); },
                Fails<FormatError>("The dialogue key could not be read! #h{0}"));
    // An empty list is still a list of arguments: the script has none for its {0}.
    TestLog::ExpectError("DialogError #h{0}");
    // Only the type of the error is checked here, since its wording comes from the formatting and
    // not from the dialogue parser. The log entry has to be announced before the call that writes
    // it.
    EXPECT_THAT([&] { GetAllDialogItems(row, "my lord", List<std::string>{}); },
                Fails<FormatError>());
}

// The language's debugging mode marks every text with its id in front: a script so marked still
// reads its speakers, and its first line's words carry the mark.
TEST_F(DialogScripts, TheLanguagesDebugMarkGoesOnTheFirstLinesWordsAndNotOnItsSpeaker) {
    const DialogDefine row{.id = 1003, .contentId = 222004};
    LanguageManager::debugMod() = true;
    const List<DialogItem> items = GetAllDialogItems(row, "my lord", List<std::string>{"1003"});
    // Switched back before the first ASSERT, because a failing one leaves the test at once and
    // would skip a reset placed further down.
    LanguageManager::debugMod() = false;
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items[0].Type, Type::Hero);
    EXPECT_EQ(items[0].HeroConfig->id, 1003);
    // The text as stored begins with the speaker's key, so a mark simply put in front would hide
    // the "#". That it shows up at the start of Word proves that the key was still read and the
    // mark moved behind it.
    EXPECT_TRUE(items[0].Word.starts_with("<color=#ff0000><size=12>222004</size></color>"))
        << items[0].Word;
    EXPECT_EQ(items[1].Word.find("222004"), std::string::npos);
}

TEST_F(DialogScripts, ItemRequirementsGoToTheirAnswersByPositionAmongTheAnswersThatAreNotEmpty) {
    const DialogDefine row{.id = 77,
                           .answers = {"222002", "", "222003"},
                           .haremDataRed = "1_4501:2#0_4502:1#5_4503:9"};
    // The number before "_" counts the answers left once empty ones are dropped. Here 0 is
    // "222002" and 1 is "222003", so "1_4501:2" asks two of item 4501 for "222003", whose place in
    // the row is 2. "5_4503:9" points past the end and is left out without an error.
    const std::optional<List<DialogAnswer>> answers = GetAllAnswers(row);
    ASSERT_TRUE(answers);
    ASSERT_EQ(answers->Count(), 2);
    EXPECT_EQ((*answers)[0].answerContent, "222002");
    EXPECT_EQ((*answers)[0].consumeItems, (List<IntPair>{{4502, 1}}));
    EXPECT_EQ((*answers)[1].answerContent, "222003");
    EXPECT_EQ((*answers)[1].consumeItems, (List<IntPair>{{4501, 2}}));

    // An entry without the "_" names no answer. It is logged with the row's id and skipped, and
    // the answer itself survives with no requirement set.
    TestLog::ExpectError("DialogId:77  4501:2");
    const std::optional<List<DialogAnswer>> loose =
        GetAllAnswers(DialogDefine{.id = 77, .answers = {"222002"}, .haremDataRed = "4501:2"});
    ASSERT_TRUE(loose);
    EXPECT_FALSE((*loose)[0].consumeItems);
}

// Every dialogue of the tables reads in each language of the texts: a colon in a line's words would
// be taken for the mark between a speaker and his words. A script that waits for its arguments gets
// a beauty's id where a beauty speaks and a hero's elsewhere.
TEST_F(DialogScripts, EveryDialogueOfTheTablesReadsInEachLanguage) {
    const List<Ref<DialogDefine>>& rows = TabtoyLoader::Config().Dialog;
    ASSERT_FALSE(rows.IsEmpty());
    ASSERT_FALSE(TabtoyLoader::Config().HaremBeauty.IsEmpty());
    // Safe to take the first beauty because the table was just asserted to have rows.
    const std::string beauty = ToString(TabtoyLoader::Config().HaremBeauty[0]->id);
    for (const LanguageType language : {LanguageType::En, LanguageType::Ch, LanguageType::Zh}) {
        // The language has to be set before ToLanguage runs, since the lookup uses the current
        // one.
        LanguageManager::SetCurLanguageType(language);
        for (const Ref<DialogDefine>& row : rows) {
            const std::string script = LanguageManager::ToLanguage(row->contentId);
            const std::string filler = Contains(script, "#b{") ? beauty : "1003";
            // Four copies of the filler serve placeholders {0} to {3}. A script without braces
            // gets nullopt, which leaves it as written, instead of a list that it has no use for.
            const std::optional<List<std::string>> arguments =
                Contains(script, "{") ? std::optional(List<std::string>::Repeat(filler, 4))
                                      : std::nullopt;
            EXPECT_NO_THROW(GetAllDialogItems(*row, "my lord", arguments))
                << "dialogue " << row->id << " in language " << static_cast<int>(language);
        }
    }
    // The language is shared, so it goes back to English for whatever runs next.
    LanguageManager::SetCurLanguageType(LanguageType::En);
}

TEST_F(DialogScripts, ARowWhoseAnswersAreAllEmptyHasNoneAtAll) {
    // The result is an empty optional, not an empty list, so callers can ask "are there answers"
    // without looking inside. A row that lists no answers and one that lists only empty ones give
    // the same.
    EXPECT_FALSE(GetAllAnswers(DialogDefine{.id = 5, .answers = {"", ""}}));
    EXPECT_FALSE(GetAllAnswers(DialogDefine{.id = 5}));
}

}  // namespace
}  // namespace r47
