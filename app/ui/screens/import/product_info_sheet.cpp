/*
 * Builds a product's sheet in the constructor, from top to bottom: picture and titles, nutrition,
 * grades, additives, source footer and buttons. A part whose data is absent is left out, so the
 * sheet's height depends on the product. Once it is built, clicks drive the rest: the four buttons
 * run the caller's actions, and the footer calls back into openFix(), which hands the product's
 * page to the URL launcher.
 */
#include "ui/screens/import/product_info_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/url_launcher_client.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/import/product_additives_section.h"
#include "ui/screens/import/product_grade_badge.h"
#include "ui/screens/import/product_sheet_rules.h"
#include "ui/screens/import/product_source_footer.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/sheet_chrome.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kPicture = 80;

// The light grey box that stands where no picture could be shown, with a parcel drawn in it.
class PicturePlaceholder final : public QWidget {
public:
    explicit PicturePlaceholder(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("productPicturePlaceholder"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xEE, 0xEE, 0xEE));
        p.drawRoundedRect(rect(), 8, 8);
        const QColor ink(0x9E, 0x9E, 0x9E);
        // The parts are fractions of the widget's size, and 0.28 + 0.44 + 0.28 centres the box
        // across. At 80 by 80 the box is 35.2 by 28.8 with its corner at (22.4, 28.8), and the lid
        // above it starts at about y 18.7.
        const QRectF box = QRectF(0, 0, width() * 0.44, height() * 0.36).translated(width() * 0.28, height() * 0.36);
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        // The lid, a little wider than the box, and the tape across it.
        const QRectF lid(box.left() - 3, box.top() - box.height() * 0.35, box.width() + 6, box.height() * 0.35);
        p.drawRect(lid);
        p.drawLine(QPointF(box.center().x() - 6, box.top() + box.height() * 0.3),
            QPointF(box.center().x() + 6, box.top() + box.height() * 0.3));
    }
};

// Plain text format makes angle brackets in product data show as they are instead of being read as
// markup. Wrapping is on by default here; the nutrition chips turn it off again.
QLabel* text(const QString& value, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

QPushButton* textButton(const QString& icon, const QString& label, const QColor& color, QWidget* parent)
{
    auto* button = new QPushButton(AppIcons::icon(icon, color, 18), label, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; "
                                         "font-size: 14px; font-weight: 600; padding: 0 8px; }")
                              .arg(color.name()));
    return button;
}

} // namespace

