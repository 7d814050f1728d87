/*
 * Turns a plain-text editor into a device terminal that holds the device's past output followed by
 * the current prompt and the line being typed. Everything before input_start_ is read-only
 * history, and keystrokes may only change the text after it. A submitted line goes to the attached
 * cli_session through enter(). Its reply is appended, and show_prompt() then prints a fresh prompt
 * and moves input_start_ to just after it. While the session hides input, typed characters collect
 * in hidden_ and are never put into the document. Nothing can be typed until attach() has given
 * the console a session.
 */
#include "device_console.h"

#include "cli_session.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

namespace zelto::testsim {

// Undo is off so an undo step cannot pull back output or prompts inserted by the code. The cursor
// is one 'm' wide, which makes it a block cursor. Tab focus change is off so Tab reaches
// keyPressEvent and can be used for completion.
device_console::device_console(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("console"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(11);
    setFont(font);
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: #141414; color: #e4e4e4; "
                                 "selection-background-color: #3d6ea8; selection-color: #ffffff; }"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setUndoRedoEnabled(false);
    setCursorWidth(fontMetrics().horizontalAdvance(QLatin1Char('m')));
    setTabChangesFocus(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void device_console::attach(cli_session* session, const QString& opening_text) {
    session_ = session;
    clear();
    // Setting the index to the history size puts it one past the newest entry, so the first Up
    // recalls the last line. The history itself survives a new attach.
    history_index_ = int(history_.size());
    append_text(opening_text);
    show_prompt();
}

// When the session hides input nothing is inserted after the prompt, so this returns an empty
// string.
QString device_console::input() const {
    const QString all = toPlainText();
    return all.mid(input_start_);
}

void device_console::type_line(const QString& line) {
    // A hidden line goes into hidden_ rather than the document, so a replayed password is never
    // shown.
    if (session_ && session_->input_hidden()) {
        hidden_ = line;
    } else {
        set_input(line);
    }
    submit();
}

bool device_console::cursor_in_input() const {
    const QTextCursor cursor = textCursor();
    // Both ends of any selection must lie in the input, so a selection that reaches back into
    // output counts as outside.
    return cursor.selectionStart() >= input_start_ && cursor.position() >= input_start_;
}

bool device_console::typing_allowed() const {
    return session_ && !locked_;
}

// This jumps to the very end of the input, not to its start.
void device_console::keep_cursor_in_input() {
    if (!cursor_in_input()) {
        QTextCursor cursor = textCursor();
        cursor.movePosition(QTextCursor::End);
        setTextCursor(cursor);
    }
}

void device_console::keyPressEvent(QKeyEvent* event) {
    // Copy and Select All are let through even when locked or unattached, so output can always be
    // copied.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // While locked or with no session, every other key is swallowed.
    if (!typing_allowed()) {
        event->accept();
        return;
    }
    const bool commands = session_->accepts_commands();
    const bool hidden = session_->input_hidden();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        submit();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (commands) {
            recall(event->key() == Qt::Key_Up ? -1 : 1);
        }
        return;
    case Qt::Key_Tab:
        if (commands) {
            complete_word();
        }
        return;
    // Home stops at the start of the input, not at the start of the visual line. With Shift it
    // extends the selection to that point.
    case Qt::Key_Home: {
        QTextCursor cursor = textCursor();
        cursor.setPosition(input_start_, event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor
                                                                                : QTextCursor::MoveAnchor);
        setTextCursor(cursor);
        return;
    }
    // When input is hidden, Backspace drops the last hidden character and Left does nothing.
    // Otherwise both are refused at input_start_ unless there is a selection, so neither can erase
    // or enter the prompt.
    case Qt::Key_Backspace:
    case Qt::Key_Left:
        if (hidden) {
            if (event->key() == Qt::Key_Backspace) {
                hidden_.chop(1);
            }
            return;
        }
        keep_cursor_in_input();
        if (textCursor().position() <= input_start_ && !textCursor().hasSelection()) {
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
        return;
    // Ctrl+Z outside a command mode falls through. It is then dropped, because the Ctrl modifier
    // makes it non-printable.
    case Qt::Key_Z:
        if ((event->modifiers() & Qt::ControlModifier) && commands) {
            end_configuration();
            return;
        }
        break;
    default:
        break;
    }
    // '?' asks for help only in command modes. At other prompts it is typed as an ordinary
    // character.
    if (event->key() == Qt::Key_Question && commands) {
        show_help();
        return;
    }
    const QString text = event->text();
    // Ctrl, Alt and Meta combinations never count as printable, so shortcuts do not insert
    // letters.
    const bool printable = !text.isEmpty() && text[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (hidden) {
        if (printable) {
            hidden_ += text;
        }
        return;
    }
    // Editing keys and Cut first move the cursor into the input, so they can only change the typed
    // line. Paste is routed through insertFromMimeData.
    if (printable || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Right ||
        event->key() == Qt::Key_End || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut)) {
        keep_cursor_in_input();
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Page Up and Page Down only scroll. Any key not handled above is ignored.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void device_console::insertFromMimeData(const QMimeData* source) {
    // Pasted text is split on newlines. Every segment except the last is submitted, so "a\nb"
    // sends "a" and leaves "b" typed, while a trailing newline sends every line. Hidden state is
    // checked again per line because a submit can lead to a password question.
    if (!typing_allowed() || !source->hasText()) {
        return;
    }
    keep_cursor_in_input();
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (session_->input_hidden()) {
            hidden_ += lines[i];
        } else {
            insertPlainText(lines[i]);
        }
        if (i + 1 < lines.size()) {
            submit();
        }
    }
}

// Only non-blank lines in command modes are recorded, and a repeat of the last entry is skipped.
// The history index is reset either way. The signal is emitted after the new prompt exists, so
// listeners see the console ready for the next line.
void device_console::submit() {
    const bool hidden = session_->input_hidden();
    const bool commands = session_->accepts_commands();
    const QString line = hidden ? hidden_ : input();
    if (commands && !line.trimmed().isEmpty() && (history_.isEmpty() || history_.back() != line)) {
        history_ << line;
    }
    history_index_ = int(history_.size());
    append_text(QStringLiteral("\n") + session_->enter(line));
    show_prompt();
    emit line_entered(line);
}

void device_console::show_help() {
    const QString typed = input();
    // The "?" is echoed, the help text and a new prompt follow, and the typed text is put back
    // after that prompt.
    append_text(QStringLiteral("?\n") + session_->help(typed));
    show_prompt();
    set_input(typed);
}

void device_console::complete_word() {
    // complete() returns an optional value, and when it is empty the input stays unchanged.
    if (const auto completed = session_->complete(input())) {
        set_input(*completed);
    }
}

void device_console::recall(int step) {
    if (history_.isEmpty()) {
        return;
    }
    // The index ranges from 0 to size, and size means a blank line. For example, with 3 entries
    // and the index at 3, Up gives entry 2, while Down stays at 3 and clears the input.
    history_index_ = std::clamp(history_index_ + step, 0, int(history_.size()));
    set_input(history_index_ < history_.size() ? history_[history_index_] : QString());
}

void device_console::end_configuration() {
    // This sends "end" as if typed, echoed as "^Z". It never enters the history.
    append_text(QStringLiteral("^Z\n") + session_->enter(QStringLiteral("end")));
    show_prompt();
    emit line_entered(QStringLiteral("end"));
}

// Everything from input_start_ to the end is replaced by the new text, and the cursor is left
// after it.
void device_console::set_input(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(input_start_);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Text always goes at the document's end, and the user's cursor moves there too.
void device_console::append_text(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void device_console::show_prompt() {
    // Clearing hidden_ here keeps a hidden answer from carrying over into the next entry.
    // input_start_ is taken after the prompt is appended, so the prompt itself is protected.
    hidden_.clear();
    append_text(session_->prompt());
    input_start_ = textCursor().position();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

} // namespace zelto::testsim
