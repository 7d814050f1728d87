/*
 * Reads a dialog simulation from an author's settings file and grades the student's answer for
 * each control. The parser walks the setting lines in order: a title may come anywhere, [screen]
 * opens a new screen, and caption, field, check and choice lines go to the latest screen. The
 * first bad line stops the parse, and its message carries that line's number. At the end, the
 * simulation needs a title, at least one screen and controls on every screen.
 */
#include "dialog_simulation.h"

#include "text_file.h"

namespace zelto::dlgsim {

sim_reading read_simulation_file(const QString& path) {
    return companion::read_exercise_file<sim_reading>(path, parse_simulation_text);
}

sim_reading parse_simulation_text(const QString& text) {
    dialog_simulation simulation;
    for (const companion::setting_line& setting : companion::setting_lines(text)) {
        const auto fail = [&](const QString& why) {
            return sim_reading{std::nullopt, QStringLiteral("line %1: %2").arg(setting.number).arg(why)};
        };
        // Only a section named screen is allowed; any other section is rejected by the check
        // below.
        if (setting.section == QLatin1String("screen")) {
            simulation.screens.emplace_back();
            continue;
        }
        if (!setting.is_setting || !setting.section.isEmpty()) {
            // One of value and section is always empty here, so the message shows either the bare
            // line or the section name.
            return fail(QStringLiteral("\"%1\" is no setting").arg(setting.value + setting.section));
        }
        const QString& key = setting.key;
        const QString& value = setting.value;
        // A title may come before the first screen or after it, and a later title replaces an
        // earlier one.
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
        // parts.value() gives "" for a missing part, so the size test is what catches a value
        // without any |; "Address|" is allowed, with an empty expected text.
        if (control.label.isEmpty() || parts.size() < 2) {
            return fail(QStringLiteral("a control is written label|expected"));
        }
        if (key == QLatin1String("field")) {
            control.kind = control_kind::field;
            // A field starts empty when no third part is given.
            control.initial = parts.value(2);
            if (parts.size() > 3) {
                return fail(QStringLiteral("a field is written label|expected[|text at first]"));
            }
        } else if (key == QLatin1String("check")) {
            control.kind = control_kind::check;
            // A check box starts clear when no third part is given, and both of its states must be
            // exactly 0 or 1.
            control.initial = parts.size() > 2 ? parts[2] : QStringLiteral("0");
            const QStringList states = {QStringLiteral("0"), QStringLiteral("1")};
            if (!states.contains(control.expected) || !states.contains(control.initial) || parts.size() > 3) {
                return fail(QStringLiteral("a check box's state is 1 (ticked) or 0 (clear)"));
            }
        } else if (key == QLatin1String("choice")) {
            control.kind = control_kind::choice;
            // Options are split on commas, with empty ones dropped; the first option is the
            // initial one unless a fourth part names another, so "Mode|Auto|Auto,Manual" starts at
            // Auto.
            for (const QString& option : parts.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                control.options << option.trimmed();
            }
            control.initial = parts.size() > 3 ? parts[3] : control.options.value(0);
            if (control.options.size() < 2 || parts.size() > 4) {
                return fail(
                    QStringLiteral("a choice is written label|expected|option,option,...[|option at first]"));
            }
            // These membership tests match the case exactly.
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
        // Fields and choices are graded after trimming the answer and without regard to case: "
        // auto " matches "Auto".
        return answer.trimmed().compare(control.expected, Qt::CaseInsensitive) == 0;
    case control_kind::check:
        // A check box's answer must be exactly the expected "0" or "1".
        return answer == control.expected;
    }
    // Reached only for a kind outside the listed values.
    return false;
}

} // namespace zelto::dlgsim
