#pragma once

#include <QString>

#include <optional>

// IPv4 addresses and masks as the device's commands read and print them.
namespace zelto::testsim {

// Four decimal parts 0..255 separated by dots; nothing else.
std::optional<quint32> parse_ipv4(const QString& text);
QString ipv4_text(quint32 address);

// A mask of ones followed by zeros (255.255.255.0, not 255.0.255.0).
bool is_contiguous_mask(quint32 mask);
int prefix_length(quint32 mask);

// The classful network of an address (class A, B or C); nothing for D and E.
std::optional<quint32> classful_network(quint32 address);

// "a.b.c.d" texts in ascending numeric order; texts that are no address sort after.
bool ipv4_text_less(const QString& a, const QString& b);

} // namespace zelto::testsim
