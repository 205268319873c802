/*
 * Gives a settings page its header, scroller and column, and holds the common answer to a setting
 * that could not be stored. A page builds its frame once, fills the column, and passes the result
 * of each write to the reporter.
 */
#include "ui/screens/settings/settings_page_frame.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/settings/centred_scroll_column.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "utils/diagnostics.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

SettingsPageFrame buildSettingsPageFrame(QWidget* page, const QString& title, int maxWidth)
{
    PageHeader::Parts parts;
    parts.title = title;
    parts.backButton = new HeaderBackButton(guardedBackFrom, page);
    auto* header = new PageHeader(std::move(parts), page);

    SettingsPageFrame frame;
    frame.scroll = new QScrollArea(page);
    frame.content = centredScrollColumn(frame.scroll, maxWidth, QMargins(16, 16, 16, 32));
    frame.column = new QVBoxLayout(frame.content);
    frame.column->setContentsMargins(0, 0, 0, 0);
    frame.column->setSpacing(12);

    // This becomes the page's own layout, and Qt refuses a second one, so the page must arrive
    // without a layout.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(frame.scroll, 1);
    return frame;
}

void reportSettingWrite(QWidget* page, const PreferenceWriteResult& result, const std::function<void()>& redraw)
{
    if (result.ok)
        return;
    logLine(u"Settings", QStringLiteral("setting not stored: ") + result.error);
    // The control may already show the refused value, so it is put back before the toast. The
    // callback must be set: calling an empty std::function throws.
    redraw();
    AppSnackbar::error(page, contextCatalogue(page)->errorGeneric());
}

ElidedLabel* settingsSectionHeader(const QString& text, QWidget* parent)
{
    auto* header = new ElidedLabel(text, TextLook(15, 700), [](const AppColors& c) { return c.accent; }, 1, parent);
    header->setObjectName(QStringLiteral("settingsSectionHeader"));
    return header;
}

} // namespace quillmere
