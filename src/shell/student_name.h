#pragma once

#include <QString>

// The student's name as the program uses it, and as it appears in file names.
namespace zelto {

// The name as a quiz uses and stores it: upper case; blanks, digits 0-9 and letters
// A-Z kept; every letter and digit of another script kept too (upper-cased where the
// script has case, with the marks that belong to it); every other character (marks of
// punctuation, symbols, control characters) replaced by one blank. "STUDENT" when no
// letter or digit is left.
QString normalised_student_name(const QString& typed);

// The name as every file of the student carries it: normalised as above, without the
// blanks at either end, and cut (at a whole character) to at most
// student_file_name_limit bytes of UTF-8, so that the file names stay within the file
// system's 255 bytes. It never holds a folder separator or a dot.
QString student_file_name(const QString& name);
inline constexpr int student_file_name_limit = 200;

} // namespace zelto
