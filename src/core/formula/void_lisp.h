// The interpreter of formulas such as "(* level 2)", and the reader of data in the same notation.
// One is made for each use:
//
//     VoidLisp lisp;
//     lisp.AddValueNumber("level", 7);
//     const double cost = lisp.Eval(formula)->Num;
#pragma once

#include "core/formula/met.h"

namespace r47 {

// Takes its arguments unevaluated. It may give no value.
using LispFunction = Callback<Ref<Met>(List<Ref<Met>>)>;

class VoidLisp : public Object {
public:
    VoidLisp();

    // The text's first list, unevaluated; null when the text does not start with one or leaves it
    // open. Throws for a text without any token.
    Ref<Met> GetTree(std::string_view code);
    Ref<Met> getAst(const List<std::string>& tokens);

    Ref<Met> Eval(std::string_view code);

    void AddValueNumber(std::string_view name, double number);

    Ref<Met> NewSymbol(std::string word);
    Ref<Met> NewNumber(double number);

    void Print(const std::string& text) const { Log::Info(text); }

    Dict<std::string, LispFunction> Functions;
    // There are no scopes.
    Dict<std::string, Ref<Met>> Values;

private:
    friend class Met;

    Ref<Met> ReadList(const List<std::string>& tokens, int& next, int depth);
    Ref<Met> ReadAtom(const std::string& token);
    Ref<Met> Call(const List<Ref<Met>>& form);

    int callDepth_ = 0;
};

}  // namespace r47
