#pragma once

#include <QString>

#include <optional>

class QLayout;
class QWidget;

namespace quillmere {

// Small pieces the favourites, recently viewed and quick access pages share. UI thread.

// The window width a page lays out for: a test's override, else its window's width.
double pageWindowWidth(const QWidget* page, std::optional<double> widthOverride);

// A page holding content centred both ways; the centred accent spinner of a first load.
QWidget* centredPage(QWidget* content, QWidget* parent);
QWidget* loadingPage(QWidget* parent);

// Puts next where the page's layout view was (or adds it when there was none) and lets the old
// one go after the current event.
void replaceLayoutView(QLayout* layout, QWidget*& view, QWidget* next);

} // namespace quillmere
