#pragma once

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace quillmere {

// The bold heading of a wizard page with its muted line below; returns that line, whose text
// changes with the choices.
QLabel* addWizardHeading(QVBoxLayout* column, QWidget* parent, const QString& title, const QString& subtitle);

} // namespace quillmere
