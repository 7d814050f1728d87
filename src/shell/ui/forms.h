#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// The program's named top-level windows. A window is loaded (created, its load step
// run) on first use, stays loaded while hidden, and is unloaded (destroyed) by name.
namespace zelto::forms {

// Announces every window put into the registry, so that the one object that wires the
// windows (the navigator) connects its signals before the window's load step runs.
class registry_events : public QObject {
    Q_OBJECT
  signals:
    void window_loaded(const QString& name, QWidget* window);
};
registry_events& events();

void set(const QString& name, QWidget* window);
QWidget* get(const QString& name);
template <class W> W* get_as(const QString& name) {
    return qobject_cast<W*>(get(name));
}

// Takes the window out of the program's windows, hides it and destroys it once none of
// its handlers runs any more (dispose_window).
void unload(const QString& name);
bool loaded(const QString& name);

// Names as the program knows them.
inline const QString welcome = QStringLiteral("Welcome");
inline const QString loading = QStringLiteral("loading");
inline const QString about = QStringLiteral("frmAbout");
inline const QString pick_a_quiz = QStringLiteral("pick_a_quiz");
inline const QString quest = QStringLiteral("quest");
inline const QString finalscore = QStringLiteral("finalscore");
inline const QString theanswer = QStringLiteral("theanswer");
inline const QString exhibit = QStringLiteral("Exhibit");
inline const QString diagram = QStringLiteral("Diagram");
inline const QString security = QStringLiteral("Security");

} // namespace zelto::forms
