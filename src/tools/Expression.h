#pragma once

#include <QString>

#include <optional>

namespace tools {

// Our own evaluator of the arithmetic the user types into the calculator and
// into the counting boxes of the daily reconciliation. Nothing typed is ever
// run as code: the text is parsed here and only these are understood:
//   numbers         12, 1.5, .5, 5., 1e3, 2.5E-2
//   operators       + - * / % (remainder, sign of the dividend), unary + -,
//                   parentheses; * / % bind tighter than + -
//   functions       abs sqrt pow sin cos tan asin acos atan atan2 log exp
//                   floor ceil round min max (round: halves go up, -2.5 → -2)
//   constants       PI E LN2 LN10 LOG2E LOG10E SQRT2 SQRT1_2
// Functions and constants may be written with or without "Math." before them
// (Math.sqrt(2) or sqrt(2)); names are case-sensitive. Full-width digits,
// signs and parentheses of a Chinese input method read as their ASCII forms
// ("１２３＋１" is 124).
//
// nullopt when the text cannot be evaluated: a syntax error, an unknown name,
// a wrong number of arguments, and any step whose result is no finite number
// — division by zero, 0/0, sqrt(-1), overflow — so no Infinity or NaN ever
// reaches the display or an amount.
std::optional<double> Evaluate(const QString& expression);

// A result as the display shows it: up to 15 significant digits without
// trailing zeros ("7", "0.3", "3.14159265358979"), in exponent form from
// 1e21 up and below 1e-6 ("1e+21", "1.5e-7").
QString ResultText(double value);

// Evaluate, then ResultText; empty text when it cannot be evaluated.
QString EvaluateToText(const QString& expression);

} // namespace tools
