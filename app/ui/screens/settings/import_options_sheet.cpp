/*
 * Builds the import sheet: a handle, a title and a single tile. open passes the callback by value
 * through the sheet and scroll host builders into the widget, and a tap finishes the sheet before
 * calling it.
 */
#include "ui/screens/settings/import_options_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/settings_tile.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/sheet_chrome.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

// Texts and colours come from the parent, which open makes the scroll area.
ImportOptionsSheet::ImportOptionsSheet(std::function<void()> importFromFile, QWidget* parent)
    : QWidget(parent), m_import(std::move(importFromFile))
{
    setObjectName(QStringLiteral("importOptionsSheet"));
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(4);
    column->addWidget(new SheetHandle(0, 12, this));
    QLabel* title = plainTextLabel(l10n->settingsImport(), 18, QFont::Bold, colors.ink, this);
    title->setObjectName(QStringLiteral("importSheetTitle"));
    title->setWordWrap(true);
    column->addWidget(title);
    column->addSpacing(8);
    m_file = new SettingsTile({QStringLiteral(":/icons/file_open.svg"), l10n->importFromFile(), l10n->importFromFileSubtitle()},
        [this] {
            // The sheet goes as it closes: keep what the import needs.
            const std::function<void()> run = m_import;
            // After finish() this widget may be gone, so only the local copy is used from here.
            // With no enclosing sheet the import still starts.
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
                sheet->finish();
            // An empty callback makes the tap only close the sheet; calling an empty std::function
            // would throw.
            if (run)
                run();
        },
        this);
    column->addWidget(m_file);
    column->addStretch(1);
}

// Returns the sheet just shown; the import itself reports nothing back through it.
AdaptiveSheet* ImportOptionsSheet::open(QWidget* context, std::function<void()> importFromFile)
{
    return showAdaptiveSheet(context, [importFromFile](QWidget* host) {
        return new DialogScrollHost(
            [importFromFile](QScrollArea* scroller) { return new ImportOptionsSheet(importFromFile, scroller); }, host);
    });
}

} // namespace quillmere

#include "moc_import_options_sheet.cpp"
