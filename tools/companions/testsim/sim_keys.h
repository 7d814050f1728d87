#pragma once

#include "device_config.h"

#include <QString>
#include <QStringList>

#include <vector>

// The result keys the simulator leaves in section "general" of out.ini for the
// engine to grade. Which keys exist is decided by the key contract the question
// banks are checked against (banks/device_sim_keys.txt, built into the program);
// this file only knows how to compute each key's value from the device.
namespace zelto::testsim {

struct key_value {
    QString key;
    QString value;
};

// The key patterns of the built-in contract ("hostname", "<if>_ip", "access_list_<n>").
QStringList contract_patterns();
// The key patterns of a contract text: every line that is neither blank nor a "#" comment.
QStringList parse_key_patterns(const QString& text);

// Patterns of the contract that the simulator cannot produce (none, when the
// simulator keeps the contract).
QStringList unproduced_patterns(const QStringList& patterns);

// True when a key is an instance of a pattern (<if>: an interface key such as
// g0_1 or vlan1; <n>: digits).
bool key_matches_pattern(const QString& key, const QString& pattern);

// The key names of answer slots in bracket form ("[key]value") or equals form
// ("key=value"); lines in neither form name no key.
QStringList answer_key_names(const QStringList& answer_lines);

// A combined key names several keys joined by "+" ("g0_0_ip+g0_0_mask"); its value is
// their values joined the same way ("192.168.1.1+255.255.255.0"). It lets one answer
// slot check several settings when a task has more of them than there are slots.
inline constexpr QLatin1Char combined_key_separator('+');

// One entry for every key of the patterns that applies to the device (per
// interface, per access list, per list entry), in pattern order; then every
// answer key that matches a pattern but names nothing on this device (an
// interface the lab lacks, say), with an empty value; then every combined answer
// key whose parts all match a pattern.
std::vector<key_value> device_key_values(const device_config& device, const QStringList& patterns,
                                         const QStringList& answer_keys = {});

// The out.ini text: "[general]" and one key=value line per entry, lines ended by CR LF.
QString out_ini_text(const std::vector<key_value>& values);

} // namespace zelto::testsim
