#pragma once

#include "shell/basic_text.h"

#include <QString>

namespace zelto {

struct branding_rec {
    QString partner_code;
    QString brand_line;
    int16 branded = 0;
};

extern branding_rec branding;
extern int16 saver_mode; // 1 when the program runs as the study saver

// Reads "oem.oem" from the working folder when it exists: first line the partner
// code, second the brand line. Throws run_error when the second line is missing
// (the first is kept).
void read_branding_file();

// The edition name of a branded partner build, or "".
QString edition_name();

} // namespace zelto
