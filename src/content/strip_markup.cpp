/*
 * Converts HTML-like text to plain text with CRLF line breaks in a single pass. A '<' that starts
 * a whole tag or comment is consumed and may ask plain_writer for a break, a block gap, a bullet
 * or a '^'. An '&' that starts a known named or numeric entity becomes its character. Everything
 * else is copied as it is. plain_writer holds block gaps back until visible text follows and drops
 * blanks while a gap is pending.
 */
#include "content/strip_markup.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace zelto {

namespace {

// Used both for writing breaks and for counting the breaks already at the end of the output.
const QString line_break = QStringLiteral("\r\n");

// Entities longer than this are not looked for: "&" then text then ";" far away is
// ordinary text.
constexpr int longest_entity = 12;

// Built once on first use. The lookup is case-sensitive, so "&AMP;" is left as text.
const QHash<QString, char32_t>& named_entities() {
    static const QHash<QString, char32_t> names{
        {QStringLiteral("amp"), U'&'},         {QStringLiteral("lt"), U'<'},
        {QStringLiteral("gt"), U'>'},          {QStringLiteral("quot"), U'"'},
        {QStringLiteral("apos"), U'\''},       {QStringLiteral("nbsp"), U'\u00a0'},
        {QStringLiteral("times"), U'\u00d7'},  {QStringLiteral("minus"), U'\u2212'},
        {QStringLiteral("ndash"), U'\u2013'},  {QStringLiteral("mdash"), U'\u2014'},
        {QStringLiteral("hellip"), U'\u2026'}, {QStringLiteral("lsquo"), U'\u2018'},
        {QStringLiteral("rsquo"), U'\u2019'},  {QStringLiteral("ldquo"), U'\u201c'},
        {QStringLiteral("rdquo"), U'\u201d'},  {QStringLiteral("deg"), U'\u00b0'},
        {QStringLiteral("copy"), U'\u00a9'},   {QStringLiteral("reg"), U'\u00ae'},
        {QStringLiteral("trade"), U'\u2122'},  {QStringLiteral("bull"), U'\u2022'},
        {QStringLiteral("middot"), U'\u00b7'}, {QStringLiteral("rarr"), U'\u2192'},
        {QStringLiteral("larr"), U'\u2190'},
    };
    return names;
}

std::optional<char32_t> entity_value(QStringView body) {
    // Numeric forms: "#65" and "#x41" both give 'A'. The value is refused when it fails to parse
    // (as in "#x"), is 0, lies above 0x10FFFF, or falls in the surrogate range, which holds no
    // characters.
    if (body.startsWith(u'#')) {
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        bool ok = false;
        const uint code = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return std::nullopt;
        }
        return static_cast<char32_t>(code);
    }
    const auto found = named_entities().constFind(body.toString());
    if (found == named_entities().constEnd()) {
        return std::nullopt;
    }
    return *found;
}

enum class tag_effect { none, line_break, line, paragraph, list_item, superscript };

// Order matters: an opening li is caught as list_item before the generic line list, so only a
// closing li is a plain line. A closing sup has no effect.
tag_effect effect_of(const QString& name, bool closing) {
    static const QStringList paragraphs{
        QStringLiteral("p"),   QStringLiteral("div"),       QStringLiteral("h1"), QStringLiteral("h2"),
        QStringLiteral("h3"),  QStringLiteral("h4"),        QStringLiteral("h5"), QStringLiteral("h6"),
        QStringLiteral("pre"), QStringLiteral("blockquote")};
    static const QStringList lines{QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("li"),
                                   QStringLiteral("tr"), QStringLiteral("table")};
    if (name == QLatin1String("br")) {
        return tag_effect::line_break;
    }
    if (paragraphs.contains(name)) {
        return tag_effect::paragraph;
    }
    if (name == QLatin1String("li") && !closing) {
        return tag_effect::list_item;
    }
    if (lines.contains(name)) {
        return tag_effect::line;
    }
    if (name == QLatin1String("sup") && !closing) {
        return tag_effect::superscript;
    }
    return tag_effect::none;
}

// A tag needs '<' followed by a letter, by '!', or by '/' and a letter, so "<3" and "< b" stay
// ordinary text.
bool opens_tag(QStringView rest) {
    if (rest.size() < 2) {
        return false;
    }
    const QChar next = rest[1];
    if (next == u'/') {
        return rest.size() > 2 && rest[2].isLetter();
    }
    return next.isLetter() || next == u'!';
}

