#pragma once

#include <QString>
#include <QStringList>

// The command line the engine starts a companion program with: the exam's part
// number, "Q" and the exercise ("61820Q101", "61820Qnf_ipv4settings.sim").
namespace zelto::companion {

// The first non-blank argument after the program name, trimmed ("" when none).
QString first_argument(const QStringList& arguments);

// The exercise named by an argument: the text after the first "Q". An argument
// without "Q" names the exercise itself, so that authors can start a program
// with just the exercise.
QString exercise_of_argument(const QString& argument);

// True for a name that stays inside its folder: no folder separators, not "."
// or "..", not empty. Exercise and lab names from the command line must be plain.
bool is_plain_name(const QString& name);

} // namespace zelto::companion
