/*
 * Assembles a complete step-by-step help page in the constructor from one Parts value; nothing
 * here changes it afterwards. The header comes first, then a scrolling column with the tinted
 * panel and its pills, the step rows and an optional button. Whether openWebPage is set alone
 * decides if the two browser buttons exist. Pills and rows are also recorded in display order for
 * the accessors.
 */
#include "ui/screens/help/help_steps_page.h"

#include "theme/app_icons.h"
#include "ui/screens/help/guide_parts.h"
#include "ui/screens/help/step_timeline_row.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/selectable_text.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The click handler keeps its own copy of the function, so the button goes on working after the
// Parts it came from are gone.
QPushButton* browserButton(const QString& label, const QColor& ink, const std::function<void()>& open, QWidget* parent)
{
    auto* button = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/open_in_browser.svg"), ink), label, parent);
    button->setCursor(Qt::PointingHandCursor);
    // The page is not waited for: opening it never blocks nor fails towards the reader.
    QObject::connect(button, &QPushButton::clicked, button, [open] { open(); });
    return button;
}

} // namespace

HelpStepsPage::HelpStepsPage(Parts parts, QWidget* parent) : QWidget(parent), m_accent(parts.accent)
{
    setObjectName(QStringLiteral("helpStepsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PageHeader::Parts header;
    header.title = parts.title;
    header.backButton = new HeaderBackButton(guardedBackFrom);
    if (parts.openWebPage) {
        // Made without a parent and handed over through the header's actions, unlike the lower
        // button, which gets the column as its parent right away.
        m_webButton = browserButton(parts.webButtonLabel, m_accent, parts.openWebPage, nullptr);
        m_webButton->setFlat(true);
        m_webButton->setObjectName(QStringLiteral("guideWebButton"));
        header.actions.push_back(m_webButton);
    }
    layout->addWidget(new PageHeader(std::move(header), this));

    auto* body = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(20, 8, 20, 32), this);
    QWidget* column = body->columnWidget();
    body->column()->setSpacing(0);
    auto* panel = makeDetailHeader(parts.icon, m_accent, parts.title, parts.subtitle, column);
    // The row is only a layout, so the pills are made as children of the panel; the stretches on
    // both sides keep them centred.
    auto* pills = new QHBoxLayout;
    pills->setSpacing(8);
    pills->addStretch(1);
    for (const Pill& pill : parts.pills) {
        m_pills.push_back(makeMetaPill(pill.icon, pill.text, m_accent, panel));
        pills->addWidget(m_pills.back());
    }
    pills->addStretch(1);
    // The cast depends on makeDetailHeader() giving its panel a QVBoxLayout; a plain QLayout has
    // neither addSpacing() nor addLayout().
    static_cast<QVBoxLayout*>(panel->layout())->addSpacing(4);
    static_cast<QVBoxLayout*>(panel->layout())->addLayout(pills);
    body->column()->addWidget(panel);
    body->column()->addSpacing(24);
    // Only the final step is marked as last: of 3 steps, i = 2 gives 2 + 1 == 3. An empty list
    // adds no rows.
    for (std::size_t i = 0; i < parts.steps.size(); ++i)
        body->column()->addWidget(buildStep(parts.steps[i], i + 1 == parts.steps.size(), column));
    if (parts.openWebPage) {
        body->column()->addSpacing(24);
        m_followButton = browserButton(parts.followButtonLabel, m_accent, parts.openWebPage, column);
        m_followButton->setObjectName(QStringLiteral("followInBrowserButton"));
        m_followButton->setMinimumHeight(40);
        body->column()->addWidget(m_followButton);
    }
    // Takes up spare height, so a short guide stays at the top instead of being spread over the
    // page.
    body->column()->addStretch(1);
    layout->addWidget(body, 1);
}

QWidget* HelpStepsPage::buildStep(const Step& step, bool last, QWidget* parent)
{
    // Starts without a parent and is handed to the timeline row once it is filled.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);
    auto* title = new SelectableText(step.title, TextLook(16, 600), [](const AppColors& c) { return c.ink; }, content);
    title->setObjectName(QStringLiteral("stepTitle"));
    column->addWidget(title);
    auto* description = new SelectableText(step.description, TextLook(14, 400),
        [](const AppColors& c) { return c.inkSecondary; }, content);
    description->setObjectName(QStringLiteral("stepDescription"));
    column->addWidget(description);
    // The path alone decides: with an empty one the step shows no picture area, even if it has a
    // placeholder builder.
    if (!step.picturePath.isEmpty()) {
        column->addSpacing(6);
        column->addWidget(new StepPicture(step.picturePath, step.placeholder, content));
    }
    if (step.tip) {
        column->addSpacing(6);
        column->addWidget(makeTipBox(*step.tip, content));
    }
    auto* row = new StepTimelineRow(step.icon, m_accent, last, content, parent);
    // Recorded as built, so steps() has the same order and length as the steps passed in.
    m_steps.push_back(row);
    return row;
}

QStringList HelpStepsPage::pillTexts() const
{
    QStringList texts;
    // Relies on the object name that makeMetaPill() gives its label; the two have to change
    // together.
    for (const QWidget* pill : m_pills)
        texts << pill->findChild<ElidedLabel*>(QStringLiteral("metaPillText"))->text();
    return texts;
}

} // namespace quillmere

#include "moc_help_steps_page.cpp"
