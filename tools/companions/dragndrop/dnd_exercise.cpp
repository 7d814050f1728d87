/*
 * Reads drag-and-drop exercise files: parse_dnd_text walks the setting lines, collects each key
 * into a dnd_exercise and stops at the first bad line with a problem naming it; after the loop it
 * checks the mode's rules, then the title. read_dnd_file passes parse_dnd_text to the shared
 * exercise reader, and targets builds the list of distinct targets the board shows.
 */
#include "dnd_exercise.h"

#include "text_file.h"

namespace zelto::dnd {

// Each text appears once, so pairs SSH=>22, SCP=>22, HTTP=>80 with distractor 22 give [22, 80].
QStringList dnd_exercise::targets() const {
    QStringList list;
    for (const auto& pair : pairs) {
        if (!list.contains(pair.target)) {
            list << pair.target;
        }
    }
    for (const auto& target : distractors) {
        if (!list.contains(target)) {
            list << target;
        }
    }
    return list;
}

dnd_reading read_dnd_file(const QString& path) {
    return companion::read_exercise_file<dnd_reading>(path, parse_dnd_text);
}

dnd_reading parse_dnd_text(const QString& text) {
    dnd_exercise exercise;
    QString mode;
    for (const companion::setting_line& setting : companion::setting_lines(text)) {
        const auto fail = [&](const QString& why) {
            return dnd_reading{std::nullopt, QStringLiteral("line %1: %2").arg(setting.number).arg(why)};
        };
        // The format has no sections, so a section header or a line that is no setting ends the
        // reading.
        if (!setting.is_setting || !setting.section.isEmpty()) {
            return fail(QStringLiteral("\"%1\" is no setting").arg(setting.value + setting.section));
        }
        const QString& key = setting.key;
        const QString& value = setting.value;
        if (key == QLatin1String("title")) {
            exercise.title = value;
        } else if (key == QLatin1String("mode")) {
            // The mode is matched without regard to case; a later title, mode or instructions line
            // replaces an earlier one.
            mode = value.toLower();
        } else if (key == QLatin1String("instructions")) {
            exercise.instructions = value;
        } else if (key == QLatin1String("pair")) {
            // Splits at the first "=>": "SSH=>22" gives item "SSH", target "22". A line without
            // the arrow is still refused by the check below. Items must be unique, targets may
            // repeat.
            const qsizetype arrow = value.indexOf(QLatin1String("=>"));
            const QString item = value.left(arrow).trimmed();
            const QString target = value.mid(arrow + 2).trimmed();
            if (arrow < 0 || item.isEmpty() || target.isEmpty()) {
                return fail(QStringLiteral("a pair is written item=>target"));
            }
            for (const auto& pair : exercise.pairs) {
                if (pair.item == item) {
                    return fail(QStringLiteral("the item \"%1\" appears twice").arg(item));
                }
            }
            exercise.pairs.push_back({item, target});
        } else if (key == QLatin1String("distractor")) {
            if (value.isEmpty()) {
                return fail(QStringLiteral("a distractor needs a text"));
            }
            exercise.distractors << value;
        } else if (key == QLatin1String("step")) {
            // Steps must differ, since the right order is judged by comparing texts.
            if (value.isEmpty() || exercise.steps.contains(value)) {
                return fail(QStringLiteral("a step needs a text of its own"));
            }
            exercise.steps << value;
        } else {
            return fail(QStringLiteral("unknown setting \"%1\"").arg(key));
        }
    }
    // The mode's rules are checked only after all lines, so the mode line may come anywhere; an
    // order exercise also refuses distractors, though its message names only pairs.
    if (mode == QLatin1String("match")) {
        exercise.mode = dnd_mode::match;
        if (exercise.pairs.empty() || !exercise.steps.isEmpty()) {
            return {std::nullopt, QStringLiteral("a match exercise has pairs and no steps")};
        }
    } else if (mode == QLatin1String("order")) {
        exercise.mode = dnd_mode::order;
        if (exercise.steps.size() < 2 || !exercise.pairs.empty() || !exercise.distractors.isEmpty()) {
            return {std::nullopt, QStringLiteral("an order exercise has two or more steps and no pairs")};
        }
    } else {
        return {std::nullopt, QStringLiteral("the mode must be match or order")};
    }
    // The title is checked last, so a mode problem is reported before a missing title.
    if (exercise.title.isEmpty()) {
        return {std::nullopt, QStringLiteral("the exercise has no title")};
    }
    return {exercise, QString()};
}

} // namespace zelto::dnd
