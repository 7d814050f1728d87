/*
 * Keeps the start-up argument in one function-local static that the setter replaces and the getter
 * copies.
 */
#include "shell/startup_arguments.h"

namespace zelto {

namespace {
QString& stored_argument() {
    static QString argument;
    return argument;
}
} // namespace

QString startup_argument() {
    return stored_argument();
}
void set_startup_argument(const QString& argument) {
    stored_argument() = argument;
}

} // namespace zelto
