/*
 * Turns a list of additive tags into a finished block of labels, all within the constructor.
 * summarizeAdditives supplies the counts and the lines, which are drawn in the order given. The
 * chip texts and dot colours are kept as they are used, so they can be read back. Nothing is
 * updated later: other tags need a new section.
 */
#include "ui/screens/import/product_additives_section.h"

#include "theme/theme_context.h"
#include "ui/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Derives three colours from one: solid text, a 12 % fill and a 50 % border. The last two are
// written as HexArgb because the plain name() drops the alpha.
QLabel* concernChip(const QString& text, const QColor& color, QWidget* parent)
{
    auto* chip = new QLabel(text, parent);
    chip->setObjectName(QStringLiteral("productConcernChip"));
    chip->setTextFormat(Qt::PlainText);
    QColor tint = color;
    tint.setAlphaF(0.12);
    QColor border = color;
    border.setAlphaF(0.5);
    chip->setStyleSheet(QStringLiteral("#productConcernChip { color: %1; background: %2; border: 1px solid %3; "
                                       "border-radius: 11px; padding: 2px 10px; font-size: 12px; font-weight: 600; }")
                            .arg(color.name(), tint.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    return chip;
}

QWidget* dot(const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    QPixmap pixmap(10, 10);
    // A new pixmap has undefined contents, so it is cleared before the circle is drawn; otherwise
    // the corners could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, 10, 10));
    // Painting ends before the label takes the pixmap, so the label gets the finished dot.
    p.end();
    label->setPixmap(pixmap);
    label->setFixedSize(10, 10);
    return label;
}

} // namespace

ProductAdditivesSection::ProductAdditivesSection(const QStringList& tags, QWidget* parent)
    : QWidget(parent), m_summary(product_sheet::summarizeAdditives(tags))
{
    setObjectName(QStringLiteral("productAdditivesSection"));
    const AppColors colors = appColors(parent);
    const std::optional<ThemeData> theme = themeOf(parent);
    // The dot colour for a line whose level is none of the three tested below. Without a theme, or
    // with an invalid outline, the border colour is used.
    const QColor outline = theme && theme->colorScheme.outline.isValid() ? theme->colorScheme.outline : colors.border;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // With no lines the section hides itself, so showing the parent does not bring it back.
    // m_count stays null and both lists stay empty, which callers of countLabel() must allow for.
    if (m_summary.lines.isEmpty()) {
        hide();
        return;
    }
    auto* heading = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Additives"), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(colors.ink.name()));
    heading->addWidget(title);
    heading->addStretch(1);
    m_count = new QLabel(QString::number(m_summary.found) + QStringLiteral(" found"), this);
    m_count->setTextFormat(Qt::PlainText);
    m_count->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(colors.inkSecondary.name()));
    heading->addWidget(m_count);
    column->addLayout(heading);

    // The chip row is made only when it will hold a chip, since an empty widget would still cost
    // the column its 8 px spacing. With 2 of caution and 0 moderate it holds the single chip "2
    // caution".
    if (m_summary.caution > 0 || m_summary.moderate > 0) {
        auto* chips = new QWidget(this);
        auto* flow = new FlowLayout(8, 8, chips);
        flow->setContentsMargins(0, 0, 0, 0);
        if (m_summary.caution > 0) {
            m_chipTexts << QString::number(m_summary.caution) + QStringLiteral(" caution");
            flow->addWidget(concernChip(m_chipTexts.constLast(), product_sheet::kCaution, chips));
        }
        if (m_summary.moderate > 0) {
            m_chipTexts << QString::number(m_summary.moderate) + QStringLiteral(" moderate");
            flow->addWidget(concernChip(m_chipTexts.constLast(), product_sheet::kModerate, chips));
        }
        column->addWidget(chips);
    }

    for (const AdditiveLine& line : m_summary.lines) {
        QColor color = outline;
        if (line.level == AdditiveConcernLevel::caution)
            color = product_sheet::kCaution;
        else if (line.level == AdditiveConcernLevel::moderate)
            color = product_sheet::kModerate;
        else if (line.level == AdditiveConcernLevel::safe)
            color = product_sheet::kSafe;
        // One colour is added per line, so an index into m_dotColors matches the same index in the
        // summary's lines.
        m_dotColors << color;
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // Top alignment keeps the dot beside the name when the description wraps over several
        // rows.
        row->addWidget(dot(color, this), 0, Qt::AlignTop | Qt::AlignHCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new QLabel(line.name, this);
        name->setObjectName(QStringLiteral("productAdditiveName"));
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: 600;").arg(colors.ink.name()));
        texts->addWidget(name);
        auto* description = new QLabel(line.description, this);
        description->setTextFormat(Qt::PlainText);
        description->setWordWrap(true);
        description->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colors.inkSecondary.name()));
        texts->addWidget(description);
        row->addLayout(texts, 1);
        column->addLayout(row);
    }
}

} // namespace quillmere

#include "moc_product_additives_section.cpp"
