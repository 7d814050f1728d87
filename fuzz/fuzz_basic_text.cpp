// The text and number conversions on any text: no crash and no undefined behaviour;
// whole numbers survive the round trip through their text; the 16-bit conversion
// either gives a value in range or fails with Overflow.

#include "fuzz_check.h"

#include "shell/basic_text.h"
#include "shell/run_error.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace zelto;

namespace {

void convert(const QString& text) {
    const QString trimmed = trim_blanks(text);
    fuzz_check(!trimmed.startsWith(QLatin1Char(' ')) && !trimmed.endsWith(QLatin1Char(' ')),
               "trim_blanks leaves no blank at either end");

    const double value = numeric_value(text);
    const QString shown = number_text(value);
    fuzz_check(shown.startsWith(QLatin1Char(' ')) || shown.startsWith(QLatin1Char('-')),
               "number_text starts with its sign position");
    fuzz_check(print_number_text(value) == shown + QLatin1Char(' '), "the print form ends in one blank");
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        fuzz_check(numeric_value(shown) == value, "a whole number reads back from its text");
    }

    try {
        const std::int16_t whole = whole_number_value(text);
        fuzz_check(std::fabs(static_cast<double>(whole) - value) <= 0.5,
                   "the whole value is the rounded value");
    } catch (const run_error& e) {
        fuzz_check(e.number() == error_number::overflow, "only Overflow fails");
        fuzz_check(!(std::fabs(value) < 32767.5), "Overflow only outside the 16-bit range");
    }
    try {
        strict_number(text);
    } catch (const run_error& e) {
        fuzz_check(e.number() == error_number::type_mismatch, "a non-number is a Type mismatch");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    convert(QString::fromLatin1(bytes, length));
    convert(QString::fromUtf8(bytes, length));
    return 0;
}
