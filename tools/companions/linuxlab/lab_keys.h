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
inline constexpr std::array<std::string_view, 12> path_key_kinds = {
    "exists", "type", "mode", "owner", "group", "line", "link", "unit", "fstab", "output", "acl", "defacl"};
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

// ACL kinds: an entry of the access ACL ("acl") or of a folder's default ACL
// ("defacl"). The expected value names the entry as getfacl prints it,
// "user:maria:rw-", "group::r-x", "mask::rwx", "other::---", and the checker reports
// the entry with the same tag and qualifier as the lab has it, or "missing".
inline bool is_acl_kind(std::string_view kind) {
    return kind == "acl" || kind == "defacl";
}

// Kinds whose expected value the checker needs: it reports that value when the
// lab holds it (a line of a file, a crontab line) and "missing" when not, or, for an
// ACL entry, the entry the value names.
inline bool key_needs_expected_value(std::string_view kind) {
    return kind == "line" || kind == "crontab" || is_acl_kind(kind);
}

// Whether `value` is one the checker can report for a key of `kind`: an ACL entry is
// tag:qualifier:rwx with the tag user, group, mask or other, a plain name as qualifier
// (none for mask and other) and each of r, w, x or "-" in its place.
inline bool lab_value_is_producible(std::string_view kind, std::string_view value) {
    if (!is_acl_kind(kind)) {
        return true;
    }
    const auto first = value.find(':');
    const auto second = first == std::string_view::npos ? first : value.find(':', first + 1);
    if (second == std::string_view::npos) {
        return false;
    }
    const std::string_view tag = value.substr(0, first);
    const std::string_view qualifier = value.substr(first + 1, second - first - 1);
    const std::string_view rights = value.substr(second + 1);
    const bool named_tag = tag == "user" || tag == "group";
    if (!named_tag && !(tag == "mask" || tag == "other")) {
        return false;
    }
    const bool plain_name = std::all_of(qualifier.begin(), qualifier.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    if (!plain_name || (!qualifier.empty() && (!named_tag || qualifier.front() == '-'))) {
        return false;
    }
    return rights.size() == 3 && (rights[0] == 'r' || rights[0] == '-') &&
           (rights[1] == 'w' || rights[1] == '-') && (rights[2] == 'x' || rights[2] == '-');
}

// How a lab keeps owners and groups, from the "ids=" line of its lab file: "faked"
// (the default: fakeroot's records, the files stay the student's) or "mapped" (a
// user namespace with a range of ids, so that owners are real and ACLs work). The
// value as written, or an empty view when the file has no such line.
inline std::string_view lab_ids_setting(std::string_view lab_text) {
    const auto trimmed = [](std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
            text.remove_prefix(1);
        }
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
            text.remove_suffix(1);
        }
        return text;
    };
    std::string_view value;
    while (!lab_text.empty()) {
        const auto end = lab_text.find('\n');
        const std::string_view line = trimmed(lab_text.substr(0, end));
        lab_text = end == std::string_view::npos ? std::string_view() : lab_text.substr(end + 1);
        const auto lower = [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
        };
        if (line.size() == 7 && std::equal(line.begin(), line.end(), "[setup]", lower)) {
            break;
        }
        const auto equals = line.find('=');
        if (equals != std::string_view::npos && trimmed(line.substr(0, equals)) == "ids") {
            value = trimmed(line.substr(equals + 1));
        }
    }
    return value;
}

// Kinds a lab can only be graded on with real ids.
inline bool key_needs_mapped_ids(std::string_view kind) {
    return is_acl_kind(kind);
}

} // namespace zelto::linuxlab
