#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace zelto {

// The one object that wires the program's windows. Every window it hears of being
// loaded gets its signals connected here: a window states what happened (the About
// window asked for, the start window wanted back, the program to end, Next to be held
// or released) and never reaches into another window for it. The unload order of the
// program's shutdown lives here too. One navigator lives for the program's run (main
// creates it; window tests create their own).
class navigator : public QObject {
    Q_OBJECT
  public:
    navigator();
    ~navigator() override;
    navigator(const navigator&) = delete;
    navigator& operator=(const navigator&) = delete;

    // The navigator of this run, or nullptr before main (or a test) created one.
    static navigator* current();

    // Shows the start window again, loading it when it is gone.
    void show_start_window();
    // Unloads any About window, then shows a new one modally over the owner.
    void show_about(QWidget* owner);
    // Unloads every window in the shutdown order and ends the program's event loop.
    void exit_cleanup();

  private:
    void wire(const QString& name, QWidget* window);
};

// The shutdown of the navigator of this run (the start window's Exit and close).
void exit_cleanup();

} // namespace zelto
