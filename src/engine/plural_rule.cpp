/*
 * Reads a Plural-Forms value into a small expression tree and evaluates it to choose a form for a
 * number. Parse extracts the two fields, and Parser appends nodes to the rule's vector, linking
 * them by index. FormFor then walks the tree from root_ through Evaluate. A parsing failure sets a
 * sticky flag and returns -1 up the call chain, and Parse then discards the unfinished rule.
 */
#include "engine/plural_rule.h"

#include <cctype>
#include <string>

namespace tessellon::engine {

// Recursive descent over the C grammar of plural expressions, lowest precedence first. The
// nesting and the size are bounded, so a hostile header can neither exhaust the stack nor the heap.
class PluralRule::Parser {
public:
    Parser(std::string_view text, std::vector<Node>& nodes) : text_(text), nodes_(nodes) {}

    // The whole text must be used up: "n 1" fails because the 1 is left over after a valid
    // expression.
    std::optional<int32_t> Whole() {
        const int32_t root = Conditional();
        Skip();
        if (failed_ || pos_ != text_.size()) return std::nullopt;
        return root;
    }

private:
    // Conditional and Unary both count towards this, so each pair of parentheses costs two levels:
    // n inside 19 pairs passes, inside 20 it fails.
    static constexpr int maxDepth = 40;
    static constexpr size_t maxNodes = 400;

    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Matches a plain prefix, so callers must try longer operators first: with "<" before "<=",
    // the "=" would be left behind. Leading spaces are consumed even when the token does not
    // match.
    bool Take(std::string_view token) {
        Skip();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }
    // Operands are parsed before their parent is appended, so a node's children have smaller
    // indices and the tree cannot contain a cycle. Indices stay valid when the vector grows, where
    // pointers would not.
    int32_t Make(Op op, int32_t a = -1, int32_t b = -1, int32_t c = -1, uint64_t value = 0) {
        if (failed_ || nodes_.size() >= maxNodes) return Fail();
        nodes_.push_back(Node{op, value, a, b, c});
        return static_cast<int32_t>(nodes_.size() - 1);
    }
    int32_t Fail() {
        failed_ = true;
        return -1;
    }

    // Both branches recurse, which makes chains group to the right: "n==1 ? 0 : n==2 ? 1 : 2" has
    // the second choice as the "no" branch of the first.
    int32_t Conditional() {
        if (++depth_ > maxDepth) return Fail();
        int32_t cond = Or();
        if (Take("?")) {
            const int32_t yes = Conditional();
            if (!Take(":")) return Fail();
            const int32_t no = Conditional();
            cond = Make(Op::Choose, cond, yes, no);
        }
        --depth_;
        return cond;
    }
    int32_t Or() {
        int32_t left = And();
        while (!failed_ && Take("||")) left = Make(Op::Or, left, And());
        return left;
    }
    int32_t And() {
        int32_t left = Equality();
        while (!failed_ && Take("&&")) left = Make(Op::And, left, Equality());
        return left;
    }
    int32_t Equality() {
        int32_t left = Relation();
        while (!failed_) {
            if (Take("==")) left = Make(Op::Eq, left, Relation());
            else if (Take("!=")) left = Make(Op::NotEq, left, Relation());
            else break;
        }
        return left;
    }
    int32_t Relation() {
        int32_t left = Sum();
        while (!failed_) {
            if (Take("<=")) left = Make(Op::LessEq, left, Sum());
            else if (Take(">=")) left = Make(Op::GreaterEq, left, Sum());
            else if (Take("<")) left = Make(Op::Less, left, Sum());
            else if (Take(">")) left = Make(Op::Greater, left, Sum());
            else break;
        }
        return left;
    }
    // The loop folds to the left, as the other binary levels do: 9-3-2 becomes (9-3)-2, which is
    // 4.
    int32_t Sum() {
        int32_t left = Product();
        while (!failed_) {
            if (Take("+")) left = Make(Op::Add, left, Product());
            else if (Take("-")) left = Make(Op::Sub, left, Product());
            else break;
        }
        return left;
    }
    int32_t Product() {
        int32_t left = Unary();
        while (!failed_) {
            if (Take("*")) left = Make(Op::Mul, left, Unary());
            else if (Take("/")) left = Make(Op::Div, left, Unary());
            else if (Take("%")) left = Make(Op::Mod, left, Unary());
            else break;
        }
        return left;
    }
    // The operand is another Unary, so "!" binds tighter than any binary operator: "!n == 1" means
    // (!n) == 1.
    int32_t Unary() {
        if (++depth_ > maxDepth) return Fail();
        int32_t node;
        if (Take("!=")) node = Fail();  // not a unary operator
        else if (Take("!")) node = Make(Op::Not, Unary());
        else node = Primary();
        --depth_;
        return node;
    }
    int32_t Primary() {
        Skip();
        if (Take("(")) {
            const int32_t inner = Conditional();
            return Take(")") ? inner : Fail();
        }
        if (Take("n")) return Make(Op::N);
        if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            uint64_t value = 0;
            for (int digits = 0; pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])); ++pos_) {
                // Nine digits at most, so the value stays far below the limit of uint64_t.
                if (++digits > 9) return Fail();  // no rule needs numbers that large
                value = value * 10 + static_cast<uint64_t>(text_[pos_] - '0');
            }
            return Make(Op::Number, -1, -1, -1, value);
        }
        return Fail();
    }

    std::string_view text_;
    std::vector<Node>& nodes_;
    size_t pos_ = 0;
    int depth_ = 0;
    bool failed_ = false;
};

