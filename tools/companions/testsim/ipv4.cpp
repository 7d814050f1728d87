/*
 * Reads dotted-decimal text into a 32-bit value, with the first part in the top byte, and prints
 * it back. The mask tests and the classful network work on that value, and ipv4_text_less uses the
 * parser to sort texts numerically.
 */
#include "ipv4.h"

#include <QStringList>

namespace zelto::testsim {

std::optional<quint32> parse_ipv4(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) {
        return std::nullopt;
    }
    quint32 address = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3) {
            return std::nullopt;
        }
        for (const QChar c : part) {
            // isDigit also accepts non-ASCII digits, so the extra bound keeps only '0' to '9'.
            if (!c.isDigit() || c.unicode() > '9') {
                return std::nullopt;
            }
        }
        const uint value = part.toUInt();
        if (value > 255) {
            return std::nullopt;
        }
        address = (address << 8) | value;
    }
    return address;
}

QString ipv4_text(quint32 address) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

bool is_contiguous_mask(quint32 mask) {
    const quint32 inverted = ~mask;
    return (inverted & (inverted + 1)) == 0;
}

int prefix_length(quint32 mask) {
    int length = 0;
    while (length < 32 && (mask & (0x80000000u >> length)) != 0) {
        ++length;
    }
    return length;
}

std::optional<quint32> classful_network(quint32 address) {
    const quint32 first = address >> 24;
    if (first < 128) {
        return address & 0xFF000000u;
    }
    if (first < 192) {
        return address & 0xFFFF0000u;
    }
    if (first < 224) {
        return address & 0xFFFFFF00u;
    }
    return std::nullopt;
}

bool ipv4_text_less(const QString& a, const QString& b) {
    const auto x = parse_ipv4(a);
    const auto y = parse_ipv4(b);
    if (x && y) {
        return *x < *y;
    }
    // When only one side is an address, that side sorts first.
    if (x || y) {
        return x.has_value();
    }
    return a < b;
}

} // namespace zelto::testsim
