/*
 * Reads a typed line against a tree of command nodes the way the device does. `tokenize` splits
 * the line into words with their character positions, and `match_token` picks a child for each
 * word: an exact keyword, a unique keyword prefix, or the first parameter node that accepts it.
 * `walk_tokens` follows the children for a given number of words, collecting arguments, and stops
 * at the first bad or ambiguous word. `parse_command`, `command_help` and `complete_command` each
 * run that walk, then respectively look for an action, list what may follow, or write out the last
 * keyword.
 */
#include "command_tree.h"

#include "interface_names.h"
#include "ipv4.h"

namespace zelto::testsim {

namespace {

struct token {
    QString text;
    qsizetype at;
};

// Splits on any run of white space and keeps each word's start position for caret placement: "  sh
// ip" gives ("sh", 2) and ("ip", 6).
std::vector<token> tokenize(const QString& line) {
    std::vector<token> tokens;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i].isSpace()) {
            ++i;
        }
        const qsizetype start = i;
        while (i < line.size() && !line[i].isSpace()) {
            ++i;
        }
        if (i > start) {
            tokens.push_back({line.mid(start, i - start), start});
        }
    }
    return tokens;
}

bool all_digits(const QString& word) {
    // At most 12 digits, so `toLongLong` never overflows; an empty word is not a number.
    if (word.isEmpty() || word.size() > 12) {
        return false;
    }
    for (const QChar c : word) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

struct step_match {
    const command_node* node = nullptr;
    // How many tokens the match used: 1 for most kinds, 2 for a split interface name, all
    // remaining tokens for text.
    std::size_t consumed = 0;
    QString value;
    // Set when several keywords share the typed prefix; `node` is then null.
    bool ambiguous = false;
};

step_match match_parameter(const command_node& node, const std::vector<token>& tokens, std::size_t i,
                           const QString& line, const parse_context& context) {
    const QString& word = tokens[i].text;
    switch (node.kind) {
    case token_kind::keyword:
        // Keywords are matched by `match_token` only, so here they give no match.
        break;
    case token_kind::word:
        return {&node, 1, word};
    case token_kind::text: {
        // Takes the raw line from this word on, so inner blanks survive; only trailing blanks are
        // dropped.
        QString rest = line.mid(tokens[i].at);
        while (!rest.isEmpty() && rest.back().isSpace()) {
            rest.chop(1);
        }
        return {&node, tokens.size() - i, rest};
    }
    case token_kind::address:
        if (const auto address = parse_ipv4(word)) {
            // The value is the address as `ipv4_text` writes it, not as typed.
            return {&node, 1, ipv4_text(*address)};
        }
        break;
    case token_kind::number:
        if (all_digits(word)) {
            const qint64 value = word.toLongLong();
            if (value >= node.low && value <= node.high) {
                return {&node, 1, QString::number(value)};
            }
        }
        break;
    case token_kind::interface_name:
        if (!context.interface_named) {
            break;
        }
        if (const auto name = context.interface_named(word, node.may_create)) {
            return {&node, 1, *name};
        }
        // Also accepts a type word followed by a number as two tokens joined without a blank, e.g.
        // "vlan" "1" read as "vlan1".
        if (is_interface_type_word(word) && i + 1 < tokens.size()) {
            if (const auto name = context.interface_named(word + tokens[i + 1].text, node.may_create)) {
                return {&node, 2, *name};
            }
        }
        break;
    }
    return {};
}

step_match match_token(const command_list& nodes, const std::vector<token>& tokens, std::size_t i,
                       const QString& line, const parse_context& context) {
    const QString& word = tokens[i].text;
    const command_node* prefixed = nullptr;
    int prefixed_count = 0;
    for (const auto& node : nodes) {
        if (node.kind != token_kind::keyword) {
            continue;
        }
        // An exact keyword wins even when other keywords begin with the same word.
        if (node.text.compare(word, Qt::CaseInsensitive) == 0) {
            return {&node, 1, node.text};
        }
        if (node.text.startsWith(word, Qt::CaseInsensitive)) {
            prefixed = &node;
            ++prefixed_count;
        }
    }
    if (prefixed_count == 1) {
        return {prefixed, 1, prefixed->text};
    }
    // With "show" and "shutdown" in the list, "sh" is ambiguous while "sho" is not.
    if (prefixed_count > 1) {
        step_match m;
        m.ambiguous = true;
        return m;
    }
    // Parameters are tried only when no keyword fits, in list order; the first that accepts the
    // word wins.
    for (const auto& node : nodes) {
        const step_match m = match_parameter(node, tokens, i, line, context);
        if (m.node) {
            return m;
        }
    }
    return {};
}

// Reads tokens [0, count) from the roots; the nodes reached and the last node.
struct walk {
    // Complete here only means all requested tokens matched, not that the command may end there.
    parse_status status = parse_status::complete;
    qsizetype error_at = -1;
    qsizetype reached = 0;
    const command_list* nodes = nullptr;
    // The node the last token matched; null when no tokens were read.
    const command_node* at = nullptr;
    // True when the last match took the rest of the line as text.
    bool rest_taken = false;
    command_args args;
};

walk walk_tokens(const command_list& roots, const std::vector<token>& tokens, std::size_t count,
                 const QString& line, const parse_context& context) {
    walk w;
    w.nodes = &roots;
    std::size_t i = 0;
    while (i < count) {
        const step_match m = match_token(*w.nodes, tokens, i, line, context);
        if (m.ambiguous) {
            w.status = parse_status::ambiguous;
            w.error_at = tokens[i].at;
            return w;
        }
        if (!m.node) {
            w.status = parse_status::invalid;
            w.error_at = tokens[i].at;
            return w;
        }
        w.args.words << m.value;
        if (m.node->kind != token_kind::keyword) {
            w.args.values << m.value;
        }
        w.rest_taken = m.node->kind == token_kind::text;
        w.at = m.node;
        w.nodes = &m.node->next;
        i += m.consumed;
        // Position of the next unread token, or the line's length when all tokens are read.
        w.reached = i < tokens.size() ? tokens[i].at : line.size();
    }
    return w;
}

QStringList aligned_help(const std::vector<std::pair<QString, QString>>& entries) {
    qsizetype width = 0;
    // The help column starts two blanks after the longest word.
    for (const auto& [word, help] : entries) {
        width = std::max(width, word.size());
    }
    QStringList lines;
    for (const auto& [word, help] : entries) {
        // Trimming drops the padding of an entry without help and also the leading blanks, which
        // are then put back: ("show", "Show") and ("<cr>", "") give "  show  Show" and "  <cr>".
        lines << (QStringLiteral("  ") + word.leftJustified(width + 2) + help)
                     .trimmed()
                     .prepend(QStringLiteral("  "));
    }
    return lines;
}

bool could_become(const command_node& node, const QString& partial) {
    switch (node.kind) {
    case token_kind::keyword:
        return node.text.startsWith(partial, Qt::CaseInsensitive);
    case token_kind::word:
    case token_kind::text:
        // These accept any text, so they always appear among the candidates.
        return true;
    case token_kind::address:
        for (const QChar c : partial) {
            if (!c.isDigit() && c != QLatin1Char('.')) {
                return false;
            }
        }
        // An empty partial word also passes.
        return true;
    case token_kind::number:
        return all_digits(partial);
    case token_kind::interface_name:
        // Interface names must begin with a letter, as in "g0/1".
        return !partial.isEmpty() && partial[0].isLetter();
    }
    return false;
}

} // namespace