// The product and the actions are moved into the members first, so the body has to read m_product
// and m_actions, not the parameters. The URL launcher in the services is used at click time and
// must still exist then.
ProductInfoSheet::ProductInfoSheet(ProductInfo product, ProductSheetActions actions, ProductSheetServices services,
    QWidget* parent)
    : QWidget(parent), m_product(std::move(product)), m_actions(std::move(actions)), m_services(services)
{
    setObjectName(QStringLiteral("productInfoSheet"));
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 16);
    column->setSpacing(16);
    column->addWidget(new SheetHandle(8, 4, this));

    // Header: picture, then brand, name and category.
    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    // Made in either case: it becomes the fallback of the network picture, or takes the picture's
    // place in the header when there is no address or no image service.
    m_placeholder = new PicturePlaceholder(this);
    m_placeholder->setFixedSize(kPicture, kPicture);
    if (m_product.imageUrl && !m_product.imageUrl->isEmpty() && m_services.images) {
        NetworkImageView::Options options;
        // 160 px for a box of 80, which keeps the picture sharp on a screen scaled to 200 %.
        options.decodeHeight = kPicture * 2;
        options.cornerRadius = 8;
        options.brokenMarkOnFailure = false;
        m_picture = new NetworkImageView(*m_services.images, options, this);
        m_picture->setFixedSize(kPicture, kPicture);
        // Set before the source, so the fallback is already in place when loading begins.
        m_picture->setFallback(m_placeholder);
        m_picture->setSource(*m_product.imageUrl);
        header->addWidget(m_picture, 0, Qt::AlignTop);
    } else {
        header->addWidget(m_placeholder, 0, Qt::AlignTop);
    }
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    if (m_product.brand) {
        m_brand = text(*m_product.brand, QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(colors.accent.name()), this);
        titles->addWidget(m_brand);
    }
    // An absent name is replaced by the localized text for an unknown product, so this label is
    // made in each case, unlike the brand and the category.
    m_name = text(m_product.name.value_or(l10n->unknownProduct()),
        QStringLiteral("color: %1; font-size: 20px; font-weight: 700;").arg(colors.ink.name()), this);
    titles->addWidget(m_name);
    if (m_product.category) {
        // An empty category still takes its line.
        m_category = text(*m_product.category, QStringLiteral("color: %1; font-size: 12px;").arg(colors.inkSecondary.name()), this);
        m_category->setMinimumHeight(m_category->fontMetrics().height());
        titles->addWidget(m_category);
    }
    // Takes up the spare height, so short titles stay level with the top of the picture.
    titles->addStretch(1);
    header->addLayout(titles, 1);
    column->addLayout(header);

    // Nutrition per 100 g.
    if (m_product.nutriments) {
        m_nutrition = new QWidget(this);
        auto* block = new QVBoxLayout(m_nutrition);
        block->setContentsMargins(0, 0, 0, 0);
        block->setSpacing(8);
        block->addWidget(text(l10n->nutritionPer100g(),
            QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(colors.ink.name()), m_nutrition));
        auto* chips = new QWidget(m_nutrition);
        auto* flow = new FlowLayout(8, 8, chips);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const NutritionChipText& chip : product_sheet::nutritionChips(m_product, *l10n)) {
            auto* box = new QFrame(chips);
            box->setObjectName(QStringLiteral("productNutritionChip"));
            // The id selector limits the fill and the rounded corners to the frame; a style
            // without a selector would reach the labels inside it too.
            box->setStyleSheet(QStringLiteral("#productNutritionChip { background: %1; border-radius: 10px; }")
                                   .arg(colors.surfaceHigh.name()));
            auto* inner = new QVBoxLayout(box);
            inner->setContentsMargins(12, 8, 12, 8);
            inner->setSpacing(2);
            auto* value = text(chip.value, QStringLiteral("color: %1; font-size: 15px; font-weight: 700;").arg(colors.ink.name()), box);
            // Without wrapping, the figure stays on one line and the flow layout gets the chip's
            // natural width.
            value->setWordWrap(false);
            value->setAlignment(Qt::AlignHCenter);
            auto* label = text(chip.label, QStringLiteral("color: %1; font-size: 11px;").arg(colors.inkSecondary.name()), box);
            label->setWordWrap(false);
            label->setAlignment(Qt::AlignHCenter);
            inner->addWidget(value);
            inner->addWidget(label);
            flow->addWidget(box);
            // Value first, label second, in the order the chips are laid out.
            m_chips.append(qMakePair(value, label));
        }
        block->addWidget(chips);
        column->addWidget(m_nutrition);
    }

    // NOVA group and Nutri-Score, sharing the width.
    if (m_product.novaGroup || m_product.hasValidNutriScore()) {
        // The row exists when at least one grade does. Both badges have stretch 1, so two share
        // the width equally and a single one takes it all.
        m_grades = new QWidget(this);
        auto* row = new QHBoxLayout(m_grades);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        if (m_product.novaGroup) {
            m_nova = new ProductGradeBadge(QStringLiteral("NOVA"), product_sheet::novaLook(*m_product.novaGroup), m_grades);
            row->addWidget(m_nova, 1);
        }
        // This check has to come before nutriScore is dereferenced below.
        if (m_product.hasValidNutriScore()) {
            m_nutriScore = new ProductGradeBadge(QStringLiteral("Nutri-Score"),
                product_sheet::nutriScoreLook(*m_product.nutriScore), m_grades);
            row->addWidget(m_nutriScore, 1);
        }
        column->addWidget(m_grades);
    }

    // No tags means no section at all. With tags that yield no lines the section is still made,
    // but it hides itself.
    if (!m_product.additivesTags.isEmpty()) {
        m_additives = new ProductAdditivesSection(m_product.additivesTags, this);
        column->addWidget(m_additives);
    }

    m_footer = new ProductSourceFooter(m_product, [this] { openFix(); }, this);
    column->addWidget(m_footer);

    m_addToShopping = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/shopping_cart.svg"), colors.onAccent, 18),
        l10n->addToShoppingList(), this);
    m_addToShopping->setMinimumHeight(48);
    m_addToShopping->setCursor(Qt::PointingHandCursor);
    m_addToShopping->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; "
                                                  "font-size: 15px; font-weight: 600; }")
                                       .arg(colors.accent.name(), colors.onAccent.name()));
    column->addWidget(m_addToShopping);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(8);
    m_findRecipes = textButton(QStringLiteral(":/icons/search.svg"), l10n->findRecipesWithThis(), colors.accent, this);
    m_saveAsRecipe = textButton(QStringLiteral(":/icons/book.svg"), l10n->saveAsRecipe(), colors.accent, this);
    pair->addWidget(m_findRecipes, 1);
    pair->addWidget(m_saveAsRecipe, 1);
    column->addLayout(pair);
    m_scanAnother = textButton(QStringLiteral(":/icons/qr_code_scanner_outlined.svg"), l10n->scanAnother(), colors.inkSecondary, this);
    column->addWidget(m_scanAnother);

    // Wraps an action in a slot holding its own copy. An unset action makes the click do nothing,
    // where calling an empty std::function would throw. Because of the copy, changing m_actions
    // after this point does not reach the buttons.
    const auto run = [](const std::function<void()>& action) {
        return [action] {
            if (action)
                action();
        };
    };
    connect(m_addToShopping, &QPushButton::clicked, this, run(m_actions.onAddToShopping));
    connect(m_findRecipes, &QPushButton::clicked, this, run(m_actions.onSearchRecipes));
    connect(m_saveAsRecipe, &QPushButton::clicked, this, run(m_actions.onSaveAsRecipe));
    connect(m_scanAnother, &QPushButton::clicked, this, run(m_actions.onScanAnother));
}

// QScrollArea::setWidget() turns the background fill on, and it can only run after this
// constructor, so switching it off there would be undone. Doing it at each show puts it after that
// call.
void ProductInfoSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The scroll area fills what it holds with the window colour; the sheet's surface shows instead.
    setAutoFillBackground(false);
}

void ProductInfoSheet::openFix()
{
    // Without a launcher the footer's request is dropped silently.
    if (!m_services.urlLauncher)
        return;
    // Not awaited: whether the browser opened is not reported.
    [](const UrlLauncherClient* launcher, QUrl url) -> QCoro::Task<> {
        // The launcher and the address are parameters because a coroutine keeps its parameters in
        // its frame, while captures would die with this temporary lambda at the end of the
        // statement. The frame holds no pointer to the sheet, so the sheet may close while the
        // launch is pending; the launcher has to outlive it.
        const UrlLaunchResult result = co_await launcher->launch(std::move(url));
        Q_UNUSED(result)
    }(m_services.urlLauncher, m_product.openFoodFactsUrl(m_services.openFoodFactsSite));
}

} // namespace quillmere

#include "moc_product_info_sheet.cpp"
