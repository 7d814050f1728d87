/*
 * Builds the survey link from the secure site with each query value encoded by url_value, and the
 * feedback mail address.
 */
#include "shell/survey.h"

#include "shell/document_helpers.h"
#include "shell/site_address.h"

namespace zelto {

QString survey_address(const QString& part_number, const QString& email, const QString& title) {
    return secure_site_url() + QStringLiteral("/survey/survey.asp?prodid=") + url_value(part_number) +
           QStringLiteral("&email=") + url_value(email) + QStringLiteral("&name=") + url_value(title);
}

QString feedback_address_for(const QString& data_name) {
    // The data name is joined unencoded: "abc" gives "qc_abc@" plus the mail domain.
    return QStringLiteral("qc_") + data_name + QLatin1Char('@') + mail_domain();
}

} // namespace zelto
