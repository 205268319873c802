/*
 * Builds the picker's content and reports one choice back to the caller. A typed name, through
 * submitName(), and a tapped row both end in finishWith(), which finishes the enclosing sheet and
 * leaves the callback to a later turn of the event loop. The widget may be gone by then, so the
 * functions it posts carry their own copies of the callback and of the name or cookbook. open()
 * puts the widget into an adaptive sheet; the constructor alone shows nothing.
 */
#include "ui/screens/recipe/cookbook_picker_sheet.h"

#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/touch_row.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

CookbookPickerSheet::CookbookPickerSheet(const QString& title, QList<Cookbook> offered, Choice choice,
    QWidget* parent)
    : QWidget(parent), m_offered(std::move(offered)), m_choice(std::move(choice))
{
    setObjectName(QStringLiteral("cookbookPickerSheet"));
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 16);
    column->setSpacing(12);

    auto* heading = new QLabel(title, this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPixelSize(18);
    heading->setFont(font);
    column->addWidget(heading);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(l10n->newCookbook());
    m_field->setMinimumHeight(40);
    row->addWidget(m_field, 1);
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("filledButton"));
    m_add->setIcon(AppIcons::icon(QStringLiteral(":/icons/add.svg"), appColors(this).onAccent, 20));
    m_add->setToolTip(l10n->newCookbook());
    m_add->setFixedSize(40, 40);
    row->addWidget(m_add);
    column->addLayout(row);
    connect(m_field, &QLineEdit::returnPressed, this, &CookbookPickerSheet::submitName);
    connect(m_add, &QPushButton::clicked, this, &CookbookPickerSheet::submitName);

    // With nothing offered, the divider and the list are left out and rows() stays empty.
    if (!m_offered.isEmpty()) {
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        column->addWidget(divider);
        auto* scroll = new QScrollArea(this);
        // Lets the list follow the scroll area's width instead of keeping its own size.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* list = new QWidget(scroll);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (const Cookbook& cookbook : m_offered) {
            auto* entry = new TouchRow({QStringLiteral(":/icons/menu_book.svg"), cookbook.name, {}, nullptr, false, false},
                [this, cookbook] {
                    // Copies pick and the cookbook rather than capturing this, since the report
                    // runs after the sheet has been told to finish.
                    finishWith([pick = m_choice.pick, cookbook] {
                        if (pick)
                            pick(cookbook);
                    });
                },
                list);
            rows->addWidget(entry);
            m_rows.append(entry);
        }
        // Takes up spare height, so a short list stays at the top with its rows unstretched.
        rows->addStretch(1);
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
    }
}

AdaptiveSheet* CookbookPickerSheet::open(QWidget* context, const QString& title, QList<Cookbook> offered,
    Choice choice)
{
    AdaptiveSheetOptions options;
    const QWidget* window = context ? context->window() : nullptr;
    // Computed once, when the sheet opens: a window 800 high allows 560. Without a window the
    // option keeps its default.
    if (window)
        options.desktopMaxHeight = window->height() * 0.7;
    // The factory holds its own copies of the title, cookbooks and callbacks, so it doesn't depend
    // on open()'s arguments still existing when it runs.
    return showAdaptiveSheet(context,
        [title, offered = std::move(offered), choice = std::move(choice)](QWidget* host) {
            return new CookbookPickerSheet(title, offered, choice, host);
        },
        options);
}

void CookbookPickerSheet::submitName()
{
    const QString name = m_field->text().trimmed();
    // A blank name leaves the sheet open and reports nothing.
    if (name.isEmpty())
        return;
    finishWith([create = m_choice.create, name] {
        if (create)
            create(name);
    });
}

// Runs report after control returns to the event loop, even when no enclosing sheet was found. The
// timer's context is the application: with this as context, deleting the sheet would cancel the
// report. For the same reason report must not capture this.
void CookbookPickerSheet::finishWith(const std::function<void()>& report)
{
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish();
    // The sheet goes first; what follows may open another.
    QTimer::singleShot(0, QCoreApplication::instance(), report);
}

} // namespace quillmere

#include "moc_cookbook_picker_sheet.cpp"
