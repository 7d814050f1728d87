/*
 * Converts interface names between typed text, the full device name, result keys and short table
 * names, all through one table of six types. full_interface_name finds the type with type_of_word,
 * which accepts any prefix in either case, then normalises the numbers. interface_key and
 * interface_short_name find the row with type_of_full_name instead, which needs the exact full
 * type name at the start.
 */
#include "interface_names.h"

#include <QRegularExpression>

#include <array>

namespace zelto::testsim {

namespace {

// One row per type: the device's full type name, the prefix used in result keys, and the short
// form printed in tables.
struct interface_type {
    QLatin1String full;
    QLatin1String key;
    QLatin1String short_name;
};

const std::array<interface_type, 6> interface_types = {{
    {QLatin1String("FastEthernet"), QLatin1String("fa"), QLatin1String("Fa")},
    {QLatin1String("GigabitEthernet"), QLatin1String("g"), QLatin1String("Gi")},
    {QLatin1String("Serial"), QLatin1String("s"), QLatin1String("Se")},
    {QLatin1String("Ethernet"), QLatin1String("e"), QLatin1String("Et")},
    {QLatin1String("Loopback"), QLatin1String("lo"), QLatin1String("Lo")},
    {QLatin1String("Vlan"), QLatin1String("vlan"), QLatin1String("Vl")},
}};

// Null when no row, or more than one row, begins with the word, so a word must pick out a single
// type; an empty word matches nothing. Example: "GIG" matches only GigabitEthernet.
const interface_type* type_of_word(const QString& word) {
    const interface_type* found = nullptr;
    for (const auto& type : interface_types) {
        if (!word.isEmpty() && QString(type.full).startsWith(word, Qt::CaseInsensitive)) {
            if (found) {
                return nullptr; // ambiguous
            }
            found = &type;
        }
    }
    return found;
}

// The match is case-sensitive, so "gigabitethernet0/1" gives null and callers must pass names as
// full_interface_name builds them.
const interface_type* type_of_full_name(const QString& full_name) {
    for (const auto& type : interface_types) {
        if (full_name.startsWith(type.full)) {
            return &type;
        }
    }
    return nullptr;
}

} // namespace

std::optional<QString> full_interface_name(const QString& typed) {
    // Letters, optional blanks, then numbers joined by "/", with nothing after. "g 0/1" gives "g"
    // and "0/1"; "gi0/1.5" or a bare "0/1" gives nothing.
    static const QRegularExpression form(QStringLiteral("^([A-Za-z]+)\\s*([0-9]+(?:/[0-9]+)*)$"));
    const QRegularExpressionMatch match = form.match(typed.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const interface_type* type = type_of_word(match.captured(1));
    if (!type) {
        return std::nullopt;
    }
    QString numbers;
    // Each number is printed again from its value, so "gi00/01" becomes GigabitEthernet0/1.
    for (const QString& part : match.captured(2).split(QLatin1Char('/'))) {
        if (!numbers.isEmpty()) {
            numbers += QLatin1Char('/');
        }
        numbers += QString::number(part.toUInt());
    }
    const bool single_number = !numbers.contains(QLatin1Char('/'));
    // Vlan and Loopback take one number, the other types need slashes, and Ethernet takes either.
    // "vlan 1" gives Vlan1, "vlan 0/1" and "s0" give nothing, and "e0" gives Ethernet0.
    const bool numbered_by_one =
        type->full == QLatin1String("Vlan") || type->full == QLatin1String("Loopback");
    if (numbered_by_one != single_number && type->full != QLatin1String("Ethernet")) {
        return std::nullopt;
    }
    return QString(type->full) + numbers;
}

// Serial0/0/0 gives "s" plus "0_0_0"; a name of no known type is only lower-cased, with its
// slashes kept.
QString interface_key(const QString& full_name) {
    const interface_type* type = type_of_full_name(full_name);
    if (!type) {
        return full_name.toLower();
    }
    QString numbers = full_name.mid(type->full.size());
    numbers.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QString(type->key) + numbers;
}

QString interface_short_name(const QString& full_name) {
    const interface_type* type = type_of_full_name(full_name);
    return type ? QString(type->short_name) + full_name.mid(type->full.size()) : full_name;
}

bool is_serial(const QString& full_name) {
    return full_name.startsWith(QLatin1String("Serial"));
}
bool is_vlan(const QString& full_name) {
    return full_name.startsWith(QLatin1String("Vlan"));
}
bool is_loopback(const QString& full_name) {
    return full_name.startsWith(QLatin1String("Loopback"));
}
bool is_virtual(const QString& full_name) {
    return is_vlan(full_name) || is_loopback(full_name);
}

// Only letters pass, so "vlan1" is refused here; an empty word passes the loop but then matches no
// type.
bool is_interface_type_word(const QString& word) {
    for (const QChar c : word) {
        if (!c.isLetter()) {
            return false;
        }
    }
    return type_of_word(word) != nullptr;
}

} // namespace zelto::testsim
