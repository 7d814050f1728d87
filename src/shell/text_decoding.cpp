/*
 * Decodes with a stateless UTF-8 decoder, falls back to Latin-1 on any decoding error, then drops
 * a leading byte-order mark.
 */
#include "shell/text_decoding.h"

#include <QStringDecoder>

namespace zelto {

QString decode_text_file(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        text = QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

} // namespace zelto