bool is_blank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Builds the plain text; block boundaries are held back until visible text follows,
// so that a fragment neither starts nor ends with empty lines of its own making.
class plain_writer {
  public:
    // Blanks are dropped only while a block gap is pending, which removes the source's own layout
    // between blocks; spaces inside running text are kept.
    void character(QChar c) {
        if (pending_lines_ > 0 && is_blank(c)) {
            return; // the source's own layout between blocks
        }
        flush();
        out_ += c;
    }
    // Entity characters are never dropped as blanks and always flush a pending gap first.
    void code_point(char32_t code) {
        flush();
        const char32_t one[1] = {code};
        out_ += QString::fromUcs4(one, 1);
    }
    // Unlike a block gap, a hard break is written at once, so a leading <br> does produce a
    // leading line break.
    void hard_break() {
        flush();
        out_ += line_break;
    }
    // Gaps do not add up: "</p><div>" still leaves a gap of 2 lines, not 4.
    void block(int lines) { pending_lines_ = std::max(pending_lines_, lines); }
    void list_item() {
        block(1);
        bullet_ = true;
    }
    QString result() const { return out_; }

  private:
    // Counts the whole CRLF pairs at the end of the output.
    int trailing_breaks() const {
        int count = 0;
        for (qsizetype end = out_.size(); end >= 2 && QStringView(out_).mid(end - 2, 2) == line_break;
             end -= 2) {
            ++count;
        }
        return count;
    }
    // Tops the output up to the pending count, counting breaks already present. For example,
    // "x<br></p>y" already ends in one break, so flush adds one more before "y". Nothing is added
    // while the output is empty. The bullet "• " goes after the breaks.
    void flush() {
        if (!out_.isEmpty()) {
            for (int k = trailing_breaks(); k < pending_lines_; ++k) {
                out_ += line_break;
            }
        }
        pending_lines_ = 0;
        if (bullet_) {
            bullet_ = false;
            out_ += QStringLiteral("\u2022 ");
        }
    }

    QString out_;
    int pending_lines_ = 0;
    bool bullet_ = false;
};

// Length of the tag at the start of rest, or 0 when rest does not start a whole tag.
qsizetype tag_length(QStringView rest) {
    if (!opens_tag(rest)) {
        return 0;
    }
    // A comment needs its "-->" somewhere after the opening four characters. Without one the
    // length is 0, and the '<' is copied as text.
    if (rest.startsWith(u"<!--")) {
        const qsizetype end = rest.indexOf(u"-->", 4);
        return end < 0 ? 0 : end + 3;
    }
    // Any other tag ends at the first '>', whatever quotes its attributes contain.
    const qsizetype end = rest.indexOf(u'>');
    return end < 0 ? 0 : end + 1;
}

void apply_tag(QStringView tag, plain_writer& out) {
    // The name is the run of letters and digits after "<" or "</", lower-cased, so "<BR/>" reads
    // as "br". Comments and "<!DOCTYPE" give an empty name and have no effect.
    const bool closing = tag.size() > 1 && tag[1] == u'/';
    qsizetype start = closing ? 2 : 1;
    qsizetype end = start;
    while (end < tag.size() && tag[end].isLetterOrNumber()) {
        ++end;
    }
    switch (effect_of(tag.mid(start, end - start).toString().toLower(), closing)) {
    case tag_effect::line_break:
        out.hard_break();
        break;
    case tag_effect::line:
        out.block(1);
        break;
    case tag_effect::paragraph:
        out.block(2);
        break;
    case tag_effect::list_item:
        out.list_item();
        break;
    case tag_effect::superscript:
        out.character(u'^');
        break;
    case tag_effect::none:
        break;
    }
}

// Length of the entity at the start of rest (with its "&" and ";"), or 0.
qsizetype entity_length(QStringView rest, char32_t& value) {
    // The ';' must lie within the first 14 characters, which allows a body of up to 12. An end
    // below 2 rejects both "&;" and a missing ';' (-1). For example, "&amp;x" has end 4 and length
    // 5.
    const qsizetype end = rest.left(longest_entity + 2).indexOf(u';');
    if (end < 2) {
        return 0;
    }
    const std::optional<char32_t> decoded = entity_value(rest.mid(1, end - 1));
    if (!decoded) {
        return 0;
    }
    value = *decoded;
    return end + 1;
}

} // namespace

QString strip_markup(const QString& text) {
    plain_writer out;
    const QStringView all(text);
    qsizetype i = 0;
    while (i < all.size()) {
        const QStringView rest = all.mid(i);
        // A '<' or '&' that starts no tag or entity falls through and is copied as an ordinary
        // character.
        if (rest[0] == u'<') {
            if (const qsizetype length = tag_length(rest); length > 0) {
                apply_tag(rest.left(length), out);
                i += length;
                continue;
            }
        } else if (rest[0] == u'&') {
            char32_t value = 0;
            if (const qsizetype length = entity_length(rest, value); length > 0) {
                out.code_point(value);
                i += length;
                continue;
            }
        }
        out.character(rest[0]);
        ++i;
    }
    return out.result();
}

} // namespace zelto
