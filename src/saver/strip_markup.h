#pragma once

#include <QString>

namespace zelto {

// Question and answer texts as plain text: every "<br>" becomes CR LF, then "&gt;"
// becomes ">" and "&lt;" becomes "<". Exact, case-sensitive matches only.
QString strip_markup(const QString& text);

} // namespace zelto
