#pragma once

#include "ui/shell/shell_navigation.h"

#include <QString>

class QWidget;

namespace quillmere {

class AppContext;

// Where the home's controls lead, through the navigation of the window the control is in.
// A control outside any window navigation goes nowhere. UI thread.
namespace home_navigation {

void push(const QWidget* from, const QString& location);
void go(const QWidget* from, const QString& location);
// Through the unsaved-editor guard, like the sidebar.
void goTo(const QWidget* from, ShellDestination destination);

// The two ways to add recipes to a cookbook; every add button of the home opens them here.
void openNewRecipe(QWidget* from, const QString& cookbookId);
void openImport(QWidget* from, const QString& cookbookId);
// The craving wizard, as a page over the whole window.
void openCraving(const QWidget* from, AppContext& context);

} // namespace home_navigation

} // namespace quillmere
