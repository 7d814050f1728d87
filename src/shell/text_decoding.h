#pragma once

#include <QByteArray>
#include <QString>

namespace zelto {

// The text of a file that the engine and the companion programs exchange or that
// authors write: UTF-8, or Latin-1 when the bytes are not valid UTF-8 (a file
// saved by an older editor); a byte-order mark is dropped.
QString decode_text_file(const QByteArray& bytes);

} // namespace zelto
