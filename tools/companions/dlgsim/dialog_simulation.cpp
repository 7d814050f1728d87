#include "dialog_simulation.h"

#include "text_file.h"

namespace zelto::dlgsim {

sim_reading read_simulation_file(const QString& path) {
    QString problem;
    const auto text = companion::read_text_file(path, &problem);
    if (!text) {
        return {std::nullopt, problem};
    }
    sim_reading reading = parse_simulation_text(*text);
    if (!reading.simulation) {
        reading.problem = path + QStringLiteral(": ") + reading.problem;
    }
    return reading;
}

sim_reading parse_simulation_text(const QString& text) {
    dialog_simulation simulation;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const auto fail = [&](const QString& why) {
            return sim_reading{std::nullopt, QStringLiteral("line %1: %2").arg(n + 1).arg(why)};
        };
        if (line.compare(QLatin1String("[screen]"), Qt::CaseInsensitive) == 0) {
            simulation.screens.emplace_back();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            return fail(QStringLiteral("\"%1\" is no setting").arg(line));
        }
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("title")) {
            simulation.title = value;
            continue;
        }
        if (simulation.screens.empty()) {
            return fail(QStringLiteral("\"%1\" comes before the first [screen]").arg(key));
        }
        sim_screen& screen = simulation.screens.back();
        if (key == QLatin1String("caption")) {
            screen.caption = value;
            continue;
        }
        QStringList parts = value.split(QLatin1Char('|'));
        for (QString& part : parts) {
            part = part.trimmed();
        }
        sim_control control;
        control.label = parts.value(0);
        control.expected = parts.value(1);
        if (control.label.isEmpty() || parts.size() < 2) {
            return fail(QStringLiteral("a control is written label|expected"));
        }
        if (key == QLatin1String("field")) {
            control.kind = control_kind::field;
            control.initial = parts.value(2);
            if (parts.size() > 3) {
                return fail(QStringLiteral("a field is written label|expected[|text at first]"));
            }
        } else if (key == QLatin1String("check")) {
            control.kind = control_kind::check;
            control.initial = parts.size() > 2 ? parts[2] : QStringLiteral("0");
            const QStringList states = {QStringLiteral("0"), QStringLiteral("1")};
            if (!states.contains(control.expected) || !states.contains(control.initial) || parts.size() > 3) {
                return fail(QStringLiteral("a check box's state is 1 (ticked) or 0 (clear)"));
            }
        } else if (key == QLatin1String("choice")) {
            control.kind = control_kind::choice;
            for (const QString& option : parts.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                control.options << option.trimmed();
            }
            control.initial = parts.size() > 3 ? parts[3] : control.options.value(0);
            if (control.options.size() < 2 || parts.size() > 4) {
                return fail(
                    QStringLiteral("a choice is written label|expected|option,option,...[|option at first]"));
            }
            if (!control.options.contains(control.expected) || !control.options.contains(control.initial)) {
                return fail(QStringLiteral("the expected and the first option must be among the options"));
            }
        } else {
            return fail(QStringLiteral("unknown setting \"%1\"").arg(key));
        }
        screen.controls.push_back(control);
    }
    if (simulation.title.isEmpty()) {
        return {std::nullopt, QStringLiteral("the simulation has no title")};
    }
    if (simulation.screens.empty()) {
        return {std::nullopt, QStringLiteral("the simulation has no [screen]")};
    }
    for (const auto& screen : simulation.screens) {
        if (screen.controls.empty()) {
            return {std::nullopt, QStringLiteral("the screen \"%1\" has no controls").arg(screen.caption)};
        }
    }
    return {simulation, QString()};
}

bool answer_right(const sim_control& control, const QString& answer) {
    switch (control.kind) {
    case control_kind::field:
    case control_kind::choice:
        return answer.trimmed().compare(control.expected, Qt::CaseInsensitive) == 0;
    case control_kind::check:
        return answer == control.expected;
    }
    return false;
}

} // namespace zelto::dlgsim
