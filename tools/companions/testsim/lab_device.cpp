/*
 * Builds a lab's starting device by typing its startup lines into a CLI session on a factory
 * device. Each refused line is recorded with its file line number and the device's last answer
 * line.
 */
#include "lab_device.h"

#include "cli_session.h"

namespace zelto::testsim {

lab_device build_lab_device(const lab_definition& lab) {
    lab_device built;
    built.device = factory_device(lab.interfaces);
    cli_session session(built.device);
    // These commands bring the session to global configuration mode before the startup lines.
    session.enter(QStringLiteral("enable"));
    session.enter(QStringLiteral("configure terminal"));
    for (qsizetype n = 0; n < lab.startup.size(); ++n) {
        const QString answer = session.enter(lab.startup[n]);
        if (session.last_line_failed()) {
            QString message = answer.trimmed().split(QLatin1Char('\n')).last();
            built.problems << QStringLiteral("line %1: %2: %3")
                                  .arg(n < qsizetype(lab.startup_line_numbers.size())
                                           ? lab.startup_line_numbers[std::size_t(n)]
                                           : 0)
                                  .arg(lab.startup[n].trimmed(), message);
        }
    }
    // The device is still returned; the unanswered prompt is only added to the problems.
    if (!session.accepts_commands()) {
        built.problems
            << QStringLiteral("the startup ends while the device still asks: %1").arg(session.prompt());
    }
    return built;
}

} // namespace zelto::testsim
