#include "core/formula/void_lisp.h"

#include "core/formula/built_ins.h"

namespace r47 {
namespace {

// A semicolon starts a comment even inside a string, and a last word without an end is dropped.
List<std::string> Token(std::string_view code) {
    List<std::string> tokens;
    std::string word;
    const auto endWord = [&] {
        if (!word.empty()) {
            tokens.Add(std::exchange(word, ""));
        }
    };
    bool inComment = false;
    for (const char c : code) {
        inComment = (inComment || c == ';') && c != '\n' && c != '\r';
        if (inComment) {
            continue;
        }
        if (word.starts_with('"')) {
            word += c;
            if (c == '"') {
                endWord();
            }
        } else if (c == '"') {
            endWord();
            word = c;
        } else if (c == '(' || c == ')') {
            endWord();
            tokens.Add({c});
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            endWord();
        } else {
            word += c;
        }
    }
    return tokens;
}

}  // namespace

R47_CLASS(VoidLisp, Object, Methods(GetTree, Eval, AddValueNumber, Print));

VoidLisp::VoidLisp() {
    for (const BuiltIn& builtIn : BuiltIns()) {
        const auto call = [this, run = builtIn.run](const List<Ref<Met>>& arguments) {
            return run(*this, arguments);
        };
        Functions.Add(builtIn.name, {this, call});
    }
}

Ref<Met> VoidLisp::GetTree(std::string_view code) { return getAst(Token(code)); }

Ref<Met> VoidLisp::getAst(const List<std::string>& tokens) {
    int next = 1;
    return tokens.First() == "(" ? ReadList(tokens, next, 1) : nullptr;
}

Ref<Met> VoidLisp::Eval(std::string_view code) {
    const Ref<Met> tree = GetTree(code);
    if (!tree) {
        throw FormatError(Format("no tree to evaluate in \"{0}\"", code));
    }
    return tree->Exec();
}

void VoidLisp::AddValueNumber(std::string_view name, double number) {
    Values.Set(name, NewNumber(number));
}

Ref<Met> VoidLisp::NewSymbol(std::string word) {
    return New<Met>(this, MetType::BaseMat, std::move(word));
}

Ref<Met> VoidLisp::NewNumber(double number) {
    const Ref<Met> value = New<Met>(this, MetType::Number);
    value->Num = number;
    return value;
}

Ref<Met> VoidLisp::ReadList(const List<std::string>& tokens, int& next, int depth) {
    Met::CheckDepth(depth);
    const Ref<Met> list = New<Met>(this, MetType::List);
    while (next < tokens.Count()) {
        const std::string& token = tokens[next++];
        if (token == ")") {
            return list;
        }
        list->Add(token == "(" ? ReadList(tokens, next, depth + 1) : ReadAtom(token));
    }
    return nullptr;
}

Ref<Met> VoidLisp::ReadAtom(const std::string& token) {
    if (token.size() >= 2 && token.starts_with('"') && token.ends_with('"')) {
        return New<Met>(this, MetType::StringMet, token.substr(1, token.size() - 2));
    }
    const Ref<Met> atom = NewSymbol(token);
    if (const std::optional<double> number = TryParseDouble(token)) {
        atom->Type = MetType::Number;
        atom->Num = *number;
    }
    return atom;
}

Ref<Met> VoidLisp::Call(const List<Ref<Met>>& form) {
    const ScopeExit leave([this] { --callDepth_; });
    Met::CheckDepth(++callDepth_);
    const std::string name = form.First()->Exec()->MetContent;
    const LispFunction function = Functions.GetOr(name);
    if (!function) {
        throw KeyError("no such function: " + name);
    }
    return function(form.GetRange(1, form.Count() - 1));
}

}  // namespace r47
