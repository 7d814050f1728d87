#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The command grammar of one mode as a tree of words, and reading a typed line
// against it the way the device does: any unique prefix of a keyword stands for
// the keyword, "?" lists what may come next, Tab completes a keyword.
namespace zelto::testsim {

enum class token_kind {
    keyword,        // a fixed word, abbreviated to any unique prefix
    word,           // any one word
    text,           // the rest of the line, blanks included
    address,        // A.B.C.D
    number,         // digits within [low, high]
    interface_name, // an interface of the device, one or two words ("g0/1", "vlan 1")
};

struct command_args {
    QStringList words;  // every element matched: keywords in full, parameters as read
    QStringList values; // the parameters only, in order
    bool has(const QString& keyword) const { return words.contains(keyword); }
};

using command_action = std::function<void(const command_args&)>;

struct command_node {
    token_kind kind = token_kind::keyword;
    QString text; // the keyword, or the placeholder shown by "?" ("WORD", "A.B.C.D", "<1-99>", "LINE")
    QString help;
    qint64 low = 0;
    qint64 high = 0;
    std::vector<command_node> next;
    command_action run;      // set where the command may end
    bool may_create = false; // interface_name: may name a virtual interface that does not exist yet
};

using command_list = std::vector<command_node>;

struct parse_context {
    // The full name of the device's interface a typed name means, or nothing;
    // with may_create also a virtual interface the command would create.
    std::function<std::optional<QString>(const QString& typed, bool may_create)> interface_named;
};

// unrecognized: the partly typed last word begins no possible word ("?" only).
enum class parse_status { empty, complete, invalid, incomplete, ambiguous, unrecognized };

struct parse_outcome {
    parse_status status = parse_status::empty;
    qsizetype error_at = -1; // where an invalid line goes wrong (character position)
    qsizetype reached = 0;   // how far the line was read (for choosing between modes)
    command_action run;
    command_args args;
};

parse_outcome parse_command(const command_list& roots, const QString& line, const parse_context& context);

// What "?" shows after `typed` (the text before the "?"): the possible next words
// with their help, the keywords that begin with a partly typed word, or an error.
struct help_outcome {
    QStringList lines;
    parse_status status = parse_status::complete; // invalid / ambiguous: see error_at
    qsizetype error_at = -1;
};
help_outcome command_help(const command_list& roots, const QString& typed, const parse_context& context);

// The line with its last, partly typed keyword written out, or nothing when the
// word is no unique keyword.
std::optional<QString> complete_command(const command_list& roots, const QString& typed,
                                        const parse_context& context);

} // namespace zelto::testsim
