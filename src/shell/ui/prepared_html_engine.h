#pragma once

#include "shell/ui/html_engine.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

// The browser engine made ready before a view needs it. Starting the engine from cold
// (its module, its processes, a first page) is the longest wait a view has; done
// ahead, while the student reads another window, the first page shows as fast as any
// later one.
namespace zelto {

// What the prepared view loads: first a file, then a document written into it.
struct warm_up_page {
    QString first_address; // a local file; empty for none
    QString html;
    QUrl base;
};

enum class preparation_stage {
    none,              // nothing prepared, nothing under way
    loading_module,    // the module is being loaded on another thread
    waiting_for_quiet, // the module is loaded; the engine starts once input pauses
    loading_page,      // the engine runs; its hidden view is loading the page
    ready,             // a prepared engine waits to be taken
};

// Starts preparing an engine with one hidden view that loads the page that `page`
// returns. The module is loaded on another thread; the engine is started, in a turn of
// the event loop of its own, only once keys and mouse buttons have been left alone for
// quiet_ms, since starting it holds up the windows for a moment. Does nothing while
// a preparation is under way or a prepared engine waits.
void prepare_html_engine(std::function<warm_up_page()> page, int quiet_ms = 600);

// The stage of the preparation; may be asked from any thread once the preparation has
// been asked for from the application's thread.
preparation_stage html_engine_preparation_stage();

struct prepared_engine {
    std::unique_ptr<html_engine> engine;
    QUrl primed_with; // the address it loaded first (warm_up_page::first_address)
};

// The prepared engine, now a child of parent and reporting to events; a page it is
// still loading is waited for (up to max_wait_ms). No engine when there is none yet: a
// preparation that has not started the engine is given up (a module load under way is
// waited for, so the caller finds the module loaded).
prepared_engine take_prepared_html_engine(QWidget* parent, html_engine_events events, int max_wait_ms = 5000);

// Gives up any preparation and drops a prepared engine nobody took.
void discard_prepared_html_engine();

} // namespace zelto
