#pragma once

#include <QString>

namespace finance {

// The largest amount a finance document takes, in either sign: far beyond
// any shop, and small enough that every sum of such amounts stays exact to
// the cent in a double.
inline constexpr double MaxDocumentAmount = 1e12;

// An amount box or cell as typed, parsed once: empty, not a usable number,
// or a value rounded to cents.
struct TypedAmount {
    enum State { Empty, Invalid, Value };
    State state = Empty;
    double value = 0;
    double typed = 0; // the value before rounding: tells a tiny amount from a typed 0

    bool IsValue() const { return state == Value; }
    // Zero to the cent (an empty text is zero too).
    bool IsZero() const { return state != Invalid && value == 0; }
};

TypedAmount ReadAmount(const QString& text);

} // namespace finance
