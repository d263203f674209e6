/*
 * Evaluates typed arithmetic and formats the result for display. Evaluate first maps full-width
 * forms to ASCII through HalfWidth. A Parser then walks the UTF-16 text by recursive descent: sum
 * calls product, product calls unary, unary calls primary, and primary reaches numbers, names and
 * parenthesised sums. Each level returns nullopt to end the whole evaluation, and finite() turns
 * any infinite or NaN step into nullopt. ResultText rebuilds a double from its 15-digit scientific
 * form into plain or exponent notation, and EvaluateToText chains the two.
 */
#include "tools/Expression.h"

#include "tools/HalfWidth.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace tools {

namespace {

// Deeper nesting than any sum a person types; it keeps a pasted wall of
// parentheses from exhausting the stack.
constexpr int MaxDepth = 200;

using Args = std::vector<double>;

// One callable of the function table. named() has already counted the arguments against minArgs
// and maxArgs before apply runs, and every entry needs at least one, so a[0] exists and
// min_element never sees an empty list.
struct Function {
    const char* name;
    int minArgs;
    int maxArgs; // -1: any number
    std::function<double(const Args&)> apply;
};

// Halves go up, as the calculator always rounded: round(2.5) = 3, round(-2.5) = -2.
double roundHalfUp(double x)
{
    // Example: x = -2.4 gives floor -3 and a difference of 0.6, so the result is -2.
    const double f = std::floor(x);
    return x - f >= 0.5 ? f + 1 : f;
}

// The static table is built once, on the first call. The `one` adapter wraps a single-argument C
// function so it reads only a[0].
const std::vector<Function>& functions()
{
    auto one = [](double (*f)(double)) { return [f](const Args& a) { return f(a[0]); }; };
    static const std::vector<Function> table = {
        {"abs", 1, 1, one(std::fabs)},
        {"sqrt", 1, 1, one(std::sqrt)},
        {"sin", 1, 1, one(std::sin)},
        {"cos", 1, 1, one(std::cos)},
        {"tan", 1, 1, one(std::tan)},
        {"asin", 1, 1, one(std::asin)},
        {"acos", 1, 1, one(std::acos)},
        {"atan", 1, 1, one(std::atan)},
        {"log", 1, 1, one(std::log)},
        {"exp", 1, 1, one(std::exp)},
        {"floor", 1, 1, one(std::floor)},
        {"ceil", 1, 1, one(std::ceil)},
        {"round", 1, 1, one(roundHalfUp)},
        {"pow", 2, 2, [](const Args& a) { return std::pow(a[0], a[1]); }},
        {"atan2", 2, 2, [](const Args& a) { return std::atan2(a[0], a[1]); }},
        {"min", 1, -1, [](const Args& a) { return *std::min_element(a.begin(), a.end()); }},
        {"max", 1, -1, [](const Args& a) { return *std::max_element(a.begin(), a.end()); }},
    };
    return table;
}

// Exact, case-sensitive linear lookup. An unknown name yields nullopt, which fails the whole
// expression, so "pi" is refused.
std::optional<double> constant(const std::string& name)
{
    static const std::pair<const char*, double> table[] = {
        {"PI", std::numbers::pi},        {"E", std::numbers::e},
        {"LN2", std::numbers::ln2},      {"LN10", std::numbers::ln10},
        {"LOG2E", std::numbers::log2e},  {"LOG10E", std::numbers::log10e},
        {"SQRT2", std::numbers::sqrt2},  {"SQRT1_2", std::numbers::sqrt2 / 2},
    };
    for (const auto& [n, v] : table)
        if (name == n)
            return v;
    return std::nullopt;
}

// Applied after every binary operation and function call, so 1/0 (inf) and sqrt(-1) (NaN) stop the
// evaluation at that step.
std::optional<double> finite(double v) { return std::isfinite(v) ? std::optional<double>(v) : std::nullopt; }

// Recursive descent over the text; every step that is not a finite number
// ends the evaluation.
class Parser {
public:
    // Positions count UTF-16 code units. Characters outside the ASCII digits, names and signs
    // never match any rule and simply fail.
    explicit Parser(const QString& text) : m_text(text.toStdU16String()) {}

