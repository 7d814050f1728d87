/*
 * Maps the known error numbers to their standard descriptions and builds run_error from either a
 * description the caller gives or one looked up in this table.
 */
#include "shell/run_error.h"

namespace zelto {

// Any number not listed, e.g. 1000, gets the generic application-defined text.
QString standard_error_description(int number) {
    switch (number) {
    case error_number::invalid_call:
        return QStringLiteral("Invalid procedure call or argument");
    case error_number::overflow:
        return QStringLiteral("Overflow");
    case error_number::subscript_out_of_range:
        return QStringLiteral("Subscript out of range");
    case error_number::type_mismatch:
        return QStringLiteral("Type mismatch");
    case error_number::file_not_found:
        return QStringLiteral("File not found");
    case error_number::input_past_end:
        return QStringLiteral("Input past end of file");
    case error_number::permission_denied:
        return QStringLiteral("Permission denied");
    case error_number::path_file_access:
        return QStringLiteral("Path/File access error");
    case error_number::path_not_found:
        return QStringLiteral("Path not found");
    case error_number::invalid_picture:
        return QStringLiteral("Invalid picture");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

// what() gets a UTF-8 copy through toStdString, while description_ keeps the QString for the error
// log.
run_error::run_error(int number, QString description)
    : std::runtime_error(description.toStdString()), number_(number), description_(std::move(description)) {}

// Delegates to the two-argument constructor, so both constructors fill the fields the same way.
run_error::run_error(int number) : run_error(number, standard_error_description(number)) {}

} // namespace zelto
