/*
 * Builds the export sheet and turns its controls into the options handed to the caller's
 * callbacks. The constructor lays out every widget, then calls setExpanded and refreshJsonButton
 * once to give the toggle its icon and the JSON button its text and enabled state. A tap reads
 * zipOptions or jsonOptions at that moment, binds the result and a copy of the callback into one
 * closure, and gives it to closeThen, which finishes the sheet before running it. The widgets
 * themselves hold the choices, so nothing has to be kept in step with them except the JSON button,
 * which is refreshed at each box's toggle.
 */
#include "ui/screens/settings/export_options_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/settings_tile.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/painted_button.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/widgets/plain_text.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

QLabel* exportSheetLabel(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent)
{
    QLabel* label = plainTextLabel(text, pixelSize, QFont::Weight(weight), color, parent);
    label->setWordWrap(true);
    return label;
}

// The colour is written as #AARRGGBB, so a translucent border colour keeps its alpha in the style
// sheet.
QFrame* exportSheetDivider(const AppColors& colors, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(colors.border.name(QColor::HexArgb)));
    return line;
}

// One dense checkbox row: the box before the label, no side padding.
QCheckBox* exportSheetCheck(const QString& label, const AppColors& colors, QWidget* parent)
{
    // A button's "&" marks its shortcut letter; these labels mean the character.
    auto* box = new QCheckBox(QString(label).replace(u'&', QStringLiteral("&&")), parent);
    // Screen readers get the label as it was, without the doubled "&" that the visible text needs.
    box->setAccessibleName(label);
    // Ticked before the constructor connects toggled, so building the boxes doesn't call
    // refreshJsonButton while m_json is still null.
    box->setChecked(true);
    box->setMinimumHeight(32);
    box->setStyleSheet(QStringLiteral("QCheckBox { color: %1; font-size: 14px; padding: 0; }").arg(colors.ink.name(QColor::HexArgb)));
    return box;
}

QString exportSheetIcon(const char* name)
{
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
}

} // namespace

