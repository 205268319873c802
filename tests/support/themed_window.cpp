/*
 * Builds a plain widget, attaches the light or dark theme before showing it, and waits for its
 * exposure, without checking the outcome, before handing ownership to the caller.
 */
#include "support/themed_window.h"

#include "theme/app_theme.h"
#include "theme/theme_context.h"

#include <QTest>

namespace quillmere::test {

std::unique_ptr<QWidget> themedWindow(QSize size, Brightness brightness)
{
    auto window = std::make_unique<QWidget>();
    attachTheme(window.get(), brightness == Brightness::dark
            ? AppTheme::darkTheme(AppColorTheme::quillmere)
            : AppTheme::lightTheme(AppColorTheme::quillmere));
    window->resize(size);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    return window;
}

} // namespace quillmere::test
