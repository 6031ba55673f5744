/*
 * Turns the text definition of a unit into a converter. A leading keyword selects one of three
 * fixed forms; other text is evaluated as an expression of numbers and unit names. Named units are
 * resolved through the caller's UnitLookup, and a known unit without a converter yields Waiting,
 * so that the caller can evaluate the definition again once that unit is built. The output pointer
 * is assigned only when the outcome is Built.
 */
#include "units/unit_definition.h"

#include <charconv>
#include <cstddef>
#include <optional>

#include <stratolattice/units/math_utilities.h>

namespace quellmar::platform::core::units::catalogue {
namespace {

struct Prefix {
    std::wstring_view name;
    double factor;
};

// The decimal prefixes; each factor is the double nearest its power of ten.
constexpr Prefix kPrefixes[] = {
    {L"Yotta", 1e24}, {L"Zetta", 1e21},  {L"Exa", 1e18},   {L"Peta", 1e15},   {L"Tera", 1e12},
    {L"Giga", 1e9},   {L"Mega", 1e6},    {L"Kilo", 1e3},   {L"Hecto", 1e2},   {L"Deca", 1e1},
    {L"Deci", 1e-1},  {L"Centi", 1e-2},  {L"Milli", 1e-3}, {L"Micro", 1e-6},  {L"Nano", 1e-9},
    {L"Pico", 1e-12}, {L"Femto", 1e-15}, {L"Atto", 1e-18}, {L"Zepto", 1e-21}, {L"Yocto", 1e-24},
};

// Splits a definition into numbers, names and the characters "*", "/", "(", ")" and "^".
class Tokens {
public:
    explicit Tokens(std::wstring_view text) : text(text) {}

    /// The next token; empty at the end.
    std::wstring_view next() {
        // peek records where the token ends in after, and copying that to pos is what consumes it.
        std::wstring_view const token = peek();
        pos = after;
        return token;
    }

    /// The next token, left in place.
    std::wstring_view peek() {
        // scan moves pos, so it is saved and put back; the end position survives in after.
        std::size_t const saved = pos;
        std::wstring_view const token = scan();
        after = pos;
        pos = saved;
        return token;
    }

private:
    std::wstring_view scan() {
        while (pos < text.size() && text[pos] == L' ') ++pos;
        std::size_t const start = pos;
        if (pos == text.size()) return {};
        // A character outside the word set becomes a token of its own, even one the grammar does
        // not know. The parser then has to refuse it.
        if (!isWordChar(text[pos])) return text.substr(pos++, 1);
        while (pos < text.size() && (isWordChar(text[pos]) || isExponentSign(start))) ++pos;
        return text.substr(start, pos - start);
    }

    static bool isWordChar(wchar_t c) {
        return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' ||
               c == L'.';
    }
    // The sign of a number's exponent, as in 1e-6.
    bool isExponentSign(std::size_t start) const {
        // The sign belongs to the token only if the token starts with a digit and the previous
        // character is e or E. So 1e-6 is one token, while 2-1 splits into 2, - and 1. Reading pos
        // - 1 is in range because the first character of a token is a word character and never
        // gets this far.
        wchar_t const c = text[pos];
        return (c == L'-' || c == L'+') && isDigit(text[start]) && (text[pos - 1] == L'e' || text[pos - 1] == L'E');
    }
    static bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

    std::wstring_view text;
    std::size_t pos = 0;
    std::size_t after = 0;
};

std::optional<double> parseNumber(std::wstring_view token) {
    char narrow[64];
    // The buffer takes at most 63 characters; a longer token counts as no number.
    if (token.empty() || token.size() >= sizeof narrow) return std::nullopt;
    for (std::size_t i = 0; i < token.size(); ++i) narrow[i] = static_cast<char>(token[i]);
    double value = 0.0;
    auto const [end, ec] = std::from_chars(narrow, narrow + token.size(), value);
    // The whole token must be consumed, so 12m is refused rather than read as 12.
    if (ec != std::errc() || end != narrow + token.size()) return std::nullopt;
    return value;
}

// Decides by the first character alone: a token starting with a digit is never looked up as a
// unit, and one starting with a dot is not taken as a number here.
bool isNumber(std::wstring_view token) {
    return !token.empty() && token[0] >= L'0' && token[0] <= L'9';
}

std::unique_ptr<UnitConverter> generic(double factor, Tag const& tag) {
    int const raw[7] = {tag[0], tag[1], tag[2], tag[3], tag[4], tag[5], tag[6]};
    return std::make_unique<GenericConverter>(factor, raw);
}

// An operand's scale: an offset scale contributes its factor and tag, never its offset.
GenericConverter scaleOf(UnitConverter const& converter) {
    if (auto const* linear = dynamic_cast<LinearConverter const*>(&converter)) {
        return GenericConverter(linear->factor, linear->GetDimTag());
    }
    // The cast is unchecked. It relies on every converter that is not a LinearConverter being a
    // GenericConverter, so a further converter class needs its own branch above.
    return static_cast<GenericConverter const&>(converter);
}

// Evaluates numbers, names, "*", "/", parentheses and powers from left to right.
class Expression {
public:
    // An Expression serves one run, since depth and levels are not reset between runs.
    explicit Expression(UnitLookup const& lookup) : lookup(lookup) {}

