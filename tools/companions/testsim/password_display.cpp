/*
 * Makes the display forms of passwords: a reversible XOR with a fixed key for line passwords, and
 * a one-way SHA-256 form of secrets laid out as "$1$salt$hash".
 */
#include "password_display.h"

#include <QCryptographicHash>

namespace zelto::testsim {

QString type7_text(const QString& password) {
    static const QByteArray key("dsfd;kfoA,.iyewrkldJKDHSUBsgvca69834ncxv9873254k;fg87");
    const QByteArray plain = password.toUtf8();
    int start = 0;
    // The start offset is the sum of the UTF-8 bytes modulo 16. For "abc" that is 294 % 16 = 6,
    // printed "06".
    for (const char c : plain) {
        start = (start + static_cast<unsigned char>(c)) % 16;
    }
    QString text = QStringLiteral("%1").arg(start, 2, 10, QLatin1Char('0'));
    // Each UTF-8 byte is XORed with the key byte at start plus its index, wrapping around the key.
    // A character of several bytes therefore gives several hex pairs.
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const int value =
            static_cast<unsigned char>(plain[i]) ^ static_cast<unsigned char>(key[(start + i) % key.size()]);
        text += QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

QString secret_hash_text(const QString& secret) {
    static const char alphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Salt and hash come only from the digest, so equal secrets always print alike. Bytes 0 to 3
    // give the salt and bytes 4 to 25 the hash, each byte picking a character by its value modulo
    // 64.
    const QByteArray digest = QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256);
    QString salt;
    QString hash;
    for (int i = 0; i < 4; ++i) {
        salt += QLatin1Char(alphabet[static_cast<unsigned char>(digest[i]) % 64]);
    }
    for (int i = 4; i < 26; ++i) {
        hash += QLatin1Char(alphabet[static_cast<unsigned char>(digest[i]) % 64]);
    }
    return QStringLiteral("$1$") + salt + QLatin1Char('$') + hash;
}

} // namespace zelto::testsim