    // The whole text must be consumed. "1 2" stops after "1" with m_pos still before "2", so it
    // gives nullopt.
    std::optional<double> Parse()
    {
        const auto v = sum(0);
        skipSpace();
        if (!v || m_pos != m_text.size())
            return std::nullopt;
        return v;
    }

private:
    void skipSpace()
    {
        while (m_pos < m_text.size() && QChar::isSpace(m_text[m_pos]))
            ++m_pos;
    }
    // Skips whitespace first, so code that reads m_text[m_pos] right after peek sees the character
    // peek returned. At the end it gives '\0', which matches no operator.
    char16_t peek()
    {
        skipSpace();
        return m_pos < m_text.size() ? m_text[m_pos] : u'\0';
    }
    // "++" and "--" are no arithmetic: they are refused, not read as two signs.
    bool doubledSign() const { return m_pos + 1 < m_text.size() && m_text[m_pos + 1] == m_text[m_pos]; }

    // Left-associative. For "1-2-3": 1, then minus 2 gives -1, then minus 3 gives -4. Only the
    // adjacent character is checked for a doubled sign, so "1+-2" and "1- -2" go on to unary,
    // while "1--2" is refused.
    std::optional<double> sum(int depth)
    {
        auto left = product(depth);
        while (left) {
            const char16_t op = peek();
            if (op != u'+' && op != u'-')
                break;
            if (doubledSign())
                return std::nullopt;
            ++m_pos;
            const auto right = product(depth);
            if (!right)
                return std::nullopt;
            left = finite(op == u'+' ? *left + *right : *left - *right);
        }
        return left;
    }

    // Same loop as sum, one level tighter. fmod keeps the dividend's sign (-7 % 3 = -1). Both x/0
    // and fmod(x, 0) give a non-finite value, which finite rejects.
    std::optional<double> product(int depth)
    {
        auto left = unary(depth);
        while (left) {
            const char16_t op = peek();
            if (op != u'*' && op != u'/' && op != u'%')
                break;
            ++m_pos;
            const auto right = unary(depth);
            if (!right)
                return std::nullopt;
            if (op == u'*')
                left = finite(*left * *right);
            else if (op == u'/')
                left = finite(*left / *right);
            else
                left = finite(std::fmod(*left, *right));
        }
        return left;
    }

    // Every primary passes through here, so the depth check covers nested parentheses, function
    // arguments and chains of signs ("-+-1" goes three levels deep) alike.
    std::optional<double> unary(int depth)
    {
        if (depth > MaxDepth)
            return std::nullopt;
        const char16_t c = peek();
        if (c == u'+' || c == u'-') {
            if (doubledSign())
                return std::nullopt;
            ++m_pos;
            const auto v = unary(depth + 1);
            if (!v)
                return std::nullopt;
            return c == u'-' ? -*v : *v;
        }
        return primary(depth);
    }

    // A parenthesised sum must be closed. Both "(" and a leading "." start the right sub-rule, and
    // anything else fails.
    std::optional<double> primary(int depth)
    {
        const char16_t c = peek();
        if (c == u'(') {
            ++m_pos;
            const auto v = sum(depth + 1);
            if (!v || peek() != u')')
                return std::nullopt;
            ++m_pos;
            return v;
        }
        if ((c >= u'0' && c <= u'9') || c == u'.')
            return number();
        if (isNameStart(c))
            return named(depth);
        return std::nullopt;
    }

    static bool isNameStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
    static bool isNamePart(char16_t c) { return isNameStart(c) || (c >= u'0' && c <= u'9'); }
    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