parse_outcome parse_command(const command_list& roots, const QString& line, const parse_context& context) {
    parse_outcome outcome;
    const std::vector<token> tokens = tokenize(line);
    // A blank line keeps the empty status and is not walked.
    if (tokens.empty()) {
        return outcome;
    }
    const walk w = walk_tokens(roots, tokens, tokens.size(), line, context);
    outcome.status = w.status;
    outcome.error_at = w.error_at;
    // An incomplete line counts as read to its end, since its status changes only after this.
    outcome.reached = w.status == parse_status::complete ? line.size() : w.error_at;
    if (w.status != parse_status::complete) {
        return outcome;
    }
    // `w.at` is set here because at least one token matched; a node without an action means the
    // command needs more words.
    if (!w.at->run) {
        outcome.status = parse_status::incomplete;
        return outcome;
    }
    outcome.run = w.at->run;
    outcome.args = w.args;
    return outcome;
}

help_outcome command_help(const command_list& roots, const QString& typed, const parse_context& context) {
    help_outcome outcome;
    const std::vector<token> tokens = tokenize(typed);
    const bool after_blank = typed.isEmpty() || typed.back().isSpace();
    // After a blank every typed word is whole; otherwise the last word is a partial one whose
    // possible endings are listed.
    const std::size_t whole = after_blank ? tokens.size() : tokens.size() - 1;
    const walk w = walk_tokens(roots, tokens, whole, typed, context);
    if (w.status != parse_status::complete) {
        outcome.status = w.status;
        outcome.error_at = w.error_at;
        return outcome;
    }
    std::vector<std::pair<QString, QString>> entries;
    if (w.rest_taken) {
        // Once the rest of the line is free text, only ending the line can follow.
        entries.emplace_back(QStringLiteral("<cr>"), QString());
        outcome.lines = aligned_help(entries);
        return outcome;
    }
    if (after_blank) {
        for (const auto& node : *w.nodes) {
            entries.emplace_back(node.text, node.help);
        }
        // At the root no node has been matched, so "<cr>" is never offered for an empty line.
        if (w.at && w.at->run) {
            entries.emplace_back(QStringLiteral("<cr>"), QString());
        }
        outcome.lines = aligned_help(entries);
        return outcome;
    }
    const QString& partial = tokens.back().text;
    QStringList words;
    for (const auto& node : *w.nodes) {
        if (node.kind == token_kind::keyword && could_become(node, partial)) {
            words << node.text;
        }
    }
    // Parameter placeholders are listed only when no keyword could complete the partial word.
    if (words.isEmpty()) {
        for (const auto& node : *w.nodes) {
            if (node.kind != token_kind::keyword && could_become(node, partial)) {
                words << node.text;
            }
        }
    }
    if (words.isEmpty()) {
        outcome.status = parse_status::unrecognized;
        outcome.error_at = tokens.back().at;
        return outcome;
    }
    // Matching words are shown on one line separated by two blanks, not in the help column layout.
    outcome.lines << words.join(QStringLiteral("  "));
    return outcome;
}

