#include "shell/student_name.h"

#include "shell/basic_text.h"

namespace zelto {

namespace {

bool is_ascii_kept(char32_t c) {
    return c == U' ' || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z');
}

// A letter or digit of a script other than ASCII.
bool is_other_letter_or_digit(char32_t c) {
    return c >= 0x80 && (QChar::isLetter(c) || QChar::category(c) == QChar::Number_DecimalDigit);
}

} // namespace

QString normalised_student_name(const QString& typed) {
    // Composed first, so that a letter typed as a base and a combining accent is one
    // letter, as it is when typed whole.
    const QString upper = typed.normalized(QString::NormalizationForm_C).toUpper();
    QString name;
    name.reserve(upper.size());
    bool any_letter_or_digit = false;
    bool after_kept_letter = false;
    for (qsizetype i = 0; i < upper.size();) {
        char32_t c = upper.at(i).unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < upper.size() && upper.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(upper.at(i), upper.at(i + 1));
            units = 2;
        }
        const bool letter_or_digit = (is_ascii_kept(c) && c != U' ') || is_other_letter_or_digit(c);
        const bool kept =
            letter_or_digit || c == U' ' || (after_kept_letter && c >= 0x80 && QChar::isMark(c));
        if (kept) {
            name += QStringView(upper).mid(i, units);
        } else {
            name += QLatin1Char(' ');
        }
        any_letter_or_digit = any_letter_or_digit || letter_or_digit;
        after_kept_letter = kept && c != U' ';
        i += units;
    }
    return any_letter_or_digit ? name : QStringLiteral("STUDENT");
}

QString student_file_name(const QString& name) {
    const QString trimmed = trim_blanks(normalised_student_name(name));
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < trimmed.size()) {
        const bool pair = trimmed.at(end).isHighSurrogate() && end + 1 < trimmed.size();
        const qsizetype units = pair ? 2 : 1;
        const char32_t c =
            pair ? QChar::surrogateToUcs4(trimmed.at(end), trimmed.at(end + 1)) : trimmed.at(end).unicode();
        const qsizetype width = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes + width > student_file_name_limit) {
            break;
        }
        bytes += width;
        end += units;
    }
    // A cut can leave a blank at the end.
    return trim_blanks(trimmed.left(end));
}

} // namespace zelto
