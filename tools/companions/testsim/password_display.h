#pragma once

#include <QString>

// How the device lists passwords in its configuration. These only hide exercise
// passwords from a glance at the screen, as the real listing does.
namespace zelto::testsim {

// The reversible "type 7" form that password encryption gives line passwords:
// two decimal digits (the start in the key) and two hex digits per character.
QString type7_text(const QString& password);

// A one-way form of a secret in the look of a "type 5" hash: "$1$salt$digest".
QString secret_hash_text(const QString& secret);

} // namespace zelto::testsim
