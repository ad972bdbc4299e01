#include "core/formula/built_ins.h"

#include <functional>

#include "core/formula/void_lisp.h"

namespace r47 {
namespace {

using Arguments = const List<Ref<Met>>&;

constexpr int MaxPasses = 1024;

Ref<Met> MakeList(VoidLisp& lisp, Arguments arguments, std::string text) {
    const Ref<Met> list = New<Met>(&lisp, MetType::List, std::move(text));
    for (const Ref<Met>& argument : arguments) {
        list->Add(argument->Exec());
    }
    return list;
}

Ref<Met> Let(VoidLisp& lisp, Arguments arguments) {
    lisp.Values.Set(arguments[0]->MetContent, arguments[1]->Exec());
    return lisp.NewSymbol("T");
}

Ref<Met> Print(VoidLisp& lisp, Arguments arguments) {
    const std::string line =
        arguments.Sum([](const Ref<Met>& argument) { return " " + argument->Exec()->ToString(); });
    lisp.Print(line);
    return lisp.NewSymbol(line);
}

double NumberOf(const Ref<Met>& argument) {
    const Ref<Met> value = argument->Exec();
    if (value->Type != MetType::Number) {
        throw CastError("not a number:" + value->ToString());
    }
    return value->Num;
}

// Without arguments it gives `identity`; an operation that has none needs an argument.
template <class Operation, int... identity>
Ref<Met> Fold(VoidLisp& lisp, Arguments arguments) {
    if constexpr (sizeof...(identity) > 0) {
        if (arguments.IsEmpty()) {
            return lisp.NewNumber(identity...);
        }
    }
    double result = NumberOf(arguments[0]);
    for (int i = 1; i < arguments.Count(); ++i) {
        result = Operation()(result, NumberOf(arguments[i]));
    }
    return lisp.NewNumber(result);
}

template <class Comparison>
Ref<Met> Compare(VoidLisp& lisp, Arguments arguments) {
    const double first = arguments[0]->Exec()->Num;
    const double second = arguments[1]->Exec()->Num;
    return lisp.NewSymbol(Comparison()(first, second) ? "T" : "nil");
}

Ref<Met> If(VoidLisp&, Arguments arguments) {
    return arguments[arguments[0]->Exec()->IsTrue() ? 1 : 2]->Exec();
}

Ref<Met> While(VoidLisp& lisp, Arguments arguments) {
    Ref<Met> result = lisp.NewSymbol("while return");
    for (int pass = 0; pass < MaxPasses && arguments[0]->Exec()->IsTrue(); ++pass) {
        result = arguments[1]->Exec();
    }
    return result;
}

constexpr BuiltIn Table[] = {
    {"runlist", [](VoidLisp& lisp, Arguments all) { return MakeList(lisp, all, "runlist"); }},
    {"list", [](VoidLisp& lisp, Arguments all) { return MakeList(lisp, all, "list"); }},
    {"index", [](VoidLisp&, Arguments) { return Ref<Met>(); }},
    {"eval", [](VoidLisp& lisp, Arguments all) { return lisp.Eval(all[0]->Exec()->MetContent); }},
    {"exec", [](VoidLisp&, Arguments all) { return all[0]->Exec()->Exec(); }},
    {"let", Let},
    {"print", Print},
    {"q", [](VoidLisp&, Arguments all) { return all[0]; }},
    {"+", Fold<std::plus<>, 0>},
    {"*", Fold<std::multiplies<>, 1>},
    {"-", Fold<std::minus<>>},
    {"/", Fold<std::divides<>>},
    {">", Compare<std::greater<>>},
    {"<", Compare<std::less<>>},
    {"openMsgW", [](VoidLisp& lisp, Arguments) { return lisp.NewSymbol("Nil"); }},
    {"if", If},
    {"while", While},
};

}  // namespace

std::span<const BuiltIn> BuiltIns() { return Table; }

}  // namespace r47