    Evaluation run(std::wstring_view text, std::optional<GenericConverter>& result) {
        Tokens tokens(text);
        bool expectOperand = true;
        for (std::wstring_view token = tokens.next(); !token.empty(); token = tokens.next()) {
            // Operands and joiners must alternate. In 2 * ( 3 / 4 ) the tokens 2, 3 and 4 and the
            // parenthesis that opens arrive as operands, the rest as joiners.
            Evaluation const step = expectOperand ? operand(token, tokens) : joiner(token);
            if (step != Evaluation::Built) return step;
            expectOperand = token == L"(" || token == L"*" || token == L"/";
        }
        // Refuses empty text, a trailing operator and an unclosed parenthesis. Past this test
        // levels[0] holds a value, because an operand has been combined at depth 0.
        if (expectOperand || depth != 0) return Evaluation::Invalid;
        result = std::move(levels[0].value);
        return Evaluation::Built;
    }

private:
    // One level of parentheses: the value so far and the operator that joins the next operand.
    struct Level {
        std::optional<GenericConverter> value;
        // Read only once value is set, so its initial 0 never selects an operation.
        wchar_t op = 0;
    };
    static constexpr int kMaxDepth = 8;

    Evaluation operand(std::wstring_view token, Tokens& tokens) {
        if (token == L"(") {
            // Depth 0 is the text outside parentheses, which leaves room for seven nested ones;
            // the eighth is Invalid.
            if (depth + 1 == kMaxDepth) return Evaluation::Invalid;
            // The slot may still hold the state of an earlier group at this depth, so it starts
            // afresh.
            levels[++depth] = Level{};
            return Evaluation::Built;
        }
        if (isNumber(token)) return number(token, tokens);
        bool known = false;
        UnitConverter const* converter = lookup.find(token, known);
        // A known unit without a converter may get one later, whereas an unknown name makes the
        // definition unreadable for good.
        if (converter == nullptr) return known ? Evaluation::Waiting : Evaluation::Invalid;
        combine(scaleOf(*converter));
        return Evaluation::Built;
    }

    // A number, or a power base^exponent of two numbers.
    Evaluation number(std::wstring_view token, Tokens& tokens) {
        std::optional<double> value = parseNumber(token);
        // The power is taken before the number is combined, so it binds tighter than * and /: 2 *
        // 10^3 is 2000. A power after a name or a closing parenthesis reaches joiner, which
        // refuses it.
        if (value && tokens.peek() == L"^") {
            tokens.next();
            std::optional<double> const exponent = parseNumber(tokens.next());
            value = exponent ? std::optional<double>(MathUtilities::_pow(*value, *exponent)) : std::nullopt;
        }
        if (!value) return Evaluation::Invalid;
        // A bare number has the all-zero tag, so it scales the result without changing its
        // dimension.
        combine(GenericConverter(*value));
        return Evaluation::Built;
    }

    Evaluation joiner(std::wstring_view token) {
        if (token == L"*" || token == L"/") {
            levels[depth].op = token[0];
            return Evaluation::Built;
        }
        if (token != L")" || depth == 0) return Evaluation::Invalid;
        // joiner runs only after a complete operand, so the inner level has a value to take. depth
        // drops first, which makes combine apply the group to the enclosing level with the
        // operator that stood before the parenthesis.
        GenericConverter inner = std::move(*levels[depth--].value);
        combine(std::move(inner));
        return Evaluation::Built;
    }