std::optional<QString> complete_command(const command_list& roots, const QString& typed,
                                        const parse_context& context) {
    const std::vector<token> tokens = tokenize(typed);
    // Nothing is completed after a trailing blank, since no word is being typed.
    if (tokens.empty() || typed.back().isSpace()) {
        return std::nullopt;
    }
    const walk w = walk_tokens(roots, tokens, tokens.size() - 1, typed, context);
    if (w.status != parse_status::complete || w.rest_taken) {
        return std::nullopt;
    }
    const QString& partial = tokens.back().text;
    const command_node* found = nullptr;
    for (const auto& node : *w.nodes) {
        if (node.kind != token_kind::keyword || !node.text.startsWith(partial, Qt::CaseInsensitive)) {
            continue;
        }
        // An exact match is completed even if longer keywords share the prefix.
        if (node.text.compare(partial, Qt::CaseInsensitive) == 0) {
            found = &node;
            break;
        }
        // A second keyword with the prefix makes completion impossible.
        if (found) {
            return std::nullopt;
        }
        found = &node;
    }
    if (!found) {
        return std::nullopt;
    }
    // Keeps the typed text up to the partial word and adds the keyword and a blank: if "show" is
    // the only keyword beginning with "sh", " sh" becomes " show ".
    return typed.left(tokens.back().at) + found->text + QLatin1Char(' ');
}

} // namespace zelto::testsim
