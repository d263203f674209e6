/*
 * Runs tools::Evaluate and tools::EvaluateToText over one data-driven table, where each row pairs
 * typed text with the text the calculator shows. An empty shown text means the evaluator must
 * refuse the input, and evaluate checks that both functions agree on that. The rows cover
 * precedence, number forms, how results are written, full-width input, functions and constants,
 * steps that give no number, and malformed or very long text.
 */
#include "tools/Expression.h"

#include <QTest>

// The calculator's evaluator as one table of typed text and the shown result
// (empty: cannot be evaluated).
class TestExpression : public QObject {
    Q_OBJECT
private slots:
    void evaluate_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("shown");
        // The row name defaults to the expression itself. A tag is passed where the text is long
        // or full-width, such as the 401 nines.
        auto row = [](const std::string& text, const char* shown, const char* tag = nullptr) {
            QTest::newRow(tag ? tag : text.c_str()) << QString::fromStdString(text) << QString::fromUtf8(shown);
        };
        // Precedence, signs, parentheses.
        row("1+2*3", "7");
        row("7*2", "14");
        row("(1+2)*3", "9");
        row("10-4-3", "3");
        row("100/8/5", "2.5");
        row("2*-3", "-6");
        row("-(-2)", "2");
        row("+5", "5");
        row("- -1", "1");
        row("1- -1", "2");
        row("  1 +\t2 ", "3");
        row("7%3", "1");
        // The remainder takes the sign of the dividend, so -7 % 3 gives -1 rather than 2.
        row("-7%3", "-1");
        row("7.5%2", "1.5");
        row("((((1))))", "1");
        // Number forms and the text of results.
        row(".5+5.", "5.5");
        row("1e3+2.5E-1", "1000.25");
        row("0.1+0.2", "0.3");
        // Results show at most 15 significant digits, so 1/3 stops after fifteen 3s and 2/3 rounds
        // its last digit up to 7.
        row("1/3", "0.333333333333333");
        row("2/3", "0.666666666666667");
        row("123456789*1000", "123456789000");
        row("1e15", "1000000000000000");
        row("1e20*10", "1e+21");
        // An 18-digit integer keeps 15 significant digits and is padded with zeros instead of
        // switching to exponent form.
        row("123456789012345678", "123456789012346000");
        row("0.000001", "0.000001");
        row("0.0000001", "1e-7");
        row("1.5e-7", "1.5e-7");
        row("1e308", "1e+308");
        // Underflow still gives a number (0), while overflow, as in 1e400 below, is refused.
        row("1e-400", "0");
        row("-0", "0");
        row("010", "10"); // no octal: a shopkeeper's leading zero
        // Full-width forms of a Chinese input method read as ASCII.
        row("１２３＋１", "124", "full-width digits");
        row("（１．５＋２）＊４", "14", "full-width signs");
        row("１。５　＊　２", "3", "ideographic point and space");
        row("１２三", "", "a Chinese numeral is no digit");
        // Functions and constants, with or without Math.
        row("Math.sqrt(16)", "4");
        row("sqrt(2)", "1.4142135623731");
        row("pow(2,10)", "1024");
        row("Math.max(1, 5, 3)", "5");
        row("min(4,-2)", "-2");
        row("abs(-3.5)", "3.5");
        row("floor(-1.5)+ceil(1.2)", "0");
        row("round(2.5)", "3");
        // Halves round toward positive infinity. The next row checks that the largest double below
        // 0.5 rounds to 0, where adding 0.5 first would give 1.
        row("round(-2.5)", "-2");
        row("round(0.49999999999999994)", "0");
        row("Math.PI", "3.14159265358979");
        row("E", "2.71828182845905");
        row("log(E)", "1");
        row("exp(0)+cos(0)+sin(0)+tan(0)", "2");
        row("2*PI*3", "18.8495559215388");
        // Division by zero and other steps that are no number.
        row("1/0", "");
        row("0/0", "");
        row("5%0", "");
        row("1/(1/0)", "");
        row("sqrt(-1)", "");
        row("log(0)", "");
        row("1e308*10", "");
        row("1e400", "");
        row(std::string(401, '9'), "", "401 nines");
        row("pow(10,400)", "");
        // Text that is no arithmetic.
        row("", "");
        row("   ", "");
        row("1+", "");
        row("*2", "");
        row("(1+2", "");
        row("1+2)", "");
        row("()", "");
        row("1 2", "");
        row("1.2.3", "");
        row("2PI", "");
        row("1e", "");
        row("1e+", "");
        row("1++2", "");
        // A doubled sign right after an operator or at the start is refused, unlike the spaced "-
        // -1" and "1- -1" above.
        row("1--2", "");
        row("--1", "");
        row("sqrt", "");
        row("sqrt()", "");
        row("sqrt(1,2)", "");
        row("pow(2)", "");
        row("max()", "");
        row("Math", "");
        row("Math.", "");
        row("Math.foo(1)", "");
        row("pi", "");
        row("alert(1)", "");
        row("x=1", "");
        row("1,2", "");
        row("0x10", "");
        row("１+１", "2", "full-width and ASCII mixed");
        row("1;2", "");
        // Input nested far too deep gives no value, while 150 levels of nesting still evaluate.
        row(std::string(100000, '('), "", "wall of parentheses");
        row(std::string(150, '(') + "1" + std::string(150, ')'), "1", "150 parentheses");
        row(std::string(100000, '-').append("1"), "", "wall of minus signs");
        row(std::string(50000, ' ').append("- ").append("1"), "-1", "long blank run");
    }
    void evaluate()
    {
        QFETCH(QString, expression);
        QFETCH(QString, shown);
        // A value exists exactly when a non-empty text is shown.
        QCOMPARE(tools::EvaluateToText(expression), shown);
        QCOMPARE(tools::Evaluate(expression).has_value(), !shown.isEmpty());
    }
};

QTEST_MAIN(TestExpression)
#include "tst_expression.moc"