    // Copies the number into ASCII text for from_chars. "5." and ".5" count one digit and are
    // accepted. "." alone counts none, and "1e" or "1e+" have no exponent digits, so all three are
    // refused.
    std::optional<double> number()
    {
        std::string text;
        auto digits = [&] {
            const size_t from = m_pos;
            while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
                text += char(m_text[m_pos++]);
            return m_pos - from;
        };
        size_t count = digits();
        if (m_pos < m_text.size() && m_text[m_pos] == u'.') {
            text += '.';
            ++m_pos;
            count += digits();
        }
        if (count == 0)
            return std::nullopt;
        bool hasExponent = false;
        bool negativeExponent = false;
        if (m_pos < m_text.size() && (m_text[m_pos] == u'e' || m_text[m_pos] == u'E')) {
            text += 'e';
            hasExponent = true;
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == u'+' || m_text[m_pos] == u'-')) {
                negativeExponent = m_text[m_pos] == u'-';
                text += char(m_text[m_pos++]);
            }
            if (digits() == 0)
                return std::nullopt;
        }
        // A number runs straight into a name or a second point: "2PI", "1.2.3".
        if (m_pos < m_text.size() && (isNamePart(m_text[m_pos]) || m_text[m_pos] == u'.'))
            return std::nullopt;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Without an exponent, the value is tiny only when the first non-zero digit lies after the
        // point. For "0.000…01" that holds; for a long integer find('.') is npos, so it counts as
        // too large.
        if (error == std::errc::result_out_of_range) {
            // Too small to hold is 0; too large is no number.
            const bool tiny = hasExponent ? negativeExponent
                                          : text.find_first_of("123456789") > text.find('.');
            return tiny ? std::optional<double>(0.0) : std::nullopt;
        }
        // The text holds only digits, a point, "e" and a sign. Any error other than range, or a
        // partial read, is still refused.
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return finite(value);
    }

    // Reads the longest run of ASCII letters, digits and underscores. The caller has already
    // checked the first character.
    std::string name()
    {
        std::string n;
        while (m_pos < m_text.size() && isNamePart(m_text[m_pos]))
            n += char(m_text[m_pos++]);
        return n;
    }

    // "Math" must be followed directly by "." and a name start, with no spaces in between. After
    // the name, peek decides: without "(" the name is a constant, so "sqrt" alone fails. The
    // arguments are parsed before the name is looked up. "max(1, 5, 3)" gives 5. "pow(2)" fails
    // the count, and "f()" fails because every function needs at least one argument.
    std::optional<double> named(int depth)
    {
        std::string n = name();
        if (n == "Math") {
            if (m_pos >= m_text.size() || m_text[m_pos] != u'.')
                return std::nullopt;
            ++m_pos;
            if (m_pos >= m_text.size() || !isNameStart(m_text[m_pos]))
                return std::nullopt;
            n = name();
        }
        if (peek() != u'(')
            return constant(n);
        ++m_pos;
        Args args;
        if (peek() != u')') {
            for (;;) {
                const auto v = sum(depth + 1);
                if (!v)
                    return std::nullopt;
                args.push_back(*v);
                if (peek() != u',')
                    break;
                ++m_pos;
            }
        }
        if (peek() != u')')
            return std::nullopt;
        ++m_pos;
        for (const Function& f : functions()) {
            if (n != f.name)
                continue;
            if (int(args.size()) < f.minArgs || (f.maxArgs >= 0 && int(args.size()) > f.maxArgs))
                return std::nullopt;
            return finite(f.apply(args));
        }
        return std::nullopt;
    }

    std::u16string m_text;
    size_t m_pos = 0;
};

} // namespace

std::optional<double> Evaluate(const QString& expression) { return Parser(HalfWidth(expression)).Parse(); }

// Example 1234.5: the e-form is "1.23450000000000e+03", giving digits "12345" and exponent 3, so
// the text is "1234" + ".5". For 0.00015, the digits are "15" and the exponent is -4, giving "0."
// + "000" + "15". For 1e20 the digits "1" are padded to 21 places, while 1e21 becomes "1e+21".
// Both 0 and -0 return "0" before any formatting.
QString ResultText(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral("0");
    // The 15 significant digits and the power of ten of the first one.
    const QString e = QString::number(std::abs(value), 'e', 14); // d.dddddddddddddde±XX
    // Index 1 holds the decimal point, so the first digit and the next 14 together make the 15
    // significant digits.
    QString digits = e.left(1) + e.mid(2, 14);
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    const int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    QString text;
    if (exponent >= 21 || exponent <= -7) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += QLatin1Char('.') + digits.mid(1);
        text += (exponent >= 0 ? QStringLiteral("e+") : QStringLiteral("e-")) + QString::number(std::abs(exponent));
    } else if (exponent >= 0) {
        text = digits.left(exponent + 1).leftJustified(exponent + 1, QLatin1Char('0'));
        if (digits.size() > exponent + 1)
            text += QLatin1Char('.') + digits.mid(exponent + 1);
    } else {
        text = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    }
    return value < 0 ? QLatin1Char('-') + text : text;
}

QString EvaluateToText(const QString& expression)
{
    const auto v = Evaluate(expression);
    return v ? ResultText(*v) : QString();
}

} // namespace tools
