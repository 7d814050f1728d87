#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

// The answer keys a Linux lab can be graded on, shared by the lab program's checker
// and the bank compiler. A key is "<kind>:<argument>" and may carry digits after
// the kind ("line2:/etc/fstab") so that one file can be checked for several lines.
namespace zelto::linuxlab {

// Kinds whose argument is an absolute path inside the lab.
inline constexpr std::array<std::string_view, 10> path_key_kinds = {
    "exists", "type", "mode", "owner", "group", "line", "link", "unit", "fstab", "output"};
// Kinds whose argument is a user or group name of the lab's /etc.
inline constexpr std::array<std::string_view, 6> name_key_kinds = {"user",   "shell",   "home",
                                                                   "groups", "members", "crontab"};

struct lab_key {
    std::string_view kind;
    std::string_view argument;
};

// A key split into its kind and argument, or nullopt when it is none the checker
// can produce: an unknown kind, a path that is not absolute or holds "..", blanks,
// "=" or "]", or a name that is not a plain account name.
inline std::optional<lab_key> parse_lab_key(std::string_view key) {
    const auto colon = key.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    std::string_view kind = key.substr(0, colon);
    while (!kind.empty() && kind.back() >= '0' && kind.back() <= '9') {
        kind.remove_suffix(1);
    }
    const std::string_view argument = key.substr(colon + 1);
    if (argument.empty()) {
        return std::nullopt;
    }
    const auto is_kind = [&](const auto& kinds) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    if (is_kind(path_key_kinds)) {
        const bool plain = std::none_of(argument.begin(), argument.end(), [](char c) {
            return c == ' ' || c == '\t' || c == '=' || c == ']' || c == '\'' || c == '"' || c == '\\';
        });
        if (argument.front() != '/' || !plain || argument.find("..") != std::string_view::npos) {
            return std::nullopt;
        }
        return lab_key{kind, argument};
    }
    if (is_kind(name_key_kinds)) {
        const bool plain = std::all_of(argument.begin(), argument.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
        if (!plain || argument.front() == '-') {
            return std::nullopt;
        }
        return lab_key{kind, argument};
    }
    return std::nullopt;
}

// Kinds whose expected value the checker needs: it reports that value when the
// lab holds it (a line of a file, a crontab line) and "missing" when not.
inline bool key_needs_expected_value(std::string_view kind) {
    return kind == "line" || kind == "crontab";
}

} // namespace zelto::linuxlab
