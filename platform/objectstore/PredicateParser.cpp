/*
 * Parses predicate format text in two passes. A lexer turns the whole text into tokens, each with
 * its byte offset, followed by a closing End token. A recursive-descent parser then builds the
 * tree, with OR binding loosest, then AND, then NOT, then comparisons. Format arguments are taken
 * left to right as their specifiers appear. Every failure throws StoreError with InvalidPredicate
 * and the format text in its message.
 */
#include "PredicateParser.h"

#include "StoreError.h"

#include <algorithm>
#include <charconv>
#include <cctype>

namespace platform::store::predicate {

namespace {

enum class TokenKind { Identifier, Number, String, Operator, LeftParen, RightParen, Dot, Argument, And, Or, Not, End };

struct Token {
    TokenKind kind;
    std::string text;  // identifier, operator or argument specifier ("@", "K", "d", …)
    Value value;       // numbers and strings
    size_t offset = 0;
};

[[noreturn]] void fail(std::string_view format, const std::string& why) {
    throw StoreError(StoreErrorCode::InvalidPredicate,
                     "Unable to parse the format string \"" + std::string(format) + "\": " + why);
}

bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool isIdentifierChar(char c) { return isIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

// Keywords are matched on an upper-cased copy, so and, And and AND all mean AND.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

class Lexer {
public:
    explicit Lexer(std::string_view format) : format_(format) {}

    std::vector<Token> tokens() {
        std::vector<Token> out;
        for (;;) {
            while (pos_ < format_.size() && std::isspace(static_cast<unsigned char>(format_[pos_]))) ++pos_;
            if (pos_ >= format_.size()) break;
            out.push_back(next());
        }
        // The closing End token lets the parser peek past the last real token without a bounds
        // check.
        out.push_back({TokenKind::End, "", {}, format_.size()});
        return out;
    }

private:
    Token next() {
        size_t start = pos_;
        char c = format_[pos_];
        auto take = [&](TokenKind kind, size_t length) {
            pos_ += length;
            return Token{kind, std::string(format_.substr(start, length)), {}, start};
        };
        if (c == '(') return take(TokenKind::LeftParen, 1);
        if (c == ')') return take(TokenKind::RightParen, 1);
        // A dot followed by a digit starts a number such as .5; any other dot separates key path
        // components.
        if (c == '.' && !(pos_ + 1 < format_.size() && std::isdigit(static_cast<unsigned char>(format_[pos_ + 1]))))
            return take(TokenKind::Dot, 1);
        // Two-character operators are tried before single characters, so <= is not read as <
        // followed by =; && and || become AND and OR.
        for (std::string_view op : {"==", "!=", "<>", "<=", "=<", ">=", "=>", "&&", "||"}) {
            if (format_.substr(pos_, 2) == op) {
                if (op == "&&") return take(TokenKind::And, 2);
                if (op == "||") return take(TokenKind::Or, 2);
                return take(TokenKind::Operator, 2);
            }
        }
        if (c == '=' || c == '<' || c == '>') return take(TokenKind::Operator, 1);
        if (c == '!') return take(TokenKind::Not, 1);
        if (c == '%') return argument();
        if (c == '"' || c == '\'') return quotedText(c);
        // A minus starts a number only before a digit or a dot, as in -3 or -.5; otherwise it is
        // an unexpected character.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' ||
            (c == '-' && pos_ + 1 < format_.size() &&
             (std::isdigit(static_cast<unsigned char>(format_[pos_ + 1])) || format_[pos_ + 1] == '.')))
            return number();
        if (isIdentifierStart(c)) {
            while (pos_ < format_.size() && isIdentifierChar(format_[pos_])) ++pos_;
            std::string word(format_.substr(start, pos_ - start));
            std::string keyword = upper(word);
            if (keyword == "AND") return {TokenKind::And, word, {}, start};
            if (keyword == "OR") return {TokenKind::Or, word, {}, start};
            if (keyword == "NOT") return {TokenKind::Not, word, {}, start};
            // Words such as YES, NIL or TRUEPREDICATE stay identifiers; the parser gives them
            // meaning by their position.
            return {TokenKind::Identifier, word, {}, start};
        }
        fail(format_, "unexpected character '" + std::string(1, c) + "' at " + std::to_string(start));
    }

    Token argument() {
        size_t start = pos_++;
        // The token's text is the specifier without the percent sign, for example "lld" for %lld.
        for (std::string_view specifier : {"lld", "llu", "ld", "lu", "lf", "@", "K", "d", "i", "u", "f", "g"}) {
            if (format_.substr(pos_, specifier.size()) == specifier) {
                pos_ += specifier.size();
                return {TokenKind::Argument, std::string(specifier), {}, start};
            }
        }
        fail(format_, "unknown format specifier at " + std::to_string(start));
    }

    Token quotedText(char quote) {
        size_t start = pos_++;
        std::string text;
        // Either quote kind may open text, and the other kind inside it is ordinary text; only the
        // matching quote closes it.
        while (pos_ < format_.size() && format_[pos_] != quote) {
            char c = format_[pos_++];
            // A backslash takes the next character: \n, \t and \r become control characters, and
            // any other, such as a quote or a backslash, stands for itself.
            if (c == '\\' && pos_ < format_.size()) {
                char e = format_[pos_++];
                switch (e) {
                    case 'n': text += '\n'; break;
                    case 't': text += '\t'; break;
                    case 'r': text += '\r'; break;
                    default: text += e; break;
                }
            } else {
                text += c;
            }
        }
        // Running out of input before the matching quote fails, including after a trailing
        // backslash.
        if (pos_ >= format_.size()) fail(format_, "unterminated text starting at " + std::to_string(start));
        ++pos_;
        return {TokenKind::String, "", Value(text), start};
    }

    Token number() {
        size_t start = pos_;
        if (format_[pos_] == '-') ++pos_;
        bool real = false;
        while (pos_ < format_.size()) {
            char c = format_[pos_];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '.' || c == 'e' || c == 'E') {
                real = true;
                ++pos_;
                if ((c == 'e' || c == 'E') && pos_ < format_.size() && (format_[pos_] == '-' || format_[pos_] == '+'))
                    ++pos_;
            } else {
                break;
            }
        }
        std::string_view text = format_.substr(start, pos_ - start);
        // An identifier character right after the number fails, as in 12abc, instead of splitting
        // it into two tokens.
        if (pos_ < format_.size() && isIdentifierChar(format_[pos_])) fail(format_, "malformed number at " + std::to_string(start));
        if (!real) {
            long long integer = 0;
            auto r = std::from_chars(text.data(), text.data() + text.size(), integer);
            // The integer parse must consume the whole text. A value beyond long long, such as
            // 99999999999999999999, fails here as out of range and falls through to be read as a
            // double.
            if (r.ec == std::errc() && r.ptr == text.data() + text.size())
                return {TokenKind::Number, "", Value(integer), start};
        }
        double d = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), d);
        // Text such as 1.2.3 or 1e leaves characters unread and fails.
        if (r.ec != std::errc() || r.ptr != text.data() + text.size())
            fail(format_, "malformed number at " + std::to_string(start));
        return {TokenKind::Number, "", Value(d), start};
    }

    std::string_view format_;
    size_t pos_ = 0;
};