// Colours and texts are looked up from the parent, while the callbacks are moved into m_actions;
// from here on only m_actions may be used, as the parameter has been emptied.
ExportOptionsSheet::ExportOptionsSheet(Actions actions, QWidget* parent) : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("exportOptionsSheet"));
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);
    const std::optional<ThemeData> theme = themeOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(4);
    column->addWidget(new SheetHandle(0, 12, this));
    QLabel* title = exportSheetLabel(l10n->settingsExport(), 18, 700, colors.ink, this);
    title->setObjectName(QStringLiteral("exportSheetTitle"));
    column->addWidget(title);
    column->addSpacing(8);

    // The first way is the one most people want, so it alone is tinted.
    auto* saveFrame = new QFrame(this);
    saveFrame->setObjectName(QStringLiteral("exportSaveFrame"));
    // Without a theme the tint falls back to the raised surface colour; either way it is laid on
    // at 15% opacity.
    const QColor tint = withOpacity(theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh, 0.15);
    // The #exportSaveFrame selector keeps the background off the tile inside the frame. It must
    // match the object name set above, or the tint disappears.
    saveFrame->setStyleSheet(QStringLiteral("#exportSaveFrame { background: %1; border-radius: 12px; }").arg(tint.name(QColor::HexArgb)));
    auto* saveLayout = new QVBoxLayout(saveFrame);
    saveLayout->setContentsMargins(0, 0, 0, 0);
    // zipOptions() runs in the capture list, so the switch is read at the tap, while the sheet
    // still exists. A callback left empty just closes the sheet.
    m_save = new SettingsTile({exportSheetIcon("save"), l10n->exportSaveToDevice(), l10n->exportSaveToDeviceSubtitle()},
        [this] { closeThen([run = m_actions.saveZip, options = zipOptions()] { if (run) run(options); }); }, saveFrame);
    saveLayout->addWidget(m_save);
    column->addWidget(saveFrame);
    m_share = new SettingsTile({exportSheetIcon("share_outlined"), l10n->exportShareZip(), l10n->exportShareZipSubtitle()},
        [this] { closeThen([run = m_actions.shareZip, options = zipOptions()] { if (run) run(options); }); }, this);
    column->addWidget(m_share);

    // No icon is set here: setExpanded picks the arrow, both for the first showing and at every
    // later toggle.
    auto* advanced = new QToolButton(this);
    advanced->setObjectName(QStringLiteral("exportAdvancedToggle"));
    advanced->setText(l10n->exportAdvanced());
    advanced->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    advanced->setAutoRaise(true);
    advanced->setCursor(Qt::PointingHandCursor);
    advanced->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 13px; border: none; padding: 6px 4px; }")
                                .arg(colors.inkMuted.name(QColor::HexArgb)));
    m_advanced = advanced;
    column->addWidget(advanced, 0, Qt::AlignLeft);

    // Everything under the toggle lives in this one widget, so a single setVisible folds it all.
    // Hiding doesn't reset the children: a shopping switch turned off and then folded away still
    // leaves the lists out of the ZIP.
    m_advancedPart = new QWidget(this);
    m_advancedPart->setObjectName(QStringLiteral("exportAdvancedPart"));
    auto* part = new QVBoxLayout(m_advancedPart);
    part->setContentsMargins(0, 0, 0, 0);
    part->setSpacing(4);
    auto* switchRow = new QHBoxLayout;
    switchRow->setContentsMargins(16, 6, 16, 6);
    auto* switchTexts = new QVBoxLayout;
    switchTexts->setSpacing(2);
    switchTexts->addWidget(exportSheetLabel(l10n->exportZipIncludeShopping(), 15, 500, colors.ink, m_advancedPart));
    switchTexts->addWidget(exportSheetLabel(l10n->exportZipIncludeShoppingSubtitle(), 13, 400, colors.inkSecondary, m_advancedPart));
    switchRow->addLayout(switchTexts, 1);
    m_shopping = new ToggleSwitch(m_advancedPart);
    m_shopping->setObjectName(QStringLiteral("exportZipShoppingSwitch"));
    m_shopping->setCheckable(true);
    m_shopping->setChecked(true);
    m_shopping->setAccessibleName(l10n->exportZipIncludeShopping());
    switchRow->addWidget(m_shopping, 0, Qt::AlignVCenter);
    part->addLayout(switchRow);
    part->addWidget(exportSheetDivider(colors, m_advancedPart));
    // The one action without options: neither the shopping switch nor the six boxes affect it.
    m_cookbook = new SettingsTile({exportSheetIcon("menu_book_outlined"), l10n->exportCurrentCookbook(),
                                      l10n->exportCurrentCookbookSubtitle()},
        [this] { closeThen([run = m_actions.exportCurrentCookbook] { if (run) run(); }); },
        m_advancedPart);
    part->addWidget(m_cookbook);
    part->addWidget(exportSheetDivider(colors, m_advancedPart));
    part->addSpacing(4);
    auto* heading = exportSheetLabel(l10n->exportJsonCustom(), 14, 600, colors.ink, m_advancedPart);
    heading->setContentsMargins(4, 0, 0, 0);
    part->addWidget(heading);
    // The order here is a contract with jsonOptions, which passes box i as the i-th field of
    // ExportOptions; swapping two labels would export the wrong section. The loop below runs to
    // m_boxes.size(), so there must be a label for each box.
    const QString labels[] = {l10n->exportCookbooksRecipes(), l10n->shoppingLists(), l10n->exportMealPlans(),
        l10n->exportTags(), l10n->exportCategories(), l10n->exportCourses()};
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = exportSheetCheck(labels[i], colors, m_advancedPart);
        m_boxes[i]->setObjectName(QStringLiteral("exportCheck%1").arg(i));
        // toggled also fires when code changes a box, so the button's text follows calls to
        // setChecked as well as taps.
        connect(m_boxes[i], &QCheckBox::toggled, this, [this] { refreshJsonButton(); });
        part->addWidget(m_boxes[i]);
    }
    part->addSpacing(8);
    m_json = new QPushButton(m_advancedPart);
    m_json->setObjectName(QStringLiteral("exportJsonButton"));
    m_json->setIcon(AppIcons::icon(exportSheetIcon("download_outlined"), colors.accent));
    m_json->setMinimumHeight(40);
    // The disabled rule uses %3 for both text and border, so with nothing ticked the whole button
    // fades to the ink colour at 38%.
    m_json->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; border-radius: 20px; padding: 8px 16px; "
                                         "font-size: 14px; font-weight: 600; } QPushButton:disabled { color: %3; border-color: %3; }")
                              .arg(colors.accent.name(QColor::HexArgb), colors.border.name(QColor::HexArgb),
                                  withOpacity(colors.ink, 0.38).name(QColor::HexArgb)));
    // A disabled button sends no clicked signal, and refreshJsonButton disables this one at zero
    // ticks, so a click here has at least one section to export.
    connect(m_json, &QPushButton::clicked, this,
        [this] { closeThen([run = m_actions.exportJson, options = jsonOptions()] { if (run) run(options); }); });
    part->addWidget(m_json);
    column->addWidget(m_advancedPart);
    column->addStretch(1);

    connect(advanced, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    // These two calls come last because they use m_advanced, m_advancedPart, m_boxes and m_json,
    // which must all exist by now.
    setExpanded(false);
    refreshJsonButton();
}

