/*
 * Number and text conversions. number_text formats a double with a leading space or minus sign,
 * and numeric_value reads the leading number of a text leniently, returning 0 rather than failing.
 * to_int16_half_even and whole_number_value round into a 16-bit integer or throw overflow.
 * strict_number requires the whole trimmed text to be a number, and trim_blanks strips spaces
 * only.
 */
#include "shell/basic_text.h"

#include "shell/run_error.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zelto {

QString number_text(double value) {
    QString digits;
    // Whole values below 1e15 print without a point or exponent; others use up to 15 significant
    // digits. For example, 2.5 gives " 2.5" and -3 gives "-3".
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        digits = QString::number(static_cast<long long>(std::fabs(value)));
    } else {
        digits = QString::number(std::fabs(value), 'g', 15);
    }
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString print_number_text(double value) {
    return number_text(value) + QLatin1Char(' ');
}

double numeric_value(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        ++i;
    }
    bool any_digit = false;
    // The check for code points below 128 limits digits to ASCII 0-9, because isDigit also accepts
    // digits from other scripts.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        any_digit = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            any_digit = true;
        }
    }
    if (!any_digit) {
        return 0.0;
    }
    // from_chars: independent of the user's locale. A number too large for a double
    // reads as infinite (and so overflows later), never as 0.
    const QByteArray digits = text.mid(start, i - start).toLatin1();
    const char* first = digits.constData();
    const char* last = first + digits.size();
    const bool negative = *first == '-';
    if (*first == '+' || *first == '-') {
        ++first;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        // An out-of-range text starting with a zero or a point is taken as underflow to 0;
        // anything else becomes infinity, so a 400-digit integer reads as HUGE_VAL.
        value = *first == '0' || *first == '.' ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

std::int16_t to_int16_half_even(double value) {
    if (!std::isfinite(value)) {
        throw run_error(error_number::overflow);
    }
    // Examples: 2.5 rounds to 2 and 3.5 rounds to 4, while 32767.6 rounds to 32768 and throws
    // overflow.
    const double rounded = std::nearbyint(value); // default rounding mode: half to even
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max()) {
        throw run_error(error_number::overflow);
    }
    return static_cast<std::int16_t>(rounded);
}

std::int16_t whole_number_value(const QString& text) {
    return to_int16_half_even(numeric_value(text));
}

double strict_number(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || text.trimmed().isEmpty()) {
        throw run_error(error_number::type_mismatch);
    }
    return value;
}

QString trim_blanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) {
        ++first;
    }
    while (last > first && text[last - 1] == QLatin1Char(' ')) {
        --last;
    }
    return text.mid(first, last - first);
}

} // namespace zelto
