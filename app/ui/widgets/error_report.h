#pragma once

#include <QString>
#include <QStringView>

#include <exception>

class QObject;
class QWidget;

namespace quillmere {

class AppLocalizations;

// How a screen tells of an exception that reached it: the user reads a catalogue text in the
// screen's language, and the detail (the error's own text, which may hold SQL or a file path)
// goes only to the diagnostics log. Catch blocks pass std::current_exception(); a catch block
// of its own is left only where a screen does something else per error. UI thread.
namespace error_report {

// The catalogue text for the error; the generic one for an error no screen can explain.
QString userText(const AppLocalizations& l10n, const std::exception_ptr& error);

// What the log says of the error: its kind and its own text.
QString detail(const std::exception_ptr& error);

// Logs "[tag] step: detail".
void log(QStringView tag, QStringView step, const std::exception_ptr& error);

// For a view that shows a live query's error on every refresh: logs the error once, the first
// time it is seen (`lastLogged` remembers it), so a repaint adds no line. A null error logs
// nothing.
void logOnce(QStringView tag, QStringView step, const std::exception_ptr& error, std::exception_ptr& lastLogged);

// Logs, then gives the user text in the language of `context`, for a screen that shows it in
// its own place or inside a longer text.
QString logged(const QObject* context, QStringView tag, QStringView step, const std::exception_ptr& error);

// Logs and, when `from` is there (a QPointer that is null once the screen has gone), shows the
// user text as an error toast.
void toast(QWidget* from, QStringView tag, QStringView step, const std::exception_ptr& error);

} // namespace error_report

} // namespace quillmere
