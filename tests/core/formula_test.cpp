/*
 * Runs short formulas through the interpreter and compares the printed result, the log or the
 * error. Text is read into a tree of Met nodes, which is then evaluated, and quoted code can be
 * run again with exec. Names stay in the interpreter once set, so the table tests make a new one
 * for each formula.
 */
#include "core/formula/void_lisp.h"
#include "core/string_utils.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using Cases = Dict<std::string, std::string>;

TEST(VoidLisp, Evaluates) {
    // Some rules behind the expected text: the second form is ignored, + and * of nothing give 0
    // and 1, and a while loop ends after 1024 rounds even if its condition stays true.
    const Cases cases = {
        {"(+ 1 2) (ignored)", "3"},
        {"(list (+) (*) (- 5) (- 10 3 2) (/ 5 2) -5 1e3 -)", "( 0 1 5 5 2.5 -5 1000 - )"},
        {"(/ 1 0)", "Infinity"},
        {"(* money 2)", "100"},
        {"(runlist (let x 2) (let x (+ x 1)) (* x x))", "( T T 9 )"},
        {"(list (if (> 2 1) 10 20) (if (< 2 1) 10 20) (> y 0) (if \"T\" 1))", "( 10 20 nil 1 )"},
        {"(list (let n 0) (while T (let n (+ n 1))) n)", "( T T 1024 )"},
        {"(while nil 1)", "while return"},
        {"(q (+ 1 ()))", "( + 1 ( ) )"},
        {"(exec (q (+ 1 2)))", "3"},
        {"(eval \"(+ money 2)\")", "52"},
        {"(+ 1 ; one\n2)", "3"},
        {"(q (ab\"c (d)\"\"\" 魏　蜀))", "( ab \"c (d)\" \"\" 魏　蜀 )"},
        {"(openMsgW (nothing))", "Nil"},
    };
    for (const auto& [code, value] : cases) {
        VoidLisp lisp;
        lisp.AddValueNumber("money", 100);
        // Setting a name again replaces its value, so (* money 2) is 100, not 200.
        lisp.AddValueNumber("money", 50);
        EXPECT_EQ(lisp.Eval(code)->ToString(), value) << code;
    }
}

TEST(VoidLisp, PrintsOneLine) {
    VoidLisp().Eval("(print 1 (+ 1 1))");
    EXPECT_EQ(TestLog::Lines(LogLevel::Info), List<std::string>{" 1 2"});
}

TEST(VoidLisp, BadFormulasAreErrors) {
    const Cases cases = {
        {"(+ 1 x)", "not a number:x"},
        {"(- 5 x)", "not a number:x"},
        {"(if (< 2 1) 10)", "index"},
        {"(/)", "index"},
        {"(let x)", "index"},
        {"()", "index"},
        {"word", "index"},
        {"(+ 1 (2)", "no tree"},
        {"(sqrt 4)", "no such function"},
        {"(> (index) 1)", "Met"},
    };
    for (const auto& [code, message] : cases) {
        EXPECT_THAT([&] { VoidLisp().Eval(code); }, Fails(message)) << code;
    }
}

TEST(VoidLisp, ATreeOutlivesItsReader) {
    // The interpreter is a temporary that dies with this statement, so the tree must not depend on
    // it.
    const Ref<Met> tree = VoidLisp().GetTree("( (1 a b) (2 c \"d e\") )");
    ASSERT_EQ(tree->Mets().Count(), 2);
    const List<Ref<Met>>& entry = tree->Mets()[1]->Mets();
    EXPECT_EQ(entry.Select([](const Ref<Met>& met) { return met->Type; }),
              (List{MetType::Number, MetType::BaseMat, MetType::StringMet}));
    EXPECT_EQ(entry[0]->Num, 2);
    EXPECT_EQ(entry[2]->MetContent, "d e");
    EXPECT_FALSE(VoidLisp().GetTree("a (b)"));
    EXPECT_FALSE(VoidLisp().GetTree("((a) (b"));
}

TEST(VoidLisp, EndlessNestingIsAnOrdinaryError) {
    VoidLisp lisp;
    // Four ways to nest too deep: in the text, through eval, through exec, and in a value that
    // keeps wrapping itself.
    for (const std::string& code : {
             StringUtils::ToRepeatStr("(", 200'000),
             std::string("(list (let f \"(eval f)\") (eval f))"),
             std::string("(list (let f (q (exec f))) (exec f))"),
             std::string("(while T (while T (let x (list x))))"),
         }) {
        EXPECT_THAT([&] { lisp.Eval(code); }, Fails<RangeError>("nests more than"));
    }
    const std::string deepest = StringUtils::ToRepeatStr("(+ 1 ", Met::MaxDepth) +
                                StringUtils::ToRepeatStr(")", Met::MaxDepth);
    // The innermost sum is 1 and each level adds 1, so the result counts the levels. It also shows
    // that the limit itself is allowed and that the interpreter still works after the failures.
    EXPECT_EQ(lisp.Eval(deepest)->Num, Met::MaxDepth);
}

}  // namespace
}  // namespace r47