PluralRule::PluralRule() {
    // The tree for n != 1: nodes 0 and 1 are the operands of node 2, the root. It gives 0 for one
    // and 1 for other numbers.
    nodes_ = {Node{Op::N}, Node{Op::Number, 1}, Node{Op::NotEq, 0, 0, 1}};
    root_ = 2;
}

namespace {

// The text after "key=" up to the next ';' (or the end), or nullopt.
std::optional<std::string_view> Field(std::string_view forms, std::string_view key) {
    for (size_t at = forms.find(key); at != std::string_view::npos; at = forms.find(key, at + 1)) {
        // A key must start the text or follow a space or ';'. In "nplurals=2; plural=n != 1", the
        // first "plural" found follows an 'n' and is passed over.
        if (at > 0 && !std::isspace(static_cast<unsigned char>(forms[at - 1])) && forms[at - 1] != ';') continue;
        size_t pos = at + key.size();
        while (pos < forms.size() && forms[pos] == ' ') ++pos;
        // Requiring '=' here rejects a longer word that merely begins with the key.
        if (pos >= forms.size() || forms[pos] != '=') continue;
        const size_t end = forms.find(';', pos + 1);
        return forms.substr(pos + 1, end == std::string_view::npos ? std::string_view::npos : end - pos - 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PluralRule> PluralRule::Parse(std::string_view forms) {
    const auto count = Field(forms, "nplurals");
    const auto expression = Field(forms, "plural");
    if (!count || !expression) return std::nullopt;
    std::string digits(*count);
    // If there are only spaces, both searches return npos: the first erase empties the string, and
    // npos + 1 wraps to 0 in the second. The size check then refuses it.
    digits.erase(0, digits.find_first_not_of(' '));
    digits.erase(digits.find_last_not_of(' ') + 1);
    if (digits.size() != 1 || digits[0] < '1' || digits[0] > '6') return std::nullopt;
    PluralRule rule;
    // The default tree has to go first, or its nodes would remain in front of the parsed ones and
    // count towards maxNodes.
    rule.nodes_.clear();
    rule.count_ = digits[0] - '0';
    const auto root = Parser(*expression, rule.nodes_).Whole();
    if (!root) return std::nullopt;
    rule.root_ = *root;
    return rule;
}

int PluralRule::FormFor(uint64_t n) const {
    const uint64_t form = Evaluate(root_, n);
    // A result beyond the declared count falls back to form 0: with nplurals=2, a rule that yields
    // 2 gives 0.
    return form < static_cast<uint64_t>(count_) ? static_cast<int>(form) : 0;
}

// Recursion goes no deeper than the number of nodes, which the parser limits. For "n%10==1 ? 0 :
// 1" and n = 21, Mod gives 1, Eq gives 1, and Choose returns 0.
uint64_t PluralRule::Evaluate(int32_t index, uint64_t n) const {
    const Node& node = nodes_[static_cast<size_t>(index)];
    // Operands are lambdas so that they run only when asked for: And, Or and Choose skip the side
    // they do not need.
    const auto a = [&] { return Evaluate(node.a, n); };
    const auto b = [&] { return Evaluate(node.b, n); };
    switch (node.op) {
        case Op::Number: return node.value;
        case Op::N: return n;
        case Op::Not: return !a();
        case Op::Mul: return a() * b();
        // The divisor is evaluated first, and a zero gives 0, since dividing by it would be
        // undefined behaviour.
        case Op::Div: { const uint64_t d = b(); return d ? a() / d : 0; }
        case Op::Mod: { const uint64_t d = b(); return d ? a() % d : 0; }
        case Op::Add: return a() + b();
        // Unsigned arithmetic wraps: 0 - 1 gives the largest uint64_t, which FormFor turns into
        // form 0 if it is the final result.
        case Op::Sub: return a() - b();
        case Op::Less: return a() < b();
        case Op::Greater: return a() > b();
        case Op::LessEq: return a() <= b();
        case Op::GreaterEq: return a() >= b();
        case Op::Eq: return a() == b();
        case Op::NotEq: return a() != b();
        case Op::And: return a() && b();
        case Op::Or: return a() || b();
        case Op::Choose: return a() ? b() : Evaluate(node.c, n);
    }
    return 0;
}

}  // namespace tessellon::engine
