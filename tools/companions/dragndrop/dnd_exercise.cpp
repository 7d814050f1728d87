#include "dnd_exercise.h"

#include "text_file.h"

namespace zelto::dnd {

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
    QString problem;
    const auto text = companion::read_text_file(path, &problem);
    if (!text) {
        return {std::nullopt, problem};
    }
    dnd_reading reading = parse_dnd_text(*text);
    if (!reading.exercise) {
        reading.problem = path + QStringLiteral(": ") + reading.problem;
    }
    return reading;
}

dnd_reading parse_dnd_text(const QString& text) {
    dnd_exercise exercise;
    QString mode;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const auto fail = [&](const QString& why) {
            return dnd_reading{std::nullopt, QStringLiteral("line %1: %2").arg(n + 1).arg(why)};
        };
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            return fail(QStringLiteral("\"%1\" is no setting").arg(line));
        }
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("title")) {
            exercise.title = value;
        } else if (key == QLatin1String("mode")) {
            mode = value.toLower();
        } else if (key == QLatin1String("instructions")) {
            exercise.instructions = value;
        } else if (key == QLatin1String("pair")) {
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
            if (value.isEmpty() || exercise.steps.contains(value)) {
                return fail(QStringLiteral("a step needs a text of its own"));
            }
            exercise.steps << value;
        } else {
            return fail(QStringLiteral("unknown setting \"%1\"").arg(key));
        }
    }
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
    if (exercise.title.isEmpty()) {
        return {std::nullopt, QStringLiteral("the exercise has no title")};
    }
    return {exercise, QString()};
}

} // namespace zelto::dnd