// The values fill ExportOptions by position, and the second one is the shopping lists. With the
// switch off the result is {true, false, true, true, true, true}, whatever the boxes say.
ExportOptions ExportOptionsSheet::zipOptions() const
{
    return {true, m_shopping->isChecked(), true, true, true, true};
}

// Also filled by position, in the order of the constructor's labels. With only the first and third
// boxes ticked it gives {true, false, true, false, false, false}: cookbooks with recipes, and meal
// plans.
ExportOptions ExportOptionsSheet::jsonOptions() const
{
    return {m_boxes[0]->isChecked(), m_boxes[1]->isChecked(), m_boxes[2]->isChecked(), m_boxes[3]->isChecked(),
        m_boxes[4]->isChecked(), m_boxes[5]->isChecked()};
}

int ExportOptionsSheet::checkedCount() const
{
    return int(std::count_if(m_boxes.begin(), m_boxes.end(), [](const QCheckBox* box) { return box->isChecked(); }));
}

// Looks the colours up again at each call, so the arrow takes the theme in force at that moment.
// updateGeometry tells the surrounding layout that the sheet's wanted height has changed.
void ExportOptionsSheet::setExpanded(bool expanded)
{
    m_expanded = expanded;
    const AppColors colors = appColors(this);
    m_advanced->setIcon(AppIcons::icon(exportSheetIcon(expanded ? "expand_less" : "expand_more"), colors.inkMuted, 20));
    m_advancedPart->setVisible(expanded);
    updateGeometry();
}

void ExportOptionsSheet::refreshJsonButton()
{
    const auto l10n = contextCatalogue(this);
    const int count = checkedCount();
    // Six ticks read as a full backup, none as nothing to export, and one to five as a partial
    // export. The 6 is the size of m_boxes and has to change with it.
    m_json->setText(count == 6 ? l10n->exportFullBackup() : count == 0 ? l10n->settingsExportNone() : l10n->settingsExportPartial());
    m_json->setEnabled(count > 0);
}

// The order matters: an action may put up its own toast or dialog, and it should find the sheet
// already finished. Callers must pass a closure that owns its data and doesn't use this sheet.
void ExportOptionsSheet::closeThen(const std::function<void()>& action)
{
    // The action holds copies of what it needs: the sheet goes as it closes.
    const std::function<void()> run = action;
    // Nothing after finish() may touch a member, since this widget may be gone; run is a local
    // copy for that reason. Outside an AdaptiveSheet there is nothing to finish and the action
    // simply runs.
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish();
    run();
}

// Both nested builders capture the actions by value, so neither depends on the caller's argument
// staying alive. The sheet's parent is the scroll area, which is also where its constructor finds
// theme and language.
AdaptiveSheet* ExportOptionsSheet::open(QWidget* context, Actions actions)
{
    return showAdaptiveSheet(context, [actions](QWidget* host) {
        return new DialogScrollHost([actions](QScrollArea* scroller) { return new ExportOptionsSheet(actions, scroller); }, host);
    });
}

} // namespace quillmere

#include "moc_export_options_sheet.cpp"
