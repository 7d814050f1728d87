#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A drag-and-drop exercise (zeltodata/dnd/<number>.dnd):
//
//   title=Match each protocol to its well-known port
//   mode=match
//   instructions=Drag each protocol onto its port.
//   pair=SSH=>22          (match: item=>target; several items may share a target)
//   distractor=8080       (match: a target that takes no item)
//   step=Application      (order: the items in their right order)
//
// Lines beginning with "#" are comments.
namespace zelto::dnd {

enum class dnd_mode { match, order };

struct dnd_pair {
    QString item;
    QString target;
};

struct dnd_exercise {
    QString title;
    QString instructions;
    dnd_mode mode = dnd_mode::match;
    std::vector<dnd_pair> pairs;
    QStringList distractors;
    QStringList steps;

    // The targets of a match exercise: each pair's target once, in file order, then the distractors.
    QStringList targets() const;
};

struct dnd_reading {
    std::optional<dnd_exercise> exercise;
    QString problem;
};

dnd_reading read_dnd_file(const QString& path);
dnd_reading parse_dnd_text(const QString& text);

} // namespace zelto::dnd
