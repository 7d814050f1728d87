#pragma once

#include <QString>

namespace zelto {

// The maker's web site, "https://host" without a trailing slash. The build sets it;
// ZELTO_SITE_URL in the environment overrides it (tests point it at 127.0.0.1).
QString site_url();
// The maker's secure site (survey pages); ZELTO_SECURE_SITE_URL overrides it.
QString secure_site_url();
// The maker's mail domain; ZELTO_MAIL_DOMAIN overrides it.
QString mail_domain();

} // namespace zelto
