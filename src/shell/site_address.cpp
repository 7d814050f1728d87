/*
 * Gives the site, secure site and mail domain from an environment variable when it is set, else
 * from the build's value.
 */
#include "shell/site_address.h"

#include "build_config.h"

#include <QProcessEnvironment>

namespace zelto {

namespace {
// An empty variable counts as unset and falls back to the build value.
QString from_environment(const char* name, const char* fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}
} // namespace

QString site_url() {
    return from_environment("ZELTO_SITE_URL", build::site_url);
}
QString secure_site_url() {
    return from_environment("ZELTO_SECURE_SITE_URL", build::secure_site_url);
}
QString mail_domain() {
    return from_environment("ZELTO_MAIL_DOMAIN", build::mail_domain);
}

} // namespace zelto
