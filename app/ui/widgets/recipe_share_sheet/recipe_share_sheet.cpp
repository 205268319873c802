#include "ui/widgets/recipe_share_sheet/recipe_share_sheet.h"

#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/recipe_share_sheet/share_option.h"
#include "ui/widgets/sheet_chrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

RecipeShareSheet::RecipeShareSheet(const QString& title, Actions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("recipeShareSheet"));
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(0);
    column->addWidget(new SheetHandle(8, 4, this));

    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    header->addWidget(new IconView(QStringLiteral(":/icons/share.svg"), 22, [](const AppColors& c) { return c.accent; }, this));
    auto* heading = new QLabel(l10n->shareRecipe(), this);
    heading->setObjectName(QStringLiteral("shareSheetHeading"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPixelSize(18);
    heading->setFont(font);
    header->addWidget(heading, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("shareSheetClose"));
    close->setAutoRaise(true);
    close->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.inkSecondary, 22));
    close->setIconSize(QSize(22, 22));
    close->setFixedSize(40, 40);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(l10n->closeLabel());
    close->setAccessibleName(l10n->closeLabel());
    header->addWidget(close);
    m_close = close;
    column->addLayout(header);
    column->addSpacing(4);

    auto* subtitle = new ElidedLabel(title, TextLook(14, 400), [](const AppColors& c) { return c.inkSecondary; }, 1, this);
    subtitle->setObjectName(QStringLiteral("shareSheetTitle"));
    column->addWidget(subtitle);
    column->addSpacing(20);

    m_scroller = new QScrollArea(this);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The row lies on the sheet's own surface, not on a panel of its own.
    m_scroller->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget, QWidget#shareOptionStrip { background: transparent; }"));
    m_scroller->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget(m_scroller);
    strip->setObjectName(QStringLiteral("shareOptionStrip"));
    strip->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretches between the options space them evenly; none is left once they touch.
    row->setSpacing(0);
    const struct {
        QString icon;
        QString label;
        std::function<void()> Actions::*run;
    } entries[] = {
        {QStringLiteral(":/icons/link.svg"), l10n->shareLink(), &Actions::link},
        {QStringLiteral(":/icons/text_snippet_outlined.svg"), l10n->shareAsText(), &Actions::text},
        {QStringLiteral(":/icons/description.svg"), l10n->shareAsFile(), &Actions::file},
        {QStringLiteral(":/icons/picture_as_pdf_outlined.svg"), l10n->shareDocument(), &Actions::document},
        {QStringLiteral(":/icons/print_outlined.svg"), l10n->sharePrint(), &Actions::print},
    };
    row->addStretch(1);
    for (const auto& entry : entries) {
        auto* option = new ShareOption(entry.icon, entry.label, strip);
        connect(option, &QAbstractButton::clicked, this, [this, run = entry.run] {
            // Copied first: the action closes the sheet, which deletes this widget.
            const std::function<void()> action = m_actions.*run;
            if (action)
                action();
        });
        row->addWidget(option);
        row->addStretch(1);
        m_options.append(option);
    }
    m_scroller->setWidget(strip);
    m_scroller->setFixedHeight(m_options.first()->sizeHint().height() + m_scroller->horizontalScrollBar()->sizeHint().height());
    column->addWidget(m_scroller);
}

AdaptiveSheet* showRecipeShareSheet(QWidget* opener, AppContext& context, Recipe recipe, RecipeShareHooks hooks)
{
    RecipeShareSheet* content = nullptr;
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = 480;
    AdaptiveSheet* sheet = showAdaptiveSheet(
        opener,
        [&content, &recipe](QWidget* host) {
            content = new RecipeShareSheet(recipe.title, {}, host);
            return content;
        },
        options);
    if (!sheet || !content)
        return sheet;
    const QPointer<AdaptiveSheet> held(sheet);
    const QPointer<QWidget> from(opener);
    const auto run = [held, from, &context, recipe, hooks](QCoro::Task<void> (*action)(RecipeShareRun)) {
        return [held, from, &context, recipe, hooks, action] {
            RecipeShareRun share{from, held, &context, recipe, hooks};
            action(std::move(share));
        };
    };
    content->setActions({run(&RecipeShareActions::shareLink), run(&RecipeShareActions::shareAsText),
        run(&RecipeShareActions::exportJson), run(&RecipeShareActions::shareDocument), run(&RecipeShareActions::print)});
    QObject::connect(content->closeButton(), &QAbstractButton::clicked, sheet, [held] {
        if (held)
            held->finish();
    });
    return sheet;
}

} // namespace quillmere

#include "moc_recipe_share_sheet.cpp"