// Only the lexer's operator texts reach here; after the checks above, >= and => are the only ones
// left, and both mean GreaterOrEqual.
Operator operatorFor(const std::string& text) {
    if (text == "==" || text == "=") return Operator::Equal;
    if (text == "!=" || text == "<>") return Operator::NotEqual;
    if (text == "<") return Operator::Less;
    if (text == "<=" || text == "=<") return Operator::LessOrEqual;
    if (text == ">") return Operator::Greater;
    return Operator::GreaterOrEqual;
}

// Splits on every dot without checking the parts, so a..b gives a, an empty component and b.
KeyPath keyPathFromText(const std::string& text) {
    KeyPath path;
    size_t start = 0;
    for (;;) {
        size_t dot = text.find('.', start);
        path.components.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return path;
}

void splitBoolValue(KeyPath& path) {
    // A path of one component named boolValue stays a plain key; flag.boolValue becomes flag with
    // boolValue set.
    if (path.components.size() > 1 && path.components.back() == "boolValue") {
        path.components.pop_back();
        path.boolValue = true;
    }
}

class Parser {
public:
    Parser(std::string_view format, const std::vector<Value>& arguments)
        : format_(format), tokens_(Lexer(format).tokens()), arguments_(arguments) {}

    NodePtr parse() {
        NodePtr node = orExpression();
        // The whole input must be consumed, so a leftover token such as a second comparison
        // without AND fails.
        if (peek().kind != TokenKind::End) unexpected();
        return node;
    }

private:
    const Token& peek() const { return tokens_[pos_]; }
    const Token& advance() { return tokens_[pos_++]; }

    [[noreturn]] void unexpected() {
        const Token& t = peek();
        if (t.kind == TokenKind::End) fail(format_, "unexpected end");
        fail(format_, "unexpected token at " + std::to_string(t.offset));
    }

    NodePtr orExpression() {
        std::vector<NodePtr> children{andExpression()};
        while (peek().kind == TokenKind::Or) {
            advance();
            children.push_back(andExpression());
        }
        // Chains stay flat: a == 1 OR b == 2 OR c == 3 is one OR with three children, and a lone
        // operand is returned unwrapped.
        return children.size() == 1 ? children.front() : compound(Compound::Kind::Or, std::move(children));
    }

    NodePtr andExpression() {
        std::vector<NodePtr> children{notExpression()};
        // AND binds tighter, so a == 1 OR b == 2 AND c == 3 parses as a == 1 OR (b == 2 AND c ==
        // 3).
        while (peek().kind == TokenKind::And) {
            advance();
            children.push_back(notExpression());
        }
        return children.size() == 1 ? children.front() : compound(Compound::Kind::And, std::move(children));
    }

    // Each NOT and each parenthesis goes one call deeper, here and wherever
    // the tree is walked, and one level deeper in the SQL, whose parser gives
    // up at about 50 nested NOTs; a format nested beyond any real predicate
    // is an error of its own rather than a stack overflow or an SQL error.
    NodePtr notExpression() {
        // Calls also nest through parentheses, since primary re-enters orExpression. With a limit
        // of 32, thirty-one leading NOTs before a comparison parse, while thirty-two fail.
        if (nesting_ == kMaxNesting) fail(format_, "nested more than " + std::to_string(kMaxNesting) + " levels deep");
        ++nesting_;
        NodePtr node;
        if (peek().kind == TokenKind::Not) {
            advance();
            node = compound(Compound::Kind::Not, {notExpression()});
        } else {
            node = primary();
        }
        // Restored on the way out, so the limit counts depth and not how many operands the format
        // has.
        --nesting_;
        return node;
    }

    NodePtr primary() {
        if (peek().kind == TokenKind::LeftParen) {
            advance();
            NodePtr inner = orExpression();
            if (peek().kind != TokenKind::RightParen) unexpected();
            advance();
            return inner;
        }
        if (peek().kind == TokenKind::Identifier) {
            std::string word = upper(peek().text);
            // TRUEPREDICATE and FALSEPREDICATE, in any case, stand alone and take no operator.
            if (word == "TRUEPREDICATE" || word == "FALSEPREDICATE") {
                advance();
                return std::make_shared<Node>(Node{Truth{word == "TRUEPREDICATE"}});
            }
        }
        Expression lhs = expression();
        // Anything else must be a comparison, so a bare key path such as isDone fails; isDone ==
        // YES is needed instead.
        if (peek().kind != TokenKind::Operator) {
            if (peek().kind == TokenKind::End) fail(format_, "expected a comparison operator at the end");
            fail(format_, "expected a comparison operator at " + std::to_string(peek().offset));
        }
        Operator op = operatorFor(advance().text);
        Expression rhs = expression();
        return std::make_shared<Node>(Node{Comparison{std::move(lhs), op, std::move(rhs)}});
    }

    Expression expression() {
        const Token& t = peek();
        switch (t.kind) {
            case TokenKind::Number:
            case TokenKind::String: advance(); return Constant{t.value};
            case TokenKind::Argument: advance(); return argument(t);
            case TokenKind::Identifier: {
                std::string word = upper(t.text);
                // These words are constants in any case: nil or null, yes or true, no or false.
                // The comma expression consumes the token before returning.
                if (word == "NIL" || word == "NULL") return advance(), Constant{Value()};
                if (word == "YES" || word == "TRUE") return advance(), Constant{Value(true)};
                if (word == "NO" || word == "FALSE") return advance(), Constant{Value(false)};
                KeyPath path;
                path.components.push_back(advance().text);
                while (peek().kind == TokenKind::Dot) {
                    advance();
                    // Each dot must be followed by an identifier, so a trailing dot or a keyword
                    // after it fails.
                    if (peek().kind != TokenKind::Identifier) unexpected();
                    path.components.push_back(advance().text);
                }
                splitBoolValue(path);
                return path;
            }
            default: unexpected();
        }
    }

    Expression argument(const Token& t) {
        if (nextArgument_ >= arguments_.size())
            fail(format_, "no argument for the specifier at " + std::to_string(t.offset));
        const Value& value = arguments_[nextArgument_++];
        const std::string& specifier = t.text;
        if (specifier == "K") {
            // %K needs a non-empty string, which is split at every dot, with a trailing boolValue
            // taken off as in text.
            if (!value.isString() || value.string()->empty()) fail(format_, "%K needs a key path text");
            KeyPath path = keyPathFromText(*value.string());
            splitBoolValue(path);
            return path;
        }
        if (specifier == "@") {
            // %@ accepts any value other than an array or a dictionary, nil included, as a
            // constant.
            if (value.isArray() || value.isDictionary()) fail(format_, "collections are not supported as %@ values");
            return Constant{value};
        }
        auto number = value.number();
        if (!number) fail(format_, "%" + specifier + " needs a number");
        // Only %f, %lf and %g give a real; every other numeric specifier converts the argument
        // with integerValue.
        bool real = specifier == "f" || specifier == "lf" || specifier == "g";
        return Constant{real ? Value(number->doubleValue()) : Value(static_cast<long long>(number->integerValue()))};
    }

    NodePtr compound(Compound::Kind kind, std::vector<NodePtr> children) {
        return std::make_shared<Node>(Node{Compound{kind, std::move(children)}});
    }

    std::string_view format_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    // Held by reference: the Parser lives only inside parse(), while the caller's vector outlives
    // that call.
    const std::vector<Value>& arguments_;
    static constexpr int kMaxNesting = 32;
    int nesting_ = 0;
    size_t nextArgument_ = 0;
};

}  // namespace

NodePtr parse(std::string_view format, const std::vector<Value>& arguments) {
    // A fresh Parser per call, so the token position, argument index and nesting all start at zero
    // each time.
    return Parser(format, arguments).parse();
}

}  // namespace platform::store::predicate