    void combine(GenericConverter next) {
        Level& level = levels[depth];
        if (!level.value) {
            level.value = std::move(next);
        } else {
            // Joins at once, so evaluation runs from the left: 8 / 2 * 3 is 12. The converter
            // operators work out the tag along with the factor.
            level.value = level.op == L'*' ? *level.value * next : *level.value / next;
        }
    }

    UnitLookup const& lookup;
    Level levels[kMaxDepth];
    int depth = 0;
};

// Matches a whole word: baseline does not count as the keyword base. The equality test comes first
// and guarantees that text is at least as long as word, so the index is in range.
bool startsWith(std::wstring_view text, std::wstring_view word) {
    return text.substr(0, word.size()) == word && (text.size() == word.size() || text[word.size()] == L' ');
}

// "base" or "base <factor>".
Evaluation base(Tokens& tokens, Tag const& tag, std::unique_ptr<UnitConverter>& out) {
    std::wstring_view const text = tokens.next();
    // A missing factor means 1, the group's base unit itself.
    std::optional<double> const factor = text.empty() ? std::optional<double>(1.0) : parseNumber(text);
    if (!factor || !tokens.next().empty()) return Evaluation::Invalid;
    out = generic(*factor, tag);
    return Evaluation::Built;
}

// "linear <factor> <offset>".
Evaluation linear(Tokens& tokens, Tag const& tag, std::unique_ptr<UnitConverter>& out) {
    // Separate statements fix the reading order, factor before offset. With linear 1 273.15 a
    // value of 25 has the base value 298.15.
    std::optional<double> const factor = parseNumber(tokens.next());
    std::optional<double> const offset = parseNumber(tokens.next());
    if (!factor || !offset || !tokens.next().empty()) return Evaluation::Invalid;
    int const raw[7] = {tag[0], tag[1], tag[2], tag[3], tag[4], tag[5], tag[6]};
    out = std::make_unique<LinearConverter>(*factor, *offset, raw);
    return Evaluation::Built;
}

// "prefixed <Unit>": the unit's name is one of the decimal prefixes followed by <Unit>.
Evaluation prefixed(Tokens& tokens, UnitRow const& unit, UnitLookup const& lookup,
                    std::unique_ptr<UnitConverter>& out) {
    std::wstring_view const of = tokens.next();
    std::wstring_view const name = unit.name;
    if (of.empty() || !tokens.next().empty()) return Evaluation::Invalid;
    for (Prefix const& prefix : kPrefixes) {
        // The lengths must add up exactly, so prefix and unit name cannot overlap or leave a gap
        // between them. KiloMeter with prefixed Meter is 4 + 5 = 9 characters and gets 1000 times
        // the factor of Meter. The comparison is case-sensitive.
        if (name.size() != prefix.name.size() + of.size() || !name.starts_with(prefix.name) || !name.ends_with(of)) {
            continue;
        }
        bool known = false;
        UnitConverter const* converter = lookup.find(of, known);
        if (converter == nullptr) return known ? Evaluation::Waiting : Evaluation::Invalid;
        out = std::make_unique<GenericConverter>(GenericConverter(prefix.factor) * scaleOf(*converter));
        return Evaluation::Built;
    }
    return Evaluation::Invalid;
}

}  // namespace

Evaluation evaluate(UnitRow const& unit, Tag const& tag, UnitLookup const& lookup,
                    std::unique_ptr<UnitConverter>& out) {
    // A null definition is treated as empty text, which the expression refuses as Invalid.
    std::wstring_view const definition = unit.definition != nullptr ? unit.definition : L"";
    Tokens tokens(definition);
    // The comma operator consumes the keyword first, so the helper starts at the first argument.
    if (startsWith(definition, L"base")) return tokens.next(), base(tokens, tag, out);
    if (startsWith(definition, L"linear")) return tokens.next(), linear(tokens, tag, out);
    if (startsWith(definition, L"prefixed")) return tokens.next(), prefixed(tokens, unit, lookup, out);
    std::optional<GenericConverter> result;
    Evaluation const outcome = Expression(lookup).run(definition, result);
    if (outcome == Evaluation::Built) out = std::make_unique<GenericConverter>(std::move(*result));
    return outcome;
}

}  // namespace quellmar::platform::core::units::catalogue
