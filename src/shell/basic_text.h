#pragma once

#include <QString>

#include <cstdint>

// The text and number conversions that stored files, settings and captions rely on.
namespace zelto {

// The 16-bit integer of the stored records and their counters.
using int16 = std::int16_t;

// A number with its sign position: " 7", " 66.7", "-3". Whole values print without
// a decimal point; others with up to 15 significant digits.
QString number_text(double value);

// The print form of a number in a text file: sign position, digits, one trailing blank.
QString print_number_text(double value);

// The number at the start of a text: leading blanks skipped, an optional sign, digits,
// an optional decimal point and digits. 0 when there is none.
double numeric_value(const QString& text);

// numeric_value rounded half to even, as a 16-bit integer. Throws run_error
// (Overflow) when the value is outside the 16-bit range.
std::int16_t whole_number_value(const QString& text);

// Rounds a real number half to even and checks the 16-bit range (Overflow otherwise).
std::int16_t to_int16_half_even(double value);

// A text that must be a number as a whole (blanks around allowed); throws
// run_error (Type mismatch) otherwise. Used where a reader must fail on non-numbers.
double strict_number(const QString& text);

// Removes blanks (spaces only) from both ends.
QString trim_blanks(const QString& text);

} // namespace zelto
