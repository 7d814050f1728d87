#pragma once

#include <QString>

namespace zelto {

// The feedback survey's address on the maker's secure site. Every value is
// percent-encoded, so a "#" in the title becomes "%23" and an address cannot add
// query fields of its own.
QString survey_address(const QString& part_number, const QString& email, const QString& title);

// The feedback address: "qc_" + data name at the maker's mail domain.
QString feedback_address_for(const QString& data_name);

} // namespace zelto
