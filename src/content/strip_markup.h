#pragma once

#include <QString>

namespace zelto {

// Bank text (an HTML fragment) as a student reads it in a plain label or text box.
// Tags are removed; "<br>" becomes CR LF, paragraphs and blocks ("<p>", "<div>", lists,
// headings, table rows) start on a line of their own, a list item starts with "• ",
// and "<sup>" writes "^" so that 2<sup>6</sup> reads "2^6". Tag names match in any
// case. Named entities of the banks (&amp; &lt; &gt; &quot; &apos; &nbsp; and a few
// typographic ones) and numeric entities (&#215; &#x2212;) are decoded in one pass,
// so "&amp;lt;" reads "&lt;". A "<" that opens no tag and an unknown entity stay as
// they are. The result is plain text: passing it through again may change it.
QString strip_markup(const QString& text);

} // namespace zelto
