#pragma once

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLayout;
class QWidget;

namespace quillmere {

class RecipeDao;

// Small pieces the library's list pages (favourites, recently viewed, quick access, triage,
// search) share. UI thread.

// The window width a page lays out for: a test's override, else its window's width.
double pageWindowWidth(const QWidget* page, std::optional<double> widthOverride);

// A page holding content centred both ways; the centred accent spinner of a first load.
QWidget* centredPage(QWidget* content, QWidget* parent);
QWidget* loadingPage(QWidget* parent);

// Puts next where the page's layout view was (or adds it when there was none) and lets the old
// one go after the current event.
void replaceLayoutView(QLayout* layout, QWidget*& view, QWidget* next);

// Marks the recipe viewed, then pushes its page over `page` if that is still there. A free
// coroutine, not awaited: a capturing lambda's captures would die before the write ends.
QCoro::Task<void> markViewedThenOpen(QPointer<QWidget> page, RecipeDao& dao, QString id);

} // namespace quillmere
